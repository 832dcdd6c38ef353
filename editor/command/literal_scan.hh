// The search for a plain string (no ARBCHAR or VARBLANK at work, no PREFIX, SUFFIX
// or WORD): each candidate found by a scan for its first character, eight bytes at
// a time, then the rest compared. Inline, so that a loop over the occurrences of a
// line keeps the prepared values in registers.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "editor/command/target_string.hh"

namespace virno {

class LiteralScan {
public:
    // `term` must be plain (is_plain_literal).
    LiteralScan(const StringTerm& term, const SearchValues& values)
        : pat_(term.text),
          first_char_(term.text[0]),
          other_case_(values.case_ignore && first_char_ >= 'a' && first_char_ <= 'z'
                          ? static_cast<char>(first_char_ - ('a' - 'A'))
                          : first_char_),
          case_ignore_(values.case_ignore),
          zone_first_(values.zone_first),
          last_start_(values.zone_last - static_cast<int>(term.text.size()) + 1) {
        // Up to eight characters after the first are compared as one word: bit 5
        // set where the string has a letter and case does not matter.
        const size_t rest = pat_.size() - 1;
        if (rest > 8) return;
        char word[8] = {}, fold[8] = {}, keep[8] = {};
        for (size_t i = 0; i < rest; ++i) {
            word[i] = pat_[i + 1];
            fold[i] = case_ignore_ && word[i] >= 'a' && word[i] <= 'z' ? 0x20 : 0;
            keep[i] = static_cast<char>(0xff);
        }
        std::memcpy(&rest_word_, word, 8);
        std::memcpy(&rest_fold_, fold, 8);
        std::memcpy(&rest_keep_, keep, 8);
        rest_as_word_ = true;
    }

    // The first column from `first` to `last` (from 0) where the string starts and
    // ends by the zone's last column, as match_string finds it; -1 when there is
    // none. The line counts as blank past its end.
    [[gnu::always_inline]] int find(std::string_view line, int first, int last) const {
        first = std::max(first, zone_first_);
        last = std::min(std::min(last, last_start_), static_cast<int>(line.size()) - 1);
        if (first > last) return -1;
        const char* base = line.data();
        const char* e = base + last + 1;
        for (const char* p = base + first; (p = scan_first(p, e)) != e; ++p) {
            const auto c = static_cast<size_t>(p - base);
            if (rest_equal(line, c + 1)) return static_cast<int>(c);
        }
        return -1;
    }

    int length() const { return static_cast<int>(pat_.size()); }

private:
    // The first byte from p up to e that is the first character (in either case
    // when case does not matter), else e. A letter's two cases differ only in bit
    // 5: with that bit set in every byte one compare finds both.
    const char* scan_first(const char* p, const char* e) const {
        if (first_char_ == other_case_) {
            const void* hit = std::memchr(p, first_char_, static_cast<size_t>(e - p));
            return hit ? static_cast<const char*>(hit) : e;
        }
        const auto lower = static_cast<unsigned char>(first_char_ | 0x20);
        if constexpr (std::endian::native == std::endian::little) {
            constexpr uint64_t kOnes = 0x0101010101010101ULL;
            constexpr uint64_t kHigh = 0x8080808080808080ULL;
            const uint64_t want = kOnes * lower;
            for (; e - p >= 8; p += 8) {
                uint64_t w;
                std::memcpy(&w, p, 8);
                const uint64_t x = (w | kOnes * 0x20) ^ want;
                // The lowest zero byte sets the lowest high bit; borrows only reach
                // the bytes above it.
                const uint64_t zero = (x - kOnes) & ~x & kHigh;
                if (zero) return p + (std::countr_zero(zero) >> 3);
            }
        }
        while (p < e && static_cast<unsigned char>(*p | 0x20) != lower) ++p;
        return p;
    }

    // The characters after the first against the line from column `from` on.
    bool rest_equal(std::string_view line, size_t from) const {
        if (rest_as_word_ && line.size() - from >= 8) {
            uint64_t w;
            std::memcpy(&w, line.data() + from, 8);
            return (((w | rest_fold_) ^ rest_word_) & rest_keep_) == 0;
        }
        const size_t n = pat_.size();
        const size_t in_line = std::min(n - 1, line.size() - from);
        const char* l = line.data() + from;
        const char* q = pat_.data() + 1;
        if (!case_ignore_) {
            if (std::memcmp(q, l, in_line) != 0) return false;
        } else {
            for (size_t i = 0; i < in_line; ++i) {
                const char c = l[i] >= 'A' && l[i] <= 'Z' ? static_cast<char>(l[i] + ('a' - 'A')) : l[i];
                if (c != q[i]) return false;
            }
        }
        for (size_t i = in_line; i < n - 1; ++i)
            if (q[i] != ' ') return false;
        return true;
    }

    std::string pat_;                // its own copy: a scan may outlive the term
    char first_char_, other_case_;   // the same character when case does not matter
    bool case_ignore_;
    int zone_first_, last_start_;    // the latest start that ends within the zone
    bool rest_as_word_ = false;
    uint64_t rest_word_ = 0, rest_fold_ = 0, rest_keep_ = 0;
};

}  // namespace virno
