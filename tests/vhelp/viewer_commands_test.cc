// The command line: moves, line numbers, LOCATE operands, PRINT, QUIT, the errors
// of bad operands, the command ring with "=" and F6, and the field editor.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/vhelp/help_fixtures.hh"
#include "tests/vhelp/viewer_harness.hh"
#include "vhelp/app/command_table.hh"
#include "vhelp/app/command_ring.hh"
#include "vhelp/ui/field_editor.hh"

namespace vhelp::test {
namespace {

// The number of the long topic's line on the first text row.
int top_line(const ViewerHarness& h) {
    const std::string r = h.row(2);
    const size_t at = r.find("Long line ");
    return at == std::string::npos ? -1 : std::stoi(r.substr(at + 10));
}

TEST(ViewerCommands, MovesAndTheirErrors) {
    ViewerHarness h({.words = {"long"}});
    h.start();
    ASSERT_EQ(top_line(h), 1);
    struct Case {
        const char* command;
        int top;              // the first line shown afterwards
        const char* error;    // or the error dialog's message
    } cases[] = {
        {"D5", 6, nullptr},
        {"B 2 L", 4, nullptr},
        {"B 2 X", 4, "Invalid operand:"},
        {"B 2 L X", 4, "Too many operands:"},
        {"-3", 1, nullptr},
        {"next 10", 11, nullptr},
        {"up", 10, nullptr},
        {"forward", 30, nullptr},          // a page: 21 rows less one
        {"backward half", 19, nullptr},    // half of 21 rows, rounded up: 11
        {"forward -1", 1, nullptr},        // a negative count goes the other way, here to the top
        {"bottom", 40, nullptr},           // 60 lines, 21 rows
        {"-*", 1, nullptr},
        {"*", 40, nullptr},
        {"top", 1, nullptr},
        {":12", 12, nullptr},
        {":", 12, "Invalid number"},
        {"+X", 12, "Unknown or unsupported command:"},
        {"frobnicate", 12, "Unknown or unsupported command:"},
        {"down 1001", 12, "Invalid number:"},
        {"down 2 3", 12, "Too many operands:"},
        {"ba 0", 12, "Invalid number:"},
        {"b 0", 12, "Invalid number:"},      // B with operands is BACKWARD
        {"b", 40, nullptr},                  // B alone is BOTTOM
        {":12", 12, nullptr},
        {"top 1", 12, "Too many operands:"},
        {"fo *", 40, nullptr},
        {"ba *", 1, nullptr},
        {"5", 6, nullptr},
        {"-  2", 4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        h.command(c.command);
        if (c.error) {
            EXPECT_TRUE(h.shows("VHELP Error")) << h.screen();
            EXPECT_TRUE(h.shows(c.error)) << h.screen();
            h.key(key::kEnter);
            EXPECT_FALSE(h.shows("VHELP Error"));
        }
        EXPECT_EQ(top_line(h), c.top);
        EXPECT_EQ(h.viewer().command_line().text(), "") << "the command line is cleared";
    }
}

TEST(ViewerCommands, LocateOperands) {
    ViewerHarness h({.words = {"long"}});
    h.start();
    h.command("/needle/");
    const Highlight& hl = h.viewer().shown()->highlight;
    EXPECT_TRUE(hl.shown);
    EXPECT_EQ(hl.line, 39);   // "Long line 40 has the needle"
    EXPECT_EQ(hl.column, 21);
    EXPECT_EQ(hl.length, 6);
    EXPECT_GE(top_line(h), 20) << "the found line is brought into view";
    // The found string is drawn in the thighlight colour (0x70) where it stands.
    const int row = 2 + 39 - (top_line(h) - 1);
    EXPECT_EQ(h.attribute(row, 1 + 21), 0x70);
    EXPECT_EQ(h.attribute(row, 1 + 20), 0x1B);

    h.command("top");
    h.command("L /TWIN");   // the last delimiter may be left out; case does not matter
    EXPECT_EQ(h.viewer().shown()->highlight.line, 29);
    EXPECT_EQ(h.viewer().shown()->highlight.column, 13);
    h.command("locate");    // the next occurrence: the second "twin" of the same line
    EXPECT_EQ(h.viewer().shown()->highlight.column, 18);
    h.key(key::kShiftF1);   // and again: round the topic to the first
    EXPECT_EQ(h.viewer().shown()->highlight.column, 13);
    h.command("-/line 5/");  // backward from the highlight on line 30: line 5
    EXPECT_EQ(h.viewer().shown()->highlight.line, 4);
    h.command("-/line 5");   // none before line 5: once more from the last line
    EXPECT_EQ(h.viewer().shown()->highlight.line, 58);   // "Long line 59"
    h.command(";abc");
    EXPECT_TRUE(h.shows("Invalid operand:"));
    EXPECT_TRUE(h.shows("\";abc\""));
    h.key(key::kEnter);
    h.command("/nowhere/");
    EXPECT_TRUE(h.shows("VHELP Error 5"));
    EXPECT_TRUE(h.shows("\"nowhere\""));
}

TEST(ViewerCommands, LocateWithoutAStringFirst) {
    ViewerHarness h({.words = {"long"}});
    h.start();
    h.command("locate");
    EXPECT_TRUE(h.shows("VHELP Error 6"));
    EXPECT_TRUE(h.shows("Locate not initiated"));
}

TEST(ViewerCommands, PrintOperandErrors) {
    ViewerHarness h({.words = {"change"}, .printers = "lpt1=" + temp_dir() + "/printed"});
    h.start();
    h.command("PRINT FORMF");
    EXPECT_FALSE(h.shows("VHELP Error"));
    h.command("print for");
    EXPECT_TRUE(h.shows("Invalid operand:"));
    h.key(key::kEnter);
    h.command("print");
    EXPECT_TRUE(h.shows("Too few operands"));
    h.key(key::kEnter);
    h.command("print formfeed now");
    EXPECT_TRUE(h.shows("Too many operands:"));
    h.key(key::kEnter);
}

TEST(ViewerCommands, PrintFormfeedReachesTheDevice) {
    const std::string out = temp_dir() + "/lpt2.out";
    ViewerHarness h({.words = {"change"}, .profile = "printer lpt2:\n", .printers = "lpt2=" + out});
    h.start();
    h.command("pr formfeed");
    std::ifstream in(out, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "\f");
}

TEST(ViewerCommands, PrinterThatFailsIsError34) {
    ViewerHarness h({.words = {"change"}, .printers = "lpt1=/nonexistent/dir/out"});
    h.start();
    h.command("print formfeed");
    EXPECT_TRUE(h.shows("VHELP Error 34"));
    EXPECT_TRUE(h.shows("\"lpt1:\""));
}

TEST(ViewerCommands, QuitAndQquit) {
    for (const char* c : {"quit", "QQ", "qquit"}) {
        ViewerHarness h({.words = {"change"}});
        h.start();
        h.command(c);
        EXPECT_EQ(h.exit_code(), 0) << c;
    }
    ViewerHarness h({.words = {"change"}});
    h.start();
    h.command("qui");   // shorter than QUIT's abbreviation
    EXPECT_TRUE(h.shows("\"qui\""));
    h.key(key::kEnter);
    h.command("quit now");
    EXPECT_TRUE(h.shows("Too many operands"));
    h.key(key::kEnter);
    EXPECT_FALSE(h.ended());
}

TEST(ViewerCommands, HelpCommandShowsTopics) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    h.command("help set arbchar");
    EXPECT_EQ(h.title(), "SET ARBCHAR - the wildcard character");
    h.command("vhelp");
    EXPECT_EQ(h.title(), "Using the help viewer");
    h.command("help nosuch");
    EXPECT_TRUE(h.shows("Topic not found:"));
    EXPECT_FALSE(h.shows("[Cancel]")) << "only during start-up may error 1 cancel";
}

TEST(ViewerCommands, RepeatAndRecall) {
    ViewerHarness h({.words = {"long"}});
    h.start();
    h.command("d 2");
    h.command("=");
    EXPECT_EQ(top_line(h), 5);
    h.command("d 2");   // the same as the newest: not stored twice
    h.key(key::kF6);
    EXPECT_EQ(h.viewer().command_line().text(), "d 2");
    h.key(key::kF6);
    EXPECT_EQ(h.viewer().command_line().text(), "d 2") << "one entry only, so F6 comes back to it";
    EXPECT_EQ(h.viewer().command_line().cursor(), 3);
    h.key(key::kEsc);
    EXPECT_EQ(h.viewer().command_line().text(), "") << "Esc clears the command line first";
    EXPECT_EQ(h.title(), "A long topic");
}

TEST(CommandRing, KeepsTenAndCyclesBackward) {
    CommandRing ring;
    EXPECT_EQ(ring.recall(), std::nullopt);
    for (int i = 1; i <= 12; ++i) ring.store(std::string("c").append(std::to_string(i)));
    ring.store("c12");
    std::vector<std::string> seen;
    for (int i = 0; i < 11; ++i) seen.push_back(ring.recall().value_or("?"));
    // Newest first, ten of them, then round again.
    EXPECT_EQ(seen, (std::vector<std::string>{"c12", "c11", "c10", "c9", "c8", "c7", "c6", "c5", "c4", "c3", "c12"}));
    ASSERT_NE(ring.newest(), nullptr);
    EXPECT_EQ(*ring.newest(), "c12");
}

TEST(CommandTable, SortedWithAbbreviationsThatFit) {
    auto rows = viewer_commands();
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string_view name = rows[i].name;
        EXPECT_GE(rows[i].abbrev, 1);
        EXPECT_LE(rows[i].abbrev, name.size()) << name;
        if (i > 0) {
            EXPECT_LT(std::string_view(rows[i - 1].name), name);
        }
    }
    // No word of legal length names two commands.
    for (const auto& a : rows)
        for (size_t n = a.abbrev; n <= std::string_view(a.name).size(); ++n)
            EXPECT_EQ(find_viewer_command(std::string_view(a.name).substr(0, n)), &a) << a.name << " " << n;
    EXPECT_EQ(find_viewer_command("qu"), nullptr);
    EXPECT_EQ(find_viewer_command("q"), nullptr);
    EXPECT_EQ(find_viewer_command("b")->name, std::string("bottom"));
    EXPECT_EQ(find_viewer_command("ba")->name, std::string("backward"));
}

// The field editor of the command line and the dialogs' entry fields.
TEST(FieldEditor, Keys) {
    using namespace key;
    struct Case {
        const char* what;
        std::string text;
        int cursor;
        bool insert;
        std::vector<uint16_t> keys;
        std::string want;
        int want_cursor;
    } cases[] = {
        {"overtype", "abcd", 1, false, {'X'}, "aXcd", 2},
        {"insert", "abcd", 1, true, {'X'}, "aXbcd", 2},
        {"backspace", "abcd", 2, false, {kBackspace}, "acd", 1},
        {"backspace at 0", "abcd", 0, false, {kBackspace}, "abcd", 0},
        {"del", "abcd", 1, false, {kDel}, "acd", 1},
        {"del at end", "abcd", 4, false, {kDel}, "abcd", 4},
        {"home end", "abcd", 2, false, {kHome}, "abcd", 0},
        {"end", "abcd", 0, false, {kEnd}, "abcd", 4},
        {"left at 0", "ab", 0, false, {kLeft}, "ab", 0},
        {"right inside", "ab", 0, false, {kRight}, "ab", 1},
        // At the end, Right turns the NUL under the cursor into a blank first.
        {"right at end", "ab", 2, false, {kRight}, "ab ", 2},
        {"right twice at end", "ab", 2, false, {kRight, kRight}, "ab ", 3},
        {"blank past end", "ab", 2, false, {' '}, "ab", 3},
        {"grey keys", "abcd", 2, false, {0x4BE0, 0x4BE0, 0x53E0}, "bcd", 0},
        {"ins toggles", "ab", 0, false, {kIns, 'Z'}, "Zab", 1},
    };
    for (const Case& c : cases) {
        FieldEditor f(10);
        f.set_text(c.text);
        f.place_cursor(c.cursor);
        bool insert = c.insert;
        for (uint16_t k : c.keys) EXPECT_TRUE(f.edit(k, insert)) << c.what;
        EXPECT_EQ(f.text(), c.want) << c.what;
        EXPECT_EQ(f.cursor(), c.want_cursor) << c.what;
    }
}

TEST(FieldEditor, KeepsToItsWidth) {
    FieldEditor f(4);
    bool insert = true;
    for (char c : std::string("abcdef")) f.edit(static_cast<uint8_t>(c), insert);
    EXPECT_EQ(f.text(), "abcd") << "insert stops when the text reaches the last column";
    EXPECT_EQ(f.cursor(), 3) << "the cursor never passes the last column";
    insert = false;
    f.edit('Z', insert);
    EXPECT_EQ(f.text(), "abcZ");
    f.place_cursor(9);
    EXPECT_EQ(f.cursor(), 3);
    FieldEditor g(10);
    g.place_cursor(6);   // a click past the end of the text
    g.edit('x', insert);
    EXPECT_EQ(g.text(), "      x");
    EXPECT_FALSE(g.edit(0x3B00, insert)) << "F1 is not an editing key";
}

}  // namespace
}  // namespace vhelp::test
