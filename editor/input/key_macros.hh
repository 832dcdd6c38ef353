// Running a key definition's macro text in the VEXX interpreter, with the
// editor as its host: command clauses go to the executor, SAY to the message
// line, and the cursor and window tests are answered here.
#pragma once

#include <string>
#include <string_view>

namespace virno {

// Runs macro text stored with a key (or any in-storage text) under `name`
// with the argument text. Returns the return code (0, or the code of the
// error that ended the macro, reported once with name, line and column).
int run_key_macro(std::string_view name, std::string_view text, std::string_view argument);

// The cursor and screen Boolean functions the key definitions test
// (command, prefix, inprefix, ...); nothing when `name` is not one of them.
bool cursor_boolean(std::string_view name, bool& result);

}  // namespace virno
