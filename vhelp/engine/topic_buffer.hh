// An expanded topic and what is read from it: lines, attribute cells, hotspots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vhelp {

// Kinds of help file (and of the topics they give).
enum HelpKind : uint8_t {
    kKindPlain = 0,     // plain text, one topic
    kKindMarked = 2,    // text whose topics begin with ">>" lines
    kKindIndexed = 3,   // compressed and indexed
};

struct TopicBuffer {
    uint8_t control = 0;         // a line beginning with it is a control line
    uint8_t hide = 0;            // lines beginning with it are skipped: control, or 0xFF to count them
    uint8_t kind = kKindIndexed;
    uint16_t cached_line = 1;    // last line found by help_line, and where it starts in text
    size_t cached_offset = 0;
    uint8_t cached_hide = 0;     // the hide character the cache was made with
    std::vector<uint8_t> text;   // the expanded topic, then a NUL
};

// A cross reference in a topic. Columns count from 1, both ends inclusive. target
// is what help_find_context takes: a context string, or the three bytes {0, low,
// high} of a local handle's low word.
struct Hotspot {
    int line = 0;
    int start = 0;
    int end = 0;
    std::string target;
};

// Where line n (from 1, not counting lines that begin with the hide character)
// starts in buffer.text, or none.
std::optional<size_t> help_line(int n, TopicBuffer& buffer);
// The number of lines help_line can find (what a walk with line -1 yields).
int help_line_count(TopicBuffer& buffer);
// The characters of the line found at offset (without any line end).
std::string_view help_line_text(const TopicBuffer& buffer, size_t offset);

// Writes line n as {character, attribute} byte pairs, at most max_cells of them
// (and no more than cells holds), with each character's attribute taken from
// attributes[run's attribute number] (0 when the table has no such entry).
// Returns the bytes written, or -1 when there is no line n.
int help_line_cells(int n, int max_cells, std::span<uint8_t> cells, TopicBuffer& buffer,
                    std::span<const uint8_t> attributes);

// The next hotspot from (hotspot.line, hotspot.start taken as a column): mode 0
// forward (this line's first hotspot ending at or after the column, then the
// following lines), mode -1 backward (this line's last hotspot starting before the
// column, then earlier lines). Fills hotspot and returns true when one is found.
bool help_next_hotspot(int mode, TopicBuffer& buffer, Hotspot& hotspot);
// True (and hotspot filled) when a hotspot covers (hotspot.line, column hotspot.start).
bool help_hotspot_at(TopicBuffer& buffer, Hotspot& hotspot);

}  // namespace vhelp
