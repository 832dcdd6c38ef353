// The debugging window's lines: written at the bottom, scrolled up, cut and
// padded to the width, kept when the window is opened again as it was.
#include <gtest/gtest.h>

#include "editor/core/debug_window.hh"
#include "editor/core/settings.hh"
#include "tests/support/editor_test.hh"

namespace virno {
namespace {

class DebugWindowTest : public test::EditorTest {};

std::string texts(const DebugWindow& w) {
    std::string all;
    for (const DebugWindowLine& l : w.lines) all += l.text + "|" + std::to_string(l.attribute) + "\n";
    return all;
}

TEST_F(DebugWindowTest, LinesScrollUpAndFitTheWidth) {
    debug_write("while closed", 15);   // nothing to write into
    ASSERT_EQ(open_debug_window(4, 6), 0);
    const DebugWindow& w = debug_window();
    EXPECT_EQ(w.lines.size(), 3u);   // the fourth row is the prompt
    debug_write("a", 15);
    debug_write("longer than six", 12);
    EXPECT_EQ(texts(w), "      |7\na     |15\nlonger|12\n");
    debug_write("b", 10);
    debug_write("c", 14);
    EXPECT_EQ(texts(w), "longer|12\nb     |10\nc     |14\n");
    // A monochrome display shows every line in attribute 7.
    editor_settings().monitor_color = false;
    debug_write("d", 13);
    EXPECT_EQ(w.lines.back().attribute, 7);
}

TEST_F(DebugWindowTest, OpeningAgainAsItWasKeepsTheLines) {
    ASSERT_EQ(open_debug_window(6, 10), 0);
    debug_write("kept", 15);
    ASSERT_EQ(open_debug_window(6, 10), 0);
    EXPECT_EQ(debug_window().lines.back().text, "kept      ");
    ASSERT_EQ(open_debug_window(7, 10), 0);   // other rows: new blank lines
    EXPECT_EQ(debug_window().lines.size(), 6u);
    EXPECT_EQ(debug_window().lines.back().text, std::string(10, ' '));
    debug_write("x", 15);
    debug_clear();
    EXPECT_EQ(debug_window().lines.back().text, std::string(10, ' '));
    close_debug_window();
    EXPECT_FALSE(debug_window().open);
    EXPECT_TRUE(debug_window().lines.empty());
    EXPECT_EQ(debug_default_trace(), DebugWindow::kBuiltinTrace);
}

}  // namespace
}  // namespace virno
