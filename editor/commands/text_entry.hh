// What one typed character does to a field: insert or overtype, CASE UPPER,
// hexadecimal digits, the full-field refusal, and word wrap at the right margin.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace virno {

// Which half of a character the cursor is on in a HEX verify segment.
enum class HexHalf : uint8_t { none, high, low };

// The field being typed into: its text, the longest it may grow, the cursor
// column within it (from 0), and whether typing changed it.
struct TypedField {
    std::string text;
    int max_length = 0;
    int cursor = 0;
    HexHalf hex = HexHalf::none;
    bool changed = false;
};

struct TypingRules {
    bool insert = false;      // INSERTMODE
    bool upper = false;       // CASE UPPER
    bool utf8 = false;        // CHARSET UTF8: overtyping replaces a whole UTF-8 character
};

// Return code of a refused character (a full field, a bad hexadecimal digit).
constexpr int kTypingRefused = 4;

// Types one character at the cursor. 0, or kTypingRefused with the field
// unchanged. In a hex half only hexadecimal digits are taken, and the cursor
// moves to the other half (low → next character's high half).
int type_character(TypedField& field, char ch, const TypingRules& rules);
// The same for the bytes of one character (one byte, or one UTF-8 sequence:
// all of it goes into the field, or none; a hex half takes only one byte).
int type_character(TypedField& field, std::string_view ch, const TypingRules& rules);

// The line and what follows it, as word wrap sees them (columns from 0).
struct WrapLines {
    std::string line;
    std::optional<std::string> next;   // the next file line, when there is one
    int typed_at = 0;                  // the column the character went to
    int cursor = 0;                    // the cursor after typing
};

struct WrapSettings {
    int margin_left = 0;     // from 0
    int margin_right = 71;   // from 0
    bool insert = false;
};

// What word wrap did: the line cut at the word, and either a new line after
// it or the next line with the word put in front. The cursor follows the
// character it was on: on the line (line 0) or the moved text (line 1).
struct WrapResult {
    std::string line;
    std::string moved;         // the new line's text, or the next line's new text
    bool joined_next = false;  // moved replaces the next line instead of being added
    int cursor_line = 0;       // 0 the wrapped line, 1 the new or next line
    int cursor = 0;
};

// Whether a character typed at column `typed_at` triggers word wrap: an
// insertion pushed a non-blank past the right margin, or a non-blank was
// typed right of it. `after` is the field's text after typing.
bool wrap_triggered(std::string_view after, int typed_at, bool inserted, int margin_right);

// Word wrap of the line after typing; nullopt when the crossing word starts
// at or left of the left margin (nothing moves).
std::optional<WrapResult> word_wrap(const WrapLines& in, const WrapSettings& s);

// The operand of SET INSERTMODE: ON, OFF or TOGGLE (which flips `current`);
// error 3 without one, 1 for another word.
bool read_insert_mode(bool current);

// Types text at the cursor of the current window's field, as TEXT does:
// CASE, HEX and INSERTMODE from the settings, word wrap for file text.
// Returns 0, kTypingRefused, or an error number (38 no field under the cursor).
int type_text_at_cursor(std::string_view text);

// The TEXT command: the rest of the command after one blank (HEX ON converts
// it first) typed at the cursor. No text is error 3, no field under the
// cursor error 38; a refused character ends it with return code 4.
void cmd_text();
// How many printable ASCII characters typed now, one after another, surely
// all go into the field under the cursor (none refused, none an error): 0
// unless the cursor is in a loaded command line of a loaded file with HEX
// OFF. Without a screen such a run of typed keys is typed by one TEXT.
int sure_typing_room();
// A typed key's "text chars", run as the TEXT command without reading a
// command word (the key dispatch's typing hook): its return code.
int run_text_command(std::string_view chars);

}  // namespace virno
