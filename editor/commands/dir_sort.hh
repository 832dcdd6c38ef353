// DIRSORT's sort of a listing: the SORT command its keys stand for, and the
// sort of a run of lines by column fields, relinking the lines in place.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/dir_layout.hh"
#include "editor/core/line_node.hh"
#include "editor/core/settings.hh"

namespace virno {

// "sort * " followed by one field group per key, the columns following the
// layout; a lone Name sorts by name then extension, a lone Extension by
// extension then name; groups are added while the fields stay within ten.
std::string dirsort_command(std::span<const DirSortKey> keys, const DirLayout& layout);

// One column field of a sort: columns from 0, end exclusive.
struct LineSortField {
    bool descending = false;
    bool two_digit_year = false;   // the first two columns hold a year: 79 is 2079, 80 is 1980
    int first = 0;
    int end = 0;
};
constexpr size_t kMaxSortFields = 10;

// The field groups of a sort command's operands ("a 4 35 d yy 48 49 ..."):
// [A | D [YY]] column1 [column2], a direction carrying over to later groups.
// Raises the SORT operand errors.
std::vector<LineSortField> parse_sort_fields(std::string_view groups, int last_column);

// Sorts lines first .. last of the current file by the fields, lines equal in
// every field keeping their order, by relinking the lines (their text is not
// copied). Letters are folded to one case with `ignore_case`. Unless the file
// is a directory listing, every line of the run is flagged changed. A break
// leaves the lines as they were.
void sort_lines(LineNumber first, LineNumber last, std::span<const LineSortField> fields, bool ignore_case);

}  // namespace virno
