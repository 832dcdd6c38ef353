// The option table: every SET/QUERY option with its minimum abbreviation, its
// flags and the record its value lives in.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace virno {

enum OptionFlag : uint8_t {
    kOptDirect = 0x01,     // the handler changes the live records (no copy and commit)
    kOptLayout = 0x02,     // changes the window's layout
    kOptQueryOnly = 0x04,  // SET is error 1; never an implied SET
    kOptStatus = 0x08,     // STATUS lists it
    kOptNoStatus = 0x20,   // STATUS never lists it
    kOptDisplay = 0x80,    // changes how lines are shown
};

enum class OptionRecord : uint8_t { Editor, File, View, Query };

struct OptionEntry {
    const char* name;  // lower case
    uint8_t min_abbrev;
    uint8_t flags;     // OptionFlag bits
    OptionRecord record;
};

// The 146 rows, sorted by name.
std::span<const OptionEntry> option_table();

// The row index for a lower-case option word, or kNoKeyword.
int lookup_option(std::string_view word);
int option_index(std::string_view full_name);

bool option_settable(int index);

// SET since the editor started (STATUS CHANGED).
void mark_option_changed(int index);
bool option_changed(int index);

}  // namespace virno
