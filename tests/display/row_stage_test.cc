// The row staging buffer: bytes into cells, clipped at both edges of the row,
// blanks past the text's end in their columns' colours, and UTF-8 sequences
// at the edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/display/screen_buffer.hh"

namespace virno {
namespace {

using platform::CellForm;

// The row as text, one character a cell ('.' for a filler, '>' for a
// covered half), and the attributes as hexadecimal digits of their low nibble.
std::string chars(const RowStage& row) {
    std::string s;
    for (const ScreenCell& c : row.cells())
        s += c.form == CellForm::filler ? '.' : c.form == CellForm::covered ? '>' : static_cast<char>(c.character);
    return s;
}
std::string colours(const RowStage& row) {
    std::string s;
    for (const ScreenCell& c : row.cells()) s += "0123456789ABCDEF"[c.attribute & 0x0F];
    return s;
}

TEST(RowStage, BytesAreClippedAndPaddedInTheirColumnsColours) {
    const std::vector<uint8_t> colors = {1, 2, 3, 4, 5, 6, 7};
    struct Case {
        const char* name;
        int width, col;
        std::string text;
        size_t first;
        int count;
        bool utf8;
        std::string chars, colours;
    } cases[] = {
        {"left of the row", 3, -2, "abcdef", 0, 6, false, "cde", "345"},
        {"past the right edge", 4, 2, "abcdef", 0, 6, true, "~~ab", "FF12"},
        {"past the text's end", 8, 0, "abcdef", 4, 5, false, "ef   ~~~", "567EEFFF"},
        {"starting past the row", 3, 5, "abc", 0, 3, false, "~~~", "FFF"},
        {"nothing to draw", 3, 0, "abc", 0, 0, true, "~~~", "FFF"},
        {"UTF-8 inside", 6, 0, "a\xc3\xa9z", 0, 5, true, "a\xc3.z ~", "12345F"},
        {"UTF-8 cut by the left edge", 3, -1, "\xc3\xa9z", 0, 3, true, "\xa9z~", "03F"},  // reverse colours
        {"UTF-8 from its middle", 3, 0, "\xc3\xa9z", 1, 3, true, ".z ", "234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowStage row;
        row.reset(c.width, 0x0F);
        for (int i = 0; i < c.width; ++i) row.at(i).character = '~';
        row.bytes(c.col, c.text, c.first, c.count, 0x0E, c.utf8, colors);
        // E is the base colour, F a cell left untouched.
        EXPECT_EQ(chars(row), c.chars);
        EXPECT_EQ(colours(row), c.colours);
    }
}

TEST(RowStage, ResetAndPaintCoverExactlyTheirCells) {
    RowStage row;
    row.reset(6, 0x17);
    row.paint(-2, 4, 0x20);   // cells 0 and 1
    row.paint(4, 9, 0x31);    // cells 4 and 5
    row.paint(2, -3, 0x45);   // nothing
    EXPECT_EQ(colours(row), "007711");
    EXPECT_EQ(chars(row), "      ");
    row.reset(2, 0x07);
    EXPECT_EQ(row.width(), 2);
    EXPECT_EQ(row.cells()[1], (ScreenCell{' ', 0x07}));
}

}  // namespace
}  // namespace virno
