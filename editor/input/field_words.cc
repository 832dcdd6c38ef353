// Words and blanks in a field's text.
#include "editor/input/field_words.hh"

#include <algorithm>
#include <cctype>

#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "platform/utf8.hh"

namespace virno::input {
namespace {

// 0 for a blank; words are runs of one class.
int char_class(char ch) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (ch == ' ') return 0;
    // With an empty ring there is no view whose WORD setting could be read, so all non-blanks form
    // one class.
    if (ring_empty() || current_view().settings.word == WordMode::NonBlank) return 1;
    // Class 2 takes the remaining signs, so "a+=b" splits into "a", "+=" and "b". Bytes from 128
    // up join the letters, which keeps UTF-8 characters in one piece.
    return (std::isalnum(u) || ch == '_' || u >= 128) ? 1 : 2;
}

}  // namespace

int first_nonblank(const std::string& s) {
    size_t p = s.find_first_not_of(' ');
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int end_of_text(const std::string& s) {
    size_t p = s.find_last_not_of(' ');
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

int word_start(const std::string& s, int at) {
    // Only the upper end is checked; the caller must not pass a negative column.
    if (at >= static_cast<int>(s.size()) || char_class(s[at]) == 0) return at;
    const int k = char_class(s[at]);
    while (at > 0 && char_class(s[at - 1]) == k) --at;
    return at;
}

int word_end(const std::string& s, int at) {
    if (at >= static_cast<int>(s.size()) || char_class(s[at]) == 0) return at;
    const int k = char_class(s[at]);
    while (at + 1 < static_cast<int>(s.size()) && char_class(s[at + 1]) == k) ++at;
    return at;
}

std::string word_at(const std::string& s, int at) {
    if (at < 0 || at >= static_cast<int>(s.size()) || char_class(s[at]) == 0) return {};
    const int first = word_start(s, at);
    // word_end is inclusive, hence the + 1: in "ab cd" at column 4 the word runs from 3 to 4 and
    // has length 2.
    return s.substr(static_cast<size_t>(first), static_cast<size_t>(word_end(s, at) - first + 1));
}

int next_word_start(const std::string& s, int at) {
    const int n = static_cast<int>(s.size());
    // Leaves the word at hand, then the blanks: "ab  cd" from 0 goes to 2, then 4. Under ALPHANUM
    // the next word may follow at once, as "+" does in "ab+c".
    if (at < n && char_class(s[at]) != 0) at = word_end(s, at) + 1;
    while (at < n && s[at] == ' ') ++at;
    return at < n ? at : -1;
}

int previous_word_start(const std::string& s, int at) {
    at = std::min(at, static_cast<int>(s.size()));
    // Stepping left first makes a word's first column lead to the word before: in "ab cd", 3 gives
    // 0, but 4 gives 3.
    --at;
    while (at >= 0 && s[at] == ' ') --at;
    if (at < 0) return -1;
    return word_start(s, at);
}

int character_step(const std::string& s, int at, int direction) {
    if (!editor_settings().charset_utf8) return at + direction;
    if (direction > 0) return static_cast<int>(platform::next_char(s, static_cast<size_t>(at)));
    if (at <= 0) return -1;
    return static_cast<int>(platform::previous_char(s, static_cast<size_t>(at)));
}

int character_length(const std::string& s, int at) {
    if (!editor_settings().charset_utf8 || at < 0) return 1;
    const platform::Utf8Char c = platform::decode_utf8(s, static_cast<size_t>(at));
    // A length of 0 or 1 becomes 1, so a deletion takes at least one byte and cannot stall.
    return c.length > 1 ? c.length : 1;
}

}  // namespace virno::input
