// The help engine: opening help files (with the help files appended to them),
// context lookup, topic navigation, reading and expanding topics.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vhelp/engine/context_handle.hh"
#include "vhelp/engine/help_format.hh"
#include "vhelp/engine/topic_buffer.hh"

namespace vhelp {

struct HelpFileHeader {
    uint16_t magic = 0;
    uint16_t version = 0;
    uint16_t flags = 0;
    uint16_t control = 0;
    uint16_t topic_count = 0;
    uint16_t context_count = 0;
    uint16_t unused = 0;
    uint16_t context_base = 0;
    std::string internal_name;
    std::array<uint32_t, kSectionCount> sections{};
};

// Where 8 input bits lead from the root of a Huffman tree.
struct HuffmanStep {
    enum Kind : uint8_t { kLeaf, kInner, kOutside };
    Kind kind = kOutside;
    uint8_t bits = 0;     // bits used
    uint32_t value = 0;   // the leaf's byte, or the inner node's byte offset
};

// One open help file. Sections are loaded on first use and kept until dropped.
struct HelpFile {
    int fd = -1;
    uint16_t selector = 0;           // the high word of this file's handles
    ContextHandle first_topic = 0;
    ContextHandle next_file = 0;     // first topic of the next appended help file, 0 = none
    uint8_t kind = kKindIndexed;
    std::string disk_name;           // base name of the path it was opened by
    uint32_t base = 0;               // offset of this help file in the disk file
    HelpFileHeader header;

    std::array<std::optional<std::vector<uint8_t>>, 8> sections;
    std::vector<uint32_t> context_starts;   // where each context string begins in section 1
    // Positions of the context strings by their text (lower-cased unless they compare
    // exactly), in order, so that a lookup is one hash access, not a scan.
    std::unordered_map<std::string, std::vector<uint32_t>> context_index;
    std::vector<uint32_t> keyword_starts;   // where each keyword entry begins in section 3
    std::vector<HuffmanStep> huffman_table; // 256 steps for section 4, built when it is loaded
    std::optional<std::vector<uint8_t>> contents;   // text kinds: the file's bytes
};

// Why the last failure value was given, when it was not the file's contents.
enum class EngineFault {
    kNone,
    kMemory,   // an allocation failed (help_close(0) frees the cached sections)
    kRead,     // a read came short of what the file held when it was opened
};

class HelpEngine {
public:
    static constexpr int kMaxFiles = 100;
    static constexpr size_t kMaxPlainTopic = 65524;
    static constexpr size_t kMaxMarkedFile = size_t{1} << 18;   // handles carry offset / 4

    HelpEngine() = default;
    HelpEngine(const HelpEngine&) = delete;
    HelpEngine& operator=(const HelpEngine&) = delete;
    ~HelpEngine();

    // The first topic's handle, or an error value (HelpOpenError). A file already
    // open under the same base name (disk or internal, ignoring case) is not opened again.
    ContextHandle help_open(const std::string& path);
    // Closes h's file and the files appended after it; 0 drops every cached section.
    void help_close(ContextHandle h);

    // The handle of the first context string from start on that matches key, or 0.
    // "FILE!NAME" looks NAME up in help file FILE; a key of a NUL and two bytes is a
    // local handle's low word.
    ContextHandle help_find_context(std::string_view key, ContextHandle start);
    // Indexed files: the topic handle (kTopicBit | topic) of h; 0 when h names none.
    ContextHandle help_unique(ContextHandle h);
    // The topic after (direction +1) or before (-1) h's, or 0.
    ContextHandle help_next_topic(ContextHandle h, int direction);

    // The compressed size + 4, or 0.
    uint32_t help_topic_size(ContextHandle h);
    // Reads h's compressed bytes into compressed; returns the size the expanded
    // topic needs (decompressed length + 8), or 0.
    uint32_t help_read_topic(ContextHandle h, std::vector<uint8_t>& compressed);
    // Expands compressed bytes read for h into out. Returns true on FAILURE.
    [[nodiscard]] bool help_decompress(std::span<const uint8_t> compressed, TopicBuffer& out, ContextHandle h);
    // Reads and expands h's topic; true on success.
    bool help_load_topic(ContextHandle h, TopicBuffer& out);

    // "file!context" for h, or none when h's file is not open.
    std::optional<std::string> help_context_name(ContextHandle h);

    // The open file a handle belongs to, or nullptr.
    const HelpFile* help_file(ContextHandle h) const;
    int open_count() const;

    // The fault behind the failures since the last call, which it clears.
    EngineFault take_fault() {
        EngineFault f = m_fault;
        m_fault = EngineFault::kNone;
        return f;
    }

private:
    HelpFile* file_of(ContextHandle h);
    ContextHandle open_at(int fd, const std::string& disk_name, uint32_t base);
    ContextHandle open_checked(const std::string& path);
    void close_one(uint16_t selector);

    const std::vector<uint8_t>* section(HelpFile& f, int i);
    const std::vector<uint8_t>* contents(HelpFile& f);
    size_t context_count(HelpFile& f);
    std::optional<uint16_t> topic_of(HelpFile& f, uint16_t low);
    ContextHandle topic_handle(HelpFile& f, uint32_t topic);
    bool topic_range(HelpFile& f, uint16_t topic, uint32_t& start, uint32_t& end);
    std::optional<size_t> marker_at(HelpFile& f, uint16_t low);
    bool marked_topic(HelpFile& f, uint16_t low, size_t& start, size_t& end);
    ContextHandle find_in_file(HelpFile& f, std::string_view key, ContextHandle start);

    std::array<std::unique_ptr<HelpFile>, kMaxFiles> m_files;
    EngineFault m_fault = EngineFault::kNone;
};

}  // namespace vhelp
