// Code page 437: the glyph of every byte, as Unicode, and back.
#pragma once

#include <cstdint>
#include <string_view>

namespace virno::platform {

// The Unicode code point shown for a byte (0 shows as a blank).
char32_t cp437_to_unicode(uint8_t byte);

// The byte whose glyph is the code point, or -1 when none is.
int unicode_to_cp437(char32_t code_point);

// The UTF-8 text of a byte's glyph (1 to 3 bytes, not terminated).
std::string_view cp437_utf8(uint8_t byte);

// A plain ASCII stand-in for terminals that are not UTF-8: box drawing
// becomes + - |, other bytes outside printable ASCII a '.'.
char cp437_ascii(uint8_t byte);

}  // namespace virno::platform
