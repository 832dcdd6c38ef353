// Writing the packed UNDO records.
#include "editor/core/undo_records.hh"

#include <algorithm>
#include <new>

namespace virno::undo {
namespace {

long g_fail_after = 0;

// Counts down to a simulated failure: with 3 set, the third new record throws. The counter then
// rests at 0, which lets all later ones pass.
void allocation_check() {
    if (g_fail_after > 0 && --g_fail_after == 0) throw std::bad_alloc();
}

// Starts a record of `type` at the end of the buffer.
Writer begin(Buffer b, UndoType type) {
    // The check comes before anything is changed, so a simulated failure leaves the buffer and
    // `last` as they were.
    allocation_check();
    b.last = b.bytes.size();
    Writer w{b.bytes};
    w.put<uint8_t>(static_cast<uint8_t>(type));
    return w;
}

// SIZE_MAX means that there is no newest record; it must be ruled out before `last` is used as an
// index.
bool newest_is(Buffer b, UndoType type) {
    return b.last != SIZE_MAX && b.bytes[b.last] == static_cast<uint8_t>(type);
}

// Fits LinesAdded and the two range types alike, as each has its count after the type byte and a
// 4-byte line. For a record at offset 20 the count is at 25.
void set_count(Buffer b, uint16_t count) { std::memcpy(b.bytes.data() + b.last + 1 + 4, &count, 2); }

}  // namespace

void fail_allocation_after(long n) { g_fail_after = n; }

// Records have no link to the one before, so their starts are found by walking from the front. The
// lengths here must agree with what the put functions write, or every later offset is wrong.
std::vector<size_t> record_offsets(const std::vector<uint8_t>& recs) {
    std::vector<size_t> offs;
    size_t at = 0;
    while (at < recs.size()) {
        offs.push_back(at);
        Reader r{recs.data() + at + 1};
        switch (static_cast<UndoType>(recs[at])) {
        case UndoType::LinesAdded: at += 1 + kAddedBytes; break;
        case UndoType::LineDeleted:
            r.p += 4 + 1 + 1;
            // 9 fixed bytes and the stored text: a line with 5 stored bytes takes 14. The length
            // already includes the byte for leading blanks, if there is one.
            at += 1 + 4 + 1 + 1 + 2 + r.get<uint16_t>();
            break;
        case UndoType::LineChanged:
            r.p += 4 + 1 + 2 + 2;
            at += 1 + 4 + 1 + 2 + 2 + 2 + r.get<uint16_t>();
            break;
        case UndoType::LevelsChanged:
        case UndoType::FlagsChanged: at += 1 + kRangeBytes; break;
        case UndoType::NameRemoved:
        case UndoType::NameSet:
        case UndoType::NameMoved:
            r.p += kNameBytes - 2;
            at += 1 + kNameBytes + r.get<uint16_t>();
            break;
        case UndoType::Sort:
            r.p += 4;
            at += 1 + 4 + 2 + 2 * size_t{r.get<uint16_t>()};
            break;
        default: at = recs.size(); break;   // never written
        }
    }
    return offs;
}

void put_added(Buffer b, LineNumber line) {
    if (newest_is(b, UndoType::LinesAdded)) {
        Reader r{b.bytes.data() + b.last + 1};
        int32_t first = r.get<int32_t>();
        uint16_t count = r.get<uint16_t>();
        // An addition right after the run, or right before it (which moves the
        // run one line down), extends it.
        if (count < 65535 && (line == first + count || line == first)) {
            set_count(b, static_cast<uint16_t>(count + 1));
            return;
        }
    }
    Writer w = begin(b, UndoType::LinesAdded);
    w.put<int32_t>(line);
    w.put<uint16_t>(1);
}

void put_deleted(Buffer b, LineNumber line, int level, uint8_t flags, int blanks, std::string_view stored) {
    Writer w = begin(b, UndoType::LineDeleted);
    w.put<int32_t>(line);
    w.put<uint8_t>(static_cast<uint8_t>(level));
    // The top bit tells the reader that the first byte of the text is a number of leading blanks.
    // This needs kLineOwnFlags to leave that bit free.
    w.put<uint8_t>(static_cast<uint8_t>((flags & kLineOwnFlags) | (blanks ? 0x80 : 0)));
    w.put<uint16_t>(static_cast<uint16_t>(stored.size() + (blanks ? 1 : 0)));
    if (blanks) w.put<uint8_t>(static_cast<uint8_t>(blanks));
    w.put_bytes(stored);
}

void put_deleted(Buffer b, LineNumber line, const LineNode& node) {
    put_deleted(b, line, node.level(), node.flags(), node.leading_blanks(), node.stored_text());
}

void put_changed(Buffer b, LineNumber line, uint8_t old_flags, std::string_view old_text, std::string_view new_text) {
    // Common text at both ends is left out. "abcXdef" changed to "abcYZdef" has 3 equal bytes at
    // each end, so the record keeps the prefix length 3, the new middle's length 2 and the old
    // "X".
    size_t n = std::min(old_text.size(), new_text.size());
    size_t pre = 0;
    while (pre < n && old_text[pre] == new_text[pre]) ++pre;
    // The suffix may not run into the prefix: from "aa" to "aaa" the prefix takes both old bytes,
    // leaving 0 for the suffix and a new middle of 1 byte. Overlapping parts would make the
    // lengths below wrap around.
    size_t suf = 0;
    while (suf < n - pre && old_text[old_text.size() - 1 - suf] == new_text[new_text.size() - 1 - suf]) ++suf;
    std::string_view old_part = old_text.substr(pre, old_text.size() - pre - suf);
    Writer w = begin(b, UndoType::LineChanged);
    w.put<int32_t>(line);
    w.put<uint8_t>(old_flags & kLineOwnFlags);
    w.put<uint16_t>(static_cast<uint16_t>(pre));
    w.put<uint16_t>(static_cast<uint16_t>(new_text.size() - pre - suf));
    w.put<uint16_t>(static_cast<uint16_t>(old_part.size()));
    w.put_bytes(old_part);
}

void put_range(Buffer b, UndoType type, LineNumber line, uint8_t old_value, uint8_t new_value) {
    if (newest_is(b, type)) {
        Reader r{b.bytes.data() + b.last + 1};
        int32_t first = r.get<int32_t>();
        uint16_t count = r.get<uint16_t>();
        uint8_t o = r.get<uint8_t>(), nv = r.get<uint8_t>();
        if (count < 65535 && o == old_value && nv == new_value && line == first + count) {
            set_count(b, static_cast<uint16_t>(count + 1));
            return;
        }
    }
    Writer w = begin(b, type);
    w.put<int32_t>(line);
    w.put<uint16_t>(1);
    w.put<uint8_t>(old_value);
    w.put<uint8_t>(new_value);
}

// Both places are written whatever the type, so the name's length is at the same offset in all
// three name records. `c` matters for NameMoved; the other types pass it empty.
void put_name(Buffer b, UndoType type, NameRef a, NameRef c, std::string_view name) {
    Writer w = begin(b, type);
    w.put<int32_t>(a.line);
    w.put<uint32_t>(a.index);
    w.put<int32_t>(c.line);
    w.put<uint32_t>(c.index);
    w.put<uint16_t>(static_cast<uint16_t>(name.size()));
    w.put_bytes(name);
}

void put_sort(Buffer b, LineNumber first, const std::vector<uint32_t>& earlier) {
    Writer w = begin(b, UndoType::Sort);
    w.put<int32_t>(first);
    // undo_record_sort turns away more than 65535 lines, so the count fits its 16 bits.
    w.put<uint16_t>(static_cast<uint16_t>(earlier.size()));
    size_t at = b.bytes.size();
    b.bytes.resize(at + 2 * earlier.size());
    for (size_t i = 0; i < earlier.size(); ++i) {
        uint16_t e = static_cast<uint16_t>(earlier[i]);
        // Copied bytewise because the records are packed and this offset may be odd, which a
        // direct 16-bit store does not allow.
        std::memcpy(b.bytes.data() + at + 2 * i, &e, 2);
    }
}

}  // namespace virno::undo
