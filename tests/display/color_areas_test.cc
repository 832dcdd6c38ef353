// Colour areas: table order, SET COLOR words and the QUERY COLOR wording.
#include "editor/display/color_areas.hh"

#include <gtest/gtest.h>

#include <set>

namespace virno {
namespace {

// Checks colour areas from three sides: the table that names them, parse_color, which turns words
// into an attribute and a kind, and describe_color, which turns a pair back into words. The last
// test joins the two by parsing the text it has just compared with the description. In the
// attribute byte the low four bits are the foreground and the high four the background, so yellow
// on blue is 0x1E.
TEST(ColorAreas, TableSortedAbbreviationsAndDefaults) {
    auto rows = color_area_table();
    ASSERT_EQ(rows.size(), 26u);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(std::string(rows[i - 1].name), rows[i].name);
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string name = rows[i].name;
        // From min_abbrev up to the full name, each length must find this same row. The row index
        // is compared with ColorArea values below, so table order and enum order have to stay in
        // step.
        for (size_t len = rows[i].min_abbrev; len <= name.size(); ++len)
            EXPECT_EQ(find_color_area(name.substr(0, len)), static_cast<int>(i)) << name.substr(0, len);
    }
    EXPECT_EQ(find_color_area("c"), static_cast<int>(ColorArea::cmdline));
    EXPECT_EQ(find_color_area("cth"), -1);
    EXPECT_EQ(find_color_area("cu"), static_cast<int>(ColorArea::curline));
    EXPECT_EQ(at(default_colors(true), ColorArea::alert).attribute, 0x47);
    EXPECT_EQ(at(default_colors(false), ColorArea::cblock).attribute, 0x78);
    // A set drops repeats, so a 26-entry list naming one area twice would give 25.
    std::set<ColorArea> seen(attributes_order().begin(), attributes_order().end());
    EXPECT_EQ(seen.size(), 26u);
    EXPECT_EQ(attributes_order().front(), ColorArea::filearea);
    EXPECT_EQ(attributes_order().back(), ColorArea::alert);
}

TEST(ColorAreas, ParseDescriptions) {
    // Words that are modifiers alone start from this value, bright cyan on blue: n clears bit 0x08
    // and gives 0x13, bli sets 0x80 and gives 0x9B, and high leaves 0x1B because its bit is
    // already set.
    const ColorPair present{0x1B, ColorKind::names};
    struct Case { const char* text; int error; uint8_t attr; ColorKind kind; const char* operand; };
    const Case cases[] = {
        {"yellow on blue", 0, 0x1E, ColorKind::names, ""},
        {"bright white on red", 0, 0x4F, ColorKind::names, ""},
        {"blinking red", 0, 0x84, ColorKind::names, ""},
        {"white on bright blue", 0, 0x97, ColorKind::names, ""},
        {"gray on bright gray", 0, 0x88, ColorKind::names, ""},
        {"rev", 0, 0x70, ColorKind::names, ""},
        {"nor", 0, 0x07, ColorKind::names, ""},
        {"n", 0, 0x13, ColorKind::modifiers, ""},        // nohigh alone alters the present value
        {"high", 0, 0x1B, ColorKind::modifiers, ""},
        {"bli", 0, 0x9B, ColorKind::modifiers, ""},
        {"200", 0, 200, ColorKind::number, ""},
        {"256", 1, 0, ColorKind::names, "256"},
        {"default", 0, 0x1E, ColorKind::names, ""},       // idline's colour default
        {"red green", 2, 0, ColorKind::names, ""},
        {"bright purple", 1, 0, ColorKind::names, "purple"},
        {"yellow on", 3, 0, ColorKind::names, ""},
        {"", 3, 0, ColorKind::names, ""},
    };
    for (const Case& c : cases) {
        ColorParse r = parse_color(std::string_view(c.text), present, ColorArea::idline, true);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.operand, c.operand) << c.text;
        if (c.error == 0) {
            EXPECT_EQ(r.pair.attribute, c.attr) << c.text;
            EXPECT_EQ(r.pair.kind, c.kind) << c.text;
        }
    }
}

TEST(ColorAreas, DescribeAndReadBack) {
    // The blink flag decides how bit 0x80 reads: 0x9B is blinking text on blue, or steady text on
    // bright blue.
    struct Case { uint8_t attr; bool color; bool blink; const char* text; };
    const Case cases[] = {
        {0x1E, true, true, "yellow on blue"},      {0x0F, true, true, "bright white"},
        {0x08, true, true, "gray"},                {0x9B, true, true, "blinking bright cyan on blue"},
        {0x9B, true, false, "bright cyan on bright blue"}, {0x87, true, false, "white on bright gray"},
        {0x70, false, true, "reverse"},            {0x0F, false, true, "bright normal"},
        {0x47, false, true, "71"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe_color({c.attr, ColorKind::names}, c.color, c.blink), c.text);
        // The kind is left out of the comparison because a text such as 71 is read as a number,
        // not as names.
        ColorParse back = parse_color(std::string_view(c.text), {}, ColorArea::filearea, c.color);
        EXPECT_EQ(back.pair.attribute, c.attr) << c.text;
    }
    EXPECT_EQ(describe_color({0x1E, ColorKind::number}, true, true), "30");
}

}  // namespace
}  // namespace virno
