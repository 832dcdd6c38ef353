// The debugging window: a band of rows at the bottom of the screen where
// traced macros write their clauses and values, with a "TRACE> " prompt on its
// last row. The record is the core's so that the macro host, the display and
// the SET DEBUGGING option all reach it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace virno {

struct DebugWindowLine {
    std::string text;        // the screen width, blank-padded
    uint8_t attribute = 7;
};

struct DebugWindow {
    static constexpr int kMinRows = 6, kMaxRows = 25;
    // DEBUG's setting when none is given: results, interactive (the trace bits
    // of editor/vexx/trace_setting.hh).
    static constexpr uint16_t kBuiltinTrace = 128 | 256;

    bool open = false;
    int rows = 15;                        // with the prompt row; set from the screen at start-up
    uint16_t default_trace = kBuiltinTrace;
    int width = 0;                        // the screen width the lines were made for
    std::vector<DebugWindowLine> lines;   // rows - 1 of them while open, the newest last
    bool prompt = false;                  // the prompt row shows "TRACE> " and `typed`
    std::string typed;
    int traced_macros = 0;                // traced macros running inside one another
    // The display's: draws the window now (installed at start-up).
    void (*redraw)() = nullptr;
};

DebugWindow& debug_window();
void reset_debug_window();

// DEBUG's default trace setting.
inline uint16_t debug_default_trace() { return debug_window().default_trace; }

// Opens the window with `rows` rows over a screen `width` wide (blank lines);
// 0, or kErrNoMemory with the window left closed. Already open with the same
// rows and width, the lines stay.
int open_debug_window(int rows, int width);
void close_debug_window();

// A line into the window: the lines move up by one and the new one, cut or
// padded to the width, takes the bottom line above the prompt, with its
// attribute (7 on a monochrome display). Nothing while the window is closed.
void debug_write(std::string_view text, int attribute);
// Blanks every line.
void debug_clear();

}  // namespace virno
