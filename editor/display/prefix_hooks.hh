// What the display and the keys ask of the pending prefix commands, installed by
// their owner (without it no prefix command is ever pending).
#pragma once

#include <string>
#include <string_view>

#include "editor/core/file_record.hh"

namespace virno {

struct PrefixHooks {
    // The text the prefix area of a line shows, empty without an entry.
    std::string (*shown_text)(FileRecord& file, LineNumber line) = nullptr;
    // The first command still waiting for its pair (the id line), or empty.
    std::string (*first_pending)(FileRecord& file) = nullptr;
    // Text typed in the prefix area of a line of the current file: 0 or an error number.
    int (*enter_text)(LineNumber line, std::string_view text, bool shadow_row) = nullptr;
    // Runs the pending commands of the current file (SOS DOPREFIX).
    void (*process)() = nullptr;
    // Whether the current file has pending prefix commands.
    bool (*pending)() = nullptr;
};
PrefixHooks& prefix_hooks();

}  // namespace virno
