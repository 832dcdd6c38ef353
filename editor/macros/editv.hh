// EDITV: named values kept inside the editor between macros, one set for the
// whole run and one per file of the ring.
#pragma once

#include <string>
#include <string_view>

#include "editor/macros/macro_state.hh"

namespace virno {

// EDITV GET|GETF|PUT|PUTF|SET|SETF|SETL|SETLF|SETFL|LIST|LISTF ...
void cmd_editv();

// A name as EDITV stores it: upper case up to its first ".", the rest as typed.
std::string editv_name(std::string_view name);

// The variable of a list, or null.
const EditvVariable* editv_find(const EditvList& list, std::string_view folded);
// Sets a variable (an empty value drops it); a new one goes to the head.
void editv_set(EditvList& list, std::string_view folded, std::string_view value);

// The editor-wide list and the current file's.
EditvList& editv_global();
EditvList& editv_of_current_file();

}  // namespace virno
