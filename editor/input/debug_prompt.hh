// The "TRACE> " prompt of the debugging window: a line typed on its last row.
#pragma once

#include <string>

namespace virno {

// Brings the screen up to date and reads one line at the prompt (at most 250
// characters; Enter ends it, Backspace takes back a character, Esc clears
// it). False when nothing can be read: the window is closed, there is no
// console, the input ended or Ctrl-Break was pressed.
bool read_debug_line(std::string& line);

}  // namespace virno
