// The synonym table and the SET SYNONYM operand syntax.
#include "editor/command/synonyms.hh"

#include <algorithm>
#include <cctype>
#include <vector>

#include "editor/core/keyword_lookup.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/core/editor_error.hh"

namespace virno {
namespace {

// Sorted by name without duplicates; define_synonym keeps that order for its own binary search.
std::vector<SynonymEntry> g_synonyms;

bool all_letters(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

}  // namespace

// The span points into the vector, so it must not be kept across define_synonym or clear_synonyms.
std::span<const SynonymEntry> synonym_table() { return g_synonyms; }

int lookup_synonym(std::string_view word) {
    return lookup_keyword(std::span<const SynonymEntry>(g_synonyms), word);
}

int define_synonym(SynonymEntry entry) {
    auto at = std::lower_bound(g_synonyms.begin(), g_synonyms.end(), entry.name,
                               [](const SynonymEntry& e, const std::string& n) { return e.name < n; });
    // Replacing is tried before the size check, so an existing synonym can be redefined even when
    // the table is full.
    if (at != g_synonyms.end() && at->name == entry.name) {
        *at = std::move(entry);
        return 0;
    }
    if (g_synonyms.size() >= kMaxSynonyms) return kErrSynonymTableFull;
    // Inserting at the lower bound keeps the names sorted.
    g_synonyms.insert(at, std::move(entry));
    return 0;
}

void clear_synonyms() { g_synonyms.clear(); }

void set_synonym_operands(bool* on_off_given, bool* on) {
    *on_off_given = false;
    const char* start = parse_cursor().pos;
    require_word();
    std::string_view w = word_buffer().view();
    // ON or OFF is a switch only when it stands alone; with more operands it is the name of a
    // synonym.
    if ((w == "on" || w == "off") && at_operands_end()) {
        *on_off_given = true;
        *on = w == "on";
        return;
    }
    SynonymEntry e;
    // The first reading lower-cased the word. It is read again as typed, so that the error below
    // can quote it in the user's case.
    set_parse_position(start);
    next_word();
    std::string first(word_buffer().view());
    std::string lower_first = first;
    for (char& c : lower_first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower_first == "linend") {
        if (!next_word()) raise_error(kErrTooFewOperands);
        // The character must be a single one and neither a letter nor a digit.
        if (word_buffer().length != 1 || std::isalnum(static_cast<unsigned char>(word_buffer().text[0])))
            raise_error(kErrInvalidOperand);
        e.linend = word_buffer().text[0];
        if (!next_word()) raise_error(kErrTooFewOperands);
        first = std::string(word_buffer().view());
    }
    // A longer name must be letters throughout; a name of one character may be anything.
    if (first.size() > 1 && !all_letters(first)) raise_error(kErrInvalidOperand, first);
    for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    e.name = first;
    // Without a number the whole name must be typed, so the minimum is its length, held to what
    // the field can store.
    e.min_abbrev = static_cast<uint8_t>(std::min<size_t>(first.size(), 255));
    // An optional minimum abbreviation: a number that is not the whole definition.
    const char* before_number = parse_cursor().pos;
    if (next_word()) {
        std::string_view n = word_buffer().view();
        bool numeric = std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
        // In "abc 2 top" the 2 is the minimum and "top" the definition; in "abc 2" the 2 is itself
        // the definition, so the position goes back before it.
        if (numeric && !at_operands_end()) {
            e.min_abbrev = static_cast<uint8_t>(
                parse_number(1, static_cast<int32_t>(first.size()), 0, 0, 0));
        } else {
            set_parse_position(before_number);
        }
    }
    skip_blanks();
    std::string_view definition = remaining_operands();
    if (definition.empty()) raise_error(kErrTooFewOperands);
    e.definition = std::string(definition);
    // The definition takes the rest of the text, so the operands are marked as used up.
    set_parse_position(parse_cursor().end);
    raise_if_error(define_synonym(std::move(e)));
}

}  // namespace virno

