// SOS operations and typing on the editor's own ring and display, drawn on
// the virtual console.
#include "editor/input/input_commands.hh"

#include <gtest/gtest.h>

#include <map>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "editor/app/console_input.hh"
#include "editor/input/key_dispatch.hh"
#include "editor/macros/macro_commands.hh"
#include "editor/macros/macro_store.hh"
#include "platform/key_layout.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

// Exercises the input side of the editor on a three-line file: typing, SOS operation lists, pasted
// keys, READV, DEFINE and the cursor tests used by macros. Typed text first lives in the cursor's
// field buffer and reaches the file line when the cursor leaves the field, so the tests look at
// the buffer, the drawn row and the line separately. Code that changes the view or its settings
// directly must set the window's changed flag and refresh before it reads the layout or the
// screen.
class InputTest : public test::ScreenTest {
protected:
    std::string text_holder;

    void SetUp() override {
        set_noscreen(false);
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/input-test.txt", {"alpha beta gamma", "second", "third"}));
        goto_line(0);
        start_console();
    }
    // The operations run in order from one string. If one throws, the refresh is skipped, so a
    // test that expects an error then reads the state without a redraw.
    void sos(const char* ops) {
        set_parse_text(ops);
        cmd_sos();
        display().refresh();
    }
};

TEST_F(InputTest, TypedCommandRunsOnExecute) {
    ASSERT_TRUE(type_into_field("bottom"));
    display().refresh();
    EXPECT_EQ(shown(layout().command_row), "====> bottom");
    // The prompt "====> " takes 6 columns and the typed word another 6.
    EXPECT_EQ(cursor().col, 6 + 6);
    sos("execute");
    EXPECT_EQ(current_view().current, 3);
    EXPECT_EQ(current_view().command_line, "");
    EXPECT_EQ(shown(layout().command_row), "====>");
    EXPECT_EQ(history_entry(0), "bottom");
    EXPECT_EQ(cursor().row, layout().command_row);
}

TEST_F(InputTest, RecalledCommandHasTheCursorAtItsEnd) {
    ASSERT_TRUE(type_into_field("down 1"));
    sos("execute");
    // The question mark brings back the command run before it, placed on the command line but not
    // run again.
    ASSERT_TRUE(type_into_field("?"));
    sos("execute");
    EXPECT_EQ(shown(layout().command_row), "====> down 1");
    EXPECT_EQ(cursor().row, layout().command_row);
    EXPECT_EQ(cursor().col, layout().cmd_start + 6);
    // Typing goes after the text.
    ASSERT_TRUE(type_into_field("0"));
    display().refresh();
    EXPECT_EQ(shown(layout().command_row), "====> down 10");
}

TEST_F(InputTest, CursorRowsAndEditsWrittenBack) {
    sos("cup");                                   // from the command line: the last file row
    EXPECT_EQ(cursor().line, 4);                  // the End of File row
    EXPECT_FALSE(type_into_field("x"));           // marker rows take no typing
    display().set_cursor(row_of(1), 0);
    // From column 0 the next word, "beta", starts at column 6.
    sos("firstcol tabwordf");
    EXPECT_EQ(cursor().field_col, 6);
    // The blank after the word goes with it, which leaves 11 characters; ENDCHAR therefore lands
    // at column 11, just behind the last one, and the two DELBACKs take off "ma".
    sos("delword");
    EXPECT_EQ(cursor().buffer, "alpha gamma");
    sos("endchar");
    EXPECT_EQ(cursor().field_col, 11);
    sos("delback delback");
    EXPECT_EQ(cursor().buffer, "alpha gam");
    EXPECT_EQ(line(1), "alpha beta gamma");   // not yet written back
    display().refresh();
    EXPECT_EQ(shown(row_of(1)), "alpha gam");  // the row shows the typed text
    sos("tabcmd");                            // leaving the field writes it back
    EXPECT_EQ(line(1), "alpha gam");
    EXPECT_TRUE(current_file().tof->next()->flags() & kLineChanged);
}

TEST_F(InputTest, FieldFollowsItsRowWhenTheFileMoves) {
    const int row = row_of(1);
    display().set_cursor(row, 0);
    display().write_back_cursor_field();
    goto_line(1);                                 // the file moves up one line
    // goto_line is called directly here, so the window has to be told that its rows now show other
    // lines.
    ring().windows[0].contents_changed = true;
    display().refresh();
    ASSERT_EQ(layout().rows[row].line, 2);
    type_into_field("Z");
    EXPECT_EQ(cursor().line, 2);
    EXPECT_EQ(cursor().buffer, "Zecond");
    sos("tabcmd");
    EXPECT_EQ(line(2), "Zecond");
    EXPECT_EQ(line(1), "alpha beta gamma");
}

TEST_F(InputTest, ResetFieldDropsTypedText) {
    display().set_cursor(row_of(2), 3);
    type_into_field("XY");
    display().refresh();
    EXPECT_EQ(shown(row_of(2)), "secXYd");
    display().reset_field();
    display().refresh();
    EXPECT_EQ(shown(row_of(2)), "second");
    // Typing had moved the cursor to column 5; the reset also puts it back where the typing began.
    EXPECT_EQ(cursor().col, 3);
    // Leaving the field afterwards must not bring the dropped text back.
    sos("tabcmd");
    EXPECT_EQ(line(2), "second");
}

TEST_F(InputTest, PastedTextIsTypedNeverRun) {
    // On the command line a pasted line end does not run what was pasted.
    for (char ch : std::string("top\r")) {
        platform::KeyEvent k = platform::key_event(0, 0);
        if (ch == '\r') k = platform::key_event(platform::keys::enter, 0);
        else {
            platform::KeyState st;
            k = platform::key_event(platform::key_for_character(static_cast<uint8_t>(ch), st), 0);
        }
        // This flag is what separates the pasted line end from a pressed Enter, which would run
        // the command line.
        k.pasted = true;
        dispatch_key(k);
    }
    EXPECT_EQ(cursor().buffer, "top");
    // The history may be empty or hold older commands, so the check is that "top" is not its
    // newest entry.
    EXPECT_TRUE(history_size() == 0 || history_entry(0) != "top");
    // A character without a key of its own (Alt and the keypad) types through "ascii".
    display().set_cursor(row_of(3), 0);
    dispatch_key(platform::KeyEvent{0xC4, 0, 0, false});
    // The hex escape ends after C4 because "h" is not a hex digit; the character has replaced the
    // "t" of "third".
    EXPECT_EQ(cursor().buffer, "\xC4hird");
}

TEST_F(InputTest, SetColumnPointerAndMargins) {
    display().set_cursor(row_of(1), 4);
    sos("setcolptr setleftm settab");
    // The column pointer counts from 0, while margins and tabs count from 1, so the same cursor
    // column gives 4 here and 5 below.
    EXPECT_EQ(view_column(current_view()), 4);
    EXPECT_EQ(current_view().settings.margin_left, 5);
    const auto& tabs = current_view().settings.tabs;
    EXPECT_NE(std::find(tabs.begin(), tabs.end(), 5), tabs.end());
    current_view().settings.scale = true;
    ring().windows[0].layout_changed = true;
    display().refresh();
    EXPECT_EQ(console.row_text(layout().scale_row).substr(0, 6), "<...|.");   // the pointer is drawn last, over "[" and "+"
    EXPECT_EQ(tabs.size(), 10u);                   // INCR 8 up to the right margin, and the new one
}

TEST_F(InputTest, InsertAndOvertype) {
    display().set_cursor(row_of(2), 0);
    type_into_field("X");
    EXPECT_EQ(cursor().buffer, "Xecond");
    editor_settings().insert_mode = true;
    // With insert mode on, Y goes in after X and pushes "econd" right, where overtyping would have
    // replaced the "e".
    type_into_field("Y");
    EXPECT_EQ(cursor().buffer, "XYecond");
    sos("delend");
    EXPECT_EQ(cursor().buffer, "XY");
    sos("check");
    EXPECT_EQ(current_view().last_message, "Checksum: 266/266");
    EXPECT_EQ(shown(layout().message_first), "Checksum: 266/266");
}

TEST_F(InputTest, LineAddAndDelete) {
    display().set_cursor(row_of(1), 0);
    current_view().settings.newlines = NewLines::Below;
    sos("lineadd");
    EXPECT_EQ(current_file().lines, 4);
    EXPECT_EQ(line(2), "");
    EXPECT_EQ(cursor().line, 2);
    sos("linedel");
    EXPECT_EQ(current_file().lines, 3);
    EXPECT_EQ(line(2), "second");
    display().set_cursor(row_of(0), 0);          // Top of File
    EXPECT_THROW(sos("delline"), EditorError);
}

// From the command line the new line goes after the current line and the
// cursor to it: with SAMELINE on the current-line row, the file moved up.
TEST_F(InputTest, LineAddFromTheCommandLine) {
    goto_line(1);
    ring().windows[0].contents_changed = true;
    display().refresh();
    sos("tabcmd lineadd");
    EXPECT_EQ(current_file().lines, 4);
    EXPECT_EQ(line(2), "");
    EXPECT_EQ(cursor().row, layout().current_row);
    EXPECT_EQ(cursor().line, 2);
    EXPECT_EQ(current_view().current, 2);
    EXPECT_TRUE(cursor().editable);
}

TEST_F(InputTest, RetrieveAndUnknownOperation) {
    add_to_history("top");
    add_to_history("bottom");
    // Retrieval starts with the newest entry and goes one older with each call, leaving the cursor
    // behind the recalled text.
    sos("retrieveb");
    EXPECT_EQ(current_view().command_line, "bottom");
    sos("retrieveb");
    EXPECT_EQ(current_view().command_line, "top");
    EXPECT_EQ(cursor().col, 6 + 3);
    // An operation not in the table ends the command; earlier ones stay done:
    // QCMND empties the command line and takes the cursor there from the text.
    display().set_cursor(row_of(1), layout().text_start + 2);
    EXPECT_THROW(sos("qcmnd nosuchop"), EditorError);
    EXPECT_EQ(current_view().command_line, "");
    EXPECT_EQ(cursor().row, layout().command_row);
    EXPECT_EQ(cursor().col, layout().cmd_start);
}

}  // namespace
}  // namespace virno

#include "editor/vexx/macro_host.hh"
#include "editor/input/key_dispatch.hh"
#include "platform/key_layout.hh"

namespace virno {
namespace {

// Plays the part of a macro's variables, so READV can be called without running a macro. Names are
// kept exactly as they are passed in, so the tests look them up in capitals, as READV assigns
// them.
struct Vars : VariableAccess {
    std::map<std::string, std::string> v;
    bool fetch(std::string_view n, std::string& out) override {
        auto it = v.find(std::string(n));
        if (it == v.end()) return false;
        out = it->second;
        return true;
    }
    bool assign(std::string_view n, std::string_view value) override {
        v[std::string(n)] = value;
        return true;
    }
    bool drop(std::string_view n) override { return v.erase(std::string(n)) > 0; }
};

TEST_F(InputTest, ReadvKeySetsTheVariables) {
    set_parse_text("key");
    EXPECT_THROW(cmd_readv(), EditorError);          // only from a macro
    Vars vars;
    set_command_clause_variables(&vars);
    // The key is queued before the call because READV reads it from the console while it runs.
    console.push_key(platform::key_event(platform::keys::f1 + 4, platform::shift_bits::left_shift));   // s-f5
    set_parse_text("key");
    cmd_readv();
    // The editor was given a pointer to a local object, so it is cleared before vars goes out of
    // scope.
    set_command_clause_variables(nullptr);
    EXPECT_EQ(vars.v["READV.0"], "5");
    EXPECT_EQ(vars.v["READV.1"], "s-f5");
    EXPECT_EQ(vars.v["READV.2"], "");
    // The scan code is returned in decimal: 0x58 is 88, the same value the LASTKEY items show
    // below. The next item is the shift state as eight binary digits, here with the left Shift bit
    // set.
    EXPECT_EQ(vars.v["READV.3"], std::to_string(0x58));
    EXPECT_EQ(vars.v["READV.4"], "00000010");
    EXPECT_EQ(vars.v["READV.5"], "00000000");
    EXPECT_EQ(key_history().at(0).scan, 0x58);
    EXPECT_EQ(query_lastkey_items(1), (std::vector<std::string>{"s-f5", "", "88", "00000010", "00000000"}));
    EXPECT_THROW(query_lastkey_items(9), EditorError);
    display().set_cursor(row_of(2), 1);
    // The items are the field's text, the character under the cursor and its column counted from
    // 1, so cursor column 1 on "second" gives "e" and 2.
    EXPECT_EQ(query_field_items(), (std::vector<std::string>{"second", "e", "2"}));
}

TEST_F(InputTest, ReadvCmdlineEditsTheLineUntilEnter) {
    Vars vars;
    set_command_clause_variables(&vars);
    // Editing starts at the end of the given text: the Backspaces remove "10", XY takes its place
    // and Enter finishes with "sort 1 XY".
    console.push_bytes("\x7f\x7fXY\r");           // two Backspaces, two characters, Enter
    text_holder = "cmdline sort 1 10";
    set_parse_text(text_holder);
    cmd_readv();
    set_command_clause_variables(nullptr);
    EXPECT_EQ(vars.v["READV.0"], "1");
    EXPECT_EQ(vars.v["READV.1"], "sort 1 XY");
    // The edited text goes to the variable, and the command line is left empty.
    EXPECT_EQ(current_view().command_line, "");
    current_view().settings.cmdline = CmdLinePos::Off;
    ring().windows[0].layout_changed = true;
    display().refresh();
    set_command_clause_variables(&vars);
    set_parse_text("cmdline");
    // The error number matters here, so the exception is caught and examined. Both paths reach the
    // line that clears the variables pointer.
    try {
        cmd_readv();
        ADD_FAILURE() << "READV CMDLINE without a command line";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.number(), 156);
    }
    set_command_clause_variables(nullptr);
}

TEST_F(InputTest, DefineKeysByName) {
    // The longer spelling "sh-f1" names the same key as "s-f1", under which the definition is
    // looked up.
    set_parse_text("sh-f1 'top'");
    cmd_define();
    EXPECT_EQ(key_table().entry(KeyTable::find_key("s-f1")).definition, "'top'");
    set_parse_text("c-1 'top'");                     // no such key: a macro name
    cmd_define();
    EXPECT_TRUE(stored_macro_exists("c-1"));
    set_parse_text("s-f1");                          // without text: shows the definition
    cmd_define();
    EXPECT_EQ(current_view().last_message, "'top'");
    set_parse_text("c-w");
    cmd_define();
    EXPECT_EQ(current_view().last_message, "nop");
    // A definition of 260 characters is over the limit and must be refused with an error.
    std::string too_long = "q '" + std::string(260, 'x') + "'";
    set_parse_text(too_long);
    EXPECT_THROW(cmd_define(), EditorError);
    // The key table is shared by the whole editor, so the default definitions are put back.
    key_table() = KeyTable();
}

}  // namespace
}  // namespace virno

#include "editor/input/key_macros.hh"

namespace virno {
namespace {

TEST_F(InputTest, CursorBooleansFollowTheCursor) {
    current_view().settings.prefix = PrefixMode::On;
    ring().windows[0].layout_changed = true;
    display().refresh();
    auto b = [](const char* name) {
        bool v = false;
        // The return value says whether the name is known, and v carries the answer; checking it
        // here keeps a misspelt name from passing as false.
        EXPECT_TRUE(cursor_boolean(name, v)) << name;
        return v;
    };
    display().set_cursor(layout().command_row, 8);
    EXPECT_TRUE(b("command"));
    EXPECT_TRUE(b("focustof"));       // from the command line the focus is the current line
    EXPECT_TRUE(b("prefix"));
    EXPECT_TRUE(b("prefixleft"));
    EXPECT_FALSE(b("inprefix"));
    // With the prefix area on the left, column 2 of a file row falls inside it.
    display().set_cursor(row_of(2), 2);
    EXPECT_FALSE(b("command"));
    EXPECT_TRUE(b("inprefix"));
    EXPECT_TRUE(b("fileline"));
    EXPECT_FALSE(b("tof"));
    display().set_cursor(row_of(4), 10);   // End of File
    EXPECT_TRUE(b("eof"));
    // The short file fits in the window, so its End of File row is also the last file row shown.
    EXPECT_TRUE(b("bottomedge"));
    EXPECT_FALSE(b("multwindow"));
    bool unused;
    EXPECT_FALSE(cursor_boolean("nosuchfunction", unused));
}

}  // namespace
}  // namespace virno
