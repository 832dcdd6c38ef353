// UTF-8 sequences in byte text: decoding one character, encoding one, the
// cells a character takes on a terminal, and character boundaries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace virno::platform {

// One decoded character: its code point and the number of bytes it takes.
// length 0 means no valid sequence starts there (an invalid or lone byte).
struct Utf8Char {
    char32_t code_point = 0;
    int length = 0;
};

// The valid UTF-8 sequence starting at text[at] (shortest form, no surrogate,
// at most U+10FFFF), or length 0. ASCII bytes are sequences of length 1.
Utf8Char decode_utf8(std::string_view text, size_t at);

// The UTF-8 bytes of a code point (a surrogate or a value past U+10FFFF
// gives an empty string).
std::string encode_utf8(char32_t code_point);

// How a character shows on a terminal: 1 or 2 cells, 0 for a combining mark
// (drawn on its own base), -1 for a character that must not reach the
// terminal as itself (C0 and C1 controls, DEL, line and paragraph
// separators, bidirectional and other invisible format controls).
int char_cells(char32_t code_point);

// The start of the character that holds byte `at`: the start of a valid
// sequence covering it, else `at` itself.
size_t char_start(std::string_view text, size_t at);

// The byte after the character at `at` (past the text's end: at + 1).
size_t next_char(std::string_view text, size_t at);

// The start of the character before `at` (at > 0).
size_t previous_char(std::string_view text, size_t at);

}  // namespace virno::platform
