// The editor run on the virtual console: start-up screen, a key bound to a
// command, F3, and the end of input.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "editor/core/ring.hh"
#include "editor/app/startup.hh"
#include "editor/app/console_input.hh"
#include "editor/input/key_dispatch.hh"
#include "platform/key_layout.hh"
#include "platform/virtual_console.hh"
#include "tests/support/editor_test.hh"

namespace virno {
namespace {

class ConsoleSession : public test::EditorTest {
protected:
    std::filesystem::path dir;
    std::string file;
    void SetUp() override {
        char tmpl[] = "/tmp/virno-session-XXXXXX";
        dir = mkdtemp(tmpl);
        file = (dir / "notes.txt").string();
        std::ofstream(file) << "one\ntwo\nthree\n";
    }
    void TearDown() override {
        key_table() = KeyTable();
        std::filesystem::remove_all(dir);
    }
    int run(platform::VirtualConsole& console) {
        StartupInput in;
        in.arguments = {file};
        return run_on_console(in, console);
    }
    static std::string trimmed(const platform::VirtualConsole& c, int row) {
        std::string s = c.row_text(row);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
};

TEST_F(ConsoleSession, F3QuitsAndTheConsoleIsRestored) {
    platform::VirtualConsole console({25, 80});
    console.push_key(platform::key_event(platform::keys::f1 + 2, 0));
    EXPECT_EQ(run(console), 0);
    EXPECT_TRUE(console.restored());
    EXPECT_TRUE(ring_empty());
    EXPECT_EQ(trimmed(console, 11), "* * * Top of File * * *");
    EXPECT_EQ(trimmed(console, 23), "====>");
}

TEST_F(ConsoleSession, KeyDefinitionRunsItsCommandThenInputEnds) {
    platform::VirtualConsole console({20, 60});
    key_table().define(KeyTable::find_key("c-q"), "'bottom'");
    console.push_key(platform::key_event(12, platform::shift_bits::ctrl));   // c-q
    console.close_input();
    EXPECT_EQ(run(console), 0);
    // The last screen shown: the current line is the last one, in the middle row.
    EXPECT_EQ(trimmed(console, 9), "three");
    EXPECT_EQ(trimmed(console, 10), "* * * End of File * * *");
    EXPECT_EQ(trimmed(console, 0).substr(0, 14), "notes.txt L=3 ");   // narrow: the short id line
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// Without a screen the same keys arrive as bytes through the decoder: text
// typed on the command line and Enter run the command, and
// messages go to standard output.
TEST_F(ConsoleSession, BytesWithoutAScreenTypeCommands) {
    platform::VirtualConsole console({25, 80}, false);
    console.push_bytes("bottom\rquery size\rqquit\r");   // a terminal sends CR for Enter
    console.close_input();
    ::testing::internal::CaptureStdout();
    const int code = run(console);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("size 3"), std::string::npos) << "[" << out << "]";
    EXPECT_TRUE(ring_empty());
}

}  // namespace
}  // namespace virno
