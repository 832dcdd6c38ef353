// Help engine: every offset, length, tree node and code read from a help file is
// checked against what was actually read, so a damaged file gives failure values.
#include "vhelp/engine/help_engine.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace vhelp {
namespace {

// Repeats pread until n bytes are there, since one call may return fewer. A result below n means
// end of file or a read error. pread leaves the file position alone, which matters because the
// descriptors of appended help files are duplicates that share one position.
size_t read_at(int fd, uint64_t offset, uint8_t* buf, size_t n) {
    size_t got = 0;
    while (got < n) {
        ssize_t r = ::pread(fd, buf + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    return got;
}

std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// With exact false, letter case is ignored through fold_case. The bytes are taken as unsigned so
// that characters above 127 do not become negative.
bool same_text(std::string_view a, std::string_view b, bool exact) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        uint8_t x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[i]);
        if (exact ? x != y : fold_case(x) != fold_case(y)) return false;
    }
    return true;
}

// The text a context string is indexed and looked up by.
std::string index_key(std::string_view s, bool exact) {
    // The index built in section and the search in find_in_file both go through this function; if
    // they made keys differently, names would no longer be found.
    return exact ? std::string(s) : lower_ascii(std::string(s));
}

// For each value of the next 8 input bits, where the walk from the root ends: at a
// leaf after some of them, at an inner node after all 8, or outside the tree.
void build_huffman_table(const std::vector<uint8_t>& tree, std::vector<HuffmanStep>& table) {
    table.assign(256, HuffmanStep{});
    for (size_t p = 0; p < 256; ++p) {
        size_t node = 0;
        // k is the number of bits used so far. The leaf test comes before the test for 8, so a
        // code of exactly 8 bits still ends as a leaf. The limit also ends the walk in a tree
        // whose branches form a loop.
        for (uint8_t k = 0;; ++k) {
            if (node + 2 > tree.size()) {
                table[p] = {HuffmanStep::kOutside, 0, 0};
                break;
            }
            uint16_t value = get16(tree, node);
            if (value & kLeafBit) {
                table[p] = {HuffmanStep::kLeaf, k, static_cast<uint32_t>(value & 0xFF)};
                break;
            }
            if (k == 8) {
                table[p] = {HuffmanStep::kInner, 8, static_cast<uint32_t>(node)};
                break;
            }
            // A 1 bit goes to the node right behind, a 0 bit to the byte offset stored in the
            // node. With the nodes 4, leaf A, leaf B, bit 1 leads to offset 2 (A) and bit 0 to
            // offset 4 (B).
            node = (p >> (7 - k)) & 1 ? node + 2 : value;
        }
    }
}

// A marker is ">>" at the start of a line; the same characters inside a line are text.
bool is_marker(const std::vector<uint8_t>& t, size_t p) {
    return p + 1 < t.size() && t[p] == '>' && t[p + 1] == '>' && (p == 0 || t[p - 1] == '\n');
}

}  // namespace

// Appended help files have descriptors of their own, so closing one per slot closes none twice.
HelpEngine::~HelpEngine() {
    for (auto& f : m_files)
        if (f && f->fd >= 0) ::close(f->fd);
}

// Selectors count from 1, so slot 0 has selector 1 and a high word of 0 names no file. The result
// is also null for a slot that has been closed.
HelpFile* HelpEngine::file_of(ContextHandle h) {
    uint16_t sel = handle_file(h);
    return sel >= 1 && sel <= kMaxFiles ? m_files[sel - 1].get() : nullptr;
}

const HelpFile* HelpEngine::help_file(ContextHandle h) const {
    uint16_t sel = handle_file(h);
    return sel >= 1 && sel <= kMaxFiles ? m_files[sel - 1].get() : nullptr;
}

// An appended help file has its own slot, so one disk file can count several times.
int HelpEngine::open_count() const {
    return static_cast<int>(std::count_if(m_files.begin(), m_files.end(), [](const auto& f) { return f != nullptr; }));
}

// Returns the first topic of a file that is already open under this name, and opens the disk file
// otherwise. Names are compared without directory and letter case.
ContextHandle HelpEngine::help_open(const std::string& path) {
    std::string base = base_name(path);
    const HelpFile* by_disk = nullptr;
    const HelpFile* by_internal = nullptr;
    for (const auto& f : m_files) {
        if (!f) continue;
        // Appended help files share the disk name, so the one with the lowest base is kept, which
        // is the nearest to the start of the disk file.
        if (same_text(f->disk_name, base, false) && (!by_disk || f->base < by_disk->base)) by_disk = f.get();
        if (!f->header.internal_name.empty() && same_text(f->header.internal_name, base, false) && !by_internal)
            by_internal = f.get();
    }
    // The order decides when names collide: a disk file's own first help file wins, then an
    // internal name, then an appended file whose leading one is no longer open.
    if (by_disk && by_disk->base == 0) return by_disk->first_topic;
    if (by_internal) return by_internal->first_topic;
    if (by_disk) return by_disk->first_topic;
    try {
        return open_checked(path);
    } catch (const std::bad_alloc&) {
        m_fault = EngineFault::kMemory;
        return kOpenNoMemory;
    }
}

ContextHandle HelpEngine::open_checked(const std::string& path) {
    // Only regular files: a FIFO or device named by a context string would block the
    // viewer or never end (O_NONBLOCK keeps the open itself from waiting on a FIFO).
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return kOpenCannotOpen;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kOpenCannotOpen;
    }
    std::string base = base_name(path);
    // On success the descriptor belongs to the new HelpFile. After an error value it is still
    // owned here and must be closed.
    ContextHandle first = open_at(fd, base, 0);
    if (is_open_error(first)) {
        ::close(fd);
        return first;
    }
    // The appended help files follow one another; each starts where the one before
    // says it ends, so the chain always moves forward and ends at the file's end.
    HelpFile* cur = file_of(first);
    while (cur && cur->kind == kKindIndexed) {
        uint64_t next = static_cast<uint64_t>(cur->base) + cur->header.sections[kSecEnd];
        // A base is stored in 32 bits, so the chain stops where the next start would not fit.
        if (next > UINT32_MAX) break;
        // Each appended help file gets a descriptor of its own, so that close_one can close it
        // independently.
        int nfd = ::dup(fd);
        if (nfd < 0) break;
        ContextHandle h = open_at(nfd, base, static_cast<uint32_t>(next));
        // A failure here only ends the chain. The end of the disk file, trailing bytes without a
        // magic or a lack of free slots come out this way, and the files opened before remain
        // usable.
        if (is_open_error(h)) {
            ::close(nfd);
            break;
        }
        cur->next_file = h;
        cur = file_of(h);
    }
    return first;
}

// Opens the help file that starts at base and puts it into a free slot. Returns its first topic or
// an error value; the caller keeps ownership of fd in the error case.
ContextHandle HelpEngine::open_at(int fd, const std::string& disk_name, uint32_t base) {
    // Zero-filled, so the tests on a file shorter than the header read defined bytes.
    uint8_t raw[kHeaderSize] = {};
    size_t got = read_at(fd, base, raw, kHeaderSize);
    if (got == 0) return kOpenNoHeader;
    // Slots are taken from the top down, so the first file opened gets the highest selector.
    int slot = kMaxFiles - 1;
    while (slot >= 0 && m_files[slot]) --slot;
    if (slot < 0) return kOpenTooMany;
    std::span<const uint8_t> hdr(raw, kHeaderSize);
    uint16_t magic = got >= 2 ? get16(hdr, kOffMagic) : 0;
    bool compressed = magic == kMagicLN || magic == kMagicAlt;
    // Only a compressed help file can be appended; plain and marked text is accepted at the start
    // of a disk file alone.
    if (base != 0 && !compressed) return kOpenNoMagic;

    std::unique_ptr<HelpFile> f;
    try {
        f = std::make_unique<HelpFile>();
    } catch (const std::bad_alloc&) {
        m_fault = EngineFault::kMemory;
        return kOpenNoMemory;
    }
    f->selector = static_cast<uint16_t>(slot + 1);
    f->base = base;
    f->disk_name = disk_name;

    if (compressed) {
        if (got < kHeaderSize) return kOpenNoHeader;
        HelpFileHeader& h = f->header;
        h.magic = magic;
        h.version = get16(hdr, kOffVersion);
        // The version limit applies to kMagicLN; a file with the other magic is taken whatever its
        // version says.
        if (magic == kMagicLN && h.version > kMaxVersion) return kOpenVersion;
        h.flags = get16(hdr, kOffFlags);
        h.control = get16(hdr, kOffControl);
        h.topic_count = get16(hdr, kOffTopicCount);
        h.context_count = get16(hdr, kOffContextCount);
        h.unused = get16(hdr, 12);
        h.context_base = get16(hdr, kOffContextBase);
        const char* name = reinterpret_cast<const char*>(raw + kOffInternalName);
        // The name may fill its field without a closing zero, so the search for one stops at the
        // field's end.
        h.internal_name.assign(name, strnlen(name, kInternalNameSize));
        for (int i = 0; i < kSectionCount; ++i) h.sections[i] = get32(hdr, kOffSections + 4 * i);
        // Sections must lie inside this help file, in order, and the help file
        // inside the disk file; anything else is a damaged file.
        struct stat st;
        if (::fstat(fd, &st) != 0) return kOpenNotHelp;
        uint32_t total = h.sections[kSecEnd];
        if (total < kHeaderSize || static_cast<uint64_t>(base) + total > static_cast<uint64_t>(st.st_size))
            return kOpenNotHelp;
        // floor is the offset of the last section present. Equal offsets pass and mean an empty
        // section, and 0 means an absent one. After a section at 300, an offset of 250 is refused.
        uint32_t floor = kHeaderSize;
        for (int i = 0; i < kSecEnd; ++i) {
            uint32_t off = h.sections[i];
            if (off == 0) continue;
            if (off < floor || off > total) return kOpenNotHelp;
            floor = off;
        }
        f->kind = kKindIndexed;
    } else if (got >= 2 && raw[0] == '>' && raw[1] == '>') {
        f->kind = kKindMarked;
        // Text files have no control byte in a header, so the kind decides it; help_decompress
        // passes it on to the topic buffer.
        f->header.control = '>';
    } else if ((raw[0] & 0x80) == 0 && (got < 2 || (raw[1] & 0x80) == 0)) {
        // Anything else counts as plain text if its first two bytes, as far as they exist, are
        // below 0x80.
        f->kind = kKindPlain;
        f->header.control = 0xFF;
    } else {
        return kOpenNotHelp;
    }
    f->fd = fd;
    // The reference stays valid after the move, since moving a unique_ptr does not move the object
    // it owns. The file has to be in its slot first because later lookups go through handles.
    HelpFile& file = *f;
    m_files[slot] = std::move(f);
    if (file.kind == kKindIndexed) {
        // topic_handle may load the context map to find a context number for topic 0, which is why
        // the map is released on the next line.
        file.first_topic = topic_handle(file, 0);
        file.sections[kSecContextMap].reset();   // needed again only for lookups by number
    } else {
        // A marked file begins with a marker, so its first topic has position 0. A plain file is
        // one topic, whose low word is 1.
        file.first_topic = make_handle(file.selector, file.kind == kKindMarked ? 0 : 1);
    }
    if (file.first_topic == 0) {   // a topic that no handle can name
        // Ownership of the descriptor goes back to the caller, which closes it on an error value.
        file.fd = -1;
        m_files[slot].reset();
        return kOpenNotHelp;
    }
    return file.first_topic;
}

void HelpEngine::close_one(uint16_t selector) {
    auto& f = m_files[selector - 1];
    if (!f) return;
    if (f->fd >= 0) ::close(f->fd);
    f.reset();
}

// Handle 0 frees cached data but leaves the files open; it is read again when needed. Another
// handle closes its file and the help files appended after it.
void HelpEngine::help_close(ContextHandle h) {
    if (h == 0) {
        for (auto& f : m_files) {
            if (!f) continue;
            for (auto& s : f->sections) s.reset();
            // These tables are built from the sections when section loads them, so they are
            // dropped together with them.
            f->context_starts.clear();
            f->context_index.clear();
            f->keyword_starts.clear();
            f->huffman_table.clear();
            f->contents.reset();
        }
        return;
    }
    HelpFile* f = file_of(h);
    for (int guard = 0; f && guard < kMaxFiles; ++guard) {
        // Taken before close_one, which destroys the object f points to.
        ContextHandle next = f->next_file;
        close_one(f->selector);
        f = next ? file_of(next) : nullptr;
    }
}

// Loads section i on first use and keeps it, together with the tables derived from it. Null means
// the section is absent, could not be read or had no memory; m_fault tells the last two. The
// pointer holds until the section is reset or the file closed.
const std::vector<uint8_t>* HelpEngine::section(HelpFile& f, int i) {
    if (f.kind != kKindIndexed || i < 0 || i >= kSecEnd) return nullptr;
    if (f.sections[i]) return &*f.sections[i];
    uint32_t off = f.header.sections[i];
    if (off == 0) return nullptr;
    uint32_t end = 0;
    // A section ends at the next offset that is not 0. With offsets 200, 0, 300 the first section
    // covers bytes 200 to 299. The end offset is never 0 after open_at, so the search succeeds.
    for (int j = i + 1; j < kSectionCount && end == 0; ++j) end = f.header.sections[j];
    if (end < off) return nullptr;   // checked at open; kept for safety
    try {
        std::vector<uint8_t> bytes(end - off);
        if (read_at(f.fd, static_cast<uint64_t>(f.base) + off, bytes.data(), bytes.size()) != bytes.size()) {
            m_fault = EngineFault::kRead;   // the file was shorter than when it was opened
            return nullptr;
        }
        if (i == kSecContexts) {
            f.context_starts.clear();
            // Bounded by the header's count as well as the bytes, so context_starts holds only
            // strings known to end in a zero.
            for (size_t p = 0; p < bytes.size() && f.context_starts.size() < f.header.context_count;) {
                auto nul = std::find(bytes.begin() + p, bytes.end(), 0);
                if (nul == bytes.end()) break;   // an unterminated last string is not a context
                f.context_starts.push_back(static_cast<uint32_t>(p));
                p = static_cast<size_t>(nul - bytes.begin()) + 1;
            }
            f.context_index.clear();
            bool exact = f.header.flags & kFlagCaseSensitive;
            for (size_t i = 0; i < f.context_starts.size(); ++i) {
                const char* s = reinterpret_cast<const char*>(bytes.data()) + f.context_starts[i];
                // Names can repeat, so a key holds a list of positions. They are added in rising
                // order, which the binary search in find_in_file relies on.
                f.context_index[index_key(s, exact)].push_back(static_cast<uint32_t>(i));
            }
        } else if (i == kSecHuffman) {
            build_huffman_table(bytes, f.huffman_table);
        } else if (i == kSecKeywords) {
            // Indexed once, so that a keyword code costs one table access.
            f.keyword_starts.clear();
            for (size_t p = 0; p < bytes.size() && f.keyword_starts.size() < kMaxKeywords;) {
                size_t len = bytes[p];
                // An entry is a length byte and its text. One that reaches past the section ends
                // the list, so later keyword numbers are refused when decoding. Entries of length
                // 0 are kept, since they hold a number.
                if (p + 1 + len > bytes.size()) break;
                f.keyword_starts.push_back(static_cast<uint32_t>(p));
                p += 1 + len;
            }
        }
        // Stored last: if memory runs out while a table is being built, the section still counts
        // as not loaded and the next call starts again.
        f.sections[i] = std::move(bytes);
    } catch (const std::bad_alloc&) {
        m_fault = EngineFault::kMemory;
        return nullptr;
    }
    return &*f.sections[i];
}

// Reads a plain or marked file once and keeps it, up to a size limit. Compressed files give null,
// as they are read by section and topic.
const std::vector<uint8_t>* HelpEngine::contents(HelpFile& f) {
    if (f.kind == kKindIndexed) return nullptr;
    if (f.contents) return &*f.contents;
    struct stat st;
    if (::fstat(f.fd, &st) != 0) return nullptr;
    // Markers are accepted below kMaxMarkedFile; the additional 64 KB leave room for the text of a
    // topic that starts near that limit.
    size_t cap = f.kind == kKindPlain ? kMaxPlainTopic : kMaxMarkedFile + 0x10000;
    size_t size = std::min(static_cast<size_t>(st.st_size), cap);
    try {
        std::vector<uint8_t> bytes(size);
        // Shortened to what was really read, in case the file has shrunk since fstat.
        bytes.resize(read_at(f.fd, 0, bytes.data(), size));
        f.contents = std::move(bytes);
    } catch (const std::bad_alloc&) {
        m_fault = EngineFault::kMemory;
        return nullptr;
    }
    return &*f.contents;
}

// Turns the low word of a handle into a topic number below topic_count. A tagged word holds the
// topic itself, and another is a context number looked up in the context map.
std::optional<uint16_t> HelpEngine::topic_of(HelpFile& f, uint16_t low) {
    uint32_t t;
    if (low & kTopicBit) {
        t = low & ~kTopicBit;
    } else {
        if (low == 0) return std::nullopt;
        const auto* map = section(f, kSecContextMap);
        // Context numbers start at 1 and map entries at 0. The subtraction cannot wrap because 0
        // was refused above.
        size_t i = low - 1u;
        if (!map || i >= f.header.context_count || (i + 1) * 2 > map->size()) return std::nullopt;
        t = get16(*map, i * 2);
    }
    if (t >= f.header.topic_count) return std::nullopt;
    return static_cast<uint16_t>(t);
}

// Prefers the topic's first context number and uses the tagged form when it has none. With a map
// of 0, 0, 1, 2, topic 1 gets context number 3. A topic number out of range is treated as topic 0.
ContextHandle HelpEngine::topic_handle(HelpFile& f, uint32_t t) {
    if (t >= f.header.topic_count) t = 0;
    if (const auto* map = section(f, kSecContextMap)) {
        size_t n = std::min<size_t>(f.header.context_count, map->size() / 2);
        // Keeps i + 1 out of the range of tagged topic numbers.
        n = std::min<size_t>(n, 0x7FFF);
        for (size_t i = 0; i < n; ++i)
            if (get16(*map, i * 2) == t) return make_handle(f.selector, static_cast<uint16_t>(i + 1));
    }
    if (t > 0x7FFF) return 0;
    return make_handle(f.selector, static_cast<uint16_t>(kTopicBit | t));
}

bool HelpEngine::topic_range(HelpFile& f, uint16_t t, uint32_t& start, uint32_t& end) {
    const auto* index = section(f, kSecTopicIndex);
    // The index has one offset more than there are topics, so topic t needs t + 2 entries: topic 0
    // needs 8 bytes.
    if (!index || t >= f.header.topic_count || (static_cast<size_t>(t) + 2) * 4 > index->size()) return false;
    start = get32(*index, t * 4u);
    end = get32(*index, (t + 1u) * 4u);
    // A topic lies between the header and the end of its help file and has at least the two bytes
    // of its length, which help_read_topic reads without a further test.
    return start >= kHeaderSize && start + 2 <= end && end <= f.header.sections[kSecEnd];
}

std::optional<size_t> HelpEngine::marker_at(HelpFile& f, uint16_t low) {
    const auto* t = contents(f);
    if (!t) return std::nullopt;
    // The low word is the marker's offset divided by 4, so it stands for four bytes, and the first
    // marker among them is meant. In ">>\n>>" the markers at 0 and 3 share position 0, which names
    // the one at 0.
    size_t from = static_cast<size_t>(low) * 4;
    for (size_t p = from; p < from + 4 && p < t->size(); ++p)
        if (is_marker(*t, p)) return p;
    return std::nullopt;
}

// A marked topic's text starts after its ">>" line and ends before the next one.
// (Leaving the marker line out keeps it from reading as a "next topic" control line
// that names the topic itself.)
bool HelpEngine::marked_topic(HelpFile& f, uint16_t low, size_t& start, size_t& end) {
    auto m = marker_at(f, low);
    if (!m) return false;
    // marker_at succeeded, so the contents are loaded and the pointer is not null.
    const auto& t = *contents(f);
    start = std::find(t.begin() + *m, t.end(), '\n') - t.begin();
    // Steps over the newline. When the marker line is the last and has none, start is the end of
    // the file and the topic is empty.
    if (start < t.size()) ++start;
    end = start;
    while (end < t.size() && !is_marker(t, end)) ++end;
    return true;
}

// Looks for key in this file alone and returns 0 when it is absent. In a compressed file, start
// gives the context number to begin with; the other kinds ignore it.
ContextHandle HelpEngine::find_in_file(HelpFile& f, std::string_view key, ContextHandle start) {
    if (f.kind == kKindPlain) return key.empty() ? make_handle(f.selector, 1) : 0;
    if (f.kind == kKindMarked) {
        const auto* t = contents(f);
        if (!t) return 0;
        for (size_t p = 0; p + 1 < t->size() && p < kMaxMarkedFile; ++p) {
            if (!is_marker(*t, p)) continue;
            size_t q = p + 2;
            if (q + key.size() > t->size()) continue;
            std::string_view name(reinterpret_cast<const char*>(t->data()) + q, key.size());
            if (!same_text(name, key, false)) continue;
            size_t e = q + key.size();
            uint8_t after = e < t->size() ? (*t)[e] : 0;
            // The name has to end where the key ends, so "print" does not match ">>printer". The
            // end of the file counts as an end of the name.
            if (after != 0 && after != ' ' && after != '\t' && after != '\r' && after != '\n') continue;
            if (marker_at(f, static_cast<uint16_t>(p / 4)) != p) continue;   // shares its handle
            return make_handle(f.selector, static_cast<uint16_t>(p / 4));
        }
        return 0;
    }
    const auto* strings = section(f, kSecContexts);
    if (!strings) return 0;
    uint16_t low = handle_low(start);
    // The search includes the start context itself: number 3 skips two names. A tagged topic or a
    // low word of 0 starts with the first name.
    size_t skip = (low & kTopicBit) || low == 0 ? 0 : low - 1u;
    // The first string at or after the skipped ones that equals the key.
    auto found = f.context_index.find(index_key(key, f.header.flags & kFlagCaseSensitive));
    if (found == f.context_index.end()) return 0;
    // If the key is at positions 1 and 4 and two names are skipped, this finds 4, which becomes
    // number 5 when the context base is 1.
    auto at = std::lower_bound(found->second.begin(), found->second.end(), skip);
    if (at == found->second.end()) return 0;
    return make_handle(f.selector, static_cast<uint16_t>(*at + f.header.context_base));
}

// Resolves three forms of key: "file!name", which may open a file; a zero byte with a context
// number; and a plain name, searched from start through the appended files. The result is 0 when
// nothing is found.
ContextHandle HelpEngine::help_find_context(std::string_view key, ContextHandle start) {
    try {
        // A key that begins with a NUL is a local handle, never a file name, even
        // when one of its two number bytes happens to be a '!'.
        if (!key.empty() && key[0] != 0) {
            // The search begins at the second character, so a leading '!' belongs to the name and
            // does not mean an empty file name.
            size_t bang = key.find('!', 1);
            if (bang != std::string_view::npos) {
                ContextHandle h = help_open(std::string(key.substr(0, bang)));
                if (is_open_error(h) || h == 0) return 0;
                // The rest is looked up from the first topic of that file: "A.HLP!print" opens
                // A.HLP and then searches for "print".
                return help_find_context(key.substr(bang + 1), h);
            }
        }
        if (handle_file(start) == 0) return 0;
        HelpFile* f = file_of(start);
        if (!f) return 0;
        if (key.empty() || key[0] == 0) {
            if (f->kind == kKindPlain) return make_handle(f->selector, 1);
            if (f->kind != kKindIndexed || key.size() < 3) return 0;
            uint16_t low = static_cast<uint16_t>(static_cast<uint8_t>(key[1]) | (static_cast<uint8_t>(key[2]) << 8));
            // The number is not looked up here. A handle with no such context fails later, when
            // topic_of checks it.
            return make_handle(f->selector, low);
        }
        // The name ends at the first zero byte. Without one, find returns npos and min keeps the
        // full length.
        key = key.substr(0, std::min(key.size(), key.find('\0')));
        for (int guard = 0; f && guard < kMaxFiles; ++guard) {
            if (ContextHandle r = find_in_file(*f, key, start)) return r;
            // Only compressed files have a chain to follow. guard limits the steps to the number
            // of slots.
            if (f->kind != kKindIndexed || f->next_file == 0) return 0;
            start = f->next_file;
            f = file_of(start);
        }
    } catch (const std::bad_alloc&) {
        m_fault = EngineFault::kMemory;
    }
    return 0;
}

// Gives the contexts of one topic a single handle, so that handles can be compared. If contexts 3
// and 4 both belong to topic 2, both become kTopicBit | 2. Text files keep their handle, and an
// unknown context gives 0.
ContextHandle HelpEngine::help_unique(ContextHandle h) {
    HelpFile* f = file_of(h);
    if (!f) return 0;
    uint16_t low = handle_low(h);
    if (f->kind != kKindIndexed || (low & kTopicBit)) return h;
    auto t = topic_of(*f, low);
    return t ? make_handle(f->selector, static_cast<uint16_t>(kTopicBit | *t)) : 0;
}

ContextHandle HelpEngine::help_next_topic(ContextHandle h, int direction) {
    HelpFile* f = file_of(h);
    if (!f || (direction != 1 && direction != -1)) return 0;
    uint16_t low = handle_low(h);
    if (f->kind == kKindIndexed) {
        auto t = topic_of(*f, low);
        if (!t) return 0;
        // Going back stops at topic 0 and does not enter the help file before this one.
        if (direction < 0) return *t == 0 ? 0 : topic_handle(*f, *t - 1u);
        // After the last topic comes the first topic of the appended help file, or 0 when there is
        // none.
        if (*t + 1u >= f->header.topic_count) return f->next_file;
        return topic_handle(*f, *t + 1u);
    }
    if (f->kind != kKindMarked) return 0;
    auto cur = marker_at(*f, low);
    if (!cur) return 0;
    const auto& t = *contents(*f);
    // A marker can be a stop only if its own handle leads back to it. One that shares its four
    // bytes with an earlier marker is skipped, as in find_in_file.
    auto usable = [&](size_t p) {
        return p < kMaxMarkedFile && is_marker(t, p) && marker_at(*f, static_cast<uint16_t>(p / 4)) == p;
    };
    if (direction > 0) {
        for (size_t p = *cur + 2; p + 1 < t.size() && p < kMaxMarkedFile; ++p)
            if (usable(p)) return make_handle(f->selector, static_cast<uint16_t>(p / 4));
    } else {
        // The test comes before the decrement takes effect in the body, so the search starts one
        // byte before the current marker, includes offset 0 and does not wrap.
        for (size_t p = *cur; p-- > 0;)
            if (usable(p)) return make_handle(f->selector, static_cast<uint16_t>(p / 4));
    }
    return 0;
}

// Gives 0 for failure. The 4 added to the byte count keeps an empty text topic distinct from that.
uint32_t HelpEngine::help_topic_size(ContextHandle h) {
    HelpFile* f = file_of(h);
    if (!f) return 0;
    if (f->kind == kKindIndexed) {
        auto t = topic_of(*f, handle_low(h));
        uint32_t start, end;
        if (!t || !topic_range(*f, *t, start, end)) return 0;
        return end - start + 4;
    }
    if (f->kind == kKindMarked) {
        size_t start, end;
        if (!marked_topic(*f, handle_low(h), start, end)) return 0;
        return static_cast<uint32_t>(end - start + 4);
    }
    const auto* t = contents(*f);
    return t ? static_cast<uint32_t>(t->size() + 4) : 0;
}

// Fills compressed with the topic as stored and returns its expanded length plus 8, or 0 on
// failure. Even an empty topic therefore gives a nonzero result, which help_load_topic tests.
uint32_t HelpEngine::help_read_topic(ContextHandle h, std::vector<uint8_t>& compressed) {
    HelpFile* f = file_of(h);
    if (!f) return 0;
    try {
        if (f->kind == kKindIndexed) {
            auto t = topic_of(*f, handle_low(h));
            uint32_t start, end;
            if (!t || !topic_range(*f, *t, start, end)) return 0;
            compressed.resize(end - start);
            if (read_at(f->fd, static_cast<uint64_t>(f->base) + start, compressed.data(), compressed.size()) !=
                compressed.size()) {
                m_fault = EngineFault::kRead;
                return 0;
            }
            // The first two bytes are the expanded length; they stay in the buffer because
            // help_decompress reads them again.
            return get16(compressed, 0) + 8u;
        }
        const auto* t = contents(*f);
        if (!t) return 0;
        size_t start = 0, end = t->size();
        if (f->kind == kKindMarked && !marked_topic(*f, handle_low(h), start, end)) return 0;
        if (f->kind == kKindPlain && handle_low(h) != 1) return 0;
        compressed.assign(t->begin() + start, t->begin() + end);
        return static_cast<uint32_t>(compressed.size() + 8);
    } catch (const std::bad_alloc&) {
        m_fault = EngineFault::kMemory;
        return 0;
    }
}

// Returns true on failure, the reverse of help_load_topic. The input is what help_read_topic
// delivered for the same handle, whose file supplies the tree and the keywords. After a failure
// out can hold part of the text.
bool HelpEngine::help_decompress(std::span<const uint8_t> in, TopicBuffer& out, ContextHandle h) {
    HelpFile* f = file_of(h);
    if (!f) return true;
    try {
        out.kind = f->kind;
        out.cached_line = 1;
        out.cached_offset = 0;
        out.text.clear();
        if (f->kind != kKindIndexed) {
            out.control = static_cast<uint8_t>(f->header.control);
            out.hide = out.cached_hide = out.control;
            out.text.assign(in.begin(), in.end());
            out.text.push_back(0);
            return false;
        }
        out.control = static_cast<uint8_t>(f->header.control & 0xFF);
        out.hide = out.cached_hide = out.control;
        if (in.size() < 2) return true;
        const size_t length = get16(in, 0);
        const std::vector<uint8_t>* tree = section(*f, kSecHuffman);
        const std::vector<uint8_t>* keywords = section(*f, kSecKeywords);
        // Without a tree the topic bytes are read directly. A tree too short for one node is an
        // error.
        if (tree && tree->size() < 2) return true;

        // Input bits, most significant first, through a 64-bit window.
        size_t pos = 2;
        uint64_t window = 0;
        int held = 0;   // bits in the window, at its top
        auto refill = [&] {
            while (held <= 56 && pos < in.size()) {
                // New bytes go right below the bits already held. With 5 held, the shift of 51
                // puts the byte in bits 58 to 51. The loop stops above 56 bits, so the shift does
                // not become negative.
                window |= static_cast<uint64_t>(in[pos++]) << (56 - held);
                held += 8;
            }
        };
        auto take = [&](int n) {
            window <<= n;
            held -= n;
        };
        // Every symbol costs at least one input bit unless the tree is a lone leaf,
        // when codes that produce nothing (an empty keyword) could repeat forever.
        const size_t symbol_limit = 8 * in.size() + 3 * (length + 1);
        size_t symbols = 0;
        const auto& table = f->huffman_table;
        auto next_byte = [&]() -> int {
            // A negative result stands for any failure to deliver a byte, and the decoding loop
            // checks it after each call.
            if (++symbols > symbol_limit) return -1;
            if (!tree) return pos < in.size() ? in[pos++] : -1;
            size_t node = 0;
            refill();
            // With fewer than 8 bits left, near the end of the input, the table cannot be used and
            // the bit-by-bit walk below starts at the root.
            if (held >= 8 && !table.empty()) {
                // The walk the next 8 bits make from the root, worked out once per tree.
                const HuffmanStep& step = table[window >> 56];
                if (step.kind == HuffmanStep::kOutside) return -1;
                // Takes only the bits of the code: a leaf reached after 3 bits leaves the other 5
                // for the next symbol. A longer code takes 8 and continues from the inner node.
                take(step.bits);
                if (step.kind == HuffmanStep::kLeaf) return step.value;
                node = step.value;
            }
            for (;;) {
                if (node + 2 > tree->size()) return -1;   // a branch outside the tree
                uint16_t value = get16(*tree, node);
                if (value & kLeafBit) return value & 0xFF;
                // Each pass uses up one bit, so even a tree with a loop ends when the input runs
                // out.
                if (held == 0) refill();
                if (held == 0) return -1;
                int bit = static_cast<int>(window >> 63);
                take(1);
                node = bit ? node + 2 : value;
            }
        };
        auto& text = out.text;
        text.reserve(length + 1);
        // A code that would go past the stated length is refused whole, not cut short.
        auto room = [&](size_t n) { return text.size() + n <= length; };
        while (text.size() < length) {
            int c = next_byte();
            if (c < 0) return true;
            if (c >= kCodeKeyword && c < kCodeBlanks) {
                int b1 = next_byte();
                if (b1 < 0 || !keywords) return true;
                // The inverse of encode_topic: the second code of a group followed by 44 gives 1 *
                // 256 + 44 = 300.
                size_t k = static_cast<size_t>((c - (c >= kCodeKeywordBlank ? kCodeKeywordBlank : kCodeKeyword)) * 256 + b1);
                // Also covers a keyword list that broke off early. The entries that remain lie
                // wholly inside the section, as section checked when it indexed them.
                if (k >= f->keyword_starts.size()) return true;
                size_t at = f->keyword_starts[k];
                size_t len = (*keywords)[at];
                bool blank = c >= kCodeKeywordBlank;
                if (!room(len + (blank ? 1 : 0))) return true;
                text.insert(text.end(), keywords->begin() + at + 1, keywords->begin() + at + 1 + len);
                if (blank) text.push_back(' ');
            } else if (c == kCodeBlanks) {
                int n = next_byte();
                if (n < 0 || !room(n)) return true;
                text.insert(text.end(), n, ' ');
            } else if (c == kCodeRun) {
                int b = next_byte();
                int n = b < 0 ? -1 : next_byte();
                if (n < 0 || !room(n)) return true;
                text.insert(text.end(), n, static_cast<uint8_t>(b));
            } else if (c == kCodeEscape) {
                int b = next_byte();
                if (b < 0) return true;
                // Taken literally, even when the byte has the value of a code.
                text.push_back(static_cast<uint8_t>(b));
            } else {
                text.push_back(static_cast<uint8_t>(c));
            }
        }
        // The closing zero comes on top of the stated length, which is why length + 1 bytes were
        // reserved.
        text.push_back(0);
        return false;
    } catch (const std::bad_alloc&) {
        m_fault = EngineFault::kMemory;
        out.text.clear();
        return true;
    }
}

bool HelpEngine::help_load_topic(ContextHandle h, TopicBuffer& out) {
    std::vector<uint8_t> compressed;
    if (help_read_topic(h, compressed) == 0) return false;
    // The result is turned round, because help_decompress reports failure as true.
    return !help_decompress(compressed, out, h);
}

// Builds "file!name", the form help_find_context accepts. When no name is known for the handle,
// the part after '!' stays empty.
std::optional<std::string> HelpEngine::help_context_name(ContextHandle h) {
    HelpFile* f = file_of(h);
    if (!f) return std::nullopt;
    try {
        std::string name = f->header.internal_name.empty() ? f->disk_name : f->header.internal_name;
        name += '!';
        uint16_t low = handle_low(h);
        if (f->kind == kKindIndexed) {
            const auto* strings = section(*f, kSecContexts);
            if (!strings) return name;
            size_t n = f->context_starts.size();
            std::optional<size_t> which;
            if (low & kTopicBit) {
                const auto* map = section(*f, kSecContextMap);
                uint16_t t = low & ~kTopicBit;
                // A tagged topic has no context number, so the first context mapped to it supplies
                // the name.
                for (size_t i = 0; map && i < n && (i + 1) * 2 <= map->size() && !which; ++i)
                    if (get16(*map, i * 2) == t) which = i;
            } else if (low >= 1 && low - 1u < n) {
                which = low - 1u;
            }
            // The string can be appended up to its zero, because context_starts lists only
            // terminated strings.
            if (which) name += reinterpret_cast<const char*>(strings->data()) + f->context_starts[*which];
        } else if (f->kind == kKindMarked) {
            auto m = marker_at(*f, low);
            if (m) {
                const auto& t = *contents(*f);
                // The name is the rest of the marker line, cut after 80 characters.
                for (size_t p = *m + 2; p < t.size() && p < *m + 2 + 80; ++p) {
                    if (t[p] == '\r' || t[p] == '\n' || t[p] == 0) break;
                    name += static_cast<char>(t[p]);
                }
            }
        }
        return name;
    } catch (const std::bad_alloc&) {
        m_fault = EngineFault::kMemory;
        return std::nullopt;
    }
}

}  // namespace vhelp
