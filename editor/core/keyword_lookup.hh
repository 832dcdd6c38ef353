// The one lookup every keyword table uses: sorted rows, a binary search, and the
// row's minimum abbreviation.
#pragma once

#include <cctype>
#include <span>
#include <string_view>

namespace virno {

constexpr int kNoKeyword = -1;

// A keyword row that stands for a number (an enum value, a count).
struct ValueKeyword {
    const char* name;
    unsigned char min_abbrev;
    int value;
};

// The row's name begins with `word` (byte comparison; the word is already lower case).
inline bool keyword_starts_with(std::string_view name, std::string_view word) {
    return name.substr(0, word.size()) == word;
}

// The same for a name that ends at its NUL, read only as far as the word goes:
// every command word is looked up, and most names are longer than the word.
inline bool keyword_starts_with(const char* name, std::string_view word) {
    for (size_t i = 0; i < word.size(); ++i)
        if (name[i] == '\0' || name[i] != word[i]) return false;
    return true;
}

// Whether the row's name sorts before `word`, bytes compared unsigned as
// std::string_view compares them (a name that ends first sorts first).
inline bool keyword_before(std::string_view name, std::string_view word) { return name < word; }
inline bool keyword_before(const char* name, std::string_view word) {
    for (size_t i = 0; i < word.size(); ++i) {
        const auto n = static_cast<unsigned char>(name[i]), w = static_cast<unsigned char>(word[i]);
        if (n == 0) return true;
        if (n != w) return n < w;
    }
    return false;
}

// Looks `word` up in rows sorted by name (rows have `name` and `min_abbrev`): the row
// whose name begins with the word, the word being at least the row's minimum
// abbreviation long. A word longer than a name never matches it. Among several
// names that begin with the word, the first (in table order) that the word's length
// qualifies wins; the table tests make sure no legal word can reach two rows.
template <class Row> int lookup_keyword(std::span<const Row> rows, std::string_view word) {
    if (word.empty()) return kNoKeyword;
    // Lower bound: the first row whose name is not below the word.
    size_t lo = 0, hi = rows.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (keyword_before(rows[mid].name, word))
            lo = mid + 1;
        else
            hi = mid;
    }
    for (size_t i = lo; i < rows.size() && keyword_starts_with(rows[i].name, word); ++i)
        if (word.size() >= static_cast<size_t>(rows[i].min_abbrev)) return static_cast<int>(i);
    return kNoKeyword;
}

template <class Row, size_t N> int lookup_keyword(const Row (&rows)[N], std::string_view word) {
    return lookup_keyword(std::span<const Row>(rows, N), word);
}

// Longer than any keyword: such a word matches none.
constexpr size_t kLongestKeyword = 32;

// lookup_keyword for a word in any case.
template <class Row> int lookup_keyword_any_case(std::span<const Row> rows, std::string_view word) {
    if (word.size() > kLongestKeyword) return kNoKeyword;
    // The names are ASCII, and the editor runs in the C locale: folding
    // A-Z is all the case-blindness there is.
    char low[kLongestKeyword];
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        low[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lookup_keyword(rows, std::string_view(low, word.size()));
}

// The one-keyword form: `word` (any case) is a leading part of `name` (lower
// case) at least `min_abbrev` long.
inline bool keyword_matches(std::string_view word, std::string_view name, int min_abbrev) {
    if (word.empty() || word.size() < static_cast<size_t>(min_abbrev) || word.size() > name.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != name[i]) return false;
    return true;
}

}  // namespace virno
