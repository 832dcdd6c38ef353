// The built-in button and mouse-bar macros, and running them by name.
#pragma once

#include <string_view>

namespace virno {

// The built-in macros in the macro-library layout: each macro opened by a
// line of ":" and its name, lines separated by line feeds.
std::string_view builtin_mouse_library();

// The text of one built-in mouse macro, or nullptr.
const char* builtin_mouse_macro(std::string_view name);

// Runs "macro NAME ARGUMENT": through the MACRO command when the editor has
// it (so that a user macro of the name wins), else the built-in text itself.
// Returns the return code.
int run_mouse_macro(std::string_view name, std::string_view argument);

// For the key-definition host: a command clause "macro NAME ..." naming a
// built-in mouse macro while the MACRO command is not there; true when it ran.
bool run_builtin_macro_command(std::string_view command, int& rc);

}  // namespace virno
