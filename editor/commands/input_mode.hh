// INPUT and REPLACE, and the window's input mode (FULL or LINE) that INPUT and
// REPLACE without text enter and that ends when the cursor reaches the command line.
#pragma once

#include "editor/core/settings.hh"

namespace virno {

// The input-mode state of window `index` (Off when none).
InputMode window_input_mode(int index);

// Ends input mode of the current window: with FULL the lines added for input
// and never typed into are deleted.
void end_input_mode();

}  // namespace virno
