// ALERT, DIALOG, MSG, EMSG, CMSG and REFRESH run from macros on the virtual
// console, with the answers typed or clicked from the console's script.
#include <gtest/gtest.h>

#include <string>

#include "editor/command/command_line_options.hh"
#include "editor/command/executor.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/input/key_macros.hh"
#include "platform/grid_console.hh"
#include "platform/key_layout.hh"
#include "editor/app/console_input.hh"
#include "tests/support/editor_test.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

// Runs the message box and message commands and checks what the user would get back or see. The
// first fixture queues keys, typed bytes or mouse events on the console before the macro starts,
// because the macro runs to its end inside one call; the macro then reports its result variables
// through MSG, and the tests read that message. The second fixture replaces the console with one
// that copies the grid at each wait, so the box can be compared as text while it is still up.
class DialogCommands : public test::ScreenTest {
protected:
    void SetUp() override {
        set_noscreen(false);
        startup_options().noscreen = false;
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/dialog-test.txt", {"one", "two"}));
        goto_line(0);
        start_console();
    }
    // One test sets the NOSCREEN startup option, so it is cleared here before the base class tears
    // down and cannot carry over into the next test.
    void TearDown() override {
        startup_options().noscreen = false;
        ScreenTest::TearDown();
    }
    // Runs macro text; what it says with MSG is the last message.
    std::string run(const std::string& text) {
        // In the macro text a quoted string is a command, and the unquoted names after 'msg' are
        // replaced by their values. The refresh comes after the macro has ended.
        run_key_macro("test", text, "");
        display().refresh();
        return current_view().last_message;
    }
    void key(int k, uint16_t shift = 0) { console.push_key(platform::key_event(k, shift)); }
    void mouse(platform::MouseAction action, int row, int col) {
        console.push_mouse(platform::MouseEvent{action, 1, row, col});
    }
};

TEST_F(DialogCommands, AlertWithOneButtonAnswersOk) {
    key(platform::keys::enter);
    // The values are rc 0, alert.0 = 2, an empty alert.1 and alert.2 = OK. The bar is joined
    // directly to both neighbours, so the empty middle value shows as nothing between the blank
    // and the bar.
    EXPECT_EQ(run("'alert /Done/'; 'msg' rc alert.0 alert.1'|'alert.2"), "0 2 |OK");
}

TEST_F(DialogCommands, DialogEditFieldTakesTypedText) {
    // Typing goes after the initial text: x becomes xyz, and Backspace leaves xy. Enter then
    // answers with OK, although the focus was in the field.
    console.push_bytes("yz");
    key(platform::keys::bksp);
    key(platform::keys::enter);
    EXPECT_EQ(run("'dialog /Name?/ editfield /x/'; 'msg' dialog.0 dialog.1 dialog.2"), "2 xy OK");
    console.push_bytes("abc");
    // Esc answers Cancel, but the typed text is still returned in dialog.1, so a macro has to look
    // at dialog.2 to tell the two endings apart.
    key(platform::keys::esc);
    EXPECT_EQ(run("'dialog /Name?/ editfield'; 'msg' dialog.1'|'dialog.2"), "abc|Cancel");
}

TEST_F(DialogCommands, KeysMoveTheFocusBetweenButtons) {
    // The focus starts on Yes; Tab takes it to No and Space presses the button that has the focus.
    key(platform::keys::tab);
    key(platform::keys::space);
    EXPECT_EQ(run("'alert /Sure?/ yesnocancel'; 'msg' alert.2"), "No");
    // The letter picks its button directly, even though DEFBUTTON 2 put the focus on No.
    console.push_bytes("y");
    EXPECT_EQ(run("'alert /Sure?/ yesno defbutton 2'; 'msg' alert.2"), "Yes");
    key(platform::keys::enter);
    EXPECT_EQ(run("'alert /Sure?/ okcancel defbutton 2'; 'msg' alert.2"), "Cancel");
}

TEST_F(DialogCommands, MouseChoosesAButton) {
    // 80x25, three buttons: the box is 36 wide at column 22, the buttons on
    // row 9 + 5; "No" starts at 22 + 4 + 10.
    const int row = 14, no = 22 + 4 + 10 + 3;
    // Column 39 lies inside "No". The release at column 59 is past the box, which ends at column
    // 57, so no other button can take it. The second press and release, both on the button, give
    // the answer.
    mouse(platform::MouseAction::press, row, no);
    mouse(platform::MouseAction::motion, row, no + 20);
    mouse(platform::MouseAction::release, row, no + 20);   // released off it: nothing
    mouse(platform::MouseAction::press, row, no);
    mouse(platform::MouseAction::release, row, no);
    EXPECT_EQ(run("'alert /Sure?/ yesnocancel'; 'msg' alert.2"), "No");
}

TEST_F(DialogCommands, InputEndingGivesTheDefault) {
    // No event is queued, so the box meets the end of input at once and must answer with button 2
    // instead of waiting for ever.
    console.close_input();
    EXPECT_EQ(run("'alert /Sure?/ yesno defbutton 2'; 'msg' alert.2"), "No");
}

TEST_F(DialogCommands, DelaySetsOnlyTheCount) {
    // DELAY 1 with the input closed: the box does not wait past the input's end.
    console.close_input();
    // An unset variable stands for its own name in capitals, so ALERT.2 in the message shows that
    // no button text was assigned, while alert.0 was set to 0.
    EXPECT_EQ(run("'alert /Wait/ delay 1'; 'msg' alert.0 alert.2"), "0 ALERT.2");
}

TEST_F(DialogCommands, OperandErrors) {
    struct Case {
        const char* command;
        const char* message;
    };
    // The DEFBUTTON limit follows the button set: 3 is too high for YESNO, and 2 is too high for
    // the single default button. DELAY refuses 0 and 61, and excludes buttons, DEFBUTTON and
    // EDITFIELD. A second button set is reported as it was typed, the keywords in capitals.
    const Case cases[] = {
        {"alert", "Too few operands"},
        {"alert /x/ yesno defbutton 3", "Invalid DEFBUTTON value"},
        {"alert /x/ defbutton 2", "Invalid DEFBUTTON value"},
        {"alert /x/ delay 61", "Numeric operand too large: 61"},
        {"alert /x/ delay 0", "Numeric operand too small: 0"},
        {"alert /x/ delay 5 yesno", "Invalid operand: DELAY"},
        {"alert /x/ delay 5 defbutton 1", "Invalid operand: DEFBUTTON"},
        {"dialog /x/ editfield yesno", "Invalid operand: EDITFIELD"},
        {"dialog /x/ editfield delay 3", "Invalid operand: DELAY"},
        {"alert /x/ yesno yesno", "Invalid operand: yesno"},
        {"alert /x/ ok yesno", "Invalid operand: yesno"},
        {"alert /x/ title", "Too few operands"},
        {"alert /x/ bogus", "Invalid operand: bogus"},
    };
    for (const Case& c : cases) {
        run(std::string("'") + c.command + "'");
        // The comparison starts where the expected text is found, so a prefix before it is
        // accepted but extra text after it fails. When the text is not found, the whole message is
        // compared and therefore printed in the failure.
        EXPECT_EQ(current_view().last_message.substr(current_view().last_message.find(c.message) == std::string::npos
                                                         ? 0
                                                         : current_view().last_message.find(c.message)),
                  c.message)
            << c.command;
    }
}

TEST_F(DialogCommands, OnlyFromAMacroAndNotWithNoscreen) {
    // Called directly, the command has no macro around it to receive the result variables, and it
    // returns -3.
    EXPECT_EQ(execute_command("alert /x/"), -3);
    EXPECT_EQ(current_view().last_message, "Command valid only when issued from a macro");
    startup_options().noscreen = true;
    run("'alert /x/'");
    EXPECT_EQ(current_view().last_message, "Command invalid with NOSCREEN option");
}

TEST_F(DialogCommands, MessageCommands) {
    // One blank separates the command from its text; the second blank belongs to the message.
    execute_command("msg  two");
    EXPECT_EQ(current_view().last_message, " two");
    execute_command("msg");
    EXPECT_EQ(current_view().last_message, "");
    // The count is taken first and compared as a difference, so earlier beeps do not matter.
    const int beeps = console.beeps();
    editor_settings().beep = true;
    execute_command("emsg oops");
    EXPECT_EQ(current_view().last_message, "oops");
    EXPECT_EQ(console.beeps(), beeps + 1);
    editor_settings().beep = false;
    execute_command("emsg quiet");
    EXPECT_EQ(console.beeps(), beeps + 1);
    // CMSG places the text on the command line without running it, and without an operand it
    // empties the line.
    execute_command("cmsg sort 1 10");
    EXPECT_EQ(current_view().command_line, "sort 1 10");
    display().refresh();
    EXPECT_EQ(shown(23), "====> sort 1 10");
    execute_command("cmsg");
    EXPECT_EQ(current_view().command_line, "");
    EXPECT_EQ(execute_command("refresh now"), 5);
    EXPECT_EQ(execute_command("refresh"), 0);
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// A console that keeps what the screen shows each time the editor waits for
// input, and answers each wait with the next scripted key.
class SnapshotConsole final : public platform::GridConsole {
public:
    SnapshotConsole(int rows, int cols) { m_grid.resize(rows, cols); }
    std::vector<std::string> screens;   // one grid per wait, rows joined by line feeds
    std::vector<platform::KeyEvent> keys;

    bool has_screen() const override { return true; }
    void flush() override {}
    void beep(int, int) override {}
    // The grid is copied before the answer is given, so the copy shows what the user would be
    // answering. The timeout is ignored, and once the keys run out the end of input is reported,
    // so a box that waits again cannot hang the test.
    std::optional<platform::ConsoleEvent> poll_event(int) override {
        screens.push_back(grid_text());
        platform::ConsoleEvent e;
        if (keys.empty()) {
            e.kind = platform::EventKind::end_of_input;
        } else {
            e.key = keys.front();
            keys.erase(keys.begin());
        }
        return e;
    }
    void wake() override {}
    void set_busy(bool) override {}
    void suspend(bool) override {}
    void resume() override {}
    void restore() override {}

private:
    // The frame's code page 437 characters shown as plain ones.
    std::string grid_text() const {
        std::string out;
        for (int r = 0; r < m_grid.rows; ++r) {
            std::string row;
            for (int c = 0; c < m_grid.cols; ++c) {
                const uint8_t ch = m_grid.at(r, c).character;
                row += ch == 218 || ch == 191 || ch == 192 || ch == 217 ? '+' : ch == 196 ? '-' : ch == 179 ? '|'
                                                                                                    : static_cast<char>(ch);
            }
            // For a blank row the search gives npos, and adding 1 wraps to 0, so the whole row is
            // erased and an empty line remains.
            row.erase(row.find_last_not_of(' ') + 1);
            out += row + "\n";
        }
        return out;
    }
};

class DialogScreens : public test::EditorTest {
protected:
    // The display holds a plain pointer to the console, so it is detached here, before the
    // fixture's unique_ptr destroys the console.
    void TearDown() override {
        clear_ring();
        set_message_host(MessageHost{});
        display().attach(nullptr);
    }
    // Runs `macro` with the editor on a rows x cols console; the screen at the
    // first wait (the box) is returned.
    std::string box_on(int rows, int cols, const std::string& macro) {
        console = std::make_unique<SnapshotConsole>(rows, cols);
        // A single Enter answers the box; any later wait gets the end of input.
        console->keys.push_back(platform::key_event(platform::keys::enter, 0));
        clear_ring();
        line_store_hooks() = LineStoreHooks{};
        editor_settings() = editor_settings_image();
        set_noscreen(false);
        EXPECT_EQ(add_file_to_ring("/tmp/dialog-screens.txt", false), 0);
        current_file().load_state = LoadState::Loaded;
        display().attach(console.get());
        display().resize(rows, cols);
        install_console_hooks();
        // Drawing the file first puts real text behind the box, which the smallest-screen test
        // relies on at the edges.
        display().refresh();
        run_key_macro("test", macro, "");
        // An empty string means the macro ended without ever waiting for input.
        return console->screens.empty() ? std::string() : console->screens.front();
    }
    std::unique_ptr<SnapshotConsole> console;
};

// The rectangle of rows top..bottom and columns first..last of a screen grid.
std::string cut(const std::string& screen, int top, int bottom, size_t first, size_t last) {
    std::string out;
    size_t start = 0;
    for (int r = 0; start < screen.size(); ++r) {
        const size_t end = screen.find('\n', start);
        if (r >= top && r <= bottom) {
            std::string row = screen.substr(start, end - start);
            // Rows arrive without trailing blanks, so one may end before the rectangle starts; it
            // then gives an empty line instead of making substr throw. Both column bounds are
            // included.
            row = row.size() > first ? row.substr(first, last - first + 1) : std::string();
            out += row + "\n";
        }
        start = end + 1;
    }
    return out;
}

TEST_F(DialogScreens, AlertOnTheSmallestScreen) {
    // The box takes 16 of the 20 columns and all 5 rows, with the editor's own screen left at the
    // sides. Two buttons need 8 + 2 + 8 = 18 columns but 14 are inside the frame, so the second is
    // cut after "[  N".
    EXPECT_EQ(box_on(5, 20, "'alert /Sure?/ yesno title /Q/'"),
              "di+----- Q ------+ L\n"
              "* |              |*\n"
              "* |    Sure?     |*\n"
              "==|[ Yes  ]  [  N|\n"
              "VI+--------------+=1\n");
}

TEST_F(DialogScreens, DialogWithAFieldOn80x25) {
    // The edit field makes the box 9 rows high instead of 7, so it starts at row (25 - 9) / 2 = 8,
    // and at column (80 - 36) / 2 = 22.
    const std::string screen = box_on(25, 80, "'dialog /Your name?/ editfield /Ann/ title /Who/'");
    EXPECT_EQ(cut(screen, 8, 16, 22, 57),
              "+-------------- Who ---------------+\n"
              "|                                  |\n"
              "|            Your name?            |\n"
              "| [Ann                           ] |\n"
              "|                                  |\n"
              "|                                  |\n"
              "|                                  |\n"
              "|        [  OK  ]  [Cancel]        |\n"
              "+----------------------------------+\n")
        << screen;
    // The box is gone once answered.
    EXPECT_EQ(console->screens.size(), 1u);
    // The display's own buffer is read here, as it stands after the macro ended, and not the copy
    // taken while the box was up.
    EXPECT_EQ(display().buffer()->text().find("Your name?"), std::string::npos);
}

TEST_F(DialogScreens, AlertOnALargeScreen) {
    // 36 wide at column (300 - 36) / 2, 7 high at row (100 - 7) / 2.
    const std::string screen = box_on(100, 300, "'alert /Done/'");
    // (100 - 7) / 2 rounds down to 46, so the box covers rows 46 to 52 and columns 132 to 167.
    EXPECT_EQ(cut(screen, 46, 52, 132, 167),
              "+----------------------------------+\n"
              "|                                  |\n"
              "|               Done               |\n"
              "|                                  |\n"
              "|                                  |\n"
              "|             [  OK  ]             |\n"
              "+----------------------------------+\n");
    // Nothing of the box around it.
    EXPECT_EQ(cut(screen, 45, 45, 120, 180), "\n");
    EXPECT_EQ(cut(screen, 53, 53, 120, 180), "\n");
}

}  // namespace
}  // namespace virno
