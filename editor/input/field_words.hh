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
// The start of the next word after `at`, or of the word before it; -1 when none.
int next_word_start(const std::string& s, int at);
int previous_word_start(const std::string& s, int at);

}  // namespace virno::input
