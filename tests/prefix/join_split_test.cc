// JOIN, SPLIT and SPLTJOIN at the cursor on the virtual console, and the line
// names that go with joined text.
#include <gtest/gtest.h>

#include <string>

#include "editor/command/executor.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/input/key_macros.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

class JoinSplitTest : public test::ScreenTest {
protected:
    void SetUp() override {
        // A failure in open_file() leaves SetUp() here, so the console is not started without its
        // file.
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/virno-join-test.txt", {"abc def", "   ghi", "last"}));
        start_console();
    }
    // The cursor on file column `col` (from 0) of line n.
    void cursor_to(LineNumber n, int col) {
        const int r = row_of(n);
        // A negative row means the line is not on the screen.
        ASSERT_GE(r, 0);
        display().set_cursor(r, layout().text_start + col);
    }
};

TEST_F(JoinSplitTest, SpltjoinJoinsPastTheTextAndSplitsInsideIt) {
    // "abc def" fills columns 0 to 6, so column 9 lies past the text. The join pads with two
    // blanks up to the cursor and drops the three leading blanks of "   ghi".
    cursor_to(1, 9);
    EXPECT_EQ(execute_command("spltjoin"), 0);
    EXPECT_EQ(line(1), "abc def  ghi");   // aligned: no indentation is the smaller
    EXPECT_EQ(current_file().lines, 2);
    // Column 4 is the d, inside the text, so the same command now splits.
    cursor_to(1, 4);
    EXPECT_EQ(execute_command("spltjoin"), 0);
    EXPECT_EQ(line(1), "abc");
    EXPECT_EQ(line(2), "def  ghi");
    to_command_line();
    EXPECT_EQ(execute_command("spltjoin"), 2);
    EXPECT_EQ(last_error_number(), 38);
}

TEST_F(JoinSplitTest, JoinAtTheCursorReplacesTheRestAndTakesTheNames) {
    goto_line(2);
    add_line_name(".two", 2);
    cursor_to(1, 4);
    EXPECT_EQ(execute_command("join"), 0);
    EXPECT_EQ(line(1), "abc    ghi");
    EXPECT_EQ(find_line_name(".two"), std::optional<LineNumber>(1));
    EXPECT_EQ(line(2), "last");
}

TEST_F(JoinSplitTest, SplitAlignedAtTheCursor) {
    cursor_to(2, 4);
    EXPECT_EQ(execute_command("split aligned"), 0);
    EXPECT_EQ(line(2), "   g");
    // "hi" takes over the indentation of three blanks from the line it came from.
    EXPECT_EQ(line(3), "   hi");
}

TEST_F(JoinSplitTest, PendingBooleanFollowsThePrefixList) {
    // Starts as the opposite of the expected answer, so the call itself must have set it.
    bool pending = true;
    ASSERT_TRUE(cursor_boolean("pending", pending));
    EXPECT_FALSE(pending);
    execute_command("set prefix on");
    goto_line(1);
    // A single dd waits for its partner and so stays in the list.
    execute_command("lprefix dd");
    ASSERT_TRUE(cursor_boolean("pending", pending));
    EXPECT_TRUE(pending);
    execute_command("reset");
    ASSERT_TRUE(cursor_boolean("pending", pending));
    EXPECT_FALSE(pending);
}

}  // namespace
}  // namespace virno
