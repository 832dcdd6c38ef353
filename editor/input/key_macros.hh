// Key definitions as macros: what the macro store needs of the key table
// (names, definitions, DEFINE and PURGE of keys), the editor's Boolean
// functions, and reading a line from the console for PULL.
#pragma once

#include <string>
#include <string_view>

namespace virno {

struct MacroHooks;

// The input layer's part of the macro hooks (installed from the top).
MacroHooks input_macro_hooks();

// Runs macro text under `name` with the argument text, as a key definition
// runs. Returns the return code.
int run_key_macro(std::string_view name, std::string_view text, std::string_view argument);

// The editor's Boolean functions (command, prefix, inprefix, ...): nothing
// when `name` is not one of them.
bool cursor_boolean(std::string_view name, bool& result);

// PULL and LINEIN from a macro: a line typed on the command line (the keys
// run as typed until Enter there), or without a console the next line of
// standard input. False when no line can be read.
bool read_console_line(std::string& line);

}  // namespace virno
