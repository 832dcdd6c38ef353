// Text drawn by CHARSET on the virtual console: UTF-8 characters over the
// cells of their bytes, invalid and control bytes as marked glyphs, characters
// cut by the window's edges, and code page 437 glyphs for every byte.
#include <gtest/gtest.h>

#include "editor/command/executor.hh"
#include "editor/commands/text_entry.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

using platform::CellForm;

class CharsetScreen : public test::ScreenTest {
protected:
    void show(const std::vector<std::string>& lines, bool utf8, std::string_view name = "/tmp/charset-screen-test.txt") {
        editor_settings().charset_utf8 = utf8;
        ASSERT_NO_FATAL_FAILURE(open_file(name, lines));
        goto_line(1);
        start_console();
    }
    // The glyphs the terminal shows for the text of line n, trailing blanks dropped.
    std::string glyphs(int n) {
        std::string s = console.row_glyphs(row_of(n)).substr(static_cast<size_t>(layout().text_start));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    // The forms of the first cells of line n's text: g glyph, t text, w wide,
    // c covered, f filler, m mark; upper case when the cell's colours are the
    // reverse of the first cell's.
    std::string forms(int n, int count) {
        std::string s;
        const int row = row_of(n);
        const uint8_t normal = console.shown().at(row, layout().text_start).attribute;
        for (int i = 0; i < count; ++i) {
            const platform::ScreenCell c = console.shown().at(row, layout().text_start + i);
            char f = "gtwcfm"[static_cast<int>(c.form)];
            if (c.attribute != normal) f = static_cast<char>(f - 'a' + 'A');
            s += f;
        }
        return s;
    }
};

TEST_F(CharsetScreen, Utf8CharactersTakeTheCellsOfTheirBytes) {
    show({"caf\xc3\xa9 \xe4\xb8\x80\xf0\x9f\x98\x80!", "e\xcc\x81x"}, true);
    EXPECT_EQ(glyphs(1), "caf\xc3\xa9\xc2\xb7 \xe4\xb8\x80\xc2\xb7\xf0\x9f\x98\x80\xc2\xb7\xc2\xb7!");
    EXPECT_EQ(forms(1, 15), "gggtfgwcfwcffgg");
    // The bytes stay the line's: one byte one cell, so the columns are the file's.
    EXPECT_EQ(console.row_text(row_of(1)).substr(static_cast<size_t>(layout().text_start), 14),
              "caf\xc3\xa9 \xe4\xb8\x80\xf0\x9f\x98\x80!");
    // A combining mark is drawn on a dotted circle in its own cell.
    EXPECT_EQ(glyphs(2), "e\xe2\x97\x8c\xcc\x81\xc2\xb7x");
    EXPECT_EQ(forms(2, 4), "gmfg");
}

TEST_F(CharsetScreen, InvalidAndControlBytesShowAsMarkedGlyphs) {
    // a, a byte that is no UTF-8, a control, a C1 control as UTF-8, a broken
    // sequence, an overlong form, a bidirectional override, then a valid é.
    show({"a\xff\x01\xc2\x85\xe4\xb8x\xc0\xaf\xe2\x80\xae\xc3\xa9"}, true);
    EXPECT_EQ(forms(1, 15), "gGGGGGGgGGGGGtf");
    // Code page 437 glyphs: ÿ's cell shows U+00A0, 0x01 a smiling face, 0xC2 ┬.
    EXPECT_EQ(glyphs(1).substr(0, 9), "a\xc2\xa0\xe2\x98\xba\xe2\x94\xac");
}

TEST_F(CharsetScreen, CharactersCutByTheWindowsEdges) {
    // Verified columns 2-10: the first cell starts inside é; 中 at columns
    // 9-11 is cut after its two cells; in line 2 a wide character's first byte
    // is in the last cell, where it has no room for its second one.
    show({"\xc3\xa9" "bcdefg\xe4\xb8\x80z", "\xc3\xa9" "bcdefgh\xe4\xb8\x80"}, true);
    ASSERT_EQ(execute_command("set verify 2 10"), 0);
    display().refresh();
    EXPECT_EQ(forms(1, 9), "fggggggwc");
    EXPECT_EQ(glyphs(1), "\xc2\xb7" "bcdefg\xe4\xb8\x80");
    EXPECT_EQ(forms(2, 9), "fgggggggf");
    EXPECT_EQ(glyphs(2), "\xc2\xb7" "bcdefgh\xc2\xb7");
}

TEST_F(CharsetScreen, Cp437ShowsEveryByteAsItsGlyphAndSetCharsetRedraws) {
    show({"caf\xc3\xa9"}, false);
    EXPECT_EQ(glyphs(1), "caf\xe2\x94\x9c\xe2\x8c\x90");   // caf├⌐
    EXPECT_EQ(forms(1, 5), "ggggg");
    ASSERT_EQ(execute_command("set charset utf8"), 0);
    display().refresh();
    EXPECT_EQ(glyphs(1), "caf\xc3\xa9\xc2\xb7");
    ASSERT_EQ(execute_command("set charset cp437"), 0);
    display().refresh();
    EXPECT_EQ(glyphs(1), "caf\xe2\x94\x9c\xe2\x8c\x90");
}

TEST_F(CharsetScreen, CommandLineAndMessagesShowUtf8) {
    show({"x"}, true);
    show_message("na\xc3\xafve \xe2\x80\x9cquotes\xe2\x80\x9d");
    to_command_line();
    ASSERT_EQ(type_text_at_cursor("caf\xc3\xa9"), 0);
    display().refresh();
    bool found = false;
    for (int r = 0; r < 25; ++r)
        if (console.row_glyphs(r).find("na\xc3\xaf\xc2\xb7ve \xe2\x80\x9c\xc2\xb7\xc2\xb7quotes") != std::string::npos)
            found = true;
    EXPECT_TRUE(found) << console.screen_text();
    EXPECT_NE(console.row_glyphs(layout().command_row).find("caf\xc3\xa9\xc2\xb7"), std::string::npos)
        << console.row_glyphs(layout().command_row);
}

TEST_F(CharsetScreen, ALongUtf8FileNameIsShortenedAtACharactersStart) {
    std::string dir = "/tmp/a";
    for (int i = 0; i < 20; ++i) dir += "\xc3\xb1";   // ñ
    show({"x"}, true, dir + "/x.txt");
    const std::string id = console.row_glyphs(0);
    // 25 bytes kept would end inside an ñ: 24 are, then "...".
    EXPECT_EQ(id.substr(0, 6 + 9 * 4 + 3 + 6), "/tmp/a" + [] {
        std::string s;
        for (int i = 0; i < 9; ++i) s += "\xc3\xb1\xc2\xb7";
        return s;
    }() + ".../x.txt");
}

}  // namespace
}  // namespace virno
