// Test helpers: temporary files, compiling sources in memory, and hand-built help
// files whose every byte the test chooses.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vhelp/compiler/help_source.hh"
#include "vhelp/compiler/help_writer.hh"
#include "vhelp/engine/context_handle.hh"
#include "vhelp/engine/help_format.hh"

namespace vhelp::test {

// The source tree: $VIRNO_SOURCE, else the tree this test was built from.
std::string source_root();

// A fresh directory under the system's temporary directory, removed at exit.
std::string temp_dir();
// Writes bytes to dir/name and returns the path.
std::string write_file(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> bytes_of(const std::string& s);

// Compiles (file name, text) sources; errors (if any) are left in source.errors.
std::vector<uint8_t> compile(const std::vector<std::pair<std::string, std::string>>& sources, HelpSource& source,
                             const WriteOptions& options = {});

// One expanded line record: {L, text, W, runs..., 0xFF, hotspot bytes}.
std::vector<uint8_t> line_record(const std::string& text, const std::vector<std::pair<uint8_t, uint8_t>>& runs = {},
                                 const std::vector<uint8_t>& hotspots = {});

// A help file assembled field by field. Topics hold their stored bytes (the 16-bit
// decompressed length, then the stream), coded with tree when it is not empty.
struct RawHelpFile {
    uint16_t magic = kMagicLN;
    uint16_t version = 2;
    uint16_t flags = 0;
    uint16_t control = 0x01;
    uint16_t context_base = 1;
    std::string internal_name;
    std::vector<std::vector<uint8_t>> topics;
    std::vector<std::string> contexts;
    std::vector<uint16_t> map;
    std::vector<std::string> keywords;
    std::vector<uint16_t> tree;

    // A topic stored without Huffman coding: the length, then the code bytes.
    static std::vector<uint8_t> stored(uint16_t length, const std::vector<uint8_t>& codes);
    // An expanded topic stored as it is, with its code bytes escaped.
    static std::vector<uint8_t> stored_topic(const std::vector<uint8_t>& expanded);
    // Adds a topic with these context strings; returns its number.
    size_t add_topic(const std::vector<std::string>& names, const std::vector<uint8_t>& expanded);
    std::vector<uint8_t> build() const;
    // Offsets of the sections in what build() gives (0 = absent), for damaging it.
    std::vector<uint32_t> section_offsets() const;
};

// Opens path and drives every engine operation over whatever it holds: each topic
// reached by stepping through the file, its lines, cells and hotspots, the targets
// of those, names and lookups. Bounded, so a damaged file cannot make it run away.
struct ExerciseResult {
    ContextHandle open = 0;   // help_open's result
    int loaded = 0;           // topics read and expanded
    int failed = 0;           // topics whose size, read or expansion failed
    int open_files = 0;       // help files open after help_open
};
ExerciseResult exercise_help_file(const std::string& path);

}  // namespace vhelp::test
