// The commands of macro storage and execution: MACRO (and implied macros),
// DEFINE, IMMEDIATE, MACROS, PURGE, DEBUG, and the showing of a definition.
// Handlers take no arguments: they read their operands from the parse cursor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace virno {

void cmd_macro();
void cmd_define();
void cmd_immediate();
void cmd_macros();
void cmd_purge();
void cmd_debug();

// The lines of a key's or an in-storage macro's definition as DEFINE shows
// them; raises error 152 when `name` is neither.
std::vector<std::string> show_definition(std::string_view name);

// Whether `name` is a key name or an in-storage macro (HIT's test).
bool macro_or_key_exists(std::string_view name);

// Defines the built-in macros of a library text (the mouse macros) and
// clears their DEFINE flag, so that they count as built in.
void define_builtin_macros(std::string_view library);

}  // namespace virno
