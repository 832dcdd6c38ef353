// The 26 colour areas of a file, their defaults, and the words of SET COLOR.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace virno {

enum class ColorArea : uint8_t {
    alert, arrow, block, cblock, chighlight, cmdline, cthighlight, ctofeof, curline, dialog,
    divider, filearea, highlight, idline, mousebar, msgline, pending, prefix, scale, scrollbar,
    shadow, slider, statarea, tabline, thighlight, tofeof,
};
constexpr int color_area_count = 26;

enum class ColorKind : uint8_t { names = 0, number = 1, modifiers = 2 };

struct ColorPair {
    uint8_t attribute = 0x07;
    ColorKind kind = ColorKind::names;
    friend bool operator==(ColorPair, ColorPair) = default;
};

using ColorSet = std::array<ColorPair, color_area_count>;

struct ColorAreaRow {
    const char* name;
    int min_abbrev;
    uint8_t color_default;
    uint8_t mono_default;
};

// Rows in area order, which is also name order.
std::span<const ColorAreaRow> color_area_table();
// The area a word names (minimum abbreviations), or -1.
int find_color_area(std::string_view word);
// The colours a new file gets: the colour column on a colour monitor, else mono.
ColorSet default_colors(bool color_monitor);
// The areas in the order of SET and QUERY ATTRIBUTES.
std::span<const ColorArea> attributes_order();

inline ColorPair& at(ColorSet& set, ColorArea a) { return set[static_cast<int>(a)]; }
inline ColorPair at(const ColorSet& set, ColorArea a) { return set[static_cast<int>(a)]; }

// Result of reading a colour description: error 0 and the new pair, or an
// error number with the word it quotes. `present` is the area's value now
// (modifiers alone change it) and `area` picks the "default" value.
struct ColorParse {
    int error = 0;
    std::string operand;
    ColorPair pair;
};
ColorParse parse_color(std::span<const std::string_view> words, ColorPair present, ColorArea area,
                       bool color_monitor);
// Splits a description at blanks and parses it.
ColorParse parse_color(std::string_view text, ColorPair present, ColorArea area, bool color_monitor);

// The description QUERY COLOR shows for a pair.
std::string describe_color(ColorPair pair, bool color_monitor, bool blink);

// Splits text at blanks into words (views into text).
std::vector<std::string_view> split_words(std::string_view text);

}  // namespace virno
