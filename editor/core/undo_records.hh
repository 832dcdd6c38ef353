// The packed change records of an UNDO level: writing each type (merging
// additions, level and flag changes of adjacent lines into the record before),
// and finding where the records of a level start.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "editor/core/line_node.hh"
#include "editor/core/undo_log.hh"

namespace virno::undo {

struct Writer {
    std::vector<uint8_t>& out;
    template <class T> void put(T v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        out.insert(out.end(), p, p + sizeof v);
    }
    void put_bytes(std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }
};

struct Reader {
    const uint8_t* p;
    template <class T> T get() {
        T v;
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return v;
    }
    std::string_view bytes(size_t n) {
        std::string_view s(reinterpret_cast<const char*>(p), n);
        p += n;
        return s;
    }
};

// A buffer of records and the offset of its newest one (SIZE_MAX when empty).
struct Buffer {
    std::vector<uint8_t>& bytes;
    size_t& last;
};

// Fixed sizes after the type byte.
constexpr size_t kAddedBytes = 4 + 2;
constexpr size_t kRangeBytes = 4 + 2 + 1 + 1;   // first, count, old, new

// Where each record starts, oldest first.
std::vector<size_t> record_offsets(const std::vector<uint8_t>& records);

// Test builds: the nth record written from now throws std::bad_alloc.
void fail_allocation_after(long n);

void put_added(Buffer b, LineNumber line);
// A deleted line with its level, flags and stored text (the leading-blank count
// byte included).
void put_deleted(Buffer b, LineNumber line, int level, uint8_t flags, int blanks, std::string_view stored);
void put_deleted(Buffer b, LineNumber line, const LineNode& node);
// Only the part between the common prefix and suffix of the two texts is kept.
void put_changed(Buffer b, LineNumber line, uint8_t old_flags, std::string_view old_text, std::string_view new_text);
void put_range(Buffer b, UndoType type, LineNumber line, uint8_t old_value, uint8_t new_value);
// A line name entry: its line and its place in the file's list of names.
struct NameRef {
    LineNumber line = 0;
    uint32_t index = 0;
};
// NameRemoved: the entry `a` was taken out; NameSet: `a` was put in; NameMoved:
// the entry went from `a` to `b`.
void put_name(Buffer b, UndoType type, NameRef a, NameRef c, std::string_view name);
constexpr size_t kNameBytes = 4 + 4 + 4 + 4 + 2;
void put_sort(Buffer b, LineNumber first, const std::vector<uint32_t>& earlier);

}  // namespace virno::undo
