// The whole editor on the smallest and a large screen: every kind of row
// turned on, a box, mouse presses anywhere (columns beyond 223 too); the
// screen shows what fits and the run ends cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/editor_test.hh"
#include "editor/app/console_input.hh"
#include "editor/app/startup.hh"
#include "editor/input/key_dispatch.hh"
#include "platform/key_layout.hh"
#include "platform/virtual_console.hh"

namespace virno {
namespace {

class ScreenSizes : public test::EditorTest, public ::testing::WithParamInterface<platform::ScreenSize> {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/virno-sizes-XXXXXX";
        dir = mkdtemp(tmpl);
        std::ofstream out(dir / "notes.txt");
        for (int i = 1; i <= 200; ++i) out << "line " << i << " " << std::string(static_cast<size_t>(i), 'x') << "\n";
    }
    void TearDown() override {
        key_table() = KeyTable();
        std::filesystem::remove_all(dir);
    }
};

void press(platform::VirtualConsole& c, int row, int col, platform::MouseAction a = platform::MouseAction::press) {
    c.push_mouse(platform::MouseEvent{a, 1, row, col});
}

TEST_P(ScreenSizes, EveryRowKindAndTheMouse) {
    const platform::ScreenSize size = GetParam();
    platform::VirtualConsole console(size);
    console.push_bytes(
        "set scrollbar on\rset mousebar on\rset scale on\rset tabline on\rset prefix on\rset number on\r"
        "msg a message longer than the narrowest screen is wide\r"
        "define f5 'alert /Carry on?/ yesnocancel title /Ask/'; 'msg answer' alert.2\r");
    console.push_key(platform::key_event(platform::keys::f1 + 4, 0));   // F5: the box
    console.push_key(platform::key_event(platform::keys::tab, 0));
    console.push_key(platform::key_event(platform::keys::enter, 0));    // "No"
    // Presses on every corner and beyond the screen, held and released.
    for (int row : {0, size.rows / 2, size.rows - 1, size.rows + 5})
        for (int col : {0, size.cols / 2, size.cols - 1, 250}) {
            press(console, row, col);
            press(console, row, col, platform::MouseAction::release);
        }
    console.push_bytes("\x1b[<65;251;3M\x1b[<64;251;3M");   // the wheel, SGR beyond column 223
    console.close_input();
    StartupInput in;
    in.arguments = {(dir / "notes.txt").string()};
    EXPECT_EQ(run_on_console(in, console), 0);
    EXPECT_TRUE(console.restored());
    const std::string bar = "[Move] [Copy] [Delete] [Undo] [Redo]";
    const std::string last = console.row_text(size.rows - 1);
    EXPECT_EQ(last.substr(0, std::min<size_t>(bar.size(), last.size())), bar.substr(0, std::min<size_t>(bar.size(), last.size())));
    EXPECT_EQ(static_cast<int>(console.row_text(0).size()), size.cols);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizes,
                         ::testing::Values(platform::ScreenSize{5, 20}, platform::ScreenSize{100, 300}));

}  // namespace
}  // namespace virno
