// The profile VHELP.PRO: its lines, its commands (COLOR, CURSORSHAPE, MONITOR, MOUSE,
// PRINTER, RETRACE) and what they set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "vhelp/ui/color_table.hh"

namespace vhelp {

// What the profile can change.
struct ProfileSettings {
    bool mono = false;
    ColorTable colors;
    bool mouse_enabled = true;
    bool right_sense = true;
    std::string printer = "lpt1:";
    bool user_shapes = false;
    uint16_t normal_shape = 0x0B0C;
    uint16_t insert_shape = 0x040C;
    std::string retrace = "off";
};

// A failing line: the error number, its text (may be empty) and the line's number.
using ProfileErrorSink = std::function<void(int code, const std::string& text, int line)>;

// Runs the profile's text line by line; a failing line is reported and the next one
// is read.
void run_profile(std::string_view text, ProfileSettings& settings, const ProfileErrorSink& report);

}  // namespace vhelp
