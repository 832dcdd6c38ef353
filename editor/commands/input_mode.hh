// INPUT and REPLACE, and the window's input mode (FULL or LINE) that INPUT and
// REPLACE without text enter and that ends when the cursor reaches the command line.
#pragma once

#include <string>
#include <string_view>

#include "editor/core/settings.hh"

namespace virno {

// FULL input mode: after the current line, one empty line (NEW and pending
// input, the DISPLAY low level) for every file row of the current window below
// the current-line row; the current line stays. 0, or the error of the first
// line that could not be added (the lines before it stay).
int add_full_input_lines();

// Puts the cursor on the current line's row at the left margin (when there is
// a screen to put it on).
void cursor_to_new_line();

// Ends input mode of the current window: with FULL the lines added for input
// and never typed into are deleted, and the current line stays where it was
// (or moves on to a line in scope).
void end_input_mode();

// text cut at the truncation column (counted from 1); `lost` tells whether a
// non-blank character was dropped.
std::string cut_at_truncation(std::string_view text, int trunc, bool* lost);

}  // namespace virno
