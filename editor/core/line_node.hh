// LineNode, one line of a file as it lies in the line pool, and LineBuffer, the work
// copy through which commands read and write lines.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace virno {

using LineNumber = int32_t;          // 0 is top of file, lines+1 the end of file
constexpr LineNumber kMaxLines = 999999998;

// Line flag bits. The low four are the line's own; bit 4 belongs to storage.
enum LineFlag : uint8_t {
    kLineChanged = 0x01,
    kLineNew = 0x02,
    kLineTagged = 0x04,
    kLinePendingInput = 0x08,
    kLineCompressed = 0x10,          // first text byte counts leading blanks
};
constexpr uint8_t kLineOwnFlags = 0x0f;
constexpr int kMaxLevel = 127;

// The node's bytes: length (int16), flags, level, next, previous, text. Nodes sit at
// 2-byte boundaries in the pool, so the links are read and written by memcpy.
class LineNode {
public:
    static constexpr size_t kHeaderBytes = 20;

    int length() const { return get<int16_t>(0); }
    uint8_t flags() const { return get<uint8_t>(2); }
    int level() const { return get<uint8_t>(3); }
    LineNode* next() const { return get<LineNode*>(4); }
    LineNode* prev() const { return get<LineNode*>(12); }

    void set_length(int n) { put<int16_t>(0, static_cast<int16_t>(n)); }
    void set_flags(uint8_t f) { put<uint8_t>(2, f); }
    void set_level(int l) { put<uint8_t>(3, static_cast<uint8_t>(l)); }
    void set_next(LineNode* n) { put<LineNode*>(4, n); }
    void set_prev(LineNode* n) { put<LineNode*>(12, n); }

    bool compressed() const { return flags() & kLineCompressed; }
    int leading_blanks() const { return compressed() ? static_cast<uint8_t>(raw()[0]) : 0; }
    // The stored text after the blank count (when compressed).
    std::string_view stored_text() const {
        const char* r = raw();
        return compressed() ? std::string_view(r + 1, length() - static_cast<uint8_t>(r[0]))
                            : std::string_view(r, length());
    }
    // Bytes the text takes in the node.
    size_t stored_bytes() const { return compressed() ? 1 + stored_text().size() : length(); }
    // Writes the full text (blanks restored) to out, which holds length() bytes.
    void expand_to(char* out) const;
    // The full text as a string.
    std::string text() const;
    // True when the full text equals s.
    bool text_equals(std::string_view s) const;

    char* raw() { return reinterpret_cast<char*>(this) + kHeaderBytes; }
    const char* raw() const { return reinterpret_cast<const char*>(this) + kHeaderBytes; }

private:
    template <class T> T get(size_t off) const {
        T v;
        std::memcpy(&v, reinterpret_cast<const char*>(this) + off, sizeof v);
        return v;
    }
    template <class T> void put(size_t off, T v) {
        std::memcpy(reinterpret_cast<char*>(this) + off, &v, sizeof v);
    }
};

// The work copy of one line: length, the low four flags, level and the full text.
struct LineBuffer {
    int length = 0;
    uint8_t flags = 0;
    int level = 0;
    std::vector<char> text;          // sized max line length + 116 by make_line_buffer

    std::string_view view() const { return {text.data(), static_cast<size_t>(length)}; }
    // Replaces the contents (cut at the buffer's capacity; returns false when cut).
    bool assign(std::string_view s);
};

// A line work buffer sized from the maximum line length (plus 116 bytes).
LineBuffer make_line_buffer();

}  // namespace virno
