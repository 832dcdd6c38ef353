// The search for a plain string (no ARBCHAR or VARBLANK at work, no PREFIX, SUFFIX
// or WORD): where the line has room, sixteen starting columns are tried at once
// by their first and last characters; elsewhere each candidate is found by a scan
// for its first character, eight bytes at a time. The rest is then compared. Inline, so that a loop over the occurrences of a
// line keeps the prepared values in registers.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
        const char last = pat_.back();
        fold_first_ = case_ignore_ && first_char_ >= 'a' && first_char_ <= 'z';
        fold_last_ = case_ignore_ && last >= 'a' && last <= 'z';
        last_char_ = last;
        ends_blank_ = last == ' ';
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
        int found = -1;
        each(line, first, last, [&](int at) {
            found = at;
            return false;
        });
        return found;
    }

    // Calls `act(column)` for each occurrence that find would give from `first`,
    // the next search starting just after the occurrence, while `act` returns
    // true.
    template <class Act> [[gnu::always_inline]] void each(std::string_view line, int first, int last, Act&& act) const {
        first = std::max(first, zone_first_);
        const auto len = static_cast<int>(pat_.size());
        // Only a string that ends in a blank can run past the end of the line.
        const int line_last = static_cast<int>(line.size()) - (ends_blank_ ? 1 : len);
        last = std::min(std::min(last, last_start_), line_last);
        if (first > last) return;
        const char* base = line.data();
        int c = first;
#if defined(__SSE2__)
        const int tail = len - 1;
        const int size = static_cast<int>(line.size());
        if (tail >= 1 && size >= tail + 16) {
            // Sixteen starts per block, both loads within the line: the last block
            // is moved back to end with the line, the starts already tried masked.
            const int final_block = size - tail - 16;
            const int block_last = std::min(last, final_block + 15);
            const __m128i want_first = _mm_set1_epi8(first_char_), want_last = _mm_set1_epi8(last_char_);
            const __m128i fold_first = _mm_set1_epi8(fold_first_ ? 0x20 : 0);
            const __m128i fold_last = _mm_set1_epi8(fold_last_ ? 0x20 : 0);
            while (c <= block_last) {
                const int b = std::min(c, final_block);
                const __m128i x =
                    _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(base + b)), fold_first);
                const __m128i y =
                    _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(base + b + tail)), fold_last);
                auto mask = static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, want_first), _mm_cmpeq_epi8(y, want_last))));
                mask &= ~0u << (c - b);
                const int end = b + 16;
                if (end > block_last + 1) mask &= (1u << (block_last + 1 - b)) - 1;
                while (mask) {
                    const int at = b + std::countr_zero(mask);
                    mask &= mask - 1;
                    if (!rest_equal(line, static_cast<size_t>(at) + 1)) continue;
                    if (!act(at)) return;
                    c = at + len;
                    if (c >= end) break;
                    mask &= ~0u << (c - b);
                }
                c = std::max(c, end);
            }
            if (c > last) return;
        }
#endif
        // The rest one candidate at a time (a short line, or a string whose
        // trailing blanks may match past the end of the line).
        const char* e = base + last + 1;
        for (const char* p = base + c; p < e && (p = scan_first(p, e)) != e;) {
            const auto at = static_cast<int>(p - base);
            if (!rest_equal(line, static_cast<size_t>(at) + 1)) {
                ++p;
                continue;
            }
            if (!act(at)) return;
            p += len;
        }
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
    char last_char_ = 0;             // the string's last character, lower case when folded
    bool fold_first_ = false, fold_last_ = false;  // a letter whose case does not matter
    bool ends_blank_ = false;
    int zone_first_, last_start_;    // the latest start that ends within the zone
    bool rest_as_word_ = false;
    uint64_t rest_word_ = 0, rest_fold_ = 0, rest_keep_ = 0;
};

}  // namespace virno
