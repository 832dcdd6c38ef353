// Writing a compressed help database from read help sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vhelp/compiler/help_source.hh"

namespace vhelp {

struct WriteOptions {
    std::string internal_name;   // stored in the header when it fits (17 bytes)
    bool keywords = true;        // replace frequent words by keyword codes
    bool huffman = true;         // Huffman-code the topics (else they are stored decoded)
    uint8_t control = 0x01;      // control character of control lines
};

// Sizes of what was written, for vhelpc -v.
struct WriteStats {
    size_t topics = 0;
    size_t expanded = 0;    // all topics, decoded
    size_t coded = 0;       // after keyword, run and escape codes
    size_t stored = 0;      // topic bytes in the file (Huffman coded, with their lengths)
    size_t keywords = 0;    // number of keywords
    size_t sections = 0;    // bytes of sections 0 to 4
};

// The control-line text of a topic is never visible, so the compiler chooses a
// control character that no source text can contain (text rejects control bytes).

// Builds the whole database. Problems that only show here (too many topics, a topic
// too long for its 16-bit length) are added to source.errors and give an empty result.
std::vector<uint8_t> build_help_database(HelpSource& source, const WriteOptions& options,
                                         WriteStats* stats = nullptr);

// The expanded (decoded) bytes of one topic as the engine sees them after
// decompression; contexts are numbered from 1 in source order. Exposed for tests.
std::vector<uint8_t> expand_source_topic(const SourceTopic& topic, const HelpSource& source, uint8_t control);

}  // namespace vhelp
