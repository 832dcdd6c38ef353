// Commands run from a key with the cursor on a file row: they work on the line
// under the cursor, and a command that moves the current line moves the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"
#include "editor/input/key_dispatch.hh"
#include "editor/input/key_table.hh"
#include "platform/key_layout.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

class FocusLine : public test::ScreenTest {
protected:
    void SetUp() override {
        set_noscreen(false);
        std::vector<std::string> lines;
        for (int i = 1; i <= 40; ++i) lines.push_back("line" + std::to_string(i));
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/focus-line-test.txt", lines));
        goto_line(10);
        start_console();
    }
    void TearDown() override {
        key_table() = KeyTable();
        test::ScreenTest::TearDown();
    }
    // c-q runs `definition`, as the user's key would.
    void press(const std::string& definition) {
        key_table().define(KeyTable::find_key("c-q"), definition);
        dispatch_key(platform::key_event(12, platform::shift_bits::ctrl));
        display().refresh();
    }
    void cursor_on(LineNumber n, int col) {
        ASSERT_GE(row_of(n), 0);
        display().set_cursor(row_of(n), col);
        display().refresh();
    }
};

TEST_F(FocusLine, MovingCommandsMoveTheCursorWhileTheLineIsOnTheScreen) {
    struct Case { const char* definition; LineNumber to; };
    const Case cases[] = {
        {"'down 3'", 15},
        {"'up 2'", 10},
        {"'locate /line19/'", 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        ASSERT_NO_FATAL_FAILURE(cursor_on(12, 3));
        press(c.definition);
        EXPECT_EQ(current_view().current, 10);   // the file did not scroll
        EXPECT_EQ(cursor().line, c.to);
        EXPECT_EQ(cursor().row, row_of(c.to));
        EXPECT_EQ(cursor().col, 3);               // the column stays
    }
    // From the command line the same command moves the current line instead.
    to_command_line();
    press("'down 3'");
    EXPECT_EQ(current_view().current, 13);
    EXPECT_EQ(cursor().row, layout().command_row);
}

TEST_F(FocusLine, ALineOffTheScreenBecomesCurrent) {
    ASSERT_NO_FATAL_FAILURE(cursor_on(12, 2));
    ASSERT_LT(row_of(38), 0);
    press("'locate /line38/'");
    EXPECT_EQ(current_view().current, 38);
    EXPECT_EQ(cursor().row, layout().current_row);
    EXPECT_EQ(cursor().line, 38);
    EXPECT_EQ(cursor().buffer, "line38");   // typing goes into the line shown there
}

TEST_F(FocusLine, TopThenMakecurrFromAFileRowGoesToTheTop) {
    ASSERT_NO_FATAL_FAILURE(cursor_on(12, 0));
    dispatch_key(platform::key_event(platform::keys::pgup, platform::shift_bits::ctrl));
    display().refresh();
    EXPECT_EQ(current_view().current, 0);
    EXPECT_EQ(cursor().row, layout().current_row);
    EXPECT_EQ(shown(layout().top + layout().current_row), "* * * Top of File * * *");
}

TEST_F(FocusLine, TheFieldUnderTheCursorHoldsWhatTheCommandLeft) {
    // On the current line's row, and on another row (the command works there).
    for (LineNumber n : {10, 12}) {
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(cursor_on(n, 0));
        const std::string text = "LINE" + std::to_string(n);
        press("'replace " + text + "'");
        EXPECT_EQ(line(n), text);
        EXPECT_EQ(current_view().current, 10);
        EXPECT_EQ(cursor().line, n);
        EXPECT_TRUE(cursor().loaded);
        EXPECT_EQ(cursor().buffer, text);   // typing now edits the changed text
    }
}

TEST_F(FocusLine, CursorHomeComesBackToTheColumnTheCursorWasMovedTo) {
    using platform::keys::curu;
    auto key = [](int k) {
        dispatch_key(platform::key_event(k, 0));
        display().refresh();
    };
    ASSERT_NO_FATAL_FAILURE(cursor_on(12, 5));
    const int row = cursor().row;
    for (int i = 0; i < 3; ++i) key(curu);   // the row is entered at column 5
    for (int i = 0; i < 3; ++i) key(platform::keys::curd);
    ASSERT_EQ(cursor().row, row);
    key(platform::keys::curl);
    key(platform::keys::curl);
    const int col = cursor().col;
    ASSERT_EQ(col, 3);
    key(platform::keys::home);
    ASSERT_EQ(cursor().row, layout().command_row);
    key(platform::keys::f12);
    EXPECT_EQ(cursor().row, row);
    EXPECT_EQ(cursor().col, col);
}

}  // namespace
}  // namespace virno
