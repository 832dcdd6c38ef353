// The SOS operations: names with minimum abbreviations and the function each
// runs, one lookup.
#pragma once

#include <span>
#include <string_view>

namespace virno {

// Runs one operation on the cursor and its field.
using SosOperation = void (*)();

struct SosRow {
    const char* name;
    int min_abbrev;
    SosOperation run;
    const char* what;  // one line for the help index
};

// Rows sorted by name.
std::span<const SosRow> sos_table();
// The row of the operation a word names (in any case), or -1.
int find_sos(std::string_view word);

}  // namespace virno
