// Typing at the cursor and input mode on the editor's own ring and display,
// drawn on the virtual console.
#include <gtest/gtest.h>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_table.hh"
#include "editor/commands/column_commands.hh"
#include "editor/commands/input_mode.hh"
#include "editor/commands/text_entry.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

class TypingScreen : public test::ScreenTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/typing-screen-test.txt", {"one two three", "four", "five"}));
        goto_line(0);
        start_console();
    }
    // Puts the cursor on line n at column c (from 0).
    void at(int32_t n, int c) {
        display().set_cursor(row_of(n), layout().text_start + c);
        ASSERT_EQ(cursor().field_col, c);
    }
};

TEST_F(TypingScreen, RefusedInsertLeavesTheLineAlone) {
    current_view().settings.trunc = 13;   // "one two three" fills the field
    editor_settings().insert_mode = true;
    at(1, 2);
    EXPECT_EQ(type_text_at_cursor("X"), kTypingRefused);
    EXPECT_EQ(cursor().buffer, "one two three");
    EXPECT_FALSE(cursor().modified);
    EXPECT_EQ(cursor().field_col, 2);
}

TEST_F(TypingScreen, CaseUpperAppliesToFileTextOnly) {
    current_view().settings.case_upper = true;
    at(2, 0);
    ASSERT_EQ(type_text_at_cursor("ab"), 0);
    EXPECT_EQ(cursor().buffer, "ABur");
    to_command_line();
    ASSERT_EQ(type_text_at_cursor("x name.txt"), 0);
    EXPECT_EQ(cursor().buffer, "x name.txt");
    EXPECT_EQ(line(2), "ABur");
}

TEST_F(TypingScreen, NoEditableField) {
    display().set_cursor(row_of(4), layout().text_start);   // the End of File row
    EXPECT_EQ(type_text_at_cursor("x"), 38);
}

TEST_F(TypingScreen, WordWrapMovesTheWordAndTheCursor) {
    ViewSettings& v = current_view().settings;
    v.wordwrap = true;
    v.margin_left = 1;
    v.margin_right = 20;
    goto_line(1);
    ASSERT_EQ(replace_line("the quick brown fox", true), 0);
    goto_line(2);   // the current line lies below the wrapped one
    current_window().contents_changed = true;
    display().refresh();
    at(1, 19);
    ASSERT_EQ(type_text_at_cursor("es"), 0);
    // The cursor went with the word, after its last character.
    EXPECT_EQ(cursor().line, 2);
    EXPECT_EQ(cursor().field_col, 5);
    to_command_line();
    EXPECT_EQ(line(1), "the quick brown");
    EXPECT_EQ(line(2), "foxes");
    EXPECT_EQ(line(3), "four");
    EXPECT_EQ(current_file().lines, 4);
    EXPECT_EQ(current_view().current, 3);   // still "four"
}

// Under UTF8 the margin counts bytes: é typed on the margin's column ends right of it.
TEST_F(TypingScreen, WordWrapCountsTheBytesOfAUtf8Character) {
    editor_settings().charset_utf8 = true;
    ViewSettings& v = current_view().settings;
    v.wordwrap = true;
    v.margin_left = 1;
    v.margin_right = 20;
    goto_line(1);
    ASSERT_EQ(replace_line("the quick brown fox", true), 0);
    current_window().contents_changed = true;
    display().refresh();
    at(1, 19);
    ASSERT_EQ(type_text_at_cursor("\xc3\xa9"), 0);
    to_command_line();
    EXPECT_EQ(line(1), "the quick brown");
    EXPECT_EQ(line(2), "fox\xc3\xa9");
}

TEST_F(TypingScreen, WrapNeedsTruncRightOfTheMargin) {
    ViewSettings& v = current_view().settings;
    v.wordwrap = true;
    v.margin_right = 13;
    v.trunc = 13;
    at(1, 12);
    ASSERT_EQ(type_text_at_cursor("E"), 0);
    to_command_line();
    EXPECT_EQ(line(1), "one two threE");
    EXPECT_EQ(current_file().lines, 3);
}

TEST_F(TypingScreen, FullInputModeAddsLinesAndTakesBackTheUnused) {
    current_view().settings.inputmode = InputMode::Full;
    goto_line(1);
    int rows_below = 0;
    for (int r = layout().current_row + 1; r < layout().nrows; ++r)
        rows_below += layout().rows[r].kind == RowKind::file_area;
    ASSERT_GT(rows_below, 3);
    ASSERT_EQ(execute_command("input"), 0);
    EXPECT_EQ(window_input_mode(ring().current_window), InputMode::Full);
    const int32_t added = current_view().current;
    EXPECT_EQ(added, 2);
    // The rows below the current-line row got empty lines to type into too.
    EXPECT_EQ(current_file().lines, 4 + rows_below);
    for (int32_t n = added; n <= added + rows_below; ++n) {
        EXPECT_EQ(line(n), "");
        EXPECT_TRUE(line_node_at(n)->flags() & kLinePendingInput) << n;
        EXPECT_TRUE(line_node_at(n)->flags() & kLineNew) << n;
    }
    EXPECT_EQ(line(added + rows_below + 1), "four");
    ASSERT_EQ(cursor().line, added);
    EXPECT_EQ(cursor().field_col, 0);
    ASSERT_EQ(type_text_at_cursor("typed"), 0);
    to_command_line();   // ends input mode
    EXPECT_EQ(window_input_mode(ring().current_window), InputMode::Off);
    EXPECT_EQ(current_file().lines, 4);
    EXPECT_EQ(line(1), "one two three");
    EXPECT_EQ(line(2), "typed");
    EXPECT_EQ(line(3), "four");
}

int g_inserts_left = 0;
int refuse_after_some(FileRecord&, LineNumber) { return g_inserts_left-- > 0 ? 0 : 30; }

TEST_F(TypingScreen, FullInputModeStopsAtTheFirstLineRefused) {
    current_view().settings.inputmode = InputMode::Full;
    goto_line(1);
    g_inserts_left = 3;   // the input line and two below it
    line_store_hooks().record_insert = refuse_after_some;
    EXPECT_EQ(execute_command("input"), error_return_code(30));
    line_store_hooks().record_insert = nullptr;
    EXPECT_EQ(current_file().lines, 3 + 3);
    EXPECT_EQ(window_input_mode(ring().current_window), InputMode::Full);
    EXPECT_EQ(line(5), "four");
    to_command_line();
    EXPECT_EQ(current_file().lines, 3);   // none was typed into
}

TEST_F(TypingScreen, LineInputModeAndInputModeOff) {
    current_view().settings.inputmode = InputMode::Line;
    goto_line(3);
    ASSERT_EQ(execute_command("input"), 0);
    EXPECT_EQ(window_input_mode(ring().current_window), InputMode::Line);
    EXPECT_EQ(current_file().lines, 4);
    to_command_line();
    EXPECT_EQ(window_input_mode(ring().current_window), InputMode::Off);
    EXPECT_EQ(current_file().lines, 4);   // LINE keeps its empty line

    current_view().settings.inputmode = InputMode::Off;
    ASSERT_EQ(execute_command("replace"), 0);
    EXPECT_EQ(window_input_mode(ring().current_window), InputMode::Off);
    EXPECT_EQ(line(current_view().current), "");
    // Without input mode the cursor still goes to the line at the left margin.
    EXPECT_EQ(cursor().line, current_view().current);
    EXPECT_EQ(cursor().kind, FieldKind::text);
    EXPECT_EQ(cursor().field_col, 0);
}

TEST_F(TypingScreen, HexSegmentTakesDigitsHalfByHalf) {
    display().view_state(&current_view()).verify = {{true, 0, 20}};
    current_window().layout_changed = true;
    display().refresh();
    display().set_cursor(row_of(2), layout().text_start);
    ASSERT_EQ(cursor().hex_digit, 2);
    EXPECT_EQ(type_text_at_cursor("4"), 0);
    EXPECT_EQ(cursor().hex_digit, 1);                 // now on the low digit of "F"
    EXPECT_EQ(cursor().buffer, "Four");
    EXPECT_EQ(type_text_at_cursor("1"), 0);
    EXPECT_EQ(cursor().buffer, "Aour");
    EXPECT_EQ(cursor().field_col, 1);
    EXPECT_EQ(cursor().hex_digit, 2);
    EXPECT_EQ(type_text_at_cursor("7g5"), kTypingRefused);   // stops at the "g"
    EXPECT_EQ(cursor().buffer, "A\x7f" "ur");               // "o" got its high digit only
}

// A run of characters typed at once on the command line or in the prefix
// area ends as typing them one by one does: the field's text, the cursor, the
// command line's scrolling, the marks and the return code, also where the
// field refuses some of them or the cursor cannot follow to the run's end.
TEST_F(TypingScreen, RunTypedAtOnceEndsAsTypedOneByOne) {
    struct Case {
        const char* name;
        bool prefix, insert;
        std::string start;   // the field's text before
        int col;             // the cursor's field column
        std::string run;
        bool utf8 = false;   // CHARSET UTF8
    };
    std::string digits;
    for (int i = 0; i < 150; ++i) digits += static_cast<char>('0' + i % 10);
    const Case cases[] = {
        {"a command", false, false, "", 0, "locate /a/"},
        {"past the shown width", false, true, "", 0, digits},
        {"inserting inside", false, true, "abcdef", 2, "XYZ"},
        {"overtyping inside", false, false, "abcdef", 2, "XYZ"},
        {"inserting to the end", false, true, std::string(500, 'a'), 500, std::string(30, 'b')},
        {"overtyping to the end", false, false, std::string(505, 'a'), 505, std::string(30, 'b')},
        {"inserting up to the last position", false, true, std::string(505, 'a'), 490, std::string(8, 'b')},
        {"after scrolling back", false, false, std::string(200, 'a'), 3, "cd"},
        {"overtyping a UTF-8 character", false, false, "a\xc3\xa9 b", 0, "xyz", true},
        {"overtyping bytes", false, false, "a\xc3\xa9 b", 0, "xyz", false},
        {"prefix, overtyping past it", true, false, "", 0, "abcdefg"},
        {"prefix, inserting past it", true, true, "", 1, "abcdefg"},
        {"prefix, inside", true, true, "", 1, "dd"},
    };
    struct Snapshot {
        int rc = 0;
        std::string text;
        int field_col = 0, col = 0, offset = 0;
        bool modified = false, redraw = false;
        bool operator==(const Snapshot&) const = default;
    };
    auto place = [&](const Case& k) {
        current_view().settings.prefix = k.prefix ? PrefixMode::On : PrefixMode::Off;
        ring().windows[0].layout_changed = true;
        display().refresh();
        display().set_cursor(row_of(1), layout().text_start);
        current_view().command_line = k.start;
        if (k.prefix) display().set_cursor(row_of(2), layout().prefix_start);
        else to_command_line();
        display().load_field_at_cursor();
        if (k.name == std::string("after scrolling back")) {
            ASSERT_TRUE(display().cursor_to_field_column(190));   // then back to the start
        }
        ASSERT_TRUE(display().cursor_to_field_column(k.col));
        cursor().modified = cursor().redraw = false;
        editor_settings().insert_mode = k.insert;
        editor_settings().charset_utf8 = k.utf8;
    };
    auto snapshot = [&](int rc) {
        const CursorState& c = cursor();
        return Snapshot{rc, c.buffer, c.field_col, c.col, display().view_state(&current_view()).command_offset,
                        c.modified, c.redraw};
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_NO_FATAL_FAILURE(place(k));
        const Snapshot at_once = snapshot(type_text_at_cursor(k.run));
        display().reset_field();   // nothing typed is kept for the next try
        ASSERT_NO_FATAL_FAILURE(place(k));
        // One by one as the field takes any character: typed into a copy of
        // the field, which replaces it when taken, and the cursor moved on.
        int rc = 0;
        const TypingRules rules{k.insert, false, k.utf8};
        for (char ch : k.run) {
            CursorState& c = cursor();
            TypedField f{c.buffer, c.field_last + 1, c.field_col};
            if ((rc = type_character(f, std::string_view(&ch, 1), rules)) != 0) break;
            c.buffer = f.text;
            c.modified = c.redraw = true;
            display().cursor_to_field_column(f.cursor);
        }
        const Snapshot one_by_one = snapshot(rc);
        display().reset_field();
        EXPECT_TRUE(at_once == one_by_one)
            << "at once: rc " << at_once.rc << " col " << at_once.field_col << " offset " << at_once.offset
            << " text " << at_once.text << "\none by one: rc " << one_by_one.rc << " col " << one_by_one.field_col
            << " offset " << one_by_one.offset << " text " << one_by_one.text;
        EXPECT_GT(at_once.field_col, k.col);
        if (k.name == std::string("inserting up to the last position")) {
            EXPECT_EQ(at_once.rc, kTypingRefused) << "the field's last position stays free";
        }
    }
}

TEST_F(TypingScreen, TextCommandTypesAfterOneBlank) {
    at(2, 0);
    auto run = [](const char* operands) {
        set_parse_text(operands);
        parse_cursor().word_end = parse_cursor().pos;   // where the command word ended
        cmd_text();
    };
    run("  x");
    EXPECT_EQ(cursor().buffer, " xur");
    try {
        run("");
        ADD_FAILURE() << "no text was taken";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.number(), 3);
    }
    to_command_line();
    current_view().settings.trunc = 4;
    editor_settings().insert_mode = true;
    at(2, 1);
    run(" y");                                           // the field is full
    EXPECT_EQ(command_return_code(), kTypingRefused);
    EXPECT_EQ(cursor().buffer, " xur");
}

TEST_F(TypingScreen, ColumnCommandsKeepToTheZone) {
    current_view().settings.zone_left = 3;
    current_view().settings.zone_right = 5;
    goto_line(2);
    EXPECT_EQ(execute_command("creplace x"), 4);       // column 1 lies left of the zone
    EXPECT_EQ(execute_command("cappend x"), 0);        // column 5, the zone's last
    EXPECT_EQ(line(2), "fourx");
    EXPECT_EQ(execute_command("cappend y"), 4);        // column 6
    EXPECT_EQ(line(2), "fourx");
    EXPECT_EQ(execute_command("cinsert -"), 0);        // at the column pointer CAPPEND left
    EXPECT_EQ(line(2), "four-x");
}

TEST_F(TypingScreen, ColumnCommandsStartAtTheCursorInTheText) {
    at(2, 2);
    ASSERT_EQ(execute_command("cinsert XY"), 0);
    EXPECT_EQ(line(2), "foXYur");
}

}  // namespace
}  // namespace virno
