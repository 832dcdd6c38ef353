// The block on the virtual console: drawn in the block colours with its type
// letter on the status line, marked at the cursor's column from the file
// area, copied to the cursor, and the SOS operations to its ends.
#include <gtest/gtest.h>

#include <string>

#include "editor/command/executor.hh"
#include "editor/command/target.hh"
#include "editor/core/block_mark.hh"
#include "editor/core/messages.hh"
#include "editor/display/color_areas.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

// Each test sends commands to the executor and then checks the block mark, the file's lines or the
// cells shown on the virtual console. The set-up opens a five-line file and starts the console.
// The helpers cursor_to() and run() refresh the display, so the next command or check works on an
// up-to-date screen.
class BlockScreenTest : public test::ScreenTest {
protected:
    void SetUp() override {
        set_noscreen(false);
        // A fatal failure inside open_file() would only return from that helper; the macro ends
        // the set-up too.
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/block-screen.txt", {"0123456789", "abcdefghij", "ABCDEFGHIJ", "klmnopqrst", "uvwxyz"}));
        goto_line(0);
        start_console();
    }
    // The cursor on the row of line n, in file column c.
    void cursor_to(LineNumber n, int c) {
        // Columns count from 0: column 2 of "0123456789" is the 2.
        display().set_cursor(row_of(n), layout().text_start + c);
        display().refresh();
    }
    uint8_t attribute(int row, int col) { return console.shown().at(row, col).attribute; }
    // Taken from the file's own colours, so the tests do not depend on fixed attribute numbers.
    uint8_t color(ColorArea a) { return at(display().file_state(&current_file()).colors, a).attribute; }
    int run(const std::string& command) {
        const int rc = execute_command(command);
        display().refresh();
        return rc;
    }
};

TEST_F(BlockScreenTest, MarkFromTheFileAreaTakesTheCursorColumnAndShowsTheBlock) {
    cursor_to(2, 2);
    EXPECT_EQ(run("mark box"), 0);
    cursor_to(3, 4);
    EXPECT_EQ(run("mark box"), 0);
    const BlockMark& b = block_mark();
    EXPECT_EQ(b.type, BlockType::Box);
    EXPECT_EQ(b.first, 2);
    EXPECT_EQ(b.last, 3);
    EXPECT_EQ(b.first_col, 2);
    EXPECT_EQ(b.last_col, 4);
    const int r = row_of(2), left = layout().text_start;
    EXPECT_EQ(attribute(r, left + 1), color(ColorArea::filearea));
    EXPECT_EQ(attribute(r, left + 2), color(ColorArea::block));
    EXPECT_EQ(attribute(r, left + 4), color(ColorArea::block));
    EXPECT_EQ(attribute(r, left + 5), color(ColorArea::filearea));
    EXPECT_EQ(attribute(row_of(1), left + 3), color(ColorArea::filearea));
    EXPECT_EQ(console.shown().at(24, 79).character, 'B');
}

TEST_F(BlockScreenTest, ALineBlockIsWhollyInTheBlockColourAndLowerCaseElsewhere) {
    goto_line(2);
    run("mark line");
    goto_line(3);
    run("mark line");
    // The current line's row takes the current-line variant of the colour.
    const int r = row_of(2), left = layout().text_start;
    EXPECT_EQ(attribute(r, left), color(ColorArea::block));
    // Column 30 is past the ten characters of the line, so the colour must run on beyond the text.
    EXPECT_EQ(attribute(r, left + 30), color(ColorArea::block));
    EXPECT_EQ(attribute(row_of(3), left + 30), color(ColorArea::cblock));
    EXPECT_EQ(attribute(row_of(4), left), color(ColorArea::filearea));
    EXPECT_EQ(console.shown().at(24, 79).character, 'L');
    // The new file becomes the current one while the block stays in the first, which turns the
    // letter to lower case.
    ASSERT_EQ(add_file_to_ring("/tmp/block-screen-2.txt", false), 0);
    current_file().load_state = LoadState::Loaded;
    current_window().contents_changed = true;
    display().refresh();
    EXPECT_EQ(console.shown().at(24, 79).character, 'l');
}

TEST_F(BlockScreenTest, CopyGoesToTheCursorAndRefusesThePrefixArea) {
    cursor_to(1, 1);
    run("mark box");
    cursor_to(2, 3);
    run("mark box");
    cursor_to(5, 2);
    EXPECT_EQ(run("copy block"), 0);
    EXPECT_EQ(line(5), "uv123wxyz");
    EXPECT_EQ(line(6), "  bcd");
    current_view().settings.prefix = PrefixMode::On;
    ring().windows[0].layout_changed = true;
    display().refresh();
    // With the prefix area on, column 1 of the row lies inside it, so the copy has no text column
    // to go to.
    display().set_cursor(row_of(4), 1);
    display().refresh();
    EXPECT_EQ(run("copy block"), 2);
    EXPECT_EQ(current_view().last_message, "Improper cursor position");
}

TEST_F(BlockScreenTest, SosGoesToTheBlocksEnds) {
    EXPECT_EQ(run("sos blockstart"), 2);
    EXPECT_EQ(current_view().last_message, "No marked block");
    goto_line(2);
    set_view_column(current_view(), 3);
    run("mark stream");
    goto_line(4);
    set_view_column(current_view(), 6);
    run("mark stream");
    goto_line(1);
    to_command_line();
    run("sos blockend");
    EXPECT_EQ(current_view().current, 4);
    EXPECT_EQ(cursor().row, layout().current_row);
    EXPECT_EQ(cursor().col, layout().text_start + 6);
    run("sos blockstart");
    EXPECT_EQ(current_view().current, 2);
    EXPECT_EQ(cursor().col, layout().text_start + 3);
}

}  // namespace
}  // namespace virno
