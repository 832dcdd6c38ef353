// The column arithmetic of DIRSORT and a small stable sort of lines by fields.
#include "editor/commands/dir_sort.hh"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/line_order.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

constexpr LineNumber kMostLinesToSort = 268435445;

// The number of fields dirsort_command reserves for a key. It must not be lower than what
// append_group writes, or the command could exceed kMaxSortFields.
int fields_of(DirSortKey key) {
    switch (key) {
    case DirSortKey::Date: return 4;
    case DirSortKey::Path: return 2;
    default: return 1;
    }
}

// Writes columns from 1 with both ends included, matching the line format_dir_line builds. With
// widths 32 and 10, Name gives "a 4 35 " and Extension "a 37 46 ". A change to the line layout
// must be made here too.
void append_group(std::string& out, DirSortKey key, const DirLayout& l) {
    const int w1 = l.name_width, w2 = l.ext_width, w3 = l.year_digits;
    char buf[160];
    switch (key) {
    case DirSortKey::Name: std::snprintf(buf, sizeof buf, "a %d %d ", 4, w1 + 3); break;
    case DirSortKey::Extension: std::snprintf(buf, sizeof buf, "a %d %d ", w1 + 5, w1 + w2 + 4); break;
    case DirSortKey::Size: std::snprintf(buf, sizeof buf, "d %d %d ", w1 + w2 + 6, w1 + w2 + 14); break;
    case DirSortKey::Path: std::snprintf(buf, sizeof buf, "a 1 1 %d %d ", w1 + w2 + w3 + 33, l.max_line); break;
    case DirSortKey::Date: {
        const char* yy = w3 == 2 ? "yy" : "";
        if (l.order == DateOrder::YearMonthDay) {
            std::snprintf(buf, sizeof buf, "d %s %d %d %d %d ", yy, w1 + w2 + 17, w1 + w2 + w3 + 22,
                          w1 + w2 + w3 + 25, w1 + w2 + w3 + 29);
            break;
        }
        int month = w1 + w2 + 17, day = w1 + w2 + 20;
        // Both orders put their first two numbers in the same columns, so a swap is enough. With
        // widths 32, 10 and 2, month-day-year gives "d yy 65 66 59 60 62 63 69 73 ": year, month,
        // day, then time, newest first.
        if (l.order == DateOrder::DayMonthYear) std::swap(month, day);
        std::snprintf(buf, sizeof buf, "d %s %d %d %d %d %d %d %d %d ", yy, w1 + w2 + 23, w1 + w2 + w3 + 22, month,
                      month + 1, day, day + 1, w1 + w2 + w3 + 25, w1 + w2 + w3 + 29);
        break;
    }
    }
    out += buf;
}

// The character at column `col` (from 0), a blank past the end.
unsigned char char_at(const LineNode* node, int col) {
    if (col >= node->length()) return ' ';
    // Leading blanks are kept as a count and not in the stored text, so the column is shifted by
    // it: after 3 blanks, column 5 is stored_text()[2].
    const int blanks = node->leading_blanks();
    if (col < blanks) return ' ';
    return static_cast<unsigned char>(node->stored_text()[static_cast<size_t>(col - blanks)]);
}

// A character that is not a digit counts as 0, so a line with blanks in these columns gets the
// year 2000.
int year_of(const LineNode* node, int col) {
    auto digit = [&](int c) {
        unsigned char ch = char_at(node, c);
        return std::isdigit(ch) ? ch - '0' : 0;
    };
    const int d1 = digit(col), d2 = digit(col + 1);
    return (d1 < 8 ? 2000 : 1900) + d1 * 10 + d2;
}

// Returns a negative, zero or positive result in ascending sense; sort_lines applies the
// direction. Comparing years as numbers puts "99" (1999) before "05" (2005), which comparing
// characters would not.
int compare_field(const LineNode* a, const LineNode* b, const LineSortField& f, bool ignore_case) {
    if (f.two_digit_year) {
        const int ya = year_of(a, f.first), yb = year_of(b, f.first);
        if (ya != yb) return ya < yb ? -1 : 1;
        return 0;
    }
    for (int c = f.first; c < f.end; ++c) {
        // Past the end of both lines there are blanks on either side, so the rest is equal. This
        // ends wide fields early on short lines.
        if (c >= a->length() && c >= b->length()) return 0;
        int ca = char_at(a, c), cb = char_at(b, c);
        if (ignore_case) ca = std::tolower(ca), cb = std::tolower(cb);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

bool is_column_word(std::string_view w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

constexpr ValueKeyword kDirections[] = {{"ascending", 1, 0}, {"descending", 1, 1}};

}  // namespace

std::string dirsort_command(std::span<const DirSortKey> keys, const DirLayout& layout) {
    std::vector<DirSortKey> groups(keys.begin(), keys.end());
    if (groups.size() == 1 && groups[0] == DirSortKey::Name) groups.push_back(DirSortKey::Extension);
    else if (groups.size() == 1 && groups[0] == DirSortKey::Extension) groups.push_back(DirSortKey::Name);
    std::string out = "sort * ";
    int fields = 0;
    for (DirSortKey key : groups) {
        // Stops at the first key that does not fit, and later, smaller keys are not tried. Date,
        // date, size, path reaches 4 + 4 + 1 = 9 fields, and path would make 11.
        if (fields + fields_of(key) > static_cast<int>(kMaxSortFields)) break;
        fields += fields_of(key);
        append_group(out, key, layout);
    }
    return out;
}

std::vector<LineSortField> parse_sort_fields(std::string_view groups, int last_column) {
    std::vector<std::string_view> words;
    for (size_t i = 0; i < groups.size();) {
        i = groups.find_first_not_of(' ', i);
        if (i == std::string_view::npos) break;
        size_t j = std::min(groups.find(' ', i), groups.size());
        words.push_back(groups.substr(i, j - i));
        i = j;
    }
    std::vector<LineSortField> fields;
    bool descending = false;
    auto column = [&](std::string_view w) {
        // At most nine digits keeps the value within int, so stoi cannot overflow.
        if (!is_column_word(w) || w.size() > 9) raise_error(kErrInvalidNumber, w);
        const int c = std::stoi(std::string(w));
        if (c < 1) raise_error(kErrNumberTooSmall, w);
        if (c > last_column) raise_error(kErrNumberTooLarge, w);
        return c;
    };
    // Each pass reads one group. The direction lives outside the loop and carries over, starting
    // as ascending, while f is new each time, so "yy" holds for one field.
    for (size_t i = 0; i < words.size();) {
        LineSortField f;
        std::string lower(words[i]);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (int k = lookup_keyword(kDirections, lower); k != kNoKeyword) {
            descending = kDirections[k].value == 1;
            // "yy" is recognized just after a direction word; elsewhere it reaches column() and
            // raises an invalid number.
            if (++i < words.size() && (words[i] == "yy" || words[i] == "YY")) {
                f.two_digit_year = true;
                ++i;
            }
        }
        if (i >= words.size()) raise_error(kErrTooFewOperands);
        f.descending = descending;
        // Columns from 1 with an inclusive end become columns from 0 with an exclusive one: "4 35"
        // gives first 3 and end 35, which is 32 columns. So only the start is reduced by one.
        f.first = column(words[i++]) - 1;
        f.end = last_column;
        // Without a second column the field runs to last_column.
        if (i < words.size() && is_column_word(words[i])) f.end = column(words[i++]);
        // "5 5" is a valid field of one column (4 to 5), while "10 5" gives 9 to 5 and is refused.
        if (f.end <= f.first) raise_error(kErrInvalidOperand, words[i - 1]);
        if (fields.size() == kMaxSortFields) raise_error(kErrTooManySortFields);
        fields.push_back(f);
    }
    return fields;
}

void sort_lines(LineNumber first, LineNumber last, std::span<const LineSortField> fields, bool ignore_case) {
    if (last < first) return;
    if (last - first + 1 > kMostLinesToSort) raise_error(kErrTooManyLinesToSort);
    const size_t count = static_cast<size_t>(last - first + 1);
    // The sort moves small indexes, not lines. nodes stays in the original order, and order holds
    // offsets from first that point into it.
    std::vector<const LineNode*> nodes;
    std::vector<uint32_t> order;
    guard_allocation(
        [&] {
            nodes.resize(count);
            order.resize(count);
        },
        kErrFsaMemoryFull);
    const LineNode* node = line_node_at(first);
    for (size_t i = 0; i < count; ++i, node = node->next()) {
        nodes[i] = node;
        order[i] = static_cast<uint32_t>(i);
    }
    size_t comparisons = 0;
    auto before = [&](uint32_t x, uint32_t y) {
        // Polled once in 4096 comparisons. No line has been relinked at this point, so stopping
        // here leaves the file's order alone.
        if ((++comparisons & 4095) == 0) poll_break();
        for (const LineSortField& f : fields) {
            const int c = compare_field(nodes[x], nodes[y], f, ignore_case);
            // The first field that differs decides. Descending turns the test around instead of
            // reversing the result, so equal lines keep their order there too.
            if (c != 0) return f.descending ? c > 0 : c < 0;
        }
        return false;
    };
    guard_allocation([&] { std::stable_sort(order.begin(), order.end(), before); }, kErrFsaMemoryFull);
    // order[i] is the old offset of the line that now belongs at first + i: lines C, A, B sorted
    // by letter give 1, 2, 0.
    raise_if_error(reorder_lines(first, order));
    if (current_file().kind == FileKind::DirectoryListing) return;
    for (LineNumber n = first; n <= last; ++n) {
        // The flag calls take no line number, so the line must be made current first. The new flag
        // is added to those already set.
        goto_line(n);
        raise_if_error(set_line_flags(static_cast<uint8_t>(get_line_flags() | kLineChanged)));
    }
}

}  // namespace virno
