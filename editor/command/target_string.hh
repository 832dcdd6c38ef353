// String targets: compiled terms (strings and line tests joined by AND and OR) and
// their matching against one line, with ARBCHAR, VARBLANK, CASE and the zone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/command/target.hh"

namespace virno {

enum class TermKind : uint8_t { String = 0, Altered, Blank, Changed, New, Select, Tagged };
enum class StringOption : uint8_t { None, Prefix, Suffix, Word };
enum class Connector : uint8_t { And, Or };

constexpr size_t kMaxTargetTerms = 10;
constexpr int kMaxArbchars = 8;

// The view's values a search works with, copied when the target is compiled.
struct SearchValues {
    bool backward = false;
    bool column = false;             // a column search (CLOCATE and kin)
    bool wrap = false;
    bool varblank = false;
    bool arbchar = false;
    char arb_multi = '$', arb_single = '?';
    bool case_ignore = true;
    bool hex = false;
    int zone_first = 0, zone_last = 511;  // from 0, inclusive
    int trunc = 511;                 // from 0
};

// The values of the current view.
SearchValues search_values_of(const ViewRecord& view);

struct StringTerm {
    bool negated = false;
    TermKind kind = TermKind::String;
    int low = 0, high = 0;           // SELECT levels
    std::string text;                // as compiled (folded, collapsed, ends stripped)
    bool given_empty = false;        // the operand itself was empty
    StringOption option = StringOption::None;
    Connector connector = Connector::Or;
    int prefilter = -1;              // -1 none, else the character (as unsigned char)
    int prefilter_other = -1;        // the other case of a letter prefilter, else -1
    bool begins_arb = false, ends_arb = false, all_blanks = false;
    int multi_count = 0, single_count = 0;
};

struct CompiledTarget {
    std::vector<StringTerm> terms;
    SearchValues values;
};

// Compiles a string term whose text, option and negation are set (HEX forms, case
// folding, ARBCHAR and VARBLANK runs, counts, ends, prefilter). Errors 32 and 33.
void compile_string_term(StringTerm& term, const SearchValues& values);

// One match of a string in a line: columns from 0 (end one past the last matched
// column) and the text each ARBCHAR character matched.
struct StringMatch {
    int start = 0;
    int end = 0;
    std::vector<ArbcharSpan> spans;
};

// Finds the term's string in `line`, trying start columns from `first` to `last`
// (both from 0; from_end tries them from the last down). The match must end
// within the zone. With zone_start_only only `first` is tried (unless the string
// begins with the first ARBCHAR).
bool match_string(const StringTerm& term, const SearchValues& values, std::string_view line,
                  int first, int last, bool from_end, bool zone_start_only, StringMatch& out);

// A string the general matcher is not needed for: no ARBCHAR or VARBLANK character
// in it (or those settings off), no PREFIX, SUFFIX or WORD, and a first character
// that is not a blank, so that every match starts within the line.
bool is_plain_literal(const StringTerm& term, const SearchValues& values);

// What a line offers the terms.
struct LineFacts {
    std::string_view text;
    uint8_t flags = 0;
    int level = 0;
};

// Evaluates the terms left to right without precedence. On a match `out` holds
// the columns of the string term that decided (unchanged when another kind did).
bool evaluate_terms(const CompiledTarget& target, const LineFacts& line, int first, int last,
                    bool from_end, bool zone_start_only, StringMatch& out);

// Letters, digits, "_" and 128-255.
bool is_word_character(unsigned char c);

}  // namespace virno
