// Paging, row moves over lines not displayed, VERSHIFT and CURSOR on the editor's
// own ring and display, drawn on the virtual console.
#include <gtest/gtest.h>

#include <string>

#include "editor/command/executor.hh"
#include "editor/command/target.hh"
#include "editor/commands/input_mode.hh"
#include "editor/commands/scroll_commands.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

class MovingTest : public test::ScreenTest {
protected:
    void SetUp() override {
        std::vector<std::string> lines;
        for (int i = 1; i <= 100; ++i) lines.push_back("line " + std::to_string(i));
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/moving-test.txt", lines));
        goto_line(0);
        start_console();
    }
    void TearDown() override {
        end_input_mode();  // the window's input mode outlives the ring
        ScreenTest::TearDown();
    }

    LineNumber current() { return current_view().current; }
    int run(const std::string& command) {
        int rc = execute_command(command);
        display().refresh();
        return rc;
    }
    int last_line_row() {
        int last = -1;
        for (int r = 0; r < layout().nrows; ++r)
            if (layout().rows[r].kind == RowKind::file_area && layout().rows[r].line >= 0) last = r;
        return last;
    }
    // SCOPE DISPLAY, DISPLAY 1 1, and every line but first..last at level 1.
    void hide(LineNumber first, LineNumber last) {
        for (LineNumber n = 1; n <= 100; ++n) {
            goto_line(n);
            ASSERT_EQ(set_level(n >= first && n <= last ? 0 : 1), 0);
        }
        current_view().settings.scope = ScopeMode::Display;
        current_view().settings.display_low = current_view().settings.display_high = 1;
    }
};

TEST_F(MovingTest, LineMovesAndTheirReturnCodes) {
    struct Move {
        const char* command;
        int rc;
        LineNumber to;
    };
    const Move moves[] = {
        {":3", 0, 3},         {"up 5", 1, 0},     {"down 2", 0, 2},   {"next", 0, 3},
        {"up", 0, 2},         {"up 2", 1, 0},     {"down *", 1, 101}, {"bottom", 0, 100},
        {"top", 1, 0},        {"next 101", 1, 101}, {"locate :0", 1, 0}, {"locate 5", 0, 5},
        {"/line 9/", 0, 9},   {"/zzz/", 2, 9},    {"-/line 1/", 0, 1}, {"locate *", 1, 101},
        {"locate -2 down 1", 0, 100},  // a command after the target runs from the line found
        {"up 0", 5, 100},     {"top 3", 5, 100},
    };
    for (const Move& m : moves) {
        EXPECT_EQ(run(m.command), m.rc) << m.command;
        EXPECT_EQ(current(), m.to) << m.command;
    }
}

TEST_F(MovingTest, LocateAgainWithTheRememberedOperands) {
    set_remembered_operand(OperandFamily::Locate, "");
    EXPECT_EQ(execute_command("locate", kContextRemember), 3);  // nothing remembered yet
    EXPECT_EQ(execute_command("locate /line 9/", kContextRemember), 0);
    EXPECT_EQ(current(), 9);
    EXPECT_EQ(execute_command("locate =", kContextRemember), 0);
    EXPECT_EQ(current(), 90);
    EXPECT_EQ(execute_command("/line 1/", kContextRemember), 0);  // a target typed alone is a LOCATE
    EXPECT_EQ(current(), 100);
    EXPECT_EQ(execute_command("locate = ", kContextRemember), 2);  // no further "line 1"
    EXPECT_EQ(current(), 100);
}

TEST_F(MovingTest, PagesAreTheFileRowsLessOne) {
    const int page = layout().file_rows - 1;
    ASSERT_GT(page, 2);
    EXPECT_EQ(run("forward"), 0);
    EXPECT_EQ(current(), page);
    EXPECT_EQ(run("forward 2"), 0);
    EXPECT_EQ(current(), 3 * page);
    EXPECT_EQ(run("backward half"), 0);
    EXPECT_EQ(current(), 3 * page - page / 2);
    EXPECT_EQ(run("forward 3 lines"), 0);
    EXPECT_EQ(current(), 3 * page - page / 2 + 3);
    EXPECT_EQ(run("backward *"), 0);
    EXPECT_EQ(current(), 0);
    // At the top BACKWARD, and at the end FORWARD, move nothing and give 1.
    EXPECT_EQ(run("backward"), 1);
    EXPECT_EQ(run("forward *"), 0);
    EXPECT_EQ(current(), 101);
    EXPECT_EQ(run("forward"), 1);
    EXPECT_EQ(current(), 101);
    EXPECT_EQ(run("forward lines x"), 5);  // nothing may follow Lines
}

TEST_F(MovingTest, PagingKeepsTheCursorOnARowThatShowsALine) {
    run(":50");
    const int low = last_line_row();
    ASSERT_GT(low, layout().current_row);
    ASSERT_EQ(run("cursor file " + std::to_string(layout().rows[low].line) + " 1"), 0);
    EXPECT_EQ(run("forward *"), 0);       // the row would lie past the End of File
    EXPECT_EQ(cursor().row, layout().current_row);
    ASSERT_EQ(run("cursor home"), 0);     // on the command line :30 moves the current line
    ASSERT_EQ(run(":30"), 0);
    ASSERT_EQ(current(), 30);
    ASSERT_EQ(run("cursor file 31 1"), 0);
    const int row = cursor().row;
    EXPECT_EQ(run("backward"), 0);        // the row still shows a line
    EXPECT_EQ(cursor().row, row);
}

TEST_F(MovingTest, EscreenDownInFullInputModeAddsInputLines) {
    current_view().settings.inputmode = InputMode::Full;
    run(":100");
    ASSERT_EQ(run("input"), 0);
    int rows_below = 0;
    for (int r = layout().current_row + 1; r < layout().nrows; ++r)
        if (layout().rows[r].kind == RowKind::file_area) ++rows_below;
    ASSERT_GT(rows_below, 0);
    const LineNumber size = current_file().lines;
    EXPECT_EQ(size, 101 + rows_below);
    const int bottom = last_line_row();
    ASSERT_EQ(run("cursor file " + std::to_string(layout().rows[bottom].line) + " 1"), 0);
    EXPECT_EQ(run("cursor down"), 0);
    EXPECT_EQ(current_file().lines, size + rows_below);
    EXPECT_EQ(cursor().row, bottom);
    EXPECT_EQ(layout().rows[bottom].line, size + 1);   // the first line added
}

TEST_F(MovingTest, RowMovesCountARunOfHiddenLinesAsOneShadowRow) {
    hide(10, 19);
    struct Move {
        bool shadow;
        LineNumber from;
        int rows;
        bool forward;
        LineNumber to;
        bool overshoot;
    };
    const Move moves[] = {
        {true, 5, 6, true, 20, false},   // 6 7 8 9, shadow, 20
        {true, 5, 5, true, 20, true},    // the shadow row and 20 where one row was left
        {false, 5, 5, true, 20, false},  // without SHADOW the run counts nothing
        {true, 22, 4, false, 9, false},  // 21 20, shadow, 9
        {true, 98, 5, true, 101, false}, // stopped by the end
    };
    for (const Move& m : moves) {
        current_view().settings.shadow = m.shadow;
        goto_line(m.from);
        RowMove r = move_rows(m.rows, m.forward);
        EXPECT_EQ(current(), m.to) << m.from << " " << m.rows;
        EXPECT_EQ(r.overshoot, m.overshoot) << m.from << " " << m.rows;
    }
    EXPECT_TRUE(move_rows(5, true).hit_end);
}

TEST_F(MovingTest, ShiftingTheText) {
    struct Shift {
        const char* command;
        int rc;
        int vershift;
    };
    const int max = static_cast<int>(max_line_length());
    const Shift shifts[] = {
        {"right 10", 0, 10}, {"rgtleft 4", 0, 6}, {"right 0", 0, 0},  {"left 3", 0, -3},
        {"rgtleft 4", 0, 1}, {"rgtleft 9", 0, 0}, {"left 0", 0, 0},
        {"rgtleft", 0, (3 * (layout().text_width - 1) + 3) / 4},  // three quarters of the text width
        {"right 0", 0, 0},   {"right half", 0, layout().text_width / 2},
        {"left half", 0, 0},
    };
    for (const Shift& s : shifts) {
        EXPECT_EQ(run(s.command), s.rc) << s.command;
        EXPECT_EQ(vershift(), s.vershift) << s.command;
    }
    EXPECT_EQ(run("right " + std::to_string(max + 1)), 5);
    EXPECT_EQ(vershift(), 0);
    // The shown columns follow the shift.
    EXPECT_EQ(run(":1"), 0);
    EXPECT_EQ(run("right 2"), 0);
    EXPECT_EQ(console.row_text(layout().current_row).substr(0, 4), "ne 1");
}

TEST_F(MovingTest, CursorOnTheCommandLineAndInTheFile) {
    EXPECT_EQ(run("cursor cmdline 5"), 0);
    EXPECT_EQ(cursor().row, layout().command_row);
    EXPECT_EQ(cursor().col, layout().cmd_start + 4);
    EXPECT_EQ(run("cursor cmdline " + std::to_string(layout().cmd_width + 1)), 1);
    EXPECT_EQ(cursor().col, layout().cmd_start + 4);

    EXPECT_EQ(run(":2"), 0);
    EXPECT_EQ(run("cursor file 3 4"), 0);
    EXPECT_EQ(cursor().row, row_of(3));
    EXPECT_EQ(cursor().field_col, 3);
    EXPECT_EQ(run("cursor file 500"), 1);       // not shown in the window
    EXPECT_EQ(cursor().row, row_of(3));
    EXPECT_EQ(run("cursor right"), 0);          // moves within the row count too
    EXPECT_EQ(cursor().field_col, 4);
    EXPECT_EQ(run("cursor home"), 0);           // to the command line ...
    EXPECT_EQ(cursor().row, layout().command_row);
    EXPECT_EQ(run("cursor home"), 0);           // ... and back where it was
    EXPECT_EQ(cursor().row, row_of(3));
    EXPECT_EQ(cursor().field_col, 4);

    set_view_column(current_view(), 6);
    run("cursor home");
    EXPECT_EQ(run("cursor column"), 0);
    EXPECT_EQ(cursor().row, layout().current_row);
    EXPECT_EQ(cursor().field_col, 6);
    EXPECT_EQ(current(), 2);                    // the current line stays
}

TEST_F(MovingTest, EscreenScrollsAtTheEdgeAndScreenDoesNot) {
    EXPECT_EQ(run(":1"), 0);
    const int bottom = last_line_row();
    const LineNumber shown = layout().rows[bottom].line;
    ASSERT_EQ(run("cursor file " + std::to_string(shown) + " 1"), 0);
    EXPECT_EQ(run("cursor down"), 0);           // Escreen: the window scrolls
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(cursor().row, bottom);
    EXPECT_EQ(layout().rows[bottom].line, shown + 1);
    EXPECT_EQ(current_file().lines, 100);       // no lines added outside input mode
    EXPECT_EQ(run("cursor screen down"), 0);    // Screen: on to the command line
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(cursor().row, layout().command_row);
    EXPECT_EQ(run("cursor screen up"), 0);
    EXPECT_EQ(cursor().row, bottom);

    // Left from the first column of the text jumps the gap to the prefix area.
    current_view().settings.prefix = PrefixMode::On;
    display().mark_all();
    display().refresh();
    ASSERT_EQ(run("cursor file 3 1"), 0);
    const int text_col = cursor().col;
    EXPECT_EQ(run("cursor screen left"), 0);
    EXPECT_EQ(cursor().col, text_col - 2);
    EXPECT_EQ(cursor().kind, FieldKind::prefix);
}

}  // namespace
}  // namespace virno
