// SET and QUERY of COLOR, ATTRIBUTES, RESERVED and VERIFY on the ring,
// checked on the virtual console.
#include "editor/display/display_options.hh"

#include <gtest/gtest.h>

#include "editor/command/parse_cursor.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

class OptionsTest : public test::ScreenTest {
protected:
    std::string text;
    void SetUp() override {
        set_noscreen(false);
        open_file("/tmp/options-test.txt", {"alpha"});
    }
    // Runs a SET function on operand text; the error number, 0 when it worked.
    int set(void (*fn)(), const char* operands) {
        text = operands;
        set_parse_text(text);
        try {
            fn();
            expect_end();
        } catch (const EditorError& e) {
            return e.number();
        }
        return 0;
    }
    ColorPair color(ColorArea a) { return at(display().file_state(&current_file()).colors, a); }
};

TEST_F(OptionsTest, ColorAndAttributes) {
    EXPECT_EQ(set(set_color_option, "cmdline red on white"), 0);
    EXPECT_EQ(color(ColorArea::cmdline).attribute, 0x74);
    EXPECT_EQ(set(set_color_option, "cm bright"), 0);          // modifiers alone alter the value
    EXPECT_EQ(color(ColorArea::cmdline).attribute, 0x7C);
    EXPECT_EQ(color(ColorArea::cmdline).kind, ColorKind::modifiers);
    EXPECT_EQ(set(set_color_option, "nosuch red"), 1);
    EXPECT_EQ(set(set_color_option, "cmdline red blue"), 2);
    EXPECT_EQ(color(ColorArea::cmdline).attribute, 0x7C);       // a refused SET changes nothing
    EXPECT_EQ(set(set_color_option, "* default"), 0);
    EXPECT_EQ(color(ColorArea::cmdline).attribute, 0x1E);
    std::vector<std::string> q = query_color_lines();
    ASSERT_EQ(q.size(), 26u);
    EXPECT_EQ(q[5], "color cmdline yellow on blue");

    EXPECT_EQ(set(set_attributes_option, "1 * 3"), 0);
    EXPECT_EQ(color(ColorArea::filearea).attribute, 1);
    EXPECT_EQ(color(ColorArea::curline).attribute, 0x1E);
    EXPECT_EQ(color(ColorArea::block).attribute, 3);
    std::string many;
    for (int i = 0; i < 27; ++i) many += "7 ";
    EXPECT_EQ(set(set_attributes_option, many.c_str()), 2);
    EXPECT_EQ(set(set_attributes_option, "300"), 6);
    EXPECT_EQ(query_attributes_items().front(), "1");
}

TEST_F(OptionsTest, ReservedLines) {
    EXPECT_EQ(set(set_reserved_option, "-1 yellow on red  Two blanks, one kept  "), 0);
    EXPECT_EQ(set(set_reserved_option, "m+2 Plain text"), 0);
    EXPECT_EQ(query_reserved_items(), (std::vector<std::string>{"-1", "m+2"}));
    display().refresh();
    EXPECT_EQ(shown(23), " Two blanks, one kept");
    EXPECT_EQ(console.shown().at(23, 3).attribute, 0x4E);
    EXPECT_EQ(shown(22), "====>");                     // the command line moved up past it
    EXPECT_EQ(shown(13), "Plain text");
    EXPECT_EQ(set(set_reserved_option, "5 off"), 64);
    EXPECT_EQ(set(set_reserved_option, "-1 off"), 0);
    EXPECT_EQ(query_reserved_items(), (std::vector<std::string>{"m+2"}));
    display().refresh();
    EXPECT_EQ(shown(23), "====>");
    EXPECT_EQ(set(set_reserved_option, "x2 text"), 1);
}

TEST_F(OptionsTest, VerifyGroups) {
    EXPECT_EQ(set(set_verify_option, "1 3 hex 1 2"), 0);
    EXPECT_EQ(query_verify_items(), (std::vector<std::string>{"1", "3", "hex", "1", "2"}));
    display().refresh();
    EXPECT_EQ(shown(11), "alp616C");
    std::string eleven;
    for (int i = 0; i < 11; ++i) eleven += "1 2 ";
    EXPECT_EQ(set(set_verify_option, eleven.c_str()), 2);   // an 11th group
    EXPECT_EQ(set(set_verify_option, "5 3"), 5);            // last before first
    EXPECT_EQ(query_verify_items().size(), 5u);             // unchanged
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

TEST_F(OptionsTest, ScrollBarsTakeAColumnAndARow) {
    for (int i = 0; i < 40; ++i) ASSERT_EQ(insert_line("x", 0, 0), 0);
    goto_line(20);
    editor_settings().scrollbar = true;
    editor_settings().scrollbar_kind = ScrollBarKind::Both;
    display().resize(25, 80);
    display().refresh();
    const auto& shown = console.shown();
    EXPECT_EQ(shown.at(0, 79).character, 24);     // up arrow
    EXPECT_EQ(shown.at(22, 79).character, 25);    // down arrow above the corner
    EXPECT_EQ(shown.at(23, 79).character, ' ');   // the corner
    EXPECT_EQ(shown.at(23, 0).character, 27);     // the horizontal bar's left arrow
    int slider = -1;
    for (int r = 1; r < 22; ++r)
        if (shown.at(r, 79).character == 178) slider = r;
    EXPECT_EQ(slider, (20 * (24 - 3 - 2)) / 42 + 2);   // h is the height less three
    EXPECT_EQ(ScreenTest::shown(22).substr(0, 6), "====> ");    // the command line above the horizontal bar
    editor_settings().scrollbar = false;
}

}  // namespace
}  // namespace virno
