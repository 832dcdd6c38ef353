// The synonym table: user-defined command words (SET SYNONYM), sorted by name and
// looked up like every other keyword table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace virno {

constexpr size_t kMaxSynonyms = 100;

struct SynonymEntry {
    std::string name;        // lower case
    uint8_t min_abbrev = 1;
    char linend = 0;         // the definition's LINEND character, 0 for none
    std::string definition;
};

std::span<const SynonymEntry> synonym_table();
int lookup_synonym(std::string_view word);

// Defines or replaces a synonym. 0, or 29 when the table is full.
int define_synonym(SynonymEntry entry);
void clear_synonyms();

// SET SYNONYM's operands from the parse cursor: ON/OFF (returned through *on_off), or
// [LINEND c] name [min] definition.
void set_synonym_operands(bool* on_off_given, bool* on);

}  // namespace virno
