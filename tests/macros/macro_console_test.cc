// Macros on a screen: PULL waits for a line typed on the command line (the
// keys before Enter run as typed), and is refused without a command line.
#include <gtest/gtest.h>

#include <string>

#include "editor/command/executor.hh"
#include "editor/core/ring.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

class MacroConsoleTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/macro-console-test.txt", {"one", "two"}));
        start_console();
    }
};

TEST_F(MacroConsoleTest, PullReadsTheCommandLine) {
    console.push_bytes("ab");
    console.push_bytes("\x7f");   // Backspace: edits the line being typed
    console.push_bytes("c\r");
    execute_command("immediate pull x; 'msg got' x");
    EXPECT_EQ(current_view().last_message, "got AC");
    EXPECT_EQ(current_view().command_line, "");
    current_view().settings.cmdline = CmdLinePos::Off;
    ring().windows[0].layout_changed = true;
    display().refresh();
    execute_command("immediate pull x; 'msg got [' || x || ']'");
    EXPECT_EQ(current_view().last_message, "got []");
}

}  // namespace
}  // namespace virno
