// Sorting lines by column fields: the fields, the comparison of two lines and
// the sort of an array of line references (stable, by byte value, no text
// copied). SORT's handler parses the fields and relinks the lines.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/core/line_node.hh"

namespace virno {

// One sort field: columns from 0, end exclusive.
struct SortField {
    bool descending = false;
    bool two_digit_year = false;   // the first two columns hold a year (YY)
    int first = 0;
    int end = 0;
};

constexpr size_t kMaxSortFields = 10;

// One line of the range: its node, its position before sorting, and the first
// bytes of its first field as a number, which decides most comparisons alone.
struct SortEntry {
    uint64_t key = 0;
    LineNode* node = nullptr;
    uint32_t position = 0;
};

struct SortSpec {
    std::vector<SortField> fields;
    bool ignore_case = false;      // CASE's third value is IGNORE
};

// Fills the entries' keys from the SortSpec's fields.
void make_sort_keys(std::vector<SortEntry>& entries, const SortSpec& spec);

// Sorts the entries: field by field, then by earlier position. Polls the break
// flag between partition steps (a break leaves the array half sorted; the lines
// themselves are untouched).
void sort_entries(std::vector<SortEntry>& entries, const SortSpec& spec);

// The two-digit-year reading: each non-digit counts as 0; below 80 is 20xx.
int two_digit_year(char tens, char units);

}  // namespace virno
