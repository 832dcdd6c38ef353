// The comparison and the quicksort behind SORT.
#include "editor/commands/line_sort.hh"

#include <algorithm>
#include <utility>

#include "editor/core/editor_error.hh"

namespace virno {
namespace {

// A line's text as stored: leading blanks counted, the rest in place.
struct LineText {
    int length;
    int blanks;
    const char* rest;              // the bytes from column `blanks` on

    explicit LineText(const LineNode* n)
        : length(n->length()), blanks(n->leading_blanks()), rest(n->stored_text().data()) {}
    // The byte at column c; a blank beyond the end.
    unsigned char at(int c) const {
        if (c >= length || c < blanks) return ' ';
        return static_cast<unsigned char>(rest[c - blanks]);
    }
};

unsigned char fold(unsigned char c, bool ignore_case) {
    return ignore_case && c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

int year_of(const LineText& t, int first) { return two_digit_year(static_cast<char>(t.at(first)), static_cast<char>(t.at(first + 1))); }

// -1, 0 or 1 for one field, from column `from` on.
int compare_field(const LineText& a, const LineText& b, const SortField& f, int from, bool ignore_case) {
    if (f.two_digit_year) {
        int ya = year_of(a, f.first), yb = year_of(b, f.first);
        return ya < yb ? -1 : ya > yb ? 1 : 0;
    }
    // The field ends where it ends, or where both lines have ended.
    int stop = std::min(f.end, std::max(a.length, b.length));
    for (int c = from; c < stop; ++c) {
        unsigned char x = fold(a.at(c), ignore_case), y = fold(b.at(c), ignore_case);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// The 8 bytes that make a first field's key.
constexpr int kKeyBytes = 8;

bool before(const SortEntry& a, const SortEntry& b, const SortSpec& spec) {
    if (a.key != b.key) return a.key < b.key;
    LineText ta(a.node), tb(b.node);
    for (size_t i = 0; i < spec.fields.size(); ++i) {
        const SortField& f = spec.fields[i];
        // The key holds the year, or the first bytes, of the first field.
        if (i == 0 && f.two_digit_year) continue;
        int from = i == 0 ? f.first + kKeyBytes : f.first;
        int r = compare_field(ta, tb, f, from, spec.ignore_case);
        if (r) return f.descending ? r > 0 : r < 0;
    }
    return a.position < b.position;
}

void insertion_sort(SortEntry* lo, SortEntry* hi, const SortSpec& spec) {
    for (SortEntry* i = lo + 1; i < hi; ++i) {
        SortEntry v = *i;
        SortEntry* j = i;
        for (; j > lo && before(v, *(j - 1), spec); --j) *j = *(j - 1);
        *j = v;
    }
}

// Quicksort with the middle element as the pivot; the smaller part is sorted
// by recursion and the larger by iteration. No two entries are equal (the
// position decides last), so the order is the stable one.
void quicksort(SortEntry* lo, SortEntry* hi, const SortSpec& spec) {
    while (hi - lo > 16) {
        poll_break();
        SortEntry pivot = lo[(hi - lo) / 2];
        SortEntry* i = lo;
        SortEntry* j = hi - 1;
        while (i <= j) {
            while (before(*i, pivot, spec)) ++i;
            while (before(pivot, *j, spec)) --j;
            if (i <= j) std::swap(*i++, *j--);
        }
        // [lo, j] and [i, hi) are left; j < i.
        if (j + 1 - lo < hi - i) {
            quicksort(lo, j + 1, spec);
            lo = i;
        } else {
            quicksort(i, hi, spec);
            hi = j + 1;
        }
    }
    insertion_sort(lo, hi, spec);
}

}  // namespace

int two_digit_year(char tens, char units) {
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
    int t = digit(tens), u = digit(units);
    return (t < 8 ? 2000 : 1900) + 10 * t + u;
}

void make_sort_keys(std::vector<SortEntry>& entries, const SortSpec& spec) {
    if (spec.fields.empty()) return;
    const SortField& f = spec.fields.front();
    for (SortEntry& e : entries) {
        LineText t(e.node);
        uint64_t key = 0;
        if (f.two_digit_year) {
            key = static_cast<uint64_t>(year_of(t, f.first));
        } else {
            // Columns past the field count as equal (0), past the line as blanks.
            for (int c = f.first; c < f.first + kKeyBytes; ++c)
                key = (key << 8) | (c < f.end ? fold(t.at(c), spec.ignore_case) : 0u);
        }
        e.key = f.descending ? ~key : key;
    }
}

void sort_entries(std::vector<SortEntry>& entries, const SortSpec& spec) {
    if (entries.size() > 1) quicksort(entries.data(), entries.data() + entries.size(), spec);
}

}  // namespace virno
