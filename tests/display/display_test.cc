// The display over the ring: SET SCREEN windows drawn side by side and
// stacked, a refused layout that leaves the old one, colours per file.
#include "editor/display/display.hh"

#include <gtest/gtest.h>

#include "editor/core/ring.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

class DisplayTest : public test::ScreenTest {
protected:
    void SetUp() override { open_file("/tmp/display-test.txt", {"one", "two"}); }
};

TEST_F(DisplayTest, SideBySideWindowsWithDivider) {
    std::string operand;
    ASSERT_EQ(display().set_screen("2 v", operand), 0);
    EXPECT_EQ(ring().window_count, 2);
    display().refresh();
    const std::string r12 = console.row_text(10);   // the line above the current one
    EXPECT_EQ(r12.substr(0, 3), "one");
    EXPECT_EQ(static_cast<uint8_t>(r12[39]), 179);   // the divider, two columns
    EXPECT_EQ(static_cast<uint8_t>(r12[40]), 179);
    EXPECT_EQ(r12.substr(41, 3), "one");
    EXPECT_EQ(shown(0).substr(0, 21), "display-test.txt L=2 ");
    EXPECT_EQ(display().query_screen(), "size 24 split");
}

TEST_F(DisplayTest, StackedWindowsAndARefusedLayout) {
    std::string operand;
    ASSERT_EQ(display().set_screen("3", operand), 0);
    display().refresh();
    EXPECT_EQ(shown(8).substr(0, 16), "/tmp/display-tes");   // the second window's id line
    EXPECT_EQ(shown(16).substr(0, 16), "/tmp/display-tes");
    EXPECT_EQ(shown(7), "====>");
    EXPECT_EQ(display().set_screen("5", operand), 1);   // fewer than 6 rows each
    EXPECT_EQ(operand, "5");
    EXPECT_EQ(ring().window_count, 3);
    EXPECT_EQ(display().query_screen(), "size 8 8 8");
    ASSERT_EQ(display().set_screen("1", operand), 0);
    EXPECT_EQ(ring().window_count, 1);
    display().refresh();
    EXPECT_EQ(shown(23), "====>");
}

TEST_F(DisplayTest, StatusLineMovesAndWindowsRefit) {
    std::string operand;
    ASSERT_EQ(display().set_screen("2", operand), 0);
    display().refresh();
    editor_settings().statusline_top = true;
    display().refresh();
    EXPECT_EQ(shown(0).substr(0, 12), "VIRNO 5.00P4");
    EXPECT_EQ(shown(1).substr(0, 16), "/tmp/display-tes");   // the first window moved down a row
    EXPECT_EQ(shown(12), "====>");
    EXPECT_EQ(shown(13).substr(0, 16), "/tmp/display-tes");
    EXPECT_EQ(shown(24), "====>");                          // the last window reaches the bottom
    editor_settings().statusline = false;
    display().refresh();
    EXPECT_EQ(display().query_screen(), "size 12 13");
}

TEST_F(DisplayTest, NoscreenComposesButShowsNothing) {
    set_noscreen(true);
    display().refresh();
    set_noscreen(false);
    EXPECT_EQ(shown(23), "");
    EXPECT_EQ(display().layout(0).command_row, 23);   // the layout is there for the cursor field
    display().refresh();
    EXPECT_EQ(shown(23), "====>");
}

// Without a screen a pass over unchanged windows does nothing; a change of any
// setting the screen is made from, between two passes, still lays them out anew.
TEST_F(DisplayTest, NoscreenPassSeesEveryScreenSetting) {
    struct Case {
        const char* what;
        void (*change)(EditorSettings&);
    };
    const Case cases[] = {
        {"rows", [](EditorSettings& es) { es.screen_rows = 20; }},
        {"columns", [](EditorSettings& es) { es.screen_columns = 60; }},
        {"statusline off", [](EditorSettings& es) { es.statusline = false; }},
        {"statusline top", [](EditorSettings& es) { es.statusline_top = true; }},
        {"mousebar", [](EditorSettings& es) { es.mousebar = true; }},
        {"scrollbar", [](EditorSettings& es) { es.scrollbar = true; }},
        {"scrollbar kind", [](EditorSettings& es) { es.scrollbar_kind = ScrollBarKind::Vertical; }},
    };
    set_noscreen(true);
    for (const Case& c : cases) {
        EditorSettings& es = editor_settings();
        const EditorSettings before = es;
        if (c.change == cases[6].change) es.scrollbar = true;   // the kind counts with a bar
        display().refresh();
        const WindowLayout w = display().layout(0);
        display().refresh();   // nothing changed: the same windows
        EXPECT_EQ(display().layout(0).nrows, w.nrows) << c.what;
        c.change(es);
        display().refresh();
        const WindowLayout& now = display().layout(0);
        EXPECT_TRUE(now.nrows != w.nrows || now.ncols != w.ncols || now.top != w.top) << c.what;
        es = before;
    }
    set_noscreen(false);
}

TEST_F(DisplayTest, FileColoursReachTheScreen) {
    at(display().file_state(&current_file()).colors, ColorArea::cmdline).attribute = 0x4F;
    display().refresh();
    EXPECT_EQ(console.shown().at(23, 10).attribute, 0x4F);
    EXPECT_EQ(console.shown().at(23, 0).attribute, at(default_colors(true), ColorArea::arrow).attribute);
}

}  // namespace
}  // namespace virno
