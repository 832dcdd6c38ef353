// ALERT, DIALOG, MSG, EMSG, CMSG and REFRESH run from macros on the virtual
// console, with the answers typed or clicked from the console's script.
#include <gtest/gtest.h>

#include <string>

#include "editor/command/command_line_options.hh"
#include "editor/command/executor.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/input/key_macros.hh"
#include "platform/key_layout.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

class DialogCommands : public test::ScreenTest {
protected:
    void SetUp() override {
        set_noscreen(false);
        startup_options().noscreen = false;
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/dialog-test.txt", {"one", "two"}));
        goto_line(0);
        start_console();
    }
    void TearDown() override {
        startup_options().noscreen = false;
        ScreenTest::TearDown();
    }
    // Runs macro text; what it says with MSG is the last message.
    std::string run(const std::string& text) {
        run_key_macro("test", text, "");
        display().refresh();
        return current_view().last_message;
    }
    void key(int k, uint16_t shift = 0) { console.push_key(platform::key_event(k, shift)); }
    void mouse(platform::MouseAction action, int row, int col) {
        platform::MouseEvent m;
        m.action = action;
        m.button = 1;
        m.row = row;
        m.col = col;
        console.push_mouse(m);
    }
};

TEST_F(DialogCommands, AlertWithOneButtonAnswersOk) {
    key(platform::keys::enter);
    EXPECT_EQ(run("'alert /Done/'; 'msg' rc alert.0 alert.1'|'alert.2"), "0 2 |OK");
}

TEST_F(DialogCommands, DialogEditFieldTakesTypedText) {
    console.push_bytes("yz");
    key(platform::keys::bksp);
    key(platform::keys::enter);
    EXPECT_EQ(run("'dialog /Name?/ editfield /x/'; 'msg' dialog.0 dialog.1 dialog.2"), "2 xy OK");
    console.push_bytes("abc");
    key(platform::keys::esc);
    EXPECT_EQ(run("'dialog /Name?/ editfield'; 'msg' dialog.1'|'dialog.2"), "abc|Cancel");
}

TEST_F(DialogCommands, KeysMoveTheFocusBetweenButtons) {
    key(platform::keys::tab);
    key(platform::keys::space);
    EXPECT_EQ(run("'alert /Sure?/ yesnocancel'; 'msg' alert.2"), "No");
    console.push_bytes("y");
    EXPECT_EQ(run("'alert /Sure?/ yesno defbutton 2'; 'msg' alert.2"), "Yes");
    key(platform::keys::enter);
    EXPECT_EQ(run("'alert /Sure?/ okcancel defbutton 2'; 'msg' alert.2"), "Cancel");
}

TEST_F(DialogCommands, MouseChoosesAButton) {
    // 80x25, three buttons: the box is 36 wide at column 22, the buttons on
    // row 9 + 5; "No" starts at 22 + 4 + 10.
    const int row = 14, no = 22 + 4 + 10 + 3;
    mouse(platform::MouseAction::press, row, no);
    mouse(platform::MouseAction::motion, row, no + 20);
    mouse(platform::MouseAction::release, row, no + 20);   // released off it: nothing
    mouse(platform::MouseAction::press, row, no);
    mouse(platform::MouseAction::release, row, no);
    EXPECT_EQ(run("'alert /Sure?/ yesnocancel'; 'msg' alert.2"), "No");
}

TEST_F(DialogCommands, InputEndingGivesTheDefault) {
    console.close_input();
    EXPECT_EQ(run("'alert /Sure?/ yesno defbutton 2'; 'msg' alert.2"), "No");
}

TEST_F(DialogCommands, DelaySetsOnlyTheCount) {
    // DELAY 1 with the input closed: the box does not wait past the input's end.
    console.close_input();
    EXPECT_EQ(run("'alert /Wait/ delay 1'; 'msg' alert.0 alert.2"), "0 ALERT.2");
}

TEST_F(DialogCommands, OperandErrors) {
    struct Case {
        const char* command;
        const char* message;
    };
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
        EXPECT_EQ(current_view().last_message.substr(current_view().last_message.find(c.message) == std::string::npos
                                                         ? 0
                                                         : current_view().last_message.find(c.message)),
                  c.message)
            << c.command;
    }
}

TEST_F(DialogCommands, OnlyFromAMacroAndNotWithNoscreen) {
    EXPECT_EQ(execute_command("alert /x/"), -3);
    EXPECT_EQ(current_view().last_message, "Command valid only when issued from a macro");
    startup_options().noscreen = true;
    run("'alert /x/'");
    EXPECT_EQ(current_view().last_message, "Command invalid with NOSCREEN option");
}

TEST_F(DialogCommands, MessageCommands) {
    execute_command("msg  two");
    EXPECT_EQ(current_view().last_message, " two");
    execute_command("msg");
    EXPECT_EQ(current_view().last_message, "");
    const int beeps = console.beeps();
    editor_settings().beep = true;
    execute_command("emsg oops");
    EXPECT_EQ(current_view().last_message, "oops");
    EXPECT_EQ(console.beeps(), beeps + 1);
    editor_settings().beep = false;
    execute_command("emsg quiet");
    EXPECT_EQ(console.beeps(), beeps + 1);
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
