// The queries that read the cursor and the last target: FIELDWORD and
// FOCUSWORD with the cursor on the command line and on a file row, TARGET
// after each kind of target, and SET PSCREEN on a screen that takes or
// refuses a size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "editor/input/input_commands.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

std::vector<std::string>& said = test::ScreenTest::console_lines();

class CursorQueries : public test::ScreenTest {
protected:
    void SetUp() override {
        set_noscreen(false);
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/cursor-queries-test.txt",
                                          {"alpha beta_gamma, delta", "second line", "third"}));
        goto_line(1);
        start_console();
        capture_console();
    }
    std::string query(const std::string& option) {
        said.clear();
        execute_command("query " + option);
        return said.empty() ? std::string() : said.back();
    }
};

TEST_F(CursorQueries, WordsAtTheCursorByTheWordSetting) {
    // On the command line: the word of the command text at the cursor.
    ASSERT_TRUE(type_into_field("find some words"));
    display().set_cursor(layout().command_row, layout().cmd_start + 6);
    EXPECT_EQ(query_fieldword_items(), std::vector<std::string>{"some"});
    display().set_cursor(layout().command_row, layout().cmd_start + 4);   // the blank
    EXPECT_EQ(query_fieldword_items(), std::vector<std::string>{""});
    to_command_line();
    display().reset_field();

    // On a file row the field is the line; the focus is the cursor's column.
    const int row = row_of(1);
    ASSERT_GE(row, 0);
    struct Case { int col; const char* word; const char* alphanum; };
    const Case cases[] = {
        {0, "alpha", "alpha"},
        {8, "beta_gamma,", "beta_gamma"},   // NONBLANK: the run of non-blanks
        {16, "beta_gamma,", ","},           // ALPHANUM: other non-blanks are a word of their own
        {5, "", ""},                        // a blank
        {40, "", ""},                       // past the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        for (const char* word : {"nonblank", "alphanum"}) {
            execute_command(std::string("set word ") + word);
            display().set_cursor(row, layout().text_start + c.col);
            const std::string expected = word[0] == 'n' ? c.word : c.alphanum;
            EXPECT_EQ(query_fieldword_items(), std::vector<std::string>{expected});
            EXPECT_EQ(query("focusword"), "focusword " + expected);
            EXPECT_EQ(query("column"), "column " + std::to_string(c.col + 1));   // the focus column
        }
    }
    // From the command line the focus is the current line and column.
    to_command_line();
    execute_command("set word nonblank");
    execute_command(":2");
    EXPECT_EQ(query("focusword"), "focusword second");
}

TEST_F(CursorQueries, TargetIsTheLastOneFound) {
    to_command_line();
    EXPECT_EQ(query("target"), "target 0 0 0 0");
    struct Case { const char* command; const char* items; };
    const Case cases[] = {
        {":0", "target 0 1 0 512"},
        {"locate /gamma/", "target 1 12 1 16"},   // the string's columns
        {":3", "target 3 1 3 512"},               // a line: its whole width
        {"locate -/line/", "target 2 8 2 11"},     // backwards
        {"clocate :4", "target 2 4 2 4"},          // a column
        {"locate //", "target 3 1 3 1"},           // an empty string, at the zone start
        {"set lineflag tag all", "target 1 1 3 512"},   // ALL: from its first to its last line
    };
    for (const Case& c : cases) {
        EXPECT_LE(execute_command(c.command), 1) << c.command;   // 1: at the Top of File
        EXPECT_EQ(query("target"), c.items) << c.command;
    }
    // A target that is not found leaves the last one found.
    EXPECT_NE(execute_command("locate /nowhere/"), 0);
    EXPECT_EQ(query("target"), "target 1 1 3 512");
}

TEST_F(CursorQueries, PscreenAsksTheScreenForItsSize) {
    ASSERT_EQ(execute_command("set pscreen 30"), 0);
    EXPECT_EQ(console.size().rows, 30);
    EXPECT_EQ(query("pscreen"), "pscreen 30 80");
    display().refresh();
    EXPECT_EQ(layout().nrows, 29);   // the window fills the new screen above the status line
    EXPECT_EQ(query("lscreen"), "lscreen 29 80 1 1 30 80");

    console.refuse_sizes();
    said.clear();
    EXPECT_EQ(execute_command("set pscreen 40"), 99);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "Error 137: No font available to support mode");
    EXPECT_EQ(query("pscreen"), "pscreen 30 80");
    // The size it has already is no change to ask for.
    EXPECT_EQ(execute_command("set pscreen 30"), 0);
    EXPECT_NE(execute_command("set pscreen 30 preset"), 0);
}

}  // namespace
}  // namespace virno
