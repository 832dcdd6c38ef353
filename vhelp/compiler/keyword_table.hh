// The keyword table of a help database: which words, and which byte sequences of
// the line records, become keyword codes, their numbers, and finding them in topics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vhelp {

// A keyword found at a position: its number and where the matched text ends.
struct KeywordMatch {
    uint32_t number = 0;
    size_t end = 0;
};

class KeywordTable {
public:
    static constexpr int kMaxWords = 1;   // phrases of 2 or 3 words were tried: their entries cost more than they saved

    // Chooses up to 1024 keywords (words, or phrases of up to kMaxWords words) that save the most once the topics are Huffman
    // coded, and numbers them (entries that no keyword took are empty).
    static KeywordTable choose(const std::vector<std::vector<uint8_t>>& topics);

    const std::vector<std::string>& entries() const { return m_entries; }
    // The longest keyword that starts at i in t, if any: a record sequence, else a
    // word (at a word start).
    std::optional<KeywordMatch> match(const std::vector<uint8_t>& t, size_t i) const;

private:
    std::vector<std::string> m_entries;
    std::unordered_map<std::string, uint32_t> m_numbers;
};

// A word starts with a letter at a position not preceded by a letter or digit.
bool keyword_word_start(const std::vector<uint8_t>& t, size_t i);

}  // namespace vhelp
