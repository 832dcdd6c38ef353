// Lookup of a typed word in a sorted keyword table with minimum abbreviations.
#pragma once

#include <algorithm>
#include <cctype>
#include <span>
#include <string_view>

namespace virno {

// True when word (any case) is a leading part of name at least min_len long.
inline bool abbrev_matches(std::string_view word, std::string_view name, int min_len) {
    if (word.size() < static_cast<size_t>(min_len) || word.size() > name.size() || word.empty())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(word[i])) != name[i]) return false;
    }
    return true;
}

// Index of the row that word names, or -1. Rows have `name` (lower case) and
// `min` and are sorted by name, so the candidates are the run of names that
// start with the word; the tables hold no two names one word can match.
template <class Row>
int find_abbrev(std::span<const Row> rows, std::string_view word) {
    if (word.empty() || word.size() > 32) return -1;
    char low[33];
    for (size_t i = 0; i < word.size(); ++i)
        low[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
    std::string_view w(low, word.size());
    auto it = std::lower_bound(rows.begin(), rows.end(), w,
                               [](const Row& r, std::string_view v) { return std::string_view(r.name) < v; });
    for (; it != rows.end() && std::string_view(it->name).substr(0, w.size()) == w; ++it) {
        if (abbrev_matches(w, it->name, it->min)) return static_cast<int>(it - rows.begin());
    }
    return -1;
}

}  // namespace virno
