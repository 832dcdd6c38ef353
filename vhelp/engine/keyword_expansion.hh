// Expanding an abbreviated topic through the editor's keyword tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vhelp {

// One keyword and its minimum abbreviation.
struct KeywordRow {
    const char* name;
    uint8_t abbrev;
};

// One of the editor's keyword families, its rows sorted by name (byte values).
struct KeywordTable {
    const char* what;
    std::span<const KeywordRow> rows;
};

// The tables in the order they are tried: commands, SET options, SOS operations,
// start-up options.
std::span<const KeywordTable> keyword_expansion_tables();

// The full names that word abbreviates: rows whose minimum abbreviation is exactly
// word's length and whose name begins with word (ASCII case ignored), in table order.
std::vector<std::string> expand_keyword(std::string_view word);

}  // namespace vhelp
