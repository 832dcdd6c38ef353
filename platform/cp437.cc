// Code page 437 glyph tables.
#include "platform/cp437.hh"

#include <algorithm>
#include <array>
#include <utility>

namespace virno::platform {
namespace {

// Bytes 0x00-0x1F, then 0x7F, then 0x80-0xFF; 0x20-0x7E are ASCII.
constexpr char16_t low_glyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F
};
// Indexed by byte minus 0x80, so 0x80 reads entry 0 and 0xFF reads entry 127; the order of the
// entries is the mapping itself.
constexpr char16_t high_glyphs[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0 shades, box
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8 blocks
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0 Greek, maths
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Both directions of the mapping, worked out once in the constructor from glyph(): text is indexed
// by byte, reverse is searched by code point.
struct Utf8Table {
    // Three bytes of text are enough because no glyph lies above 0xFFFF, which leaves the fourth
    // free for the length.
    std::array<std::array<char, 4>, 256> text{};  // [3] holds the length
    std::array<std::pair<char32_t, uint8_t>, 256> reverse{};

    Utf8Table() {
        for (int b = 0; b < 256; ++b) {
            char32_t cp = glyph(static_cast<uint8_t>(b));
            auto& t = text[b];
            if (cp < 0x80) {
                t[0] = static_cast<char>(cp);
                t[3] = 1;
            } else if (cp < 0x800) {
                t[0] = static_cast<char>(0xC0 | (cp >> 6));
                t[1] = static_cast<char>(0x80 | (cp & 0x3F));
                t[3] = 2;
            } else {
                // For example byte 0xDB, glyph 0x2588, becomes E2 96 88 with length 3.
                t[0] = static_cast<char>(0xE0 | (cp >> 12));
                t[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                t[2] = static_cast<char>(0x80 | (cp & 0x3F));
                t[3] = 3;
            }
            // Byte 0 shows as a blank, 0x20, but is filed under code point 0, so that 0 maps back
            // to byte 0 and the space belongs to byte 0x20 alone.
            reverse[b] = {b == 0 ? char32_t{0} : cp, static_cast<uint8_t>(b)};
        }
        // The binary search in unicode_to_cp437 needs this order: by code point, then by byte.
        std::sort(reverse.begin(), reverse.end());
    }

    static char32_t glyph(uint8_t b) {
        if (b < 0x20) return low_glyphs[b];
        if (b < 0x7F) return b;
        if (b == 0x7F) return 0x2302;
        return high_glyphs[b - 0x80];
    }
};

// Built on the first call; C++ makes the initialisation of a local static safe when several
// threads arrive at once.
const Utf8Table& table() {
    static const Utf8Table t;
    return t;
}

}  // namespace

char32_t cp437_to_unicode(uint8_t byte) { return Utf8Table::glyph(byte); }

int unicode_to_cp437(char32_t code_point) {
    if (code_point >= 0x20 && code_point < 0x7F) return static_cast<int>(code_point);
    const auto& rev = table().reverse;
    // Zero is the lowest byte, so the search stops at the first pair with this code point: 0x2588
    // finds {0x2588, 0xDB} and gives 0xDB.
    auto it = std::lower_bound(rev.begin(), rev.end(), std::pair<char32_t, uint8_t>{code_point, 0});
    if (it != rev.end() && it->first == code_point) return it->second;
    return -1;
}

std::string_view cp437_utf8(uint8_t byte) {
    const auto& t = table().text[byte];
    // The view points into the static table, so it outlives the call and needs no copy.
    return {t.data(), static_cast<size_t>(t[3])};
}

char cp437_ascii(uint8_t byte) {
    if (byte >= 0x20 && byte < 0x7F) return static_cast<char>(byte);
    if (byte == 0) return ' ';
    switch (byte) {
    case 0xB3: case 0xBA: return '|';
    case 0xC4: case 0xCD: return '-';
    case 0xB0: case 0xB1: case 0xB2: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: return '#';
    case 0xFF: return ' ';
    default: break;
    }
    // What is left here are corners and junctions: 0xC9, a double corner, gives '+'.
    if (byte >= 0xB4 && byte <= 0xDA) return '+';
    return '.';
}

}  // namespace virno::platform
