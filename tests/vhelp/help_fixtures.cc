// Test helpers for the help engine and compiler.
#include "tests/vhelp/help_fixtures.hh"

#include "vhelp/engine/help_engine.hh"
#include "vhelp/engine/topic_controls.hh"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vhelp::test {
namespace {

// Supplies the help tests with temporary directories, sources compiled in memory, database images
// laid out byte by byte, and a driver that runs the engine over a file. A database comes either
// from sources passed through compile() or from a RawHelpFile, whose build() writes the fields as
// given without checking that they agree. Either result can go through write_file() into a
// temp_dir() directory, because the engine opens files by path. Those directories share one root,
// created on first use and removed when static objects are destroyed. exercise_help_file() returns
// counts instead of asserting, so each caller decides what a given file should yield.
struct TempRoot {
    std::string path;
    TempRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vhelp-test-XXXXXX").string();
        // mkdtemp() overwrites the X characters in place, so the pattern must be a writable string
        // and holds the real path only after the call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempRoot() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Appends the low byte first and drops anything above 16 bits: 0x12345 becomes 45 23.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::string source_root() {
    // A variable that is set but empty counts as unset.
    const char* env = std::getenv("VIRNO_SOURCE");
    return env && *env ? env : VHELP_TEST_SOURCE_DIR;
}

std::string temp_dir() {
    static TempRoot root;
    static int n = 0;
    // The counter gives each call its own directory (root/1, root/2), so tests can reuse a file
    // name without meeting each other's files.
    std::string dir = root.path + "/" + std::to_string(++n);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string write_file(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = dir + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<uint8_t> bytes_of(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::vector<uint8_t> compile(const std::vector<std::pair<std::string, std::string>>& sources, HelpSource& source,
                             const WriteOptions& options) {
    // Every source is parsed into the same HelpSource before references are checked, so a topic
    // may refer to one in a later file. Parse errors do not stop the loop; they accumulate, and an
    // empty vector is returned.
    for (const auto& [name, text] : sources) parse_help_source(name, text, source);
    check_help_references(source);
    if (!source.errors.empty()) return {};
    return build_help_database(source, options);
}

std::vector<uint8_t> line_record(const std::string& text, const std::vector<std::pair<uint8_t, uint8_t>>& runs,
                                 const std::vector<uint8_t>& hotspots) {
    std::vector<uint8_t> out;
    // The length byte counts itself, so "abc" is stored with 4 and the longest text that fits is
    // 254 bytes.
    out.push_back(static_cast<uint8_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    // This length also counts its own two bytes, plus two per run, the end marker and the hotspot
    // bytes. One run and no hotspots give 2 + 2 + 1 = 5.
    put16(out, static_cast<uint32_t>(2 + runs.size() * 2 + 1 + hotspots.size()));
    for (auto [a, n] : runs) {
        out.push_back(a);
        out.push_back(n);
    }
    out.push_back(kRunsEnd);
    out.insert(out.end(), hotspots.begin(), hotspots.end());
    return out;
}

std::vector<uint8_t> RawHelpFile::stored(uint16_t length, const std::vector<uint8_t>& codes) {
    std::vector<uint8_t> out;
    put16(out, length);
    out.insert(out.end(), codes.begin(), codes.end());
    return out;
}

std::vector<uint8_t> RawHelpFile::stored_topic(const std::vector<uint8_t>& expanded) {
    std::vector<uint8_t> codes;
    for (uint8_t b : expanded) {
        // A literal byte in the code range would be read as a compression code, so it gets an
        // escape in front. The stored length still counts expanded bytes, not the escapes.
        if (b >= kCodeFirst && b <= kCodeLast) codes.push_back(kCodeEscape);
        codes.push_back(b);
    }
    return stored(static_cast<uint16_t>(expanded.size()), codes);
}

size_t RawHelpFile::add_topic(const std::vector<std::string>& names, const std::vector<uint8_t>& expanded) {
    topics.push_back(stored_topic(expanded));
    for (const auto& n : names) {
        contexts.push_back(n);
        // contexts and map grow in step: entry i of map is the zero-based topic number for name i.
        // A topic added without names gets no entry in either.
        map.push_back(static_cast<uint16_t>(topics.size() - 1));
    }
    return topics.size() - 1;
}

std::vector<uint8_t> RawHelpFile::build() const {
    // The header starts as zeros, so a section whose offset is never filled in reads as absent.
    std::vector<uint8_t> db(kHeaderSize, 0);
    auto set16 = [&](size_t at, uint32_t v) {
        db[at] = static_cast<uint8_t>(v & 0xFF);
        db[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto set32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) db[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    set16(kOffMagic, magic);
    set16(kOffVersion, version);
    set16(kOffFlags, flags);
    set16(kOffControl, control);
    set16(kOffTopicCount, static_cast<uint32_t>(topics.size()));
    set16(kOffContextCount, static_cast<uint32_t>(contexts.size()));
    set16(kOffContextBase, context_base);
    // The name is cut one byte short of its field, which leaves a terminating zero.
    for (size_t i = 0; i < internal_name.size() && i + 1 < kInternalNameSize; ++i)
        db[kOffInternalName + i] = static_cast<uint8_t>(internal_name[i]);
    std::vector<uint32_t> offsets;
    for (const auto& t : topics) {
        offsets.push_back(static_cast<uint32_t>(db.size()));
        db.insert(db.end(), t.begin(), t.end());
    }
    // The index has one entry more than there are topics, so the last topic's end can be found
    // like the others. Topics of 10 and 20 bytes after a header of H bytes give H, H + 10, H + 30.
    offsets.push_back(static_cast<uint32_t>(db.size()));
    // Each section's offset must be taken from db.size() before its bytes are appended.
    set32(kOffSections + 4 * kSecTopicIndex, static_cast<uint32_t>(db.size()));
    for (uint32_t o : offsets) put32(db, o);
    set32(kOffSections + 4 * kSecContexts, static_cast<uint32_t>(db.size()));
    for (const auto& c : contexts) {
        db.insert(db.end(), c.begin(), c.end());
        db.push_back(0);
    }
    set32(kOffSections + 4 * kSecContextMap, static_cast<uint32_t>(db.size()));
    for (uint16_t m : map) put16(db, m);
    if (!keywords.empty()) {
        set32(kOffSections + 4 * kSecKeywords, static_cast<uint32_t>(db.size()));
        for (const auto& k : keywords) {
            db.push_back(static_cast<uint8_t>(k.size()));
            db.insert(db.end(), k.begin(), k.end());
        }
    }
    if (!tree.empty()) {
        set32(kOffSections + 4 * kSecHuffman, static_cast<uint32_t>(db.size()));
        for (uint16_t n : tree) put16(db, n);
    }
    set32(kOffSections + 4 * kSecEnd, static_cast<uint32_t>(db.size()));
    return db;
}

std::vector<uint32_t> RawHelpFile::section_offsets() const {
    std::vector<uint8_t> db = build();
    std::vector<uint32_t> out;
    // The offsets are read back from a freshly built image, so they follow the current fields; the
    // result is indexed by section number.
    for (int i = 0; i < kSectionCount; ++i) out.push_back(get32(db, kOffSections + 4 * i));
    return out;
}

ExerciseResult exercise_help_file(const std::string& path) {
    ExerciseResult r;
    HelpEngine engine;
    r.open = engine.help_open(path);
    r.open_files = engine.open_count();
    if (is_open_error(r.open)) return r;
    std::vector<uint8_t> table(256);
    // An identity table with 256 entries covers any attribute byte, even one from a damaged file.
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> cells(2 * 300);
    ContextHandle h = r.open;
    for (int step = 0; h != 0 && step < 300; ++step) {
        engine.help_context_name(h);
        ContextHandle u = engine.help_unique(h);
        TopicBuffer b;
        std::vector<uint8_t> compressed;
        // The steps run in the order they depend on each other: the read fills the buffer that the
        // expansion consumes. help_decompress() returns true on failure, hence the negation.
        bool ok = engine.help_topic_size(h) != 0 && engine.help_read_topic(h, compressed) != 0 &&
                  !engine.help_decompress(compressed, b, h);
        if (!ok) {
            ++r.failed;
        } else {
            ++r.loaded;
            help_topic_controls(b);
            // The first pass hides control lines by the topic's own control byte; the second uses
            // 0xFF so that they are walked as well.
            for (uint8_t hide : {b.control, uint8_t{0xFF}}) {
                b.hide = hide;
                int lines = help_line_count(b);
                // Goes one past the last line on purpose, to try a line number that does not
                // exist.
                for (int n = 1; n <= lines + 1 && n <= 2000; ++n) {
                    if (auto off = help_line(n, b)) help_line_text(b, *off);
                    help_line_cells(n, 300, cells, b, table);
                }
                Hotspot spot;
                spot.line = 1;
                spot.start = 0;
                for (int i = 0; i < 500 && help_next_hotspot(0, b, spot); ++i) {
                    Hotspot at = spot;
                    help_hotspot_at(b, at);
                    engine.help_unique(engine.help_find_context(spot.target, r.open));
                    // The next search must begin after this hotspot or it would find the same one
                    // again. At column 255 the walk moves to the next line.
                    spot.start = spot.end + 1;
                    if (spot.end >= 255) {
                        ++spot.line;
                        spot.start = 0;
                    }
                }
                // The backward walk starts past the right edge of the last line and moves up a
                // line once a hotspot begins at column 1 or less.
                spot.line = lines;
                spot.start = 256;
                for (int i = 0; i < 500 && help_next_hotspot(-1, b, spot); ++i) {
                    if (spot.start <= 1) {
                        --spot.line;
                        spot.start = 256;
                    }
                }
            }
        }
        engine.help_next_topic(u ? u : h, -1);
        h = engine.help_next_topic(h, +1);
    }
    engine.help_find_context("a", r.open);
    // The explicit length keeps the zero bytes; built from the bare literal, the string would be
    // empty.
    engine.help_find_context(std::string("\0\x01\x00", 3), r.open);
    engine.help_close(0);
    engine.help_find_context("zzz", r.open);
    engine.help_close(r.open);
    return r;
}

}  // namespace vhelp::test
