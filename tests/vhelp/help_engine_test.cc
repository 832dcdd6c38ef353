// The engine on help files built byte by byte: expansion codes, the Huffman tree,
// opening and appended files, context lookup, lines, cells, hotspots, text kinds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/vhelp/help_fixtures.hh"
#include "vhelp/engine/back_list.hh"
#include "vhelp/engine/help_engine.hh"
#include "vhelp/engine/topic_controls.hh"

namespace vhelp {
namespace {

using test::line_record;
using test::RawHelpFile;

// Joins the parts in the order given. The tests use it to build topics from line records and disk
// files from whole help files.
std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A 0 where the next line record would have its length ends the topic.
std::vector<uint8_t> topic_end() { return {0}; }

// Needs a successfully loaded topic: with an empty text, end() - 1 would be invalid.
std::string text_of(const TopicBuffer& b) {
    return std::string(b.text.begin(), b.text.end() - 1);   // without the final NUL
}

// Keeps an engine together with the first handle it returned. Each test or case makes its own, so
// no open file or cached section carries over to the next.
struct Opened {
    HelpEngine engine;
    ContextHandle first = 0;
    std::string path;
    uint16_t file() const { return handle_file(first); }
    // A handle joins a file number and a local part. With kTopicBit set the local part is a topic
    // number counted from 0; without it, a context number counted from 1.
    ContextHandle topic(uint16_t t) const { return make_handle(file(), kTopicBit | t); }
};

// A failed ASSERT leaves only this helper, not the test that called it. The test then goes on with
// an error value in o.first, so look at the first failure reported.
void open_bytes(Opened& o, const std::vector<uint8_t>& bytes, const std::string& name = "test.hlp") {
    o.path = test::write_file(test::temp_dir(), name, bytes);
    o.first = o.engine.help_open(o.path);
    ASSERT_FALSE(is_open_error(o.first)) << "open gave " << o.first;
}

struct CodeCase {
    std::vector<uint8_t> codes;
    std::string expanded;
};

// In codes 0x10 to 0x17 the low two bits are the high part of the keyword number, the next byte is
// the low part, and bit 0x04 adds a blank after the word. So 0x15 0x02 is 1 * 256 + 2 with a
// blank, and 0x17 0xFF is 3 * 256 + 255 = 1023 with a blank.
TEST(HelpEngine, ExpansionCodes) {
    const CodeCase cases[] = {
        {{0x15, 0x02}, "k258 "},                    // keyword (1 * 256 + 2), then a blank
        {{0x10, 0x05}, "k5"},
        {{0x13, 0x00}, "k768"},
        {{0x19, 0x2D, 0x05}, "-----"},               // five copies of '-'
        {{0x1A, 0x10}, "\x10"},                      // escaped code byte
        {{0x18, 0x04, 'x'}, "    x"},
        {{'a', 0x1A, 0x1A, 0x17, 0xFF}, "a\x1A" "k1023 "},
    };
    for (const auto& c : cases) {
        RawHelpFile raw;
        // Two bits and a byte can name 1024 keywords, so this list fills the whole range and the
        // last case uses its final entry.
        for (int i = 0; i < 1024; ++i) raw.keywords.push_back(std::string(1, 'k').append(std::to_string(i)));
        raw.contexts = {"t"};
        raw.map = {0};
        // The stored length is that of the expanded text, not of the codes. No tree is set, so the
        // codes are read as plain bytes.
        raw.topics.push_back(RawHelpFile::stored(static_cast<uint16_t>(c.expanded.size()), c.codes));
        Opened o;
        open_bytes(o, raw.build());
        TopicBuffer b;
        ASSERT_TRUE(o.engine.help_load_topic(o.first, b));
        EXPECT_EQ(text_of(b), c.expanded);
        std::vector<uint8_t> compressed;
        // The two sizes differ. For the first case the read returns 5 + 8 = 13, from the expanded
        // length, while the topic size is 2 code bytes + 2 for the length + 4 = 8.
        EXPECT_EQ(o.engine.help_read_topic(o.first, compressed), c.expanded.size() + 8);
        EXPECT_EQ(o.engine.help_topic_size(o.first), c.codes.size() + 2 + 4);
    }
}

TEST(HelpEngine, HuffmanBitsRunOnAcrossBytes) {
    // Root: 1 -> 'a'; 0 -> node 2 (byte offset 4): 1 -> 'b', 0 -> 'c' (byte offset 8).
    const std::vector<uint16_t> tree = {4, 0x8000 | 'a', 8, 0x8000 | 'b', 0x8000 | 'c'};
    struct Case {
        std::vector<uint8_t> bits;
        std::string text;
    } cases[] = {
        {{0xA5}, "abcab"},             // 1 01 00 1 01
        {{0x00, 0x80}, "cccca"},       // 00 00 00 00 | 1
        {{0x54, 0x00}, "bbbcc"},       // 01 01 01 00 | 00: the last symbol starts in byte 2
    };
    for (const auto& c : cases) {
        RawHelpFile raw;
        raw.tree = tree;
        raw.contexts = {"t"};
        raw.map = {0};
        // Bits are taken from the high end of each byte, and the length alone says when to stop.
        // In the second case seven 0-bits remain after the final 'a'; without the length they
        // would give more letters.
        raw.topics.push_back(RawHelpFile::stored(static_cast<uint16_t>(c.text.size()), c.bits));
        Opened o;
        open_bytes(o, raw.build());
        TopicBuffer b;
        ASSERT_TRUE(o.engine.help_load_topic(o.first, b));
        EXPECT_EQ(text_of(b), c.text);
    }
}

// A comb tree deeper than 8 levels: the k-th letter is k 0-bits then a 1, and 'k'
// is ten 0-bits, so codes run past a byte and past the 8 bits decoded at a time.
TEST(HelpEngine, HuffmanCodesLongerThanAByte) {
    RawHelpFile raw;
    for (uint16_t k = 0; k < 10; ++k) {
        // Node k fills entries 2k and 2k + 1. Its 0-branch is the byte offset of the next node: 4
        // for k = 0, and 40 for k = 9, which is entry 20, the leaf added after the loop.
        raw.tree.push_back(static_cast<uint16_t>((2 * k + 2) * 2));
        raw.tree.push_back(static_cast<uint16_t>(0x8000 | ('a' + k)));
    }
    raw.tree.push_back(0x8000 | 'k');
    std::string bits = "0000000000" "1" "0000000001" "0000000000" "001" "01";   // k a j k c b
    // The codes take 10 + 1 + 10 + 10 + 3 + 2 = 36 bits, rounded up to 5 bytes. The four spare
    // bits stay 0, and the stored length of 6 keeps them from being decoded.
    std::vector<uint8_t> bytes((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1') bytes[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
    raw.contexts = {"t"};
    raw.map = {0};
    raw.topics.push_back(RawHelpFile::stored(6, bytes));
    Opened o;
    open_bytes(o, raw.build());
    TopicBuffer b;
    ASSERT_TRUE(o.engine.help_load_topic(o.first, b));
    EXPECT_EQ(text_of(b), "kajkcb");
}

// The accepted version depends on the magic: version 3 is refused with kMagicLN but opens with
// kMagicAlt.
TEST(HelpEngine, OpenChecksMagicAndVersion) {
    struct Case {
        uint16_t magic, version;
        ContextHandle error;   // 0 = opens
    } cases[] = {
        {kMagicLN, 2, 0}, {kMagicLN, 3, kOpenVersion}, {kMagicAlt, 3, 0}, {0xFFFF, 1, kOpenNotHelp},
    };
    for (const auto& c : cases) {
        RawHelpFile raw;
        raw.magic = c.magic;
        raw.version = c.version;
        raw.add_topic({"t"}, cat({line_record("x"), topic_end()}));
        HelpEngine e;
        ContextHandle h = e.help_open(test::write_file(test::temp_dir(), "m.hlp", raw.build()));
        if (c.error) {
            EXPECT_EQ(h, c.error) << std::hex << c.magic << " v" << c.version;
            // A refused file must not keep a place among the open files.
            EXPECT_EQ(e.open_count(), 0);
        } else {
            EXPECT_FALSE(is_open_error(h));
        }
    }
    HelpEngine e;
    std::string dir = test::temp_dir();
    EXPECT_EQ(e.help_open(dir + "/missing.hlp"), kOpenCannotOpen);
    EXPECT_EQ(e.help_open(test::write_file(dir, "empty.hlp", {})), kOpenNoHeader);
    EXPECT_EQ(e.help_open(dir), kOpenCannotOpen) << "a directory";
    std::string fifo = dir + "/pipe";
    // mkfifo fails if the name exists, so the directory must not hold a pipe from an earlier run.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(e.help_open(fifo), kOpenCannotOpen) << "a FIFO, which would block";
    // A name before '!' makes the lookup open that file, so this second way in must refuse a FIFO
    // as well.
    EXPECT_EQ(e.help_find_context(fifo + "!x", 0), 0u) << "named before a '!'";
    EXPECT_EQ(e.help_open("/dev/zero"), kOpenCannotOpen) << "a device";
    // The magic and version 2 are correct here, but six bytes are less than a header.
    EXPECT_EQ(e.help_open(test::write_file(dir, "short.hlp", {0x4C, 0x4E, 2, 0, 0, 0})), kOpenNoHeader);
}

// Each topic has one line, its context name followed by " text", so a test can tell from the
// loaded text which topic it got. With no internal name the engine reports the name of the disk
// file.
RawHelpFile two_topic_file(const std::string& a, const std::string& b, const std::string& internal = "") {
    RawHelpFile raw;
    raw.internal_name = internal;
    raw.add_topic({a}, cat({line_record(a + " text"), topic_end()}));
    raw.add_topic({b}, cat({line_record(b + " text"), topic_end()}));
    return raw;
}

TEST(HelpEngine, AppendedHelpFilesFormOneChain) {
    auto bytes = cat({two_topic_file("a1", "a2").build(), two_topic_file("b1", "b2", "INNER").build(),
                      two_topic_file("c1", "c2").build()});
    Opened o;
    open_bytes(o, bytes, "chain.hlp");
    EXPECT_EQ(o.engine.open_count(), 3);

    // Lookups go on into the appended files; topics follow one another across them.
    ContextHandle b2 = o.engine.help_find_context("B2", o.first);
    // The stored name is "b2", so this match also shows that case is ignored by default.
    ASSERT_NE(b2, 0u);
    // Each appended help file has its own file number, although all three share one disk file.
    EXPECT_NE(handle_file(b2), o.file());
    std::vector<std::string> names;
    // The walk ends when help_next_topic returns 0 after the last topic of the last file. Only the
    // middle file has an internal name, which replaces the disk name in its two entries.
    for (ContextHandle h = o.first; h; h = o.engine.help_next_topic(h, +1)) names.push_back(*o.engine.help_context_name(h));
    EXPECT_EQ(names, (std::vector<std::string>{"chain.hlp!a1", "chain.hlp!a2", "INNER!b1", "INNER!b2",
                                               "chain.hlp!c1", "chain.hlp!c2"}));
    EXPECT_EQ(o.engine.help_next_topic(o.first, -1), 0u) << "nothing before the first topic";

    // Naming an open file before "!" uses it; nothing is opened a second time.
    EXPECT_EQ(o.engine.help_find_context("chain.hlp!a2", 0), o.engine.help_find_context("a2", o.first));
    EXPECT_EQ(o.engine.help_find_context("CHAIN.HLP!c1", 0), o.engine.help_find_context("c1", o.first));
    EXPECT_EQ(o.engine.help_find_context("inner!b2", 0), b2);
    // Opening a path that is already open returns the existing handle, and the count stays at 3.
    EXPECT_EQ(o.engine.help_open(o.path), o.first);
    EXPECT_EQ(o.engine.open_count(), 3);

    o.engine.help_close(o.first);
    EXPECT_EQ(o.engine.open_count(), 0);
    // The old handle must find nothing once its file is closed.
    EXPECT_EQ(o.engine.help_find_context("a1", o.first), 0u);
}

TEST(HelpEngine, AppendedFileWithoutMagicEndsTheChain) {
    auto bytes = cat({two_topic_file("a1", "a2").build(), test::bytes_of("trailing text, not a help file")});
    Opened o;
    open_bytes(o, bytes);
    EXPECT_EQ(o.engine.open_count(), 1);
    // A lookup that fails in the only help file must end there and not go on into the trailing
    // text.
    EXPECT_EQ(o.engine.help_find_context("nothing", o.first), 0u);
}

// Contexts are numbered in the order they are added, across topics: "dup" is 1 and "Other" 2 in
// topic 0, "middle" is 3 in topic 1, and "DUP" is 4 in topic 2. The expected handles below rely on
// this.
TEST(HelpEngine, ContextLookup) {
    RawHelpFile raw;
    raw.add_topic({"dup", "Other"}, cat({line_record("first"), topic_end()}));
    raw.add_topic({"middle"}, cat({line_record("second"), topic_end()}));
    raw.add_topic({"DUP"}, cat({line_record("third"), topic_end()}));
    Opened o;
    open_bytes(o, raw.build());
    uint16_t f = o.file();
    EXPECT_EQ(o.first, make_handle(f, 1)) << "the first context of topic 0";
    EXPECT_EQ(o.engine.help_find_context("other", o.first), make_handle(f, 2));
    // From a context handle the scan starts at that context, so a search that
    // continues from the next topic finds the second "dup".
    ContextHandle second = o.engine.help_find_context("dup", make_handle(f, 3));
    EXPECT_EQ(second, make_handle(f, 4));
    // help_unique turns a context handle into the handle of its topic, so different contexts of
    // one topic can be compared.
    EXPECT_EQ(o.engine.help_unique(second), o.topic(2));
    EXPECT_EQ(o.engine.help_find_context("dup", o.topic(2)), make_handle(f, 1)) << "a topic start scans all";
    EXPECT_EQ(o.engine.help_find_context("du", o.first), 0u) << "the whole string must match";
    EXPECT_EQ(o.engine.help_find_context("dupe", o.first), 0u);
    EXPECT_EQ(o.engine.help_find_context("dup", 5), 0u) << "an error value is no start";

    // A NUL and two bytes are a local handle, taken without a compare, even when a
    // byte is a '!'.
    EXPECT_EQ(o.engine.help_find_context(std::string("\0\x03\x00", 3), o.first), make_handle(f, 3));
    // '!' is 0x21, which gives 0x8021. The number is not checked against the contexts in the file.
    EXPECT_EQ(o.engine.help_find_context(std::string("\0!\x80", 3), o.first), make_handle(f, 0x8021));
    EXPECT_EQ(o.engine.help_context_name(make_handle(f, 3)), "test.hlp!middle");
    EXPECT_EQ(o.engine.help_context_name(o.topic(2)), "test.hlp!DUP");

    // The same contexts are built again with exact matching. "DUP" now passes over "dup" and
    // reaches context 4, and "other" no longer matches "Other".
    raw.flags = kFlagCaseSensitive;
    Opened exact;
    open_bytes(exact, raw.build(), "exact.hlp");
    EXPECT_EQ(exact.engine.help_find_context("DUP", exact.first), make_handle(exact.file(), 4));
    EXPECT_EQ(exact.engine.help_find_context("other", exact.first), 0u);
}

TEST(HelpEngine, ControlLinesAreHiddenFromLineNumbers) {
    RawHelpFile raw;
    raw.add_topic({"t"}, cat({line_record("\x01ntitle"), line_record("one"), line_record("\x01z1"),
                              line_record(""), line_record("three"), topic_end()}));
    Opened o;
    open_bytes(o, raw.build());
    TopicBuffer b;
    ASSERT_TRUE(o.engine.help_load_topic(o.first, b));
    EXPECT_EQ(b.control, 0x01);
    // Two of the five records begin with the control character, which leaves three numbered lines.
    EXPECT_EQ(help_line_count(b), 3);
    EXPECT_EQ(help_line_text(b, *help_line(3, b)), "three");
    EXPECT_EQ(help_line_text(b, *help_line(1, b)), "one") << "walking back past the cached line";
    EXPECT_EQ(help_line_text(b, *help_line(2, b)), "");
    EXPECT_FALSE(help_line(4, b));
    EXPECT_FALSE(help_line(0, b));
    b.hide = 0xFF;   // the viewer counts control lines while it applies them
    EXPECT_EQ(help_line_count(b), 5);
    EXPECT_EQ(help_line_text(b, *help_line(3, b)), "\x01z1");
}

TEST(HelpEngine, ControlLinesSetTheTopicsProperties) {
    RawHelpFile raw;
    // The literal "\x01" "Cindex" is split because C is a hex digit and would otherwise become
    // part of the escape.
    raw.add_topic({"t"}, cat({line_record("\x01n   A title"), line_record("\x01" "Cindex"), line_record("text"),
                              line_record("\x01ra, b,  c d"), line_record("\x01r e"), line_record("\x01z123"),
                              line_record("\x01g"), line_record("\x01i"), line_record("\x01<back"),
                              line_record("\x01>on"), line_record("\x01qunknown"), line_record("\x01"),
                              line_record("\x01n" + std::string(80, 't')), topic_end()}));
    Opened o;
    open_bytes(o, raw.build());
    TopicBuffer b;
    ASSERT_TRUE(o.engine.help_load_topic(o.first, b));
    TopicControls c = help_topic_controls(b);
    EXPECT_EQ(c.title, std::string(70, 't')) << "the later title, cut to 70";
    EXPECT_EQ(c.toc, "index") << "letters compare without case";
    // A second 'r' line adds to the list instead of replacing it. Commas separate the entries and
    // the blanks around them go, but the one inside "c d" stays.
    EXPECT_EQ(c.see_also, (std::vector<std::string>{"a", "b", "c d", "e"}));
    EXPECT_EQ(c.fixed, 12) << "at most two digits";
    EXPECT_TRUE(c.popup);
    EXPECT_TRUE(c.list);
    EXPECT_EQ(c.prev, "back");
    EXPECT_EQ(c.next, "on");
    EXPECT_EQ(b.hide, b.control) << "the hide character is left as it was";
    // All lines but "text" are control lines, including the unknown letter and the one with no
    // letter, which are skipped without effect.
    EXPECT_EQ(help_line_count(b), 1);

    TopicBuffer plain;
    RawHelpFile none;
    none.add_topic({"n"}, cat({line_record("just text"), topic_end()}));
    Opened p;
    open_bytes(p, none.build(), "none.hlp");
    ASSERT_TRUE(p.engine.help_load_topic(p.first, plain));
    // A topic without control lines leaves the fields at their defaults.
    TopicControls empty = help_topic_controls(plain);
    EXPECT_EQ(empty.title, "");
    EXPECT_EQ(empty.fixed, 0);
    EXPECT_FALSE(empty.popup);
}

TEST(HelpEngine, CellsTakeTheirRunsAttribute) {
    RawHelpFile raw;
    // Each run is a table entry and a cell count, so {1, 2} colours two cells with entry 1. Entry
    // 9 is outside the table of five and gives attribute 0.
    raw.add_topic({"t"}, cat({line_record("abcdefgh", {{1, 2}, {4, 1}, {3, 1}, {9, 1}, {0, 1}}),
                              line_record("xy", {{2, 200}}), topic_end()}));
    Opened o;
    open_bytes(o, raw.build());
    TopicBuffer b;
    ASSERT_TRUE(o.engine.help_load_topic(o.first, b));
    const std::vector<uint8_t> table = {0x1B, 0x1F, 0x1E, 0x00, 0x1D};
    std::vector<uint8_t> cells(40);
    // The result counts bytes, two per cell with the character first: eight characters give 16.
    // The buffer of 40 holds exactly the 20 cells allowed.
    ASSERT_EQ(help_line_cells(1, 20, cells, b, table), 16);
    const uint8_t attrs[] = {0x1F, 0x1F, 0x1D, 0x00, 0x00, 0x1B, 0x1B, 0x1B};   // after the runs: entry 0
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(cells[2 * i], "abcdefgh"[i]);
        EXPECT_EQ(cells[2 * i + 1], attrs[i]) << i;
    }
    EXPECT_EQ(help_line_cells(1, 3, cells, b, table), 6) << "at most max cells";
    // The run asks for 200 cells, but the line ends after two, so only 4 bytes are written.
    EXPECT_EQ(help_line_cells(2, 20, cells, b, table), 4) << "a run longer than the text";
    EXPECT_EQ(cells[3], 0x1E);
    EXPECT_EQ(help_line_cells(3, 20, cells, b, table), -1);
}

// The NUL ends a text target. A target that starts with a NUL is numeric instead and has two more
// bytes.
std::vector<uint8_t> text_target(const std::string& s) {
    std::vector<uint8_t> v(s.begin(), s.end());
    v.push_back(0);
    return v;
}

TEST(HelpEngine, HotspotsForwardBackwardAndAtAPosition) {
    // A hotspot is its first and last column, counted from 1 and both included, then its target.
    // The second one here has the numeric target 5.
    auto line1 = line_record("aaa bbb ccc", {}, cat({{2, 4}, text_target("abc"), {8, 10, 0, 0x05, 0x00}}));
    auto line2 = line_record("xyz", {}, cat({{1, 3}, text_target("x")}));
    std::string wide(150, ' ');
    auto line3 = line_record(wide + "far", {}, cat({{151, 153}, text_target("far")}));
    RawHelpFile raw;
    raw.add_topic({"t"}, cat({line_record("\x01ntitle"), line1, line2, line_record("none"), line3, topic_end()}));
    Opened o;
    open_bytes(o, raw.build());
    TopicBuffer b;
    ASSERT_TRUE(o.engine.help_load_topic(o.first, b));

    struct Case {
        int mode, line, column;
        int found_line, start;   // 0 = none
    } cases[] = {
        {0, 1, 0, 1, 2},  {0, 1, 4, 1, 2},  {0, 1, 5, 1, 8},   {0, 1, 11, 2, 1}, {0, 2, 4, 4, 151},
        {0, 4, 154, 0, 0}, {-1, 1, 8, 1, 2}, {-1, 1, 9, 1, 8}, {-1, 2, 1, 1, 8}, {-1, 1, 2, 0, 0},
        {-1, 4, 151, 2, 1}, {-1, 5, 1, 4, 151},   // a hotspot past column 127 is found going back
    };
    for (const auto& c : cases) {
        Hotspot h;
        h.line = c.line;
        h.start = c.column;
        // Mode 0 takes the first hotspot that ends at or after the column: column 4 still gives
        // 2..4, column 5 gives 8..10. Mode -1 takes the last one that starts before the column, so
        // 8 gives the hotspot at 2 and 9 the one at 8. Both move on to other lines when the
        // current one has no match.
        bool found = help_next_hotspot(c.mode, b, h);
        EXPECT_EQ(found, c.found_line != 0) << c.mode << " " << c.line << "," << c.column;
        if (found && c.found_line) {
            EXPECT_EQ(h.line, c.found_line) << c.mode << " " << c.line << "," << c.column;
            EXPECT_EQ(h.start, c.start) << c.mode << " " << c.line << "," << c.column;
        }
    }

    // A numeric target leads straight to its local handle.
    Hotspot at;
    at.line = 1;
    at.start = 9;
    // Column 9 lies inside 8..10, so the position need not be the hotspot's first column.
    ASSERT_TRUE(help_hotspot_at(b, at));
    EXPECT_EQ(at.target, std::string("\0\x05\x00", 3));
    EXPECT_EQ(o.engine.help_find_context(at.target, o.first), make_handle(o.file(), 5));
    // The call uses the same object for the position and the result, so both fields are set again
    // before each query.
    at.line = 1;
    at.start = 6;
    EXPECT_FALSE(help_hotspot_at(b, at));
    at.line = 3;
    at.start = 1;
    EXPECT_FALSE(help_hotspot_at(b, at)) << "the next hotspot is on another line";
}

TEST(HelpEngine, BackListKeepsTwenty) {
    BackList list;
    for (ContextHandle h = 1; h <= 21; ++h) list.record(0x10000 + h);
    // A handle equal to the newest entry is not added again. Otherwise handle 2 would be pushed
    // out and the first two steps back would both give 21.
    list.record(0x10000 + 21);
    EXPECT_EQ(list.count(), 20);
    for (ContextHandle h = 21; h >= 2; --h) EXPECT_EQ(list.back(), 0x10000 + h);
    EXPECT_EQ(list.back(), 0u) << "the 21st step finds the list exhausted";
    // Only a repeat in direct succession is dropped: the second 7 comes after 8 and is kept.
    list.record(7);
    list.record(8);
    list.record(7);
    EXPECT_EQ(list.back(), 7u);
    EXPECT_EQ(list.back(), 8u);
    EXPECT_EQ(list.back(), 7u);
    EXPECT_EQ(list.back(), 0u);
}

// A line starting with ">>" opens a topic and names it; the topic's text is the lines up to the
// next such line. A lookup matches the first word of the name, so "beta" finds "Beta two" but not
// "betamax", and "bet" finds neither.
TEST(HelpEngine, TopicMarkedTextFile) {
    Opened o;
    open_bytes(o, test::bytes_of(">>alpha\nline a\r\n\tx\n>>Beta two\nline b\n>>betamax\nlast\n"), "notes.txt");
    TopicBuffer b;
    ContextHandle beta = o.engine.help_find_context("beta", o.first);
    ASSERT_NE(beta, 0u);
    EXPECT_EQ(o.engine.help_context_name(beta), "notes.txt!Beta two");
    ASSERT_TRUE(o.engine.help_load_topic(beta, b));
    EXPECT_EQ(text_of(b), "line b\n");
    EXPECT_EQ(o.engine.help_find_context("bet", o.first), 0u);
    EXPECT_EQ(o.engine.help_find_context("BETAMAX", o.first), o.engine.help_next_topic(beta, +1));
    EXPECT_EQ(o.engine.help_next_topic(beta, -1), o.first);
    EXPECT_EQ(o.engine.help_next_topic(o.first, -1), 0u);

    ASSERT_TRUE(o.engine.help_load_topic(o.first, b));
    EXPECT_EQ(help_line_count(b), 2);
    // The carriage return before the line feed is not part of the line.
    EXPECT_EQ(help_line_text(b, *help_line(1, b)), "line a");
    std::vector<uint8_t> cells(40);
    const std::vector<uint8_t> table = {0x07};
    // The tab fills cells 0 to 7 and 'x' is cell 8, so there are nine cells or 18 bytes, with 'x'
    // at byte 16.
    EXPECT_EQ(help_line_cells(2, 20, cells, b, table), 18) << "a tab goes to the next multiple of 8";
    EXPECT_EQ(cells[16], 'x');
}

TEST(HelpEngine, PlainTextFileIsOneTopic) {
    Opened o;
    open_bytes(o, test::bytes_of("just some\ntext\n"), "plain.txt");
    EXPECT_EQ(o.first, make_handle(o.file(), 1));
    // An empty context stands for the file's single topic. "text" occurs only in the body, which
    // is not searched for names.
    EXPECT_EQ(o.engine.help_find_context(std::string_view(), o.first), o.first);
    EXPECT_EQ(o.engine.help_find_context("text", o.first), 0u);
    TopicBuffer b;
    ASSERT_TRUE(o.engine.help_load_topic(o.first, b));
    EXPECT_EQ(help_line_count(b), 2);
    EXPECT_EQ(help_line_text(b, *help_line(2, b)), "text");
    EXPECT_EQ(o.engine.help_next_topic(o.first, +1), 0u);
    // A binary file is neither kind.
    HelpEngine e;
    EXPECT_EQ(e.help_open(test::write_file(test::temp_dir(), "bin", {0x89, 'P', 'N', 'G'})), kOpenNotHelp);
}

TEST(HelpEngine, DroppedSectionsAreLoadedAgain) {
    Opened o;
    open_bytes(o, two_topic_file("one", "two").build());
    ContextHandle two = o.engine.help_find_context("two", o.first);
    // Closing handle 0 drops the loaded sections but closes no file, so handles taken earlier stay
    // valid and the next lookup reads the sections again.
    o.engine.help_close(0);
    EXPECT_EQ(o.engine.open_count(), 1);
    EXPECT_EQ(o.engine.help_find_context("two", o.first), two);
    TopicBuffer b;
    ASSERT_TRUE(o.engine.help_load_topic(two, b));
    EXPECT_EQ(help_line_text(b, *help_line(1, b)), "two text");
}

}  // namespace
}  // namespace vhelp
