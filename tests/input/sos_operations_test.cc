// The SOS operations one at a time: each from a known cursor position on a
// small file, checked by where the cursor ends up and what the field holds.
#include <gtest/gtest.h>

#include <string>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/run_state.hh"
#include "editor/input/input_commands.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

// Line 1 has leading blanks and a word with punctuation in it; line 3 is blank.
constexpr const char* kFirst = "  alpha beta.gamma";

class SosTest : public test::ScreenTest {
protected:
    void SetUp() override {
        set_noscreen(false);
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/sos-test.txt", {kFirst, "second", "", "third"}));
        goto_line(0);
        start_console();
    }
    void sos(const std::string& ops) {
        set_parse_text(ops);
        cmd_sos();
        display().refresh();
    }
    // The cursor on field column `col` of line n's text.
    void at(LineNumber n, int col) {
        display().set_cursor(row_of(n), layout().text_start + col);
        display().refresh();
    }
    void with_prefix() {
        current_view().settings.prefix = PrefixMode::On;
        ring().windows[0].layout_changed = true;
        display().refresh();
    }
};

// Column moves and field edits on line 1, in both word modes.
TEST_F(SosTest, FieldOperationsOnOneLine) {
    struct Case {
        int col;
        const char* ops;
        WordMode word;
        const char* buffer;  // nullptr: the line unchanged
        int field_col;
    };
    const WordMode nb = WordMode::NonBlank, an = WordMode::AlphaNum;
    const Case cases[] = {
        {4, "cleft", nb, nullptr, 3},
        {0, "cleft", nb, nullptr, 0},  // no column left of the first
        {4, "cright", nb, nullptr, 5},
        {10, "firstcol", nb, nullptr, 0},
        {10, "firstchar", nb, nullptr, 2},
        {4, "endchar", nb, nullptr, 18},
        {4, "startword", nb, nullptr, 2},
        {4, "endword", nb, nullptr, 6},
        {10, "startword", nb, nullptr, 8},
        {10, "endword", nb, nullptr, 17},
        {10, "startword", an, nullptr, 8},  // "." ends the word
        {10, "endword", an, nullptr, 11},
        {4, "tabwordf", nb, nullptr, 8},
        {10, "tabwordf", nb, nullptr, 10},  // no word after: the cursor stays
        {10, "tabwordf", an, nullptr, 12},  // "." is a word of its own
        {8, "tabwordb", nb, nullptr, 2},
        {14, "tabwordb", an, nullptr, 13},
        {1, "tabwordb", nb, nullptr, 1},    // no word before: the cursor stays
        {4, "tabf", nb, nullptr, 8},
        {12, "tabb", nb, nullptr, 8},
        {12, "marginl", nb, nullptr, 0},
        {12, "marginr", nb, nullptr, 71},
        {4, "leftedge", nb, nullptr, 0},
        {4, "delchar", nb, "  alha beta.gamma", 4},
        {4, "delback", nb, "  apha beta.gamma", 3},
        {0, "delback", nb, nullptr, 0},
        {4, "delbegin", nb, "pha beta.gamma", 0},
        {4, "delend", nb, "  al", 4},
        {4, "delword", nb, "  beta.gamma", 2},
        {7, "delword", nb, nullptr, 7},     // on a blank: nothing to delete
        {10, "delword", an, "  alpha .gamma", 8},
        {0, "cursoradjust", nb, "alpha beta.gamma", 0},
        {5, "cursoradjust", nb, "     alpha beta.gamma", 5},
        {4, "instab", nb, "  al    pha beta.gamma", 8},
    };
    for (const Case& c : cases) {
        current_view().settings.word = c.word;
        at(1, c.col);
        sos(c.ops);
        EXPECT_EQ(cursor().buffer, c.buffer ? c.buffer : kFirst) << c.ops << " from " << c.col;
        EXPECT_EQ(cursor().field_col, c.field_col) << c.ops << " from " << c.col;
        EXPECT_EQ(cursor().line, 1) << c.ops;
        display().reset_field();
    }
}

TEST_F(SosTest, MarginColumnsFollowTheSettings) {
    ViewSettings& v = current_view().settings;
    v.margin_left = 3;
    v.margin_right = 20;
    v.margin_indent = 4;
    struct Case { const char* ops; int field_col; };
    const Case cases[] = {{"marginl", 2}, {"marginr", 19}, {"parindent", 6}};
    for (const Case& c : cases) {
        at(2, 0);
        sos(c.ops);
        EXPECT_EQ(cursor().field_col, c.field_col) << c.ops;
        // From the command line the margin is on the current-line row.
        to_command_line();
        sos(c.ops);
        EXPECT_EQ(cursor().row, layout().current_row) << c.ops;
        EXPECT_EQ(cursor().field_col, c.field_col) << c.ops;
    }
}

// Moves between rows: where the cursor goes, by the line it lands on.
TEST_F(SosTest, RowMoves) {
    goto_line(2);
    ring().windows[0].contents_changed = true;
    display().refresh();
    struct Case { LineNumber from; const char* ops; LineNumber line; };
    const Case cases[] = {
        {3, "cup", 2},
        {3, "cdn", 4},
        {4, "current", 2},
        {4, "topedge", 0},   // Top of File shows as a line
        {1, "bottomedge", 5},  // End of File
    };
    for (const Case& c : cases) {
        at(c.from, 1);
        sos(c.ops);
        EXPECT_EQ(cursor().line, c.line) << c.ops;
    }
    at(3, 0);
    sos("makecurr");
    EXPECT_EQ(current_view().current, 3);
    EXPECT_EQ(cursor().row, layout().current_row);
    EXPECT_EQ(cursor().line, 3);
}

TEST_F(SosTest, SavedPositionComesBack) {
    at(2, 3);
    sos("save");
    at(4, 1);
    sos("restore");
    EXPECT_EQ(cursor().line, 2);
    EXPECT_EQ(cursor().field_col, 3);
    at(4, 1);
    sos("restoreline");
    EXPECT_EQ(cursor().line, 2);
    EXPECT_EQ(cursor().field_col, 1);
    at(4, 1);
    sos("restorecol");
    EXPECT_EQ(cursor().line, 4);
    EXPECT_EQ(cursor().field_col, 3);
    // SAVECOL and SAVELINE each replace one half.
    at(1, 5);
    sos("savecol");
    at(4, 0);
    sos("saveline");
    at(3, 0);
    sos("restore");
    EXPECT_EQ(cursor().line, 4);
    EXPECT_EQ(cursor().field_col, 5);
}

TEST_F(SosTest, BlankUpAndDownStopAtABlankLine) {
    sos("blankdown");
    EXPECT_EQ(current_view().current, 3);
    sos("blankdown");                     // no blank line further down: End of File
    EXPECT_EQ(current_view().current, 5);
    sos("blankup");
    EXPECT_EQ(current_view().current, 3);
}

// With a prefix area on the left: PREFIX and the field-to-field tabs.
TEST_F(SosTest, PrefixAreaAndFieldTabs) {
    with_prefix();
    at(2, 3);
    sos("prefix");
    EXPECT_EQ(cursor().kind, FieldKind::prefix);
    EXPECT_EQ(cursor().line, 2);
    sos("tabfieldf");
    EXPECT_EQ(cursor().kind, FieldKind::text);
    EXPECT_EQ(cursor().line, 2);
    sos("tabfieldf");
    EXPECT_EQ(cursor().kind, FieldKind::prefix);
    EXPECT_EQ(cursor().line, 3);
    sos("tabfieldb tabfieldb");
    EXPECT_EQ(cursor().kind, FieldKind::prefix);
    EXPECT_EQ(cursor().line, 2);
    sos("leftedge");                      // of the file text, from the prefix area too
    EXPECT_EQ(cursor().col, layout().text_start);
    sos("rightedge");
    EXPECT_EQ(cursor().col, layout().text_start + layout().text_width - 1);
    to_command_line();
    sos("rightedge");
    EXPECT_EQ(cursor().col, layout().cmd_start + layout().cmd_width - 1);
    sos("prefix");                        // not from the command line
    EXPECT_EQ(cursor().row, layout().command_row);
}

TEST_F(SosTest, CommandLineOperations) {
    at(2, 3);
    sos("tabcmd");
    EXPECT_EQ(cursor().row, layout().command_row);
    at(2, 3);
    sos("tabcmdf");                       // one window: its own command line
    EXPECT_EQ(cursor().row, layout().command_row);
    EXPECT_EQ(cursor().col, layout().cmd_start);
    add_to_history("top");
    add_to_history("bottom");
    sos("retrieveb retrieveb retrievef");
    EXPECT_EQ(current_view().command_line, "bottom");
    sos("execute");
    EXPECT_EQ(current_view().current, 4);
    EXPECT_EQ(current_view().command_line, "");
}

TEST_F(SosTest, BeepsAndAbort) {
    const int before = console.beeps();
    editor_settings().beep = false;
    editor_settings().mouse_beep = false;
    sos("errorbeep mousebeep");
    EXPECT_EQ(console.beeps(), before);
    sos("alarm beep");
    EXPECT_EQ(console.beeps(), before + 2);
    editor_settings().beep = true;
    editor_settings().mouse_beep = true;
    sos("errorbeep mousebeep");
    EXPECT_EQ(console.beeps(), before + 4);
    EXPECT_FALSE(editor_aborted());
    sos("abort");
    EXPECT_TRUE(editor_aborted());
    reset_run_state();
}

TEST_F(SosTest, ErrorsAndTheReturnCode) {
    struct Case { LineNumber line; const char* ops; int error; };
    const Case cases[] = {
        {2, "blockstart", kErrNoMarkedBlock},
        {2, "blockend", kErrNoMarkedBlock},
        {0, "delchar", kErrImproperCursorPosition},   // Top of File takes no edits
        {0, "linedel", kErrImproperCursorPosition},
    };
    for (const Case& c : cases) {
        at(c.line, 0);
        try {
            sos(c.ops);
            ADD_FAILURE() << c.ops << " did not fail";
        } catch (const EditorError& e) {
            EXPECT_EQ(e.number(), c.error) << c.ops;
        }
    }
    // A list holds 32 tab stops at most; one already there is no new one.
    ViewSettings& v = current_view().settings;
    v.tabs_incr = 0;
    v.tabs.clear();
    for (int t = 1; t <= 32; ++t) v.tabs.push_back(2 * t);
    at(2, 3);
    sos("settab");
    EXPECT_EQ(v.tabs.size(), 32u);
    at(2, 4);
    try {
        sos("settab");
        ADD_FAILURE() << "a 33rd tab stop";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.number(), kErrTooManyOperands);
    }
    to_command_line();
    EXPECT_THROW(sos("setcolptr"), EditorError);  // not from the command line
    clear_ring();
    set_parse_text("cleft");
    cmd_sos();
    EXPECT_EQ(command_return_code(), 6);
}

}  // namespace
}  // namespace virno
