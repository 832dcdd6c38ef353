// The parse position over the operands of the command being run and the operand
// readers every handler uses; the word last read is kept in the WordBuffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/core/word_buffer.hh"

namespace virno {

// Four positions in the command text: what is not yet read, the end, and the
// word last read.
struct ParseCursor {
    const char* pos = nullptr;
    const char* end = nullptr;
    const char* word_start = nullptr;
    const char* word_end = nullptr;
};

ParseCursor& parse_cursor();

// Points the cursor at a text (which must outlive the reading).
void set_parse_text(std::string_view text);

inline bool is_blank(char c) { return c == ' '; }
void skip_blanks();
bool at_operands_end();
// The operands not yet read, from the current position to the end. Right after
// the command word this starts with the blanks that follow the word.
std::string_view remaining_operands();
// Moves the current position (to somewhere inside the text).
void set_parse_position(const char* p);

// The next blank-delimited word into the WordBuffer; false when there is none.
// A NUL byte inside the operands is error 86.
bool next_word();
// next_word, lower-cased: the reader for keywords.
bool next_word_lower();
// next_word_lower, error 3 when there is no word.
void require_word();
// A fileid: a word, or text between double quotes (error 1 without the closing
// quote); lower-cased when `lower` is set.
bool next_fileid_word(bool lower = false);
void require_fileid_word(bool lower = false);
// The same reading for fileids of any length: the whole fileid is returned (the
// WordBuffer holds it cut to 275 characters); "" when there is none.
std::string next_fileid(bool lower = false);

// The largest number an operand may give (nine digits); "*" usually stands for it.
inline constexpr int32_t kLargestNumber = 999999999;

enum NumberOption : unsigned {
    kNumberLast = 1,       // no operand may follow
    kNumberStar = 2,       // "*" allowed, giving star_value
    kNumberDefault = 4,    // an empty operand gives the default
};

// The number in the WordBuffer: optional sign, at most 9 digits after leading zeros.
// Errors 3 (empty), 4 (not a number), 5 (below min), 6 (above max).
int32_t parse_number(int32_t min, int32_t max, int32_t star_value, int32_t default_value,
                     unsigned options);
// next_word, then parse_number.
int32_t next_number(int32_t min, int32_t max, int32_t star_value, int32_t default_value,
                    unsigned options);

// Error 2 when anything is left (86 when what is left starts with a NUL).
void expect_end();

// A string between delimiters: the first non-blank is the delimiter (a letter, a
// digit or nothing is error 27); the string runs to the next delimiter or the end.
// `closed` tells whether a closing delimiter was found.
std::string_view delimited_string(bool* closed = nullptr);

// x'..' and d'..' operands (HEX ON) converted in place; others unchanged. Error 32.
void convert_hex_string(std::string& operand);

}  // namespace virno
