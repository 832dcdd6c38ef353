// Lookup by name in a table sorted by name: the rows of each first letter are
// found at once, then only names of the same length are compared.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace virno {

template <class Row>
class NameIndex {
public:
    // Rows must be sorted by `name`, each name beginning with a lower-case letter.
    explicit NameIndex(std::span<const Row> rows) : rows_(rows) {
        size_t i = 0;
        for (int c = 0; c < 26; ++c) {
            first_[size_t(c)] = uint16_t(i);
            while (i < rows.size() && rows[i].name[0] == char('a' + c)) ++i;
        }
        first_[26] = uint16_t(i);
    }

    const Row* find(std::string_view name) const {
        if (name.empty()) return nullptr;
        unsigned c = unsigned(uint8_t(name[0])) - 'a';
        if (c >= 26) return nullptr;
        for (size_t i = first_[c]; i < first_[c + 1]; ++i) {
            const Row& r = rows_[i];
            if (r.name.size() == name.size() && std::memcmp(r.name.data(), name.data(), name.size()) == 0)
                return &r;
        }
        return nullptr;
    }

private:
    std::span<const Row> rows_;
    std::array<uint16_t, 27> first_{};
};

}  // namespace virno
