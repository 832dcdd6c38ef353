// Drawing windows: start-up screen, prefix areas, scale and tab lines,
// shadow rows, markers, messages, block colours, id and status lines.
#include "editor/display/renderer.hh"

#include <gtest/gtest.h>

#include "editor/display/line_assignment.hh"
#include "editor/display/screen_geometry.hh"
#include "tests/display/memory_source.hh"

namespace virno {
namespace {

using testing::MemorySource;
using testing::grid;

// One window on a screen buffer, with no editor behind it. The constructor plans a single-window
// screen, copies the window's geometry into w and lays out its rows; draw() then assigns file
// lines to those rows and paints them. Layout settings are read in the constructor alone, so a
// test that changes them needs a new Screen, while changes to the MemorySource show at the next
// draw().
struct Screen {
    ScreenSettings ss;
    ScreenBuffer buffer{25, 80, nullptr};
    Renderer renderer{buffer};
    WindowLayout w;
    MessageQueue messages;

    explicit Screen(const LayoutSettings& s, int rows = 25, int cols = 80) : buffer(rows, cols, nullptr) {
        ss.rows = rows;
        ss.cols = cols;
        ScreenPlan plan = plan_screen(std::string_view("1"), ss);
        // The status line takes one row of the screen, so a Screen of 8 rows holds a window of 7.
        // The row numbers expected in the tests follow from that.
        WindowGeometry g = place_windows(plan.rows, ss)[0];
        w.top = g.top; w.bottom = g.bottom; w.left = g.left; w.right = g.right;
        w.nrows = g.nrows; w.ncols = g.ncols;
        lay_out_rows(w, s);
    }
    std::vector<std::string> draw(MemorySource& src, CursorPaint cursor = {}) {
        // Lines are assigned anew at each call and full_redraw asks for the whole window, so a
        // test may change the source between two draws and compare complete rows.
        assign_lines(w, src);
        w.full_redraw = true;
        renderer.refresh_window(w, src, cursor, messages, {});
        return grid(buffer);
    }
};

TEST(Renderer, StartUpScreen) {
    MemorySource src({"first line", "second line", "third"});
    Screen s({});
    s.draw(src);
    StatusInfo st;
    st.files = 1;
    st.hour = 9;
    st.minute = 5;
    s.renderer.draw_status(status_row(s.ss), st, false);
    const std::vector<std::string> want = {
        "/home/user/notes.txt             Line=0     Col=1   Size=3   Alt=0,0;0",
        "", "", "", "", "", "", "", "", "", "",
        "* * * Top of File * * *",
        "first line",
        "second line",
        "third",
        "* * * End of File * * *",
        "", "", "", "", "", "", "",
        "====>",
        "VIRNO 5.00P4 Files=1        Linux                    09:05",
    };
    EXPECT_EQ(grid(s.buffer), want);
}

TEST(Renderer, PrefixLeftAndRightWithNumbers) {
    MemorySource src({"alpha", "beta"});
    src.d.current_line = 1;
    src.d.number = true;
    LayoutSettings ls;
    ls.prefix = PrefixPlace::left;
    ls.curline = {false, 3};
    Screen left(ls, 8, 40);
    auto g = left.draw(src);
    EXPECT_EQ(g[0].substr(0, 5), "notes");     // narrow window: short id line
    EXPECT_EQ(g[1], "00000 * * * Top of File * * *");
    EXPECT_EQ(g[2], "00001 alpha");
    EXPECT_EQ(g[3], "00002 beta");
    EXPECT_EQ(g[4], "00003 * * * End of File * * *");

    src.d.number = false;
    src.d.prefix_nulls = false;
    src.pending = {{2, "cc"}};
    ls.prefix = PrefixPlace::right;
    Screen right(ls, 8, 40);
    g = right.draw(src);
    EXPECT_EQ(g[2], "alpha                              =====");
    EXPECT_EQ(g[3], "beta                               cc");
    EXPECT_EQ(right.buffer.at(3, 35).attribute, at(src.d.colors, ColorArea::pending).attribute);
}

TEST(Renderer, SixDigitLineNumbersShowTheirLastFive) {
    std::vector<std::string> many(123460, "x");
    MemorySource src(many);
    // The prefix area has room for five digits, so 123456 loses its leading 1.
    src.d.current_line = 123456;
    src.d.number = true;
    LayoutSettings ls;
    ls.prefix = PrefixPlace::left;
    Screen s(ls, 8, 80);
    auto g = s.draw(src);
    EXPECT_EQ(g[s.w.current_row], "23456 x");
}

TEST(Renderer, ScaleAndTabLine) {
    MemorySource src({"text"});
    src.d.current_line = 1;
    src.d.margin_left = 0;
    src.d.margin_right = 29;
    src.d.zone_left = 0;
    src.d.zone_right = 39;
    src.d.trunc = 39;
    src.d.tabs = {8, 16};
    src.d.column_pointer = 2;
    LayoutSettings ls;
    ls.scale = true;
    ls.tabline = true;
    Screen s(ls, 10, 40);
    auto g = s.draw(src);
    // Column 0 is both left margin and left zone and shows [. Column 2 has the column pointer,
    // column 29 the right margin and column 39 the right zone. A mark replaces the character that
    // would stand there, as ] does the 3 at column 29.
    EXPECT_EQ(g[5], "[.|.+....1....+....2....+....]....+....>");
    EXPECT_EQ(g[7], "        T       T");   // the tab line at -2 (9-row window)
    ls.tabline_pos = ls.scale_pos;           // same row: one scale row with tab marks
    Screen both(ls, 10, 40);
    g = both.draw(src);
    // The T marks replace the scale's characters at columns 8 and 16. Row 7 is a file row again,
    // blank because it lies past End of File.
    EXPECT_EQ(g[5], "[.|.+...T1....+.T..2....+....]....+....>");
    EXPECT_EQ(g[7], "");
}

TEST(Renderer, ShadowRowsAndRange) {
    std::vector<std::string> text;
    for (int i = 1; i <= 10; ++i) text.push_back("line " + std::to_string(i));
    MemorySource src(text);
    src.hidden = {3, 4, 5, 8};
    src.d.current_line = 1;
    LayoutSettings ls;
    ls.curline = {false, 2};
    Screen s(ls, 12, 40);
    auto g = s.draw(src);
    EXPECT_EQ(g[1], "line 1");
    EXPECT_EQ(g[2], "line 2");
    EXPECT_EQ(g[3], "------- 3 line(s) not displayed --------");
    EXPECT_EQ(g[4], "line 6");
    EXPECT_EQ(g[5], "line 7");
    EXPECT_EQ(g[6], "------- 1 line(s) not displayed --------");
    EXPECT_EQ(g[7], "line 9");
    EXPECT_EQ(s.w.rows[3].shadow_count, 3);
    EXPECT_EQ(g[0].substr(0, 5), "notes");

    src.d.shadow = false;
    g = s.draw(src);
    EXPECT_EQ(g[3], "line 6");
    EXPECT_EQ(g[6], "line 10");
    EXPECT_EQ(g[7], "* * * End of File * * *");

    src.d.has_range = true;
    src.d.range_first = 6;
    src.d.range_last = 7;
    src.d.current_line = 6;
    s.w.current_row = 2;
    g = s.draw(src);
    EXPECT_EQ(g[1], "* * * Top of Range (Line=6) * * *");
    EXPECT_EQ(g[2], "line 6");
    EXPECT_EQ(g[4], "* * * End of Range (Line=7) * * *");
    EXPECT_EQ(g[5], "");
    src.d.tofeof = false;
    g = s.draw(src);
    EXPECT_EQ(g[1], "");
    EXPECT_EQ(g[4], "");
}

// A shadow row on either side of the current line stands for its run's lowest line.
TEST(Renderer, ShadowRowsAboveAndBelowTheCurrentLine) {
    std::vector<std::string> text;
    for (int i = 1; i <= 10; ++i) text.push_back("line " + std::to_string(i));
    MemorySource src(text);
    src.hidden = {2, 3, 4, 7, 8};
    src.d.current_line = 5;
    Screen s({}, 14, 40);
    auto g = s.draw(src);
    const int cur = s.w.current_row;
    ASSERT_GE(cur, 3);
    const std::vector<std::pair<int, int32_t>> rows = {{-2, 1}, {-1, 2}, {0, 5}, {1, 6}, {2, 7}, {3, 9}};
    for (auto [offset, line] : rows) EXPECT_EQ(s.w.rows[cur + offset].line, line) << offset;
    EXPECT_EQ(s.w.rows[cur - 1].shadow_count, 3);
    EXPECT_EQ(s.w.rows[cur + 2].shadow_count, 2);
    EXPECT_EQ(g[cur - 3], "* * * Top of File * * *");
    EXPECT_EQ(g[cur + 4], "line 10");
}

TEST(Renderer, MessagesFillTheMessageRowsAndAreRedrawnAway) {
    MemorySource src({"a", "b", "c", "d", "e", "f", "g"});
    src.d.current_line = 1;
    LayoutSettings ls;
    ls.msgline_lines = 2;
    Screen s(ls, 12, 40);
    s.draw(src);
    s.messages = {"one", "two", "three"};
    // refresh_window is called directly because draw() would force a full redraw; the messages
    // have to appear, and later go, through an ordinary refresh.
    s.renderer.refresh_window(s.w, src, {}, s.messages, {});
    auto g = grid(s.buffer);
    EXPECT_EQ(g[1], "one");
    EXPECT_EQ(g[2], "two");
    EXPECT_TRUE(s.messages.empty());
    EXPECT_TRUE(s.w.rows[1].flags & row_flags::message);
    // The next refresh with the cursor in the file area redraws the rows.
    CursorPaint c;
    c.in_window = true;
    c.row = s.w.current_row;
    c.field = CursorPaint::text;
    s.renderer.refresh_window(s.w, src, c, s.messages, {});
    g = grid(s.buffer);
    EXPECT_EQ(g[1], "");
    EXPECT_EQ(g[2], "");
}

TEST(Renderer, BlockAndFoundStringColours) {
    MemorySource src({"abcdefgh", "ijklmnop", "qrstuvwx"});
    src.d.current_line = 1;
    src.d.block = {BlockInfo::stream, true, 1, 3, 2, 4};
    src.d.thighlight = true;
    src.d.found_line = 2;
    src.d.found_spans = {{5, 6}};
    LayoutSettings ls;
    ls.curline = {false, 2};
    Screen s(ls, 8, 12);
    auto& c = src.d.colors;
    // The five values must differ, since attr_row tells the areas apart by attribute byte alone.
    at(c, ColorArea::curline).attribute = 0x01;
    at(c, ColorArea::cblock).attribute = 0x02;
    at(c, ColorArea::filearea).attribute = 0x03;
    at(c, ColorArea::block).attribute = 0x04;
    at(c, ColorArea::thighlight).attribute = 0x05;
    s.draw(src);
    const std::vector<std::pair<uint8_t, char>> legend = {
        {at(c, ColorArea::curline).attribute, 'c'}, {at(c, ColorArea::cblock).attribute, 'K'},
        {at(c, ColorArea::filearea).attribute, 'f'}, {at(c, ColorArea::block).attribute, 'b'},
        {at(c, ColorArea::thighlight).attribute, 't'}};
    EXPECT_EQ(testing::attr_row(s.buffer, 1, legend), "ccKKKKKKKKKK");   // first line: from the start column
    EXPECT_EQ(testing::attr_row(s.buffer, 2, legend), "bbbbbttbbbbb");   // strictly inside, found string on top
    EXPECT_EQ(testing::attr_row(s.buffer, 3, legend), "bbbbbfffffff");   // last line: to the end column
    src.d.block = {BlockInfo::box, true, 1, 2, 1, 2};
    src.d.found_line = -1;
    s.draw(src);
    EXPECT_EQ(testing::attr_row(s.buffer, 2, legend), "fbbfffffffff");
}

TEST(Renderer, HexVerifyAndTypedText) {
    MemorySource src({"AB"});
    src.d.current_line = 1;
    LayoutSettings ls;
    // Columns 0 to 1 as characters, then the same two in hexadecimal at two cells a byte, so AB
    // fills six cells as AB4142.
    ls.verify = {{false, 0, 1}, {true, 0, 1}};
    ls.curline = {false, 2};
    Screen s(ls, 8, 20);
    auto g = s.draw(src);
    EXPECT_EQ(g[1], "AB4142");
    CursorPaint c;
    c.in_window = true;
    c.row = 1;
    c.field = CursorPaint::text;
    // A loaded buffer is drawn in place of the stored line, in both segments, while the source
    // still holds AB.
    c.loaded = true;
    c.buffer = "Zq";
    g = s.draw(src, c);
    EXPECT_EQ(g[1], "Zq5A71");
}

TEST(Renderer, IdLineForms) {
    DisplayInfo d;
    d.fileid = "/home/user/projects/a/very/long/directory/name/notes.txt";
    d.size = 12;
    d.id_line = 3;
    d.id_column = 7;
    d.alt_save = 2;
    d.undo_levels = 1;
    d.redo_available = true;
    // The long path is cut in its middle and keeps the file name. The 2;1* after Alt comes from
    // alt_save, undo_levels and the star for redo_available.
    EXPECT_EQ(Renderer::id_line_text(d, 80),
              "/home/user/projects/a.../notes.txt Line=3     Col=7   Size=12  Alt=0,2;1*");
    d.fileid = "/tmp/x";
    d.lock_marker = '+';
    d.pending_prefix = "cc";
    EXPECT_EQ(Renderer::id_line_text(d, 80), "+/tmp/x                          Line=3     Col=7   Size=12   'cc' Pending");
    d.id_marker = '>';
    // At 63 columns the short form is used: the name without its directory, one-letter labels, and
    // no Pending text although cc is still set.
    EXPECT_EQ(Renderer::id_line_text(d, 63), "+x L=3     C=7  >S=12");
}

TEST(Renderer, StatusLineFields) {
    ScreenBuffer b(2, 80, nullptr);
    Renderer r(b);
    StatusInfo s;
    s.files = 12;
    s.clock_24h = false;
    s.hour = 0;
    s.minute = 7;
    s.hexdisplay = true;
    s.has_char = true;
    s.character = 'A';
    s.shiftstate = true;
    s.caps = true;
    s.insert = true;
    s.block = 'l';
    r.draw_status(0, s, false);
    std::string row = b.row_text(0);
    // Hour 0 reads as 12 am on the 12-hour clock, and the character is given in hexadecimal and
    // decimal, 41 and 065.
    EXPECT_EQ(row.substr(0, 76), "VIRNO 5.00P4 Files=12       Linux                    12:07am 'A'=41/065 c  i");
    EXPECT_EQ(row.back(), 'l');
    s.hour = 13;
    r.draw_status(1, s, true);       // the clock changed: drawn
    EXPECT_NE(b.row_text(1).find("1:07pm"), std::string::npos);
    s.character = 'B';
    const uint64_t before = b.cells_shown();
    r.draw_status(1, s, true);       // clock and shift states as drawn: nothing drawn
    EXPECT_EQ(b.cells_shown(), before);
}

}  // namespace
}  // namespace virno
