// EDITV: named values kept inside the editor between macros, one set for the
// whole run and one per file of the ring.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "editor/macros/macro_state.hh"

namespace virno {

// EDITV GET|GETF|PUT|PUTF|SET|SETF|SETL|SETLF|SETFL|LIST|LISTF ...
void cmd_editv();

enum class EditvSub { Get, Put, Set, SetL, List };

struct EditvRow {
    const char* name;
    unsigned char min_abbrev;   // the whole name: no abbreviations
    EditvSub sub;
    bool per_file;              // the current file's list, else the editor's
};

// The sub-commands, sorted by name, and their lookup (kNoKeyword when none).
std::span<const EditvRow> editv_subcommands();
int lookup_editv_subcommand(std::string_view word);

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
