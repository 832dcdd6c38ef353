// Words and blanks in a field's text, by the view's WORD setting: with
// NONBLANK a word is a run of non-blanks; with ALPHANUM a run of letters,
// digits, "_" and characters from 128 up, or a run of other non-blanks.
#pragma once

#include <string>

namespace virno::input {

// The first non-blank, or -1 in a blank text.
int first_nonblank(const std::string& s);
// The column after the last non-blank (0 in a blank text).
int end_of_text(const std::string& s);

// The first and last column of the word at `at` (`at` itself off a word).
int word_start(const std::string& s, int at);
int word_end(const std::string& s, int at);
// The word at `at`, empty when `at` is on a blank or past the text.
std::string word_at(const std::string& s, int at);
// The start of the next word after `at`, or of the word before it; -1 when none.
int next_word_start(const std::string& s, int at);
int previous_word_start(const std::string& s, int at);

// The column one character right (direction 1) or left (-1) of `at`: under
// CHARSET UTF8 over a whole UTF-8 character (from inside one, to its end or
// start), else one byte. Left of column 0 is -1; past the text, one column.
int character_step(const std::string& s, int at, int direction);
// The bytes the character at `at` takes, to be deleted with it: a whole UTF-8
// character under CHARSET UTF8 when `at` is where one starts, else 1.
int character_length(const std::string& s, int at);

}  // namespace virno::input
