// Colour areas, the SET COLOR vocabulary and the QUERY COLOR wording.
#include "editor/display/color_areas.hh"

#include <charconv>

#include "editor/core/error_numbers.hh"
#include "editor/core/keyword_lookup.hh"

namespace virno {
namespace {

// Turns the words of a colour description into an attribute byte, and such a byte back into words,
// using constant tables. A description is split at blanks and read as the default, a decimal
// number, or modifiers followed by a mono word or a foreground with an optional background. The
// kind kept beside the byte tells describe_color whether to print digits or try for words. In the
// byte, bits 0 to 3 are the foreground and bits 4 to 6 the background; bit 7 is blinking or a
// bright background.
constexpr ColorAreaRow areas[] = {
    {"alert", 5, 0x47, 0x70},       {"arrow", 1, 0x1E, 0x0F},      {"block", 1, 0x7B, 0x70},
    {"cblock", 2, 0x7E, 0x78},      {"chighlight", 3, 0x3E, 0x70}, {"cmdline", 1, 0x1E, 0x07},
    {"cthighlight", 4, 0x7B, 0x78}, {"ctofeof", 2, 0x1E, 0x0F},    {"curline", 2, 0x1E, 0x0F},
    {"dialog", 3, 0x70, 0x70},      {"divider", 1, 0x1B, 0x07},    {"filearea", 1, 0x1B, 0x07},
    {"highlight", 2, 0x3F, 0x70},   {"idline", 1, 0x1E, 0x07},     {"mousebar", 5, 0x1F, 0x07},
    {"msgline", 1, 0x1E, 0x0F},     {"pending", 1, 0x1F, 0x0F},    {"prefix", 2, 0x1E, 0x07},
    {"scale", 1, 0x1E, 0x07},       {"scrollbar", 3, 0x1B, 0x07},  {"shadow", 2, 0x1E, 0x07},
    {"slider", 3, 0x1B, 0x07},      {"statarea", 2, 0x1E, 0x0F},   {"tabline", 1, 0x1E, 0x07},
    {"thighlight", 3, 0x7E, 0x78},  {"tofeof", 2, 0x1B, 0x07},
};
// Only the count is checked here. The rows must also stay in ColorArea order, because parse_color
// and default_colors use the area's value as the row index.
static_assert(std::size(areas) == color_area_count);

using A = ColorArea;
// Holds each area once, in an order unlike that of the table: position 0 is filearea, whose row is
// 11.
constexpr ColorArea attr_order[] = {
    A::filearea, A::curline, A::block,    A::cblock,    A::cmdline,    A::idline,      A::msgline,
    A::arrow,    A::prefix,  A::pending,  A::scale,     A::tofeof,     A::ctofeof,     A::tabline,
    A::shadow,   A::statarea, A::divider, A::scrollbar, A::slider,     A::mousebar,    A::highlight,
    A::chighlight, A::thighlight, A::cthighlight, A::dialog, A::alert,
};
static_assert(std::size(attr_order) == color_area_count);

// Modifier words: bits they set and clear.
struct ModifierRow {
    const char* name;
    int min_abbrev;
    uint8_t set;
    uint8_t clear;
};
constexpr ModifierRow modifiers[] = {
    {"blinking", 3, 0x80, 0}, {"bold", 4, 0x08, 0},   {"bright", 3, 0x08, 0}, {"high", 1, 0x08, 0},
    {"light", 5, 0x08, 0},    {"low", 1, 0, 0x08},    {"noblink", 3, 0, 0x80}, {"nohigh", 1, 0, 0x08},
};

// Colour and mono words; mono words give a whole attribute byte.
struct ColorWordRow {
    const char* name;
    int min_abbrev;
    uint8_t value;
    bool mono;
};
// Bit 3 marks the bright half of the colours, so yellow is 14, brown's 6 plus 8.
constexpr ColorWordRow color_words[] = {
    {"black", 3, 0, false},   {"blue", 3, 1, false},       {"brown", 1, 6, false},
    {"cyan", 1, 3, false},    {"gray", 3, 8, false},       {"green", 1, 2, false},
    {"magenta", 1, 5, false}, {"normal", 1, 0x07, true},   {"red", 1, 4, false},
    {"reverse", 3, 0x70, true}, {"underline", 1, 0x01, true}, {"white", 1, 7, false},
    {"yellow", 1, 14, false},
};

constexpr const char* color_names[8] = {"black", "blue", "green", "cyan", "red", "magenta", "brown", "white"};

// The whole word must be a number that fits an int. The range of a byte is left to the caller: 300
// passes here and fails its test against 255.
bool parse_byte(std::string_view w, int& out) {
    if (w.empty()) return false;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size();
}

bool is_digits(std::string_view w) {
    if (w.empty()) return false;
    for (char c : w)
        if (c < '0' || c > '9') return false;
    return true;
}

// A word of the other group counts as unknown, so "red on reverse" is refused at "reverse".
int find_color_word(std::string_view w, bool want_mono) {
    int i = lookup_keyword_any_case(std::span<const ColorWordRow>(color_words), w);
    if (i >= 0 && color_words[i].mono != want_mono) return -1;
    return i;
}

}  // namespace

std::span<const ColorAreaRow> color_area_table() { return areas; }

int find_color_area(std::string_view word) { return lookup_keyword_any_case(std::span<const ColorAreaRow>(areas), word); }

ColorSet default_colors(bool color_monitor) {
    ColorSet set;
    for (int i = 0; i < color_area_count; ++i)
        set[i] = {color_monitor ? areas[i].color_default : areas[i].mono_default, ColorKind::names};
    return set;
}

std::span<const ColorArea> attributes_order() { return attr_order; }

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        // Trailing blanks leave i and j both at the end, and no empty word is added.
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j;
    }
    return words;
}

ColorParse parse_color(std::string_view text, ColorPair present, ColorArea area, bool color_monitor) {
    auto words = split_words(text);
    return parse_color(std::span<const std::string_view>(words), present, area, color_monitor);
}

// Tries the forms in a fixed order. A surplus word is noticed only after the pair is filled in, so
// "red blue" returns both a pair and an error; callers must test error first.
ColorParse parse_color(std::span<const std::string_view> words, ColorPair present, ColorArea area,
                       bool color_monitor) {
    ColorParse r;
    if (words.empty()) {
        r.error = kErrTooFewOperands;  // Too few operands
        return r;
    }
    size_t i = 0;
    auto leftover = [&](bool modifiers_only) {
        if (i < words.size()) {
            r.error = modifiers_only ? kErrInvalidOperand : kErrTooManyOperands;
            if (modifiers_only) r.operand = std::string(words[i]);
            return true;
        }
        return false;
    };
    if (keyword_matches(words[0], "default", 7)) {
        const ColorAreaRow& row = areas[static_cast<int>(area)];
        r.pair = {color_monitor ? row.color_default : row.mono_default, ColorKind::names};
        i = 1;
        leftover(false);
        return r;
    }
    if (is_digits(words[0])) {
        int n = 0;
        if (!parse_byte(words[0], n) || n > 255) {
            r.error = kErrInvalidOperand;
            r.operand = std::string(words[0]);
            return r;
        }
        r.pair = {static_cast<uint8_t>(n), ColorKind::number};
        i = 1;
        leftover(false);
        return r;
    }
    uint8_t set = 0, clear = 0;
    for (; i < words.size(); ++i) {
        int m = lookup_keyword_any_case(std::span<const ModifierRow>(modifiers), words[i]);
        if (m < 0) break;
        // The later of two opposite words wins: after "high low", 0x08 has left set and is in
        // clear. The two masks thus never share a bit.
        set = static_cast<uint8_t>((set & ~modifiers[m].clear) | modifiers[m].set);
        clear = static_cast<uint8_t>((clear & ~modifiers[m].set) | modifiers[m].clear);
    }
    auto apply = [&](uint8_t a) { return static_cast<uint8_t>((a & ~clear) | set); };
    // Modifiers alone change the present value: "low" turns 0x1E into 0x16.
    if (i == words.size()) {
        r.pair = {apply(present.attribute), ColorKind::modifiers};
        return r;
    }
    int mono = find_color_word(words[i], true);
    if (mono >= 0) {
        ++i;
        r.pair = {apply(color_words[mono].value), ColorKind::names};
        leftover(false);
        return r;
    }
    int fg = find_color_word(words[i], false);
    if (fg < 0) {
        r.error = kErrInvalidOperand;
        r.operand = std::string(words[i]);
        return r;
    }
    ++i;
    uint8_t attribute = color_words[fg].value;
    if (i < words.size() && keyword_matches(words[i], "on", 2)) {
        ++i;
        uint8_t bg_bits = 0;
        for (; i < words.size(); ++i) {
            int m = lookup_keyword_any_case(std::span<const ModifierRow>(modifiers), words[i]);
            // A word that only clears bits ends the modifiers here, and is then refused as a
            // background colour.
            if (m < 0 || modifiers[m].set == 0) break;
            bg_bits = 0x80;  // blinking or bright before the background
        }
        int bg = i < words.size() ? find_color_word(words[i], false) : -1;
        if (bg < 0) {
            r.error = i < words.size() ? kErrInvalidOperand : kErrTooFewOperands;
            if (i < words.size()) r.operand = std::string(words[i]);
            return r;
        }
        ++i;
        uint8_t v = color_words[bg].value;
        // A bright background colour (gray, yellow) is its dark one with bit 7.
        attribute = static_cast<uint8_t>(attribute | ((v & 7) << 4) | ((v & 8) ? 0x80 : 0) | bg_bits);
    }
    // The leading modifiers act on the finished byte, background included. "yellow on blue" gives
    // 0x1E, and "blinking red on blue" gives 0x14 with bit 7 added, 0x94.
    r.pair = {apply(attribute), ColorKind::names};
    leftover(false);
    return r;
}

std::string describe_color(ColorPair pair, bool color_monitor, bool blink) {
    const uint8_t a = pair.attribute;
    if (pair.kind == ColorKind::number) return std::to_string(a);
    if (!color_monitor) {
        // Bit 3 is set aside before the match, so 0x78 reads as "bright reverse"; a byte with no
        // mono name is shown as its number.
        const uint8_t base = a & static_cast<uint8_t>(~0x08);
        const char* name = base == 0x07 ? "normal" : base == 0x70 ? "reverse" : base == 0x01 ? "underline" : nullptr;
        if (!name) return std::to_string(a);
        return std::string((a & 0x08) ? "bright " : "") + name;
    }
    std::string s;
    if ((a & 0x80) && blink) s += "blinking ";
    const int fg = a & 0x0F;
    if (fg == 14) s += "yellow";
    else if (fg == 8) s += "gray";
    else if (fg & 8) s += std::string("bright ") + color_names[fg & 7];
    else s += color_names[fg];
    const int bg = (a >> 4) & 7;
    // The same bit reads two ways: 0x94 is "blinking red on blue" with blink on, and "red on
    // bright blue" without.
    const bool bright_bg = (a & 0x80) && !blink;
    if (bg != 0) {
        s += " on ";
        if (bright_bg) s += "bright ";
        s += color_names[bg];
    } else if (bright_bg) {
        // The background bits are 0 here, so 0x84 becomes "red on bright gray", which parse_color
        // reads back as 0x84.
        s += " on bright gray";
    }
    return s;
}

}  // namespace virno
