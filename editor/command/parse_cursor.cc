// Operand readers: they work in place on the command text; only the WordBuffer
// copy is made.
#include "editor/command/parse_cursor.hh"

#include <algorithm>
#include <cctype>

#include "editor/core/editor_error.hh"

namespace virno {
namespace {

// One cursor serves all the readers below, so code that reads another text in between has to save
// the cursor and put it back, as resolve_target_or_current_line does.
ParseCursor g_cursor;

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The two pointers keep the word at full length in the command text, while the WordBuffer copy may
// be cut.
void take_word(const char* b, const char* e) {
    g_cursor.word_start = b;
    g_cursor.word_end = e;
    word_buffer().assign(std::string_view(b, e - b));
}

}  // namespace

ParseCursor& parse_cursor() { return g_cursor; }

// The last word becomes an empty one at the start of the text; the WordBuffer keeps what it held.
void set_parse_text(std::string_view text) {
    g_cursor.pos = text.data();
    g_cursor.end = text.data() + text.size();
    g_cursor.word_start = g_cursor.word_end = g_cursor.pos;
}

void skip_blanks() {
    while (g_cursor.pos < g_cursor.end && is_blank(*g_cursor.pos)) ++g_cursor.pos;
}

// Moves the position past leading blanks even when the answer is false.
bool at_operands_end() {
    skip_blanks();
    return g_cursor.pos >= g_cursor.end;
}

std::string_view remaining_operands() {
    if (!g_cursor.pos || g_cursor.pos >= g_cursor.end) return {};
    return {g_cursor.pos, static_cast<size_t>(g_cursor.end - g_cursor.pos)};
}

void set_parse_position(const char* p) { g_cursor.pos = p; }

// With nothing left, b equals e and the WordBuffer is emptied, which parse_number then takes as a
// missing operand. From "ab  12" the word is "ab" and the position ends on the 1.
bool next_word() {
    skip_blanks();
    const char* b = g_cursor.pos;
    const char* e = b;
    while (e < g_cursor.end && !is_blank(*e)) {
        if (*e == '\0') {
            // The part before the NUL is stored first, so that it is the current word when the
            // error is raised.
            take_word(b, e);
            raise_error(kErrNullCharacter);
        }
        ++e;
    }
    take_word(b, e);
    g_cursor.pos = e;
    skip_blanks();
    return e > b;
}

bool next_word_lower() {
    bool any = next_word();
    // Only the copy changes: word_start and word_end still show the word as it was typed.
    for (size_t i = 0; i < word_buffer().length; ++i) word_buffer().text[i] = lower(word_buffer().text[i]);
    return any;
}

void require_word() {
    if (!next_word_lower()) raise_error(kErrTooFewOperands);
}

bool next_fileid_word(bool lower_case) {
    skip_blanks();
    if (g_cursor.pos < g_cursor.end && *g_cursor.pos == '"') {
        // Between quotes blanks belong to the fileid; the word excludes both quotes.
        const char* b = g_cursor.pos + 1;
        const char* e = std::find(b, g_cursor.end, '"');
        if (std::find(b, e, '\0') != e) {
            take_word(b, e);
            raise_error(kErrNullCharacter);
        }
        take_word(b, e);
        if (e == g_cursor.end) raise_error(kErrInvalidOperand);
        g_cursor.pos = e + 1;
        skip_blanks();
    } else if (!next_word()) {
        return false;
    }
    if (lower_case)
        for (size_t i = 0; i < word_buffer().length; ++i) word_buffer().text[i] = lower(word_buffer().text[i]);
    // An empty pair of quotes is consumed but counts as no fileid.
    return word_buffer().length > 0;
}

void require_fileid_word(bool lower_case) {
    if (!next_fileid_word(lower_case)) raise_error(kErrTooFewOperands);
}

std::string next_fileid(bool lower_case) {
    if (!next_fileid_word(lower_case)) return {};
    // The word just read, taken from the text itself rather than the cut buffer.
    std::string out(g_cursor.word_start, g_cursor.word_end);
    // The text still has its typed case, since next_fileid_word lowered only the buffer.
    if (lower_case)
        for (char& c : out) c = lower(c);
    return out;
}

// Works on the word already in the WordBuffer. The values given for "*" and for an empty word are
// returned without the min and max checks.
int32_t parse_number(int32_t min, int32_t max, int32_t star_value, int32_t default_value,
                     unsigned options) {
    std::string_view w = word_buffer().view();
    int32_t value;
    if (w.empty()) {
        if (!(options & kNumberDefault)) raise_error(kErrTooFewOperands);
        value = default_value;
    } else if (w == "*") {
        if (!(options & kNumberStar)) raise_error(kErrInvalidNumber);
        value = star_value;
    } else {
        size_t i = 0;
        bool negative = false;
        if (w[0] == '+' || w[0] == '-') {
            negative = w[0] == '-';
            i = 1;
        }
        if (i == w.size()) raise_error(kErrInvalidNumber);
        while (i + 1 < w.size() && w[i] == '0') ++i;
        // Leading zeros are gone except a last digit ("000" leaves "0"), so at most nine digits
        // remain and the value fits in int32_t.
        if (w.size() - i > 9) raise_error(kErrInvalidNumber);
        int64_t v = 0;
        for (; i < w.size(); ++i) {
            if (w[i] < '0' || w[i] > '9') raise_error(kErrInvalidNumber);
            v = v * 10 + (w[i] - '0');
        }
        value = static_cast<int32_t>(negative ? -v : v);
        if (value < min) raise_error(kErrNumberTooSmall);
        if (value > max) raise_error(kErrNumberTooLarge);
    }
    if (options & kNumberLast) expect_end();
    return value;
}

int32_t next_number(int32_t min, int32_t max, int32_t star_value, int32_t default_value,
                    unsigned options) {
    next_word();
    return parse_number(min, max, star_value, default_value, options);
}

void expect_end() {
    skip_blanks();
    if (g_cursor.pos >= g_cursor.end) return;
    if (*g_cursor.pos == '\0') raise_error(kErrNullCharacter);
    const char* e = g_cursor.pos;
    while (e < g_cursor.end && !is_blank(*e)) ++e;
    // The first surplus word is stored for the error; the position stays before it.
    take_word(g_cursor.pos, e);
    raise_error(kErrTooManyOperands);
}

// The result is a view into the command text, not a copy, and the WordBuffer is not touched. From
// "/abc/ x" it gives "abc" and leaves the position on the x.
std::string_view delimited_string(bool* closed) {
    skip_blanks();
    if (g_cursor.pos >= g_cursor.end || std::isalnum(static_cast<unsigned char>(*g_cursor.pos)))
        raise_error(kErrInvalidDelimiter);
    char delimiter = *g_cursor.pos;
    const char* b = g_cursor.pos + 1;
    const char* e = std::find(b, g_cursor.end, delimiter);
    if (closed) *closed = e != g_cursor.end;
    // Without a closing delimiter there is nothing to step over, and a step would pass the end.
    g_cursor.pos = e == g_cursor.end ? e : e + 1;
    skip_blanks();
    return {b, static_cast<size_t>(e - b)};
}

// Both x'41 42' and d'65 66' become "AB". The result is built apart and stored last, so an operand
// that raises an error is left as it was.
void convert_hex_string(std::string& s) {
    if (s.size() < 3 || s[1] != '\'') return;
    char kind = lower(s[0]);
    if (kind != 'x' && kind != 'd') return;
    size_t close = s.find('\'', 2);
    if (close == std::string::npos) raise_error(kErrInvalidHexOrDecimal);
    // Only blanks may follow the closing quote.
    for (size_t i = close + 1; i < s.size(); ++i)
        if (s[i] != ' ') raise_error(kErrInvalidHexOrDecimal);
    std::string out;
    size_t i = 2;
    auto skip = [&] { while (i < close && s[i] == ' ') ++i; };
    skip();
    while (i < close) {
        if (kind == 'x') {
            auto hex = [&](char c) -> int {
                if (!std::isxdigit(static_cast<unsigned char>(c))) raise_error(kErrInvalidHexOrDecimal);
                return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : lower(c) - 'a' + 10;
            };
            // Hex digits come in pairs, with blanks allowed only between pairs: x'4' and x'4 1'
            // are both errors.
            if (i + 1 >= close) raise_error(kErrInvalidHexOrDecimal);
            out += static_cast<char>(hex(s[i]) * 16 + hex(s[i + 1]));
            i += 2;
        } else {
            int v = 0, digits = 0;
            while (i < close && s[i] != ' ') {
                // The limit of three digits counts leading zeros too, so d'0065' is refused.
                if (!std::isdigit(static_cast<unsigned char>(s[i])) || ++digits > 3) raise_error(kErrInvalidHexOrDecimal);
                v = v * 10 + (s[i++] - '0');
            }
            if (v > 255) raise_error(kErrInvalidHexOrDecimal);
            out += static_cast<char>(v);
        }
        skip();
    }
    s = out;
}

}  // namespace virno
