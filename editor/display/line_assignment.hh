// Fills the file-area rows of a window with line numbers around the current line.
#pragma once

#include "editor/display/display_source.hh"
#include "editor/display/window_layout.hh"

namespace virno {

// Assigns every file-area row; returns false when the break flag stopped
// a walk over a long run of lines not displayed (the rows are then blank
// beyond the point reached).
bool assign_lines(WindowLayout& w, DisplaySource& src, const volatile bool* break_flag = nullptr);

}  // namespace virno
