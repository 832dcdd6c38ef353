// The options that place a window's rows, set as a user sets them and seen on
// the virtual console: CMDLINE, STATUSLINE, PREFIX, SCALE, TABLINE, MSGLINE,
// SHADOW, and MODIFY's command line with the cursor after its text.
#include <gtest/gtest.h>

#include "editor/app/console_input.hh"
#include "editor/command/executor.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"
#include "editor/input/input_commands.hh"
#include "editor/input/key_dispatch.hh"
#include "platform/key_layout.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

// Runs SET commands on a three-line file and checks both the rows drawn on the virtual console and
// the computed layout. SetUp turns the screen on and opens the file before the console starts.
// Options set in a test stay in force for its later steps.
class LayoutOptionsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        set_noscreen(false);
        open_file("/tmp/layout-options-test.txt", {"one", "two", "three"});
        start_console();
    }
    // Refreshes even when the command fails, so shown() and layout() can also prove that a
    // rejected operand left the screen alone.
    int set(const std::string& operands) {
        const int rc = execute_command("set " + operands);
        display().refresh();
        return rc;
    }
};

TEST_F(LayoutOptionsTest, CommandLineAndStatusLineMove) {
    EXPECT_EQ(shown(23), "====>");
    EXPECT_EQ(shown(24).substr(0, 9), "VIRNO 5.0");
    ASSERT_EQ(set("cmdline top"), 0);
    EXPECT_EQ(shown(1), "====>");                // under the id line
    ASSERT_EQ(set("statusline on top"), 0);
    EXPECT_EQ(shown(0).substr(0, 9), "VIRNO 5.0");
    EXPECT_EQ(shown(2), "====>");                // the window moved down a row
    ASSERT_EQ(set("statusline off"), 0);
    EXPECT_EQ(shown(1), "====>");
    EXPECT_EQ(layout().nrows, 25);               // the status line's row is the window's
    // An unknown place must give a nonzero return code and keep the place set before, so the
    // command line stays on row 1.
    EXPECT_NE(set("cmdline middle"), 0);
    EXPECT_EQ(shown(1), "====>");
}

TEST_F(LayoutOptionsTest, PrefixScaleAndTabLine) {
    ASSERT_EQ(set("prefix on"), 0);
    const int r = row_of(1);
    ASSERT_GE(r, 0);
    EXPECT_EQ(shown(r), "===== one");
    ASSERT_EQ(set("prefix on right"), 0);
    EXPECT_EQ(shown(r).substr(0, 3), "one");
    // The five-column area ends at the right edge of the 80 columns, so it starts at 80 - 5 = 75.
    EXPECT_EQ(shown(r).substr(75), "=====");
    ASSERT_EQ(set("prefix off"), 0);
    ASSERT_EQ(set("scale on 3"), 0);
    // SET counts rows from 1 and the layout from 0, so 3 gives row 2 here and 4 gives row 3 for
    // the tab line.
    EXPECT_EQ(layout().scale_row, 2);
    ASSERT_EQ(set("tabline on 4"), 0);
    EXPECT_EQ(layout().tab_row, 3);
    ASSERT_EQ(set("tabline off"), 0);
    EXPECT_EQ(layout().tab_row, -1);
}

TEST_F(LayoutOptionsTest, ShadowOffHidesTheLinesOutOfScope) {
    goto_line(2);
    ASSERT_EQ(set_level(1), 0);
    ASSERT_EQ(set("display 0"), 0);
    int shadows = 0;
    for (const RowDesc& d : layout().rows) shadows += (d.flags & row_flags::shadow) ? 1 : 0;
    EXPECT_EQ(shadows, 1);
    ASSERT_EQ(set("shadow off"), 0);
    shadows = 0;
    for (const RowDesc& d : layout().rows) shadows += (d.flags & row_flags::shadow) ? 1 : 0;
    EXPECT_EQ(shadows, 0);
    EXPECT_EQ(row_of(2), -1);
    EXPECT_GE(row_of(3), 0);
}

TEST_F(LayoutOptionsTest, ModifyLeavesTheCursorAfterTheText) {
    ASSERT_TRUE(type_into_field("modify zone"));
    dispatch_key(platform::key_event(platform::keys::enter, 0));
    display().refresh();
    EXPECT_EQ(current_view().command_line, "set zone 1 512");
    EXPECT_EQ(cursor().row, layout().command_row);
    // "set zone 1 512" is 14 characters long, so the cursor sits in the first cell past the text.
    EXPECT_EQ(cursor().col, layout().cmd_start + 14);
    EXPECT_EQ(shown(layout().command_row), "====> set zone 1 512");
}

}  // namespace
}  // namespace virno
