// Walking an expanded topic: line records (bounds-checked against the buffer, so a
// damaged topic ends early instead of being read past), attribute runs, hotspots.
#include "vhelp/engine/topic_buffer.hh"

#include <algorithm>

#include "vhelp/engine/help_format.hh"

namespace vhelp {
namespace {

// One line record of an indexed topic.
struct Record {
    size_t text = 0;     // first text byte
    size_t length = 0;   // text bytes
    size_t block = 0;    // first byte after the 16-bit block length
    size_t block_end = 0;
    size_t next = 0;
};

// The record at off, or none when the topic ends there or the record does not fit.
std::optional<Record> record_at(const TopicBuffer& b, size_t off) {
    const auto& t = b.text;
    if (off >= t.size() || t[off] == 0) return std::nullopt;
    size_t len = t[off];
    if (off + len + 2 > t.size()) return std::nullopt;
    size_t width = get16(t, off + len);
    if (width < 2 || off + len + width > t.size()) return std::nullopt;
    return Record{off + 1, len - 1, off + len + 2, off + len + width, off + len + width};
}

// Text kinds: a line runs to its line feed; a NUL ends the topic.
bool text_line_at(const TopicBuffer& b, size_t off, size_t& next) {
    const auto& t = b.text;
    if (off >= t.size() || t[off] == 0) return false;
    size_t e = off;
    while (e < t.size() && t[e] != '\n' && t[e] != 0) ++e;
    next = (e < t.size() && t[e] == '\n') ? e + 1 : e;
    return true;
}

// Steps from the line at off to the next one; false at the end of the topic.
bool step(const TopicBuffer& b, size_t off, size_t& next, bool& visible) {
    if (b.kind == kKindIndexed) {
        auto r = record_at(b, off);
        if (!r) return false;
        next = r->next;
        visible = r->length == 0 || b.text[r->text] != b.hide;
        return true;
    }
    if (!text_line_at(b, off, next)) return false;
    visible = b.text[off] != b.hide;
    return true;
}

void for_each_hotspot(const TopicBuffer& b, const Record& r, int line, auto&& visit) {
    const auto& t = b.text;
    size_t p = r.block;
    while (p + 1 < r.block_end && t[p] != kRunsEnd) p += 2;
    if (p >= r.block_end || t[p] != kRunsEnd) return;
    ++p;
    while (p + 3 <= r.block_end) {
        Hotspot h;
        h.line = line;
        h.start = t[p];
        h.end = t[p + 1];
        p += 2;
        if (t[p] == 0) {
            if (p + 3 > r.block_end) return;   // a number cut short by the block's end
            h.target.assign(reinterpret_cast<const char*>(&t[p]), 3);
            p += 3;
        } else {
            size_t e = p;
            while (e < r.block_end && t[e] != 0) ++e;
            if (e >= r.block_end) return;   // an unterminated target ends the records
            h.target.assign(reinterpret_cast<const char*>(&t[p]), e - p);
            p = e + 1;
        }
        if (!visit(h)) return;
    }
}

}  // namespace

std::optional<size_t> help_line(int n, TopicBuffer& b) {
    if (n < 1) return std::nullopt;   // the number of lines is help_line_count's
    size_t off = 0;
    int number = 1;
    if (b.cached_hide == b.hide && n >= b.cached_line && b.cached_offset < b.text.size()) {
        off = b.cached_offset;
        number = b.cached_line;
    }
    for (;;) {
        size_t next;
        bool visible;
        if (!step(b, off, next, visible)) return std::nullopt;
        if (visible) {
            if (number == n) {
                if (n <= 0xFFFF) {
                    b.cached_line = static_cast<uint16_t>(n);
                    b.cached_offset = off;
                    b.cached_hide = b.hide;
                }
                return off;
            }
            ++number;
        }
        off = next;
    }
}

int help_line_count(TopicBuffer& b) {
    size_t off = 0;
    int count = 0;
    size_t next;
    bool visible;
    while (step(b, off, next, visible)) {
        if (visible) ++count;
        off = next;
    }
    return count;
}

std::string_view help_line_text(const TopicBuffer& b, size_t off) {
    const char* base = reinterpret_cast<const char*>(b.text.data());
    if (b.kind == kKindIndexed) {
        auto r = record_at(b, off);
        return r ? std::string_view(base + r->text, r->length) : std::string_view();
    }
    size_t next;
    if (!text_line_at(b, off, next)) return {};
    size_t e = off;
    while (e < b.text.size() && b.text[e] != '\n' && b.text[e] != '\r' && b.text[e] != 0) ++e;
    return std::string_view(base + off, e - off);
}

int help_line_cells(int n, int max_cells, std::span<uint8_t> cells, TopicBuffer& b,
                    std::span<const uint8_t> attributes) {
    auto off = help_line(n, b);
    if (!off) return -1;
    size_t room = std::min<size_t>(max_cells < 0 ? 0 : static_cast<size_t>(max_cells), cells.size() / 2);
    auto colour = [&](size_t a) -> uint8_t { return a < attributes.size() ? attributes[a] : 0; };
    size_t out = 0;
    if (b.kind == kKindIndexed) {
        auto r = record_at(b, *off);
        if (!r) return -1;
        size_t run = r->block;
        size_t left = 0;       // characters left in the current run
        uint8_t attr = colour(0);
        bool runs_over = false;
        for (size_t i = 0; i < r->length && out < room; ++i) {
            while (!runs_over && left == 0) {
                if (run + 1 >= r->block_end || b.text[run] == kRunsEnd) {
                    runs_over = true;
                    attr = colour(0);
                    break;
                }
                attr = colour(b.text[run]);
                left = b.text[run + 1];
                run += 2;
            }
            if (left > 0) --left;
            cells[2 * out] = b.text[r->text + i];
            cells[2 * out + 1] = attr;
            ++out;
        }
        return static_cast<int>(out * 2);
    }
    for (size_t i = *off; i < b.text.size() && out < room; ++i) {
        uint8_t c = b.text[i];
        if (c == 0 || c == '\r' || c == '\n') break;
        if (c == '\t') {
            do {
                cells[2 * out] = ' ';
                cells[2 * out + 1] = colour(0);
                ++out;
            } while (out % 8 != 0 && out < room);
            continue;
        }
        cells[2 * out] = c;
        cells[2 * out + 1] = colour(0);
        ++out;
    }
    return static_cast<int>(out * 2);
}

bool help_next_hotspot(int mode, TopicBuffer& b, Hotspot& h) {
    if (b.kind != kKindIndexed || h.line < 1) return false;
    int line = h.line;
    int column = h.start;
    int lines = mode == 0 ? 0 : help_line_count(b);
    if (mode != 0 && line > lines) {
        line = lines;
        column = 256;
    }
    for (; line >= 1; line += mode == 0 ? 1 : -1) {
        auto off = help_line(line, b);
        if (!off) return false;
        auto r = record_at(b, *off);
        if (!r) return false;
        std::optional<Hotspot> found;
        for_each_hotspot(b, *r, line, [&](const Hotspot& s) {
            if (mode == 0) {
                if (s.end >= column) {
                    found = s;
                    return false;
                }
            } else if (s.start < column) {
                found = s;   // keep the last one that starts before the column
            }
            return true;
        });
        if (found) {
            h = *found;
            return true;
        }
        // Further lines are searched whole; 256 lies past any column a line can have.
        column = mode == 0 ? 0 : 256;
    }
    return false;
}

bool help_hotspot_at(TopicBuffer& b, Hotspot& h) {
    Hotspot found;
    found.line = h.line;
    found.start = h.start;
    if (!help_next_hotspot(0, b, found)) return false;
    if (found.line != h.line || found.start > h.start || h.start > found.end) return false;
    h = found;
    return true;
}

}  // namespace vhelp
