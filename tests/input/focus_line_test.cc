// Commands run from a key with the cursor on a file row: they work on the line
// under the cursor, and a command that moves the current line moves the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/core/block_mark.hh"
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

TEST_F(FocusLine, TheNextCommandWorksWhereCursorFileLeftTheCursor) {
    // From a file row and from the command line, by a key and typed.
    struct Case { bool from_command_line; bool typed; LineNumber to; };
    const Case cases[] = {{false, false, 14}, {true, false, 15}, {false, true, 16}, {true, true, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        if (c.from_command_line) to_command_line();
        else ASSERT_NO_FATAL_FAILURE(cursor_on(12, 3));
        const std::string command = "cursor file " + std::to_string(c.to) + " 2";
        if (c.typed) {
            execute_command_line(command);
            display().refresh();
        } else {
            press("'" + command + "'");
        }
        ASSERT_EQ(cursor().line, c.to);
        press("'replace moved'");
        EXPECT_EQ(line(c.to), "moved");
        EXPECT_EQ(line(12), "line12");
        EXPECT_EQ(line(10), "line10");
    }
}

TEST_F(FocusLine, DeleteBlockKeepsTheCursorOnItsRow) {
    // The cursor in, above and below the block; a line and a box block. The line
    // after the deleted range comes to the cursor's row, as far as the window can
    // scroll: at the top of the file it shows `rows_short` rows higher.
    struct Case { BlockType type; LineNumber first, last, cursor_on; const char* after; int rows_short; };
    const Case cases[] = {
        {BlockType::Line, 14, 16, 15, "line17", 0},
        {BlockType::Line, 5, 7, 6, "line8", 0},
        {BlockType::Line, 14, 16, 12, "line17", 0},
        {BlockType::Line, 30, 32, 12, "line33", 0},
        {BlockType::Box, 13, 15, 14, "line16", 0},
        {BlockType::Line, 1, 3, 14, "line4", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        reset_editor_state();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(cursor_on(c.cursor_on, 2));
        const int row = cursor().row - c.rows_short;
        BlockMark& b = block_mark();
        b.type = c.type;
        b.file = &current_file();
        b.first = c.first;
        b.last = c.last;
        b.first_col = 0;
        b.last_col = 1;
        press("'delete block'");
        EXPECT_FALSE(block_exists());
        EXPECT_EQ(cursor().row, row);
        EXPECT_EQ(cursor().col, 2);
        EXPECT_EQ(layout().rows[row].line, cursor().line);
        EXPECT_EQ(cursor().buffer, c.after);
    }
}

}  // namespace
}  // namespace virno
