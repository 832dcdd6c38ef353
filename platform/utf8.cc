// UTF-8 decoding and encoding, terminal cell widths, character boundaries.
#include "platform/utf8.hh"

#include <algorithm>
#include <iterator>

namespace virno::platform {
namespace {

// Converts between UTF-8 bytes and code points, gives the cell width of a code point, and finds
// where characters begin in a byte string. The width lookup runs one binary search over the range
// tables below. The decoder alone judges what is a valid character: the boundary functions call it
// and treat a byte it refuses as a character of one byte, so stepping through damaged text still
// moves on. Positions are byte offsets, and no state is kept between calls.
struct Range {
    char32_t first, last;
};

// Characters a terminal draws two cells wide: the East Asian wide and full-width
// blocks and the emoji shown as pictures.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18AFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251},
    {0x1F300, 0x1F320}, {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA},
    {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F3FA}, {0x1F400, 0x1F43E},
    {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567},
    {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5},
    {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6D7}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC},
    {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Combining marks and variation selectors: no cell of their own.
constexpr Range kCombining[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711},
    {0x0730, 0x074A}, {0x07A6, 0x07B0}, {0x0900, 0x0902}, {0x093C, 0x093C}, {0x0941, 0x0948},
    {0x094D, 0x094D}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

// Characters that change what the terminal does rather than show a glyph.
constexpr Range kControls[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F},
    {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0xFFFE, 0xFFFF}, {0xE0000, 0xE007F},
};

// The search needs each table sorted, with no overlaps. It finds the first range starting after c,
// so only the one before it can hold c: for 0x231C in kWide that is 0x231A to 0x231B, which ends
// too early.
template <size_t N>
bool in_table(const Range (&table)[N], char32_t c) {
    const Range* end = std::end(table);
    const Range* r = std::upper_bound(std::begin(table), end, c, [](char32_t v, const Range& x) { return v < x.first; });
    return r != std::begin(table) && c <= (r - 1)->last;
}

}  // namespace

// The lead byte gives the length and top bits, and each further byte adds six bits: E2 82 AC goes
// 0x2, 0x82, 0x20AC. Malformed or cut-off input and a position past the end give the empty result.
Utf8Char decode_utf8(std::string_view text, size_t at) {
    if (at >= text.size()) return {};
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    int length;
    char32_t code;
    char32_t least;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; code = lead & 0x1F; least = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; code = lead & 0x0F; least = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; code = lead & 0x07; least = 0x10000; }
    else return {};
    if (text.size() - at < static_cast<size_t>(length)) return {};
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {};
        code = (code << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 gives 0, below 0x800), surrogates, and values past the last
    // code point, which a lead of F4 can still reach.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, length};
}

// Surrogates and values above 0x10FFFF yield an empty string, so the result can have no bytes.
std::string encode_utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) return s;
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

int char_cells(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return 1;
    // Must come before the 0x300 shortcut, since 0x80 to 0x9F are controls too; -1 sets them apart
    // from the zero width of combining marks.
    if (in_table(kControls, c)) return -1;
    if (c < 0x300) return 1;
    if (in_table(kCombining, c)) return 0;
    if (c >= 0x1100 && in_table(kWide, c)) return 2;
    return 1;
}

// Tries up to three bytes back, the furthest a lead byte can be from its last continuation byte.
size_t char_start(std::string_view text, size_t at) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return at;
    for (size_t back = 1; back <= 3 && back <= at; ++back) {
        const Utf8Char c = decode_utf8(text, at - back);
        // The character must reach over the byte at the position. In "a" followed by a stray 80,
        // "a" has length 1, not more than 1, so the stray byte stands as its own start.
        if (c.length > static_cast<int>(back)) return at - back;
        if (c.length != 0) break;
    }
    return at;
}

// At the end of the text this gives size + 1, so test the position first.
size_t next_char(std::string_view text, size_t at) {
    const size_t start = char_start(text, at);
    const Utf8Char c = decode_utf8(text, start);
    return start + (c.length > 0 ? static_cast<size_t>(c.length) : 1);
}

size_t previous_char(std::string_view text, size_t at) {
    if (at == 0) return 0;
    return char_start(text, at - 1);
}

}  // namespace virno::platform
