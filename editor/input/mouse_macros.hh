// The built-in button and mouse-bar macros, and running them by name.
#pragma once

#include <string_view>

namespace virno {

// The built-in macros in the macro-library layout: each macro opened by a
// line of ":" and its name, lines separated by line feeds.
std::string_view builtin_mouse_library();

// The text of one built-in mouse macro, or nullptr.
const char* builtin_mouse_macro(std::string_view name);

// Runs "macro NAME ARGUMENT" (so that a user macro of the name wins).
// Returns the return code.
int run_mouse_macro(std::string_view name, std::string_view argument);

// At start-up, with the mouse on: the built-in mouse macros become
// in-storage macros that count as built in.
void define_builtin_mouse_macros();

}  // namespace virno
