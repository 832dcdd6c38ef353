// The line reader and writer over a table of line-end, end-of-file, tab and
// record cases, and the tab-stop rules.
#include "editor/core/line_io.hh"

#include <fcntl.h>
#include <unistd.h>

#include <random>

#include "tests/core/store_fixture.hh"

namespace virno {
namespace {

using ::testing::ElementsAreArray;

// Reads `bytes` through a pipe-free temp file with the given rules.
std::vector<std::string> read_all(std::string_view bytes, ReadRules rules) {
    test::TempDir dir;
    std::string path = dir.path("in");
    test::write_bytes(path, bytes);
    int fd = open(path.c_str(), O_RDONLY);
    LineReader reader(fd, rules);
    std::vector<std::string> out;
    std::string_view line;
    while (reader.next(line)) out.emplace_back(line);
    EXPECT_EQ(reader.error(), 0);
    close(fd);
    return out;
}

std::string write_all_lines(const std::vector<std::string>& lines, WriteRules rules) {
    test::TempDir dir;
    std::string path = dir.path("out");
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    LineWriter w(fd, rules);
    for (size_t i = 0; i < lines.size(); ++i) w.write_line(lines[i], i + 1 == lines.size());
    EXPECT_EQ(w.finish(), 0);
    close(fd);
    return test::read_bytes(path);
}

ReadRules rules(EolIn eol, EofIn eof = EofIn::Allow, int max = 512) { return {eol, eof, max}; }

TEST(LineReader, CutsBytesIntoLines) {
    using V = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string bytes;
        ReadRules rules;
        V lines;
    };
    const std::string nul_ctl("a\0b\x01\x7f\xff", 6);
    const Case cases[] = {
        {"lf", "a\nb\n", rules(EolIn::CrOrLf), V{"a", "b"}},
        {"no final line end", "a\nb", rules(EolIn::CrOrLf), V{"a", "b"}},
        {"crlf is one line end", "a\r\nb\r\n", rules(EolIn::CrOrLf), V{"a", "b"}},
        {"lone cr and lf", "a\rb\nc\r\n\nd", rules(EolIn::CrOrLf), V{"a", "b", "c", "", "d"}},
        {"lf mode drops the cr of crlf", "a\r\nb\rc\n", rules(EolIn::Lf), V{"a", "b\rc"}},
        {"cr mode", "a\rb\r\nc\nd", rules(EolIn::Cr), V{"a", "b", "c\nd"}},
        {"empty lines kept", "\n\n", rules(EolIn::CrOrLf), V{"", ""}},
        {"empty file", "", rules(EolIn::CrOrLf), V{}},
        {"nul and control bytes kept", nul_ctl + "\n", rules(EolIn::Lf), V{nul_ctl}},
        {"eof allow strips final ctrl-z", "a\nb\x1a\x1a", rules(EolIn::CrOrLf), V{"a", "b"}},
        {"eof allow drops a lone ctrl-z line", "a\r\n\x1a", rules(EolIn::CrOrLf), V{"a"}},
        {"eof allow keeps inner ctrl-z", "a\x1a" "b\n", rules(EolIn::CrOrLf), V{"a\x1a" "b"}},
        {"eof prevent stops at ctrl-z", "a\nb\x1a" "c\nd\n", rules(EolIn::CrOrLf, EofIn::Prevent),
         V{"a", "b"}},
        {"over-long line becomes two", std::string(300, 'x') + "\n",
         rules(EolIn::Lf, EofIn::Allow, 255), V{std::string(255, 'x'), std::string(45, 'x')}},
        {"exactly the maximum", std::string(255, 'y') + "\r\n" + "z",
         rules(EolIn::Lf, EofIn::Allow, 255), V{std::string(255, 'y'), "z"}},
        {"crlf at the maximum in crorlf", std::string(255, 'y') + "\r\nz",
         rules(EolIn::CrOrLf, EofIn::Allow, 255), V{std::string(255, 'y'), "z"}},
        {"records of lrecl bytes", "abcdefgh\n", rules(EolIn::None, EofIn::Allow, 4),
         V{"abcd", "efgh", "\n"}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(read_all(c.bytes, c.rules), ElementsAreArray(c.lines)) << c.what;
}

// Each record longer than the maximum counts once, however many lines it gives;
// a record of exactly the maximum and LRECL records count none.
TEST(LineReader, CountsTheRecordsItSplits) {
    struct Case {
        const char* what;
        std::string bytes;
        ReadRules rules;
        long split;
    } cases[] = {
        {"one long record, three lines", std::string(700, 'x') + "\nshort\n", rules(EolIn::Lf, EofIn::Allow, 255), 1},
        {"two long records", std::string(300, 'x') + "\n" + std::string(256, 'y'), rules(EolIn::CrOrLf, EofIn::Allow, 255), 2},
        {"exactly the maximum with crlf", std::string(255, 'y') + "\r\nz\n", rules(EolIn::Lf, EofIn::Allow, 255), 0},
        {"records of lrecl bytes", "abcdefgh\n", rules(EolIn::None, EofIn::Allow, 4), 0},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string path = dir.path("in");
        test::write_bytes(path, c.bytes);
        const int fd = open(path.c_str(), O_RDONLY);
        LineReader reader(fd, c.rules);
        std::string_view line;
        while (reader.next(line)) {
        }
        close(fd);
        EXPECT_EQ(reader.split_records(), c.split) << c.what;
    }
}

TEST(LineReader, LongLinesAcrossBufferRefillsLoseNothing) {
    // Lines near the widest width, many buffers long, with CR LF split at refills.
    std::string bytes, expect;
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) {
        std::string l(static_cast<size_t>(31981 + i % 20), static_cast<char>('a' + i % 26));
        lines.push_back(l);
        bytes += l + "\r\n";
    }
    auto got = read_all(bytes, rules(EolIn::CrOrLf, EofIn::Allow, 32000));
    ASSERT_EQ(got.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(got[i], lines[i]) << i;
}

TEST(LineReader, RandomInputLosesNoByteAtAnyBufferEdge) {
    // Random lines of 0 to 700 bytes (no CR, no Ctrl-Z) against a width of 300:
    // every byte that is not an LF comes back, in order, and no line is too long.
    std::mt19937 rng(3);
    std::string bytes;
    while (bytes.size() < 400000) {
        size_t len = rng() % 700;
        for (size_t i = 0; i < len; ++i) bytes.push_back(static_cast<char>('a' + rng() % 26));
        bytes.push_back('\n');
    }
    bytes += "tail";
    std::string expect;
    for (char c : bytes)
        if (c != '\n') expect.push_back(c);
    for (EolIn eol : {EolIn::Lf, EolIn::CrOrLf}) {
        std::string joined;
        for (const std::string& l : read_all(bytes, rules(eol, EofIn::Allow, 300))) {
            ASSERT_LE(l.size(), 300u);
            joined += l;
        }
        EXPECT_TRUE(joined == expect);
    }
}

TEST(LineReader, LoneCrLineEndsAcrossBufferRefillsAreAllSeen) {
    // Short lines ended by a lone CR, or at random by CR, LF or CR LF, far past
    // the first buffer: every line comes back. (Lines are not empty, so that a
    // lone CR never meets the next LF.)
    std::mt19937 rng(7);
    std::string all_cr, mixed;
    std::vector<std::string> mixed_lines;
    for (int i = 0; i < 40000; ++i) all_cr += "x\r";
    for (int i = 0; i < 60000; ++i) {
        std::string l(1 + rng() % 4, static_cast<char>('a' + i % 26));
        mixed_lines.push_back(l);
        static const char* ends[] = {"\r", "\n", "\r\n"};
        mixed += l + ends[rng() % 3];
    }
    EXPECT_EQ(read_all(all_cr, rules(EolIn::CrOrLf)).size(), 40000u);
    EXPECT_TRUE(read_all(mixed, rules(EolIn::CrOrLf)) == mixed_lines);
}

TEST(LineWriter, AppliesTrailingRecordAndLineEndRules) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        WriteRules rules;
        std::string bytes;
    };
    auto r = [](auto edit) {
        WriteRules w;
        edit(w);
        return w;
    };
    const Case cases[] = {
        {"lf, last line ended", {"a", "b"}, r([](WriteRules&) {}), "a\nb\n"},
        {"crlf", {"a", "b"}, r([](WriteRules& w) { w.eolout = EolOut::CrLf; }), "a\r\nb\r\n"},
        {"eofout none: last line bare", {"a", "b"}, r([](WriteRules& w) { w.eofout = EofOut::None; }),
         "a\nb"},
        {"eofout eof", {"a"}, r([](WriteRules& w) { w.eofout = EofOut::Eof; }), "a\x1a"},
        {"eofout eoleof", {"a"}, r([](WriteRules& w) { w.eofout = EofOut::EolEof; }), "a\n\x1a"},
        {"trailing off strips", {"abc   "}, r([](WriteRules&) {}), "abc\n"},
        {"trailing on keeps", {"abc   "}, r([](WriteRules& w) { w.trailing = Trailing::On; }),
         "abc   \n"},
        {"trailing single", {"ab", ""}, r([](WriteRules& w) { w.trailing = Trailing::Single; }),
         "ab \n \n"},
        {"trailing empty", {"ab", ""}, r([](WriteRules& w) { w.trailing = Trailing::Empty; }),
         "ab\n \n"},
        {"recfm fixed pads", {"abc"}, r([](WriteRules& w) {
             w.recfm = Recfm::Fixed;
             w.lrecl = 10;
         }),
         "abc       \n"},
        {"lrecl cuts", {"abcdef"}, r([](WriteRules& w) { w.lrecl = 4; }), "abcd\n"},
        {"tabs out", {"        x       y 'a        b'"}, r([](WriteRules& w) { w.tabsout = true; }),
         "\tx\ty 'a        b'\n"},
        {"nul kept", {std::string("a\0b", 3)}, r([](WriteRules&) {}), std::string("a\0b\n", 4)},
    };
    for (const Case& c : cases) EXPECT_EQ(write_all_lines(c.lines, c.rules), c.bytes) << c.what;
}

TEST(Tabs, ExpandAndCompressAtTheStops) {
    TabStops stops(8, 40);
    std::string out;
    EXPECT_FALSE(expand_tabs("a\tb\t\tc", stops, false, 40, out));
    EXPECT_EQ(out, "a       b               c");
    EXPECT_FALSE(expand_tabs("a\t'x\ty'", stops, true, 40, out));
    EXPECT_EQ(out, "a       'x\ty'");
    // Growing past the limit cuts the line and says so.
    EXPECT_TRUE(expand_tabs("\t\t\t\t\tx", stops, false, 40, out));
    EXPECT_EQ(out.size(), 40u);
    // Past the last multiple of the width every column is a stop.
    EXPECT_EQ(stops.next(39), 40);
    EXPECT_EQ(stops.next(41), 42);
    compress_tabs("a       b c", stops, out);
    EXPECT_EQ(out, "a\tb c");           // a single blank before a stop stays a blank
    compress_tabs("1234567 x", stops, out);
    EXPECT_EQ(out, "1234567 x");
}

}  // namespace
}  // namespace virno
