// Keyword choice: words and short phrases, each judged by the Huffman-coded bits it
// saves against the bytes its entry costs, and numbered so that the number byte of
// the most used ones is a byte with a short code.
#include "vhelp/compiler/keyword_table.hh"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <unordered_map>

#include "vhelp/compiler/huffman_code.hh"
#include "vhelp/engine/help_format.hh"

namespace vhelp {
namespace {

bool letter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool word_char(uint8_t c) { return letter(c) || (c >= '0' && c <= '9'); }

size_t word_end(const std::vector<uint8_t>& t, size_t i) {
    while (i < t.size() && word_char(t[i])) ++i;
    return i;
}

// The end of the phrase of n words (joined by single blanks) that starts at i, or 0.
size_t phrase_end(const std::vector<uint8_t>& t, size_t i, int n) {
    size_t e = word_end(t, i);
    for (int k = 1; k < n; ++k) {
        if (e + 1 >= t.size() || t[e] != ' ' || !letter(t[e + 1])) return 0;
        e = word_end(t, e + 1);
    }
    return e;
}

constexpr size_t kMinLength = 3;
constexpr size_t kMaxLength = 255;
constexpr double kReferenceBits = 10.0;   // code byte and number byte, Huffman coded

// Byte sequences of the line records (lengths, attribute runs, hotspot columns) can
// be keywords too: a sequence of 3 to 8 bytes that holds a byte no text has.
constexpr size_t kMinSequence = 3;
constexpr size_t kMaxSequence = 8;
constexpr size_t kMaxSequenceCandidates = 200;

bool record_byte(uint8_t c) { return c < 0x20 || c == 0xFF; }

struct Candidate {
    uint64_t alone = 0;
    uint64_t blank = 0;   // uses followed by a blank, which the 0x14 codes take in
};

}  // namespace

bool keyword_word_start(const std::vector<uint8_t>& t, size_t i) {
    return i < t.size() && letter(t[i]) && (i == 0 || !word_char(t[i - 1]));
}

std::optional<KeywordMatch> KeywordTable::match(const std::vector<uint8_t>& t, size_t i) const {
    if (m_numbers.empty()) return std::nullopt;
    // A record sequence holds a record byte; the first one here bounds its shortest length.
    size_t first = i;
    while (first < t.size() && first < i + kMaxSequence && !record_byte(t[first])) ++first;
    if (first < t.size() && first < i + kMaxSequence) {
        size_t shortest = std::max(kMinSequence, first - i + 1);
        for (size_t n = std::min(kMaxSequence, t.size() - i); n >= shortest; --n) {
            auto k = m_numbers.find(std::string(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(i + n)));
            if (k != m_numbers.end()) return KeywordMatch{k->second, i + n};
        }
    }
    if (!keyword_word_start(t, i)) return std::nullopt;
    for (int n = kMaxWords; n >= 1; --n) {
        size_t e = phrase_end(t, i, n);
        if (e == 0 || e - i > kMaxLength) continue;
        auto k = m_numbers.find(std::string(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(e)));
        if (k != m_numbers.end()) return KeywordMatch{k->second, e};
    }
    return std::nullopt;
}

KeywordTable KeywordTable::choose(const std::vector<std::vector<uint8_t>>& topics) {
    std::array<uint64_t, 256> frequency{};
    for (const auto& t : topics)
        for (uint8_t b : t) ++frequency[b];
    HuffmanCode plain = build_huffman_code(frequency);
    auto bits = [&](uint8_t b) { return static_cast<double>(std::max<size_t>(plain.codes[b].size(), 1)); };
    auto gain_of = [&](const std::string& text, const Candidate& c) {
        double spelled = 0;
        for (char ch : text) spelled += bits(static_cast<uint8_t>(ch));
        return static_cast<double>(c.alone) * (spelled - kReferenceBits) +
               static_cast<double>(c.blank) * (spelled + bits(' ') - kReferenceBits) - 8.0 * static_cast<double>(text.size() + 1);
    };

    // Count every word and every phrase of two and three words.
    std::map<std::string, Candidate> counts;
    {
        std::unordered_map<std::string, Candidate> sequences;
        for (const auto& t : topics)
            for (size_t i = 0; i < t.size(); ++i)
                for (size_t n = kMinSequence; n <= kMaxSequence && i + n <= t.size(); ++n) {
                    bool any = false;
                    for (size_t k = 0; k < n && !any; ++k) any = record_byte(t[i + k]);
                    if (!any) continue;
                    Candidate& c = sequences[std::string(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(i + n))];
                    ++(i + n < t.size() && t[i + n] == ' ' ? c.blank : c.alone);
                }
        std::vector<std::pair<double, std::string>> best;
        for (const auto& [seq, c] : sequences) {
            double g = gain_of(seq, c);
            if (g > 0) best.emplace_back(-g, seq);
        }
        std::sort(best.begin(), best.end());
        for (size_t i = 0; i < best.size() && i < kMaxSequenceCandidates; ++i) counts[best[i].second] = sequences[best[i].second];
    }
    for (const auto& t : topics)
        for (size_t i = 0; i < t.size(); ++i) {
            if (!keyword_word_start(t, i)) continue;
            for (int n = 1; n <= kMaxWords; ++n) {
                size_t e = phrase_end(t, i, n);
                if (e == 0 || e - i < kMinLength || e - i > kMaxLength) continue;
                Candidate& c = counts[std::string(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(e))];
                ++(e < t.size() && t[e] == ' ' ? c.blank : c.alone);
            }
        }
    std::vector<std::pair<double, std::string>> scored;
    for (const auto& [text, c] : counts) {
        double g = gain_of(text, c);
        if (g > 0) scored.emplace_back(-g, text);
    }
    std::sort(scored.begin(), scored.end());

    // The best candidates, then their real uses when matched longest first: words
    // inside a chosen phrase are counted only where the phrase does not take them.
    KeywordTable table;
    for (size_t i = 0; i < scored.size() && i < 3 * kMaxKeywords; ++i)
        table.m_numbers.emplace(scored[i].second, static_cast<uint32_t>(i));
    std::map<std::string, Candidate> real;
    std::array<uint64_t, 256> rest{};
    for (const auto& t : topics)
        for (size_t i = 0; i < t.size();) {
            if (auto m = table.match(t, i)) {
                Candidate& c = real[std::string(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(m->end))];
                ++(m->end < t.size() && t[m->end] == ' ' ? c.blank : c.alone);
                i = m->end;
            } else {
                ++rest[t[i++]];
            }
        }
    std::vector<std::tuple<double, uint64_t, std::string>> chosen;
    for (const auto& [text, c] : real) {
        double g = gain_of(text, c);
        if (g > 0) chosen.emplace_back(-g, c.alone + c.blank, text);
    }
    std::sort(chosen.begin(), chosen.end());
    if (chosen.size() > kMaxKeywords) chosen.resize(kMaxKeywords);
    // Most used first; rank r gets the number whose low byte is the r-th most
    // frequent byte of the remaining text, within the r / 256-th block of 256.
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return std::get<1>(a) > std::get<1>(b); });
    std::array<int, 256> by_frequency;
    for (int b = 0; b < 256; ++b) by_frequency[b] = b;
    std::stable_sort(by_frequency.begin(), by_frequency.end(), [&](int a, int b) { return rest[a] > rest[b]; });

    KeywordTable out;
    out.m_entries.assign(((chosen.size() + 255) / 256) * 256, std::string());
    size_t last = 0;
    for (size_t r = 0; r < chosen.size(); ++r) {
        size_t number = (r / 256) * 256 + static_cast<size_t>(by_frequency[r % 256]);
        out.m_entries[number] = std::get<2>(chosen[r]);
        out.m_numbers.emplace(std::get<2>(chosen[r]), static_cast<uint32_t>(number));
        last = std::max(last, number + 1);
    }
    out.m_entries.resize(last);
    return out;
}

}  // namespace vhelp
