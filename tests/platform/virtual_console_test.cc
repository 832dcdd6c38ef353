// The virtual console and the drawing helpers: clipping at every edge,
// what flush() shows, and the script of events.
#include "platform/virtual_console.hh"

#include <gtest/gtest.h>

namespace virno::platform {
namespace {

TEST(VirtualConsole, WritesClipAtTheEdgesAndShowOnFlush) {
    VirtualConsole console({3, 6});
    write_text(console, 0, -2, "abcdefghij", 0x1E);  // starts left of the screen, runs past the right
    write_text(console, 1, 4, "xyz", 0x07);
    write_text(console, 3, 0, "off", 0x07);           // below the last row
    write_text(console, -1, 0, "off", 0x07);
    fill(console, 2, 1, 5, 2, ScreenCell{'#', 0x70});  // taller than the screen
    EXPECT_EQ(console.row_text(0), "      ") << "nothing shows before flush";
    console.flush();
    EXPECT_EQ(console.screen_text(), "cdefgh\n    xy\n ##   \n");
    EXPECT_EQ(console.read_cell(0, 0), (ScreenCell{'c', 0x1E}));
    EXPECT_EQ(console.read_cell(9, 9), ScreenCell{});

    console.resize({2, 3});
    auto event = console.poll_event(0);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, EventKind::resize);
    EXPECT_EQ(console.size(), (ScreenSize{2, 3}));
}

// flush() copies only the rows written since the last one: the others must
// still show what they showed.
TEST(VirtualConsole, FlushShowsEveryRowWrittenSinceTheLastAndKeepsTheRest) {
    VirtualConsole console({3, 4});
    write_text(console, 0, 0, "aaaa", 0x07);
    write_text(console, 2, 0, "cccc", 0x07);
    console.flush();
    write_text(console, 1, 1, "bb", 0x07);
    EXPECT_EQ(console.screen_text(), "aaaa\n    \ncccc\n");
    console.flush();
    EXPECT_EQ(console.screen_text(), "aaaa\n bb \ncccc\n");
    write_text(console, 0, 3, "x", 0x07);
    write_text(console, 2, -1, "yz", 0x07);
    console.flush();
    console.flush();
    EXPECT_EQ(console.screen_text(), "aaax\n bb \nzccc\n");
    console.resize({2, 2});
    write_text(console, 1, 0, "qq", 0x07);
    console.flush();
    EXPECT_EQ(console.screen_text(), "  \nqq\n");
}

TEST(VirtualConsole, ScriptedInputThenEndOfInputOnce) {
    VirtualConsole console;
    console.push_bytes("a\x1b[1;5A\x1b[<0;3;2M");
    console.close_input();
    std::vector<EventKind> kinds;
    while (auto event = console.poll_event(0)) kinds.push_back(event->kind);
    EXPECT_EQ(kinds, (std::vector<EventKind>{EventKind::key, EventKind::key, EventKind::mouse, EventKind::end_of_input}));
    EXPECT_FALSE(console.poll_event(10)) << "end of input is reported once";
}

}  // namespace
}  // namespace virno::platform
