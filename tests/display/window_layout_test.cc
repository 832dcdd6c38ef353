// Window geometry and row layout: which row carries what.
#include "editor/display/window_layout.hh"

#include <gtest/gtest.h>

#include "editor/display/screen_geometry.hh"

namespace virno {
namespace {

// One letter per row: I id line, S scale (s with tab marks), T tab line,
// R reserved, M message line, C command line, . file area, * current line.
std::string kinds(const WindowLayout& w) {
    std::string out;
    for (int r = 0; r < w.nrows; ++r) {
        const RowDesc& d = w.rows[r];
        // The letters are indexed by the value of the row kind, so their order must follow the
        // enumeration's. The current row is marked last and hides the kind beneath it.
        char c = "ISTRMC."[static_cast<int>(d.kind)];
        if (c == 'S' && (d.flags & row_flags::scale_tabs)) c = 's';
        if (r == w.current_row) c = '*';
        out += c;
    }
    return out;
}

// Lays out a bare window. The rows argument counts the window's own rows, so nothing is taken off
// for a status line, and members not set here keep their defaults.
WindowLayout laid_out(int rows, const LayoutSettings& s, int cols = 80) {
    WindowLayout w;
    w.nrows = rows;
    w.ncols = cols;
    lay_out_rows(w, s);
    return w;
}

TEST(WindowLayout, RowKindsFromSettings) {
    struct Case { const char* what; LayoutSettings s; const char* want; };
    auto with = [](auto f) { LayoutSettings s; f(s); return s; };
    // A position {false, n} counts rows from 1 at the top, or from the bottom when n is negative;
    // {true, n} is an offset from the middle row M, row 11 of 24. Tabline at -2 is thus row 24 - 2
    // = 22. Curline 1 would be row 0, but the id line holds that, so it moves to row 1.
    const Case cases[] = {
        {"defaults", {}, "I..........*...........C"},
        {"curline 1 under the id line", with([](auto& s) { s.curline = {false, 1}; }), "I*......................C"},
        {"curline -1 above the command line", with([](auto& s) { s.curline = {false, -1}; }),
         "I......................*C"},
        {"curline out of range falls back to M", with([](auto& s) { s.curline = {false, 40}; }),
         "I..........*...........C"},
        {"scale at M+1", with([](auto& s) { s.scale = true; }), "I..........*S..........C"},
        {"scale and tabline on one row", with([](auto& s) { s.scale = s.tabline = true; s.tabline_pos = {true, 1}; }),
         "I..........*s..........C"},
        {"tabline at -2", with([](auto& s) { s.tabline = true; }), "I..........*..........TC"},
        {"scale out of range falls back", with([](auto& s) { s.scale = true; s.scale_pos = {false, 30}; }),
         "I..........*S..........C"},
        {"no id line, command line top", with([](auto& s) { s.idline = false; s.cmdline = CmdLinePlace::top; }),
         "C..........*............"},
        {"command line off", with([](auto& s) { s.cmdline = CmdLinePlace::off; }), "I..........*............"},
        {"message line kept out of overlay", with([](auto& s) { s.msgline_overlay = false; }),
         "IM.........*...........C"},
        {"reserved bottom lines push the command line up",
         with([](auto& s) { s.reserved = {{false, -1}, {false, -2}}; }), "I..........*.........CRR"},
        {"command line top skips reserved", with([](auto& s) { s.reserved = {{false, 2}}; s.cmdline = CmdLinePlace::top; }),
         "IRC........*............"},
    };
    for (const Case& c : cases) {
        // The length of the picture sets the window's height, so a picture is both input and
        // expected result.
        WindowLayout w = laid_out(static_cast<int>(std::string(c.want).size()), c.s);
        EXPECT_EQ(kinds(w), c.want) << c.what;
    }
}

TEST(WindowLayout, CurrentLineTakesBackAScaleWhenNoFileRowIsLeft) {
    LayoutSettings s;
    s.curline = {false, 2};
    s.scale = true;
    s.scale_pos = {false, 2};
    // The reserved lines fill rows 2 to 4, and the id and command lines hold rows 0 and 5. Row 1,
    // wanted by both the scale and the current line, is the last one left, so the scale gives it
    // up and scale_row becomes -1.
    s.reserved = {{false, 3}, {false, 4}, {false, 5}};
    WindowLayout w = laid_out(6, s);
    EXPECT_EQ(kinds(w), "I*RRRC");
    EXPECT_EQ(w.scale_row, -1);
}

TEST(WindowLayout, MessageArea) {
    struct Case { PositionSpec pos; int lines; int first; int count; };
    // A negative position names the last row of the area: -3 with 2 lines ends on row 21 and
    // starts on 20. At -1 the last row would be the command line's, row 23, so the area ends on 22
    // and its three lines start on 20.
    const Case cases[] = {
        {{false, 2}, 5, 1, 5},     // rows 1-5 below the id line
        {{false, -1}, 3, 20, 3},   // bottom-relative on the command line row: one more up
        {{false, -3}, 2, 20, 2},
        {{true, 0}, 1, 11, 1},
        {{false, 22}, 5, 21, 2},   // clipped at the window's end, the command line excluded
    };
    for (const Case& c : cases) {
        LayoutSettings s;
        s.msgline_pos = c.pos;
        s.msgline_lines = c.lines;
        WindowLayout w = laid_out(24, s);
        EXPECT_EQ(w.message_first, c.first) << c.pos.offset;
        EXPECT_EQ(w.message_rows, c.count) << c.pos.offset;
    }
}

TEST(WindowLayout, PrefixAndCommandColumns) {
    LayoutSettings s;
    WindowLayout w = laid_out(24, s);
    // The arrow ====> and a blank take 6 columns, which leaves 80 - 6 = 74 for the command.
    EXPECT_EQ(w.cmd_start, 6);
    EXPECT_EQ(w.cmd_width, 74);
    EXPECT_EQ(w.text_start, 0);
    EXPECT_EQ(w.text_width, 80);
    s.prefix = PrefixPlace::left;
    s.arrow = false;
    w = laid_out(24, s);
    EXPECT_EQ(w.cmd_start, 0);
    EXPECT_EQ(w.prefix_start, 0);
    EXPECT_EQ(w.text_start, 6);
    EXPECT_EQ(w.text_width, 74);
    s.prefix = PrefixPlace::right;
    w = laid_out(24, s);
    EXPECT_EQ(w.prefix_start, 75);
    EXPECT_EQ(w.text_start, 0);
    EXPECT_EQ(w.text_width, 74);
    s.full_input = true;   // FULL input mode shows no prefix area
    w = laid_out(24, s);
    EXPECT_EQ(w.prefix, PrefixPlace::none);
    EXPECT_EQ(w.text_width, 80);
}

TEST(WindowLayout, VerifySegments) {
    LayoutSettings s;
    s.verify = {{false, 0, 9}, {true, 0, 9}, {false, 20, 511}};
    // The shift moves a segment's first column, while the end at 9 stays: columns 2 to 9 take 8
    // cells, or 16 in hexadecimal. The third segment starts at 20 + 2 = 22 and has 40 - 24 = 16
    // cells left, so it ends at column 37.
    s.vershift = 2;
    WindowLayout w = laid_out(24, s, 40);
    ASSERT_EQ(w.segments.size(), 3u);
    EXPECT_EQ(w.segments[0].shown_first, 2);
    EXPECT_EQ(w.segments[0].cells, 8);
    EXPECT_EQ(w.segments[1].cell_offset, 8);
    EXPECT_EQ(w.segments[1].cells, 16);
    EXPECT_EQ(w.segments[2].cell_offset, 24);
    EXPECT_EQ(w.segments[2].cells, 16);   // clipped to the width left
    EXPECT_EQ(w.widest_column, 37);
}

TEST(ScreenGeometry, SetScreen) {
    ScreenSettings s;   // 25 x 80, status line at the bottom
    struct Case { const char* ops; int error; const char* query; };
    // Beside the status line, 24 rows are left for windows. Rows that SIZE leaves over become a
    // window of their own when there are at least 6; otherwise they join the last window, so after
    // 10 and 9 the remaining 5 turn the 9 into 14.
    const Case cases[] = {
        {"1", 0, "size 24"},
        {"3", 0, "size 8 8 8"},
        {"5", 1, ""},                   // fewer than 6 rows per window
        {"2 v", 0, "size 24 split"},
        {"3 v", 1, ""},                 // more than 2 side by side
        {"2 s", 0, "size 12 split 12 split"},
        {"5 s", 26, ""},                // more than 8 windows
        {"size 10 split 8", 0, "size 10 split 8 6"},  // 6 rows left: one more window
        {"size 10 split 9", 0, "size 10 split 14"},   // 5 left: the last window takes them
        {"size 10 10", 0, "size 10 14"},   // 4 rows left go to the last window
        {"size 5", 5, ""},
        {"size 30", 6, ""},
        {"3 x", 1, ""},
    };
    for (const Case& c : cases) {
        ScreenPlan p = plan_screen(std::string_view(c.ops), s);
        EXPECT_EQ(p.error, c.error) << c.ops;
        if (c.error == 0) {
            EXPECT_EQ(describe_screen(p.rows), c.query) << c.ops;
        }
    }
}

TEST(ScreenGeometry, WindowPlacementAndRefit) {
    ScreenSettings s;
    ScreenPlan p = plan_screen(std::string_view("size 12 split"), s);
    ASSERT_EQ(p.error, 0);
    auto g = place_windows(p.rows, s);
    ASSERT_EQ(g.size(), 3u);
    // The bounds are inclusive: the left window spans columns 0 to 40 and the right one 41 to 79.
    // Both show 39 columns, since the left one gives 2 of its 41 to the divider.
    EXPECT_EQ(g[0].right, 40);      // half the width plus 1
    EXPECT_EQ(g[0].ncols, 39);      // less the divider
    EXPECT_EQ(g[1].left, 41);
    EXPECT_EQ(g[1].ncols, 39);
    EXPECT_EQ(g[2].top, 12);
    EXPECT_EQ(g[2].bottom, 23);
    s.vertical_bar = true;
    g = place_windows(p.rows, s);
    EXPECT_EQ(g[0].right, 39);
    EXPECT_EQ(g[0].ncols, 39);      // less the scroll bar, no divider

    ScreenSettings top = ScreenSettings{};
    top.statusline = StatusPlace::top;
    // A status line at the top still leaves 24 rows, so the sizes stay the same and the windows
    // just start one row lower.
    auto moved = refit_plan(p.rows, top);
    EXPECT_EQ(describe_screen(moved), "size 12 split 12");
    EXPECT_EQ(place_windows(moved, top)[0].top, 1);
    ScreenSettings small = ScreenSettings{};
    small.rows = 17;
    EXPECT_EQ(describe_screen(refit_plan(p.rows, small)), "size 16 split");   // second row would keep 4
}

}  // namespace
}  // namespace virno
