// The debugging window in the whole editor on the virtual console: SET
// DEBUGGING takes rows from the files' windows, DMSG and traced macros write
// into it, and lines typed at its prompt run in the macro.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/app/console_input.hh"
#include "editor/app/startup.hh"
#include "editor/app/wiring.hh"
#include "editor/input/key_dispatch.hh"
#include "platform/key_layout.hh"
#include "platform/virtual_console.hh"

namespace virno {
namespace {

class DebugWindowScreen : public ::testing::Test {
protected:
    std::filesystem::path dir;
    platform::VirtualConsole console{platform::ScreenSize{25, 80}};
    void SetUp() override {
        reset_editor_state();
        char tmpl[] = "/tmp/virno-debug-XXXXXX";
        dir = mkdtemp(tmpl);
        std::ofstream(dir / "notes.txt") << "one\ntwo\n";
    }
    void TearDown() override {
        key_table() = KeyTable();
        std::filesystem::remove_all(dir);
    }
    void run() {
        console.close_input();
        StartupInput in;
        in.arguments = {(dir / "notes.txt").string(), "(noprofile"};
        EXPECT_EQ(run_on_console(in, console), 0);
    }
    // Rows first..last of the screen, trailing blanks dropped, one a line.
    std::string rows(int first, int last) {
        std::string all;
        for (int r = first; r <= last; ++r) {
            std::string t = console.row_text(r);
            while (!t.empty() && t.back() == ' ') t.pop_back();
            all += t + "\n";
        }
        return all;
    }
};

TEST_F(DebugWindowScreen, OpensBelowTheStatusLineAndTakesDmsgLines) {
    console.push_bytes("set debugging on 8\rdmsg first line\rdmsg second\rquery debugging\r");
    console.push_key(platform::key_event(platform::keys::f1 + 2, 0));   // F3: quit
    run();
    // The status line moves up above the window's eight rows; the last is the prompt.
    EXPECT_EQ(console.row_text(16).substr(0, 5), "VIRNO");
    EXPECT_EQ(rows(17, 24), "\n\n\n\n\nfirst line\nsecond\n\n");
}

TEST_F(DebugWindowScreen, InteractiveTraceStepsAndRunsTypedClauses) {
    console.push_bytes("set debugging on 8\r"
                       "define f5 trace ?r; a = 1; b = a + 1; say b\r");
    console.push_key(platform::key_event(platform::keys::f1 + 4, 0));   // F5: the macro
    console.push_bytes("\rsay 'a is' a\r\r\r");
    console.push_key(platform::key_event(platform::keys::f1 + 2, 0));
    run();
    // Enter ran the next clause; the typed SAY wrote into the window; the
    // window's last seven lines, the prompt row blank once the macro ended.
    EXPECT_EQ(rows(17, 24),
              "      *-* b = a + 1\n"
              "      >>>   \"2\"\n"
              "say 'a is' a\n"
              "a is 1\n"
              "      *-* say b\n"
              "      >>>   \"2\"\n"
              "Exiting macro \"f5\"\n"
              "\n");
    // The macro's own SAY went to the message line.
    EXPECT_EQ(console.row_text(1).substr(0, 2), "2 ");
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// On a small screen the window is cut down to leave six rows and the status
// line: on nine rows, two (one line and the prompt).
TEST(DebugWindowSmallScreen, IsCutDownToLeaveTheFilesWindow) {
    reset_editor_state();
    char tmpl[] = "/tmp/virno-debug-small-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    std::ofstream(dir / "notes.txt") << "one\n";
    platform::VirtualConsole console{platform::ScreenSize{9, 40}};
    console.push_bytes("set debugging on 18\rdmsg first\rdmsg second\r");
    console.push_key(platform::key_event(platform::keys::f1 + 2, 0));
    console.close_input();
    StartupInput in;
    in.arguments = {(dir / "notes.txt").string(), "(noprofile"};
    EXPECT_EQ(run_on_console(in, console), 0);
    EXPECT_TRUE(console.restored());
    EXPECT_EQ(console.row_text(6).substr(0, 5), "VIRNO");
    EXPECT_EQ(console.row_text(7).substr(0, 6), "second");
    // Five rows leave no room for a window of six: the run still ends cleanly.
    reset_editor_state();
    platform::VirtualConsole tiny{platform::ScreenSize{5, 20}};
    tiny.push_bytes("set debugging on\rdmsg x\rdefine f5 trace ?r; a = 1\r");
    tiny.push_key(platform::key_event(platform::keys::f1 + 4, 0));
    tiny.push_bytes("say a\r\r");
    tiny.push_key(platform::key_event(platform::keys::f1 + 2, 0));
    tiny.close_input();
    EXPECT_EQ(run_on_console(in, tiny), 0);
    EXPECT_TRUE(tiny.restored());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// DEBUG without a setting traces with SET DEBUGGING's: here -C, the commands
// without pauses.
TEST_F(DebugWindowScreen, DebugUsesTheWindowsDefaultSetting) {
    console.push_bytes("set debugging on 8 -c\r"
                       "define tm a = 1; 'msg from tm' a\r"
                       "debug tm\r");
    console.push_key(platform::key_event(platform::keys::f1 + 2, 0));
    run();
    EXPECT_EQ(rows(17, 24),
              "\n"
              "\n"
              "\n"
              "Tracing macro \"tm\"\n"
              "    1 *-* 'msg from tm' a\n"
              "      >>>   \"msg from tm 1\"\n"
              "Exiting macro \"tm\"\n"
              "\n");
}

}  // namespace
}  // namespace virno
