// Macro files ("vex") and macro libraries ("vml"): where they are found, how
// they are read, and defining the macros of a library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/macros/macro_store.hh"

namespace virno {

// Where a macro name is looked for, in order. The name gets the extension
// "vex" when it has none; then it is tried as it is (from the current
// directory), in each directory of MACROPATH unless it starts with "/" or
// ".", and, when it has no directory part at all, in the user's macro folder
// ($XDG_CONFIG_HOME/virno, else ~/.config/virno) and in the installed data
// folder, and last in the folder of the program itself.
std::vector<std::string> macro_file_candidates(std::string_view name);

// A macro name as files are looked for by it: folded to lower case after its
// last "/"; the directories before it keep their case.
std::string fold_macro_file_name(std::string_view name);

// The first candidate that is a regular file.
bool find_macro_file(std::string_view name, std::string& path);

// The user's macro folder and the installed one.
std::string user_macro_folder();
std::string installed_macro_folder();

// Reads a macro file into a stored text: 0, or the error number (the file
// cannot be read, a line too long, a NUL).
int read_macro_file(const std::string& path, MacroHandle& out);

// Defines a key (when `name` is a key name) or an in-storage macro from its
// text, as DEFINE does; raises 69 or 86 for a bad text.
void define_macro(std::string_view name, std::string_view source, bool single_line);

// Loads a library's text: every macro it holds whose extensions (if any)
// match `extension`. Raises 79, 84, 69 or 86 at the first bad line; the
// macros defined before it stay defined.
void load_library_text(std::string_view text, std::string_view extension);

// Loads a library file (DEFINE x.vml).
void load_library_file(const std::string& path, std::string_view extension);

}  // namespace virno
