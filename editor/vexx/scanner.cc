// Tokenizer and line movement of the clause scanner.
#include "editor/vexx/scanner.hh"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/vexx/number.hh"
#include "editor/vexx/vexx_error.hh"

namespace virno {

namespace {

// Starts with each byte as special and then overrides, so a later assignment wins and bytes given
// no class, such as "+" or codes from 128 up, stay special.
constexpr std::array<CharClass, 256> make_classes() {
    std::array<CharClass, 256> t{};
    for (auto& c : t) c = CharClass::special;
    // Giving NUL its own class lets loops over blanks or symbol characters stop at the terminator
    // without comparing against the line length.
    t[0] = CharClass::end;
    t[';'] = CharClass::end;
    t['\''] = CharClass::quote;
    t['"'] = CharClass::quote;
    for (int c = 'a'; c <= 'z'; ++c) t[c] = CharClass::symbol;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = CharClass::symbol;
    for (int c = '0'; c <= '9'; ++c) t[c] = CharClass::symbol;
    for (char c : std::string_view("!#$.?_@")) t[uint8_t(c)] = CharClass::symbol;
    // Without a symbol class for codes 1 and 2, next_token would send skip records to
    // scan_operator instead of scan_symbol.
    t[1] = CharClass::symbol;   // skip record over THEN
    t[2] = CharClass::symbol;   // skip record over ELSE
    t[' '] = CharClass::blank;
    t['\t'] = CharClass::blank;
    t['\f'] = CharClass::blank;
    return t;
}

struct OperatorEntry {
    const char* text;
    // scan_operator compares exactly this many characters, so it must equal the length of `text`.
    uint8_t length;
    // kCmpNone marks operators that compare nothing, such as "&&" and "||".
    uint8_t cmp;
    bool strict;
};

// Tried in this order: longer operators before their prefixes.
constexpr OperatorEntry kOperators[] = {
    {"^==", 3, kCmpNe, true},  {"\\==", 3, kCmpNe, true}, {">>=", 3, kCmpGe, true},
    {"^<<", 3, kCmpGe, true},  {"\\<<", 3, kCmpGe, true}, {"<<=", 3, kCmpLe, true},
    {"\\>>", 3, kCmpLe, true}, {"^=", 2, kCmpNe, false},  {"\\=", 2, kCmpNe, false},
    {"><", 2, kCmpNe, false},  {"<>", 2, kCmpNe, false},  {">=", 2, kCmpGe, false},
    {"^<", 2, kCmpGe, false},  {"\\<", 2, kCmpGe, false}, {"<=", 2, kCmpLe, false},
    {"^>", 2, kCmpLe, false},  {"\\>", 2, kCmpLe, false}, {"==", 2, kCmpEq, true},
    {">>", 2, kCmpGt, true},   {"<<", 2, kCmpLt, true},   {"&&", 2, kCmpNone, false},
    {"//", 2, kCmpNone, false}, {"||", 2, kCmpNone, false}, {"**", 2, kCmpNone, false},
    {"=", 1, kCmpEq, false},   {">", 1, kCmpGt, false},   {"<", 1, kCmpLt, false},
};
constexpr size_t kOperatorCount = sizeof(kOperators) / sizeof(kOperators[0]);
// The table has 27 rows, so scan_operator starts at row 24 when only a one-character operator is
// possible. A further one-character row must go at the end and raise this count.
constexpr size_t kShortOperators = 3;   // the last three rows

// The cast matters: isxdigit is undefined for a negative char.
bool is_hex_digit(char c) { return std::isxdigit(uint8_t(c)) != 0; }

// The sub-keywords of each mode, lower case.
bool word_at(const char* p, std::string_view w) {
    // A mismatch returns at once, and the terminator matches no letter, so a short line is not
    // read past its end.
    for (size_t i = 0; i < w.size(); ++i)
        if (char(p[i] | 0x20) != w[i] || !(std::isalpha(uint8_t(p[i])))) return false;
    // The word must end here: "to" matches in "to 5" or "to(", but not in "tone", since "n" is
    // still a symbol character.
    return char_class(p[w.size()]) != CharClass::symbol;
}

}  // namespace

const std::array<CharClass, 256> kCharClass = make_classes();

// Turns the 0-based tok_start into a 1-based column and adds the line's leading_blanks: a token at
// offset 4 with 2 leading blanks reports column 7. Without a valid current line the blanks count
// as 0.
int Scanner::column() const {
    int lead = (text && line_number >= 1 && line_number <= int(text->lines.size()))
                   ? text->lines[size_t(line_number - 1)].leading_blanks
                   : 0;
    return tok_start + lead + 1;
}

// Moves to a line without scanning a token, so callers follow with next_token. The number must lie
// between 1 and the line count; it is not checked here. `line` points into the stored string, so
// that string must not be reallocated while the scanner stands on it.
void Scanner::set_line(int number) {
    line_number = number;
    const MacroLine& l = text->lines[size_t(number - 1)];
    line = l.text.c_str();
    line_length = int(l.text.size());
    // A line that begins with "*" is a comment as a whole.
    pos = (line_length > 0 && line[0] == '*') ? line_length : 0;
    // With no previous term, blanks at the start of the line do not become a blank token.
    prev_first = 0;
    if (!cache_lines) {
        lex_ = nullptr;
        return;
    }
    // Offsets in the cache are bytes: only lines of the stored size are cached.
    if (!l.lexemes && pos == 0) build_lexemes(l);
    // Stays null when build_lexemes declined the line; next_token then scans it character by
    // character.
    lex_ = l.lexemes.get();
}

void Scanner::build_lexemes(const MacroLine& l) {
    // Lex the line flat with the same routines next_token uses, stopping at the
    // first fault: from there on next_token scans (and raises) as usual.
    // Offsets in the cache are bytes: only lines of the stored size are cached.
    if (line_length > kMacroLineMax) return;
    auto cache = std::make_shared<LineLexemes>();
    // One entry more than the line has characters, because the end token at the terminator needs
    // an offset too.
    cache->at.assign(size_t(line_length) + 1, kNoLexeme);
    // Same offsets as the line, so upper_token can slice it with tok_start and tok_length.
    cache->upper.assign(line, size_t(line_length));
    for (char& ch : cache->upper)
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 32);
    // A separate scanner keeps this one's token state untouched. Its mode is none, so words like
    // "to" are cached as plain symbols and fast_step decides on sub-keywords at run time.
    Scanner probe;
    probe.line = line;
    probe.line_length = line_length;
    int p = 0;
    try {
        // Index 255 means "no lexeme", so at most 255 lexemes (0 to 254) are stored. Offsets
        // beyond that keep kNoLexeme and are scanned the slow way.
        while (p <= line_length && cache->lexemes.size() < kNoLexeme) {
            Lexeme x{};
            x.start = uint8_t(p);
            char c = line[p];
            CharClass cc = char_class(c);
            int next;
            if (cc == CharClass::blank || (c == '/' && line[p + 1] == '*')) {
                int q = probe.skip_blanks_comments(p);
                x.kind = TokenKind::blank;
                x.blank_at = uint8_t(probe.skip_comments(p));
                // Only blanks outside the comments make the gap a separator.
                for (int i = p; i < q && !x.has_blank;) {
                    if (line[i] == '/' && line[i + 1] == '*') {
                        i = probe.skip_comments(i);
                    } else {
                        x.has_blank = true;
                        ++i;
                    }
                }
                next = q;
            } else if (cc == CharClass::end) {
                x.kind = TokenKind::end;
                // A ";" takes one character, while the terminator takes none, so the scanner stays
                // on it.
                next = c ? p + 1 : p;
            } else {
                if (cc == CharClass::quote) probe.scan_string(p);
                else if (cc == CharClass::symbol) probe.scan_symbol(p);
                else probe.scan_operator(p);
                x.kind = probe.kind;
                // scan_string and scan_symbol leave cmp and strict alone, so the probe may still
                // hold those of an earlier operator.
                x.cmp = probe.kind == TokenKind::op ? probe.cmp : uint8_t(kCmpNone);
                x.strict = probe.kind == TokenKind::op && probe.strict;
                next = probe.pos;
                if (probe.kind == TokenKind::function) {
                    // For "max(a,b)" at offset 0 the name length is 3, lexing goes on at offset 4
                    // with "a", and the call's own end is 8. Lexemes for the arguments thus lie
                    // inside the span of the call's lexeme.
                    x.name_length = uint8_t(probe.text_length);
                    next = p + probe.text_length + 1;   // the arguments are lexed too
                }
            }
            x.end = uint8_t(x.kind == TokenKind::function ? probe.pos : next);
            // The digit test comes first, so only symbols that start with a digit are tried as
            // numbers.
            x.is_number = x.kind == TokenKind::symbol && c >= '0' && c <= '9' &&
                          read_number_value(std::string_view(line + p, size_t(x.end - p)), x.number);
            cache->at[size_t(p)] = uint8_t(cache->lexemes.size());
            cache->lexemes.push_back(x);
            // At the terminator `next` equals `p`, so without this break the loop would add the
            // same end lexeme again and again.
            if (c == '\0' && x.kind == TokenKind::end) break;
            p = next;
        }
    } catch (const VexxError&) {
        // The faulty token keeps no lexeme.
    }
    // Stored even after a fault: the lexemes in front of it remain usable, and the offset of the
    // faulty token has none.
    l.lexemes = std::move(cache);
}

// Requires a lexeme at `pos`, which next_token checks before the call. True means the current
// token is set; false means only that `pos` has moved past a gap to an offset without a lexeme.
bool Scanner::fast_step() {
    const LineLexemes& lx = *lex_;
    for (;;) {
        const Lexeme& x = lx.lexemes[lx.at[size_t(pos)]];
        if (x.kind == TokenKind::blank) {
            // Tested before a blank token can be made, so in "1 to 5" under do_kw the gap before
            // "to" vanishes and "to" ends the expression.
            if (mode != SubMode::none && match_subkeyword(x.end)) {
                prev_first = 0;
                return true;
            }
            if (x.has_blank) {
                char next = line[x.end];
                CharClass nc = char_class(next);
                // A gap is a token only between two terms: "a b" and "a (b)" yield one, "a + b"
                // yields none. The same rule stands in next_token, and both must agree or a line
                // would read differently with and without its cache.
                bool prev_is_term =
                    prev_first != 0 && (char_class(prev_first) != CharClass::special || prev_first == ')');
                if (prev_is_term && nc != CharClass::end && !(nc == CharClass::special && next != '(')) {
                    tok_start = x.blank_at;
                    tok_length = x.end - x.blank_at;
                    kind = TokenKind::blank;
                    pos = x.end;
                    tok_text[0] = ' ';
                    tok_text[1] = '\0';
                    text_length = 1;
                    // Text is set at once here rather than deferred, because text_ready being true
                    // tells token() not to call fill_text.
                    text_ready = true;
                    cmp = kCmpNone;
                    strict = false;
                    has_upper = has_number = false;
                    return true;
                }
            }
            pos = x.end;
            if (lx.at[size_t(pos)] == kNoLexeme) return false;   // scan on the slow way
            continue;
        }
        // Catches a sub-keyword with no gap before it, such as the "," directly behind an
        // argument.
        if (mode != SubMode::none && match_subkeyword(pos)) {
            prev_first = 0;
            return true;
        }
        if (x.kind == TokenKind::end) {
            take_end(x);
            return true;
        }
        char c = line[x.start];
        tok_start = x.start;
        kind = x.kind;
        cmp = x.cmp;
        strict = x.strict;
        pos = x.end;
        tok_length = x.end - x.start;
        // For a call the text covers the name only, while tok_length spans the arguments as well.
        text_span = x.kind == TokenKind::function ? x.name_length : tok_length;
        text_fold = x.kind == TokenKind::symbol || x.kind == TokenKind::function;
        // Leaves tok_text stale on purpose; token() calls fill_text when the text is first wanted.
        text_ready = false;
        has_upper = true;
        has_number = x.is_number;
        number = x.number;
        prev_first = c;
        // Points into the line's lexeme vector, so it is usable only as long as that set of
        // lexemes is kept.
        lexeme = &x;
        return true;
    }
}

// Writes the text immediately because at_clause_end reads text_length and tok_text directly,
// without going through token().
void Scanner::take_end(const Lexeme& x) {
    char c = line[x.start];
    tok_start = x.start;
    kind = TokenKind::end;
    cmp = x.cmp;
    strict = x.strict;
    pos = x.end;
    tok_length = c ? 1 : 0;
    tok_text[0] = c;
    tok_text[1] = '\0';
    text_length = c ? 1 : 0;
    text_ready = true;
    prev_first = 0;
    has_upper = has_number = false;
}

// The bounds come first, so a caller may pass any offset; without cached lexemes the answer is
// false.
bool Scanner::end_lexeme_at(int at) const {
    return lex_ && at >= 0 && at <= line_length && lex_->at[size_t(at)] != kNoLexeme &&
           lex_->lexemes[lex_->at[size_t(at)]].kind == TokenKind::end;
}

bool Scanner::stand_on_end(int at) {
    if (!end_lexeme_at(at)) return false;
    // next_token also leaves `lexeme` null for an end token, and the state here must match what it
    // would give.
    lexeme = nullptr;
    take_end(lex_->lexemes[lex_->at[size_t(at)]]);
    return true;
}

void Scanner::check_stood_on_end(int from, char from_prev_first, bool nonblank) const {
#ifndef NDEBUG
    // Replays the scan on a copy, so the check leaves this scanner as it was.
    Scanner again = *this;
    again.pos = from;
    again.prev_first = from_prev_first;
    if (nonblank) again.next_token_nonblank();
    else again.next_token();
    if (again.tok_start != tok_start || again.pos != pos || again.kind != kind || again.tok_length != tok_length ||
        again.text_length != text_length || again.tok_text[0] != tok_text[0] || again.prev_first != prev_first ||
        again.cmp != cmp || again.strict != strict || again.has_upper != has_upper) {
        std::fprintf(stderr, "vexx: the clause end at %d is not where a scan from %d stops\n", tok_start, from);
        std::abort();
    }
#else
    (void)from;
    (void)from_prev_first;
    (void)nonblank;
#endif
}

// At the end of the text the scanner gets an empty line and an empty end token, while line_number
// keeps its value. A single_line text has no next line, whatever its line count.
bool Scanner::next_macro_line() {
    if (text == nullptr || text->single_line || line_number >= int(text->lines.size())) {
        lex_ = nullptr;
        line = "";
        line_length = 0;
        pos = 0;
        kind = TokenKind::end;
        text_length = 0;
        text_ready = true;
        if (text && line_number >= kMacroLinesMax && !text->single_line &&
            int(text->lines.size()) > kMacroLinesMax)
            vexx_raise(kErrMacroTooLong);
        return false;
    }
    // Raised before set_line, so line_number still names the last permitted line.
    if (line_number + 1 > kMacroLinesMax) vexx_raise(kErrMacroTooLong);
    set_line(line_number + 1);
    next_token();
    return true;
}

// An empty or absent text gives line_number 0 and an empty end token, so callers can test
// at_clause_end without a special case.
void Scanner::restart() {
    lex_ = nullptr;
    if (text == nullptr || text->lines.empty()) {
        line_number = 0;
        line = "";
        line_length = 0;
        pos = 0;
        kind = TokenKind::end;
        text_length = 0;
        text_ready = true;
        return;
    }
    set_line(1);
    next_token();
}

// Staying on the same line keeps its lexemes and avoids set_line. The offset is not checked and
// must lie within the line. It also replaces the position set_line chose for a line starting with
// "*".
void Scanner::jump(int number, int offset) {
    if (number != line_number) set_line(number);
    pos = offset;
    prev_first = 0;
    next_token();
}

int Scanner::skip_comments(int at) const {
    while (line[at] == '/' && line[at + 1] == '*') {
        int depth = 1;
        int opened = at;
        at += 2;
        while (depth > 0) {
            if (line[at] == '\0') {
                // Moves the token to the opening of the outermost comment, so column() points
                // there rather than at the end of the line.
                tok_start = opened;
                vexx_raise(kErrUnmatchedCommentOrQuote);
            }
            if (line[at] == '/' && line[at + 1] == '*') {
                ++depth;
                at += 2;
            } else if (line[at] == '*' && line[at + 1] == '/') {
                --depth;
                at += 2;
            } else {
                ++at;
            }
        }
    }
    return at;
}

// Alternates between blanks and comments until neither follows, and returns the offset it was
// given when there is nothing to skip.
int Scanner::skip_blanks_comments(int at) const {
    for (;;) {
        while (char_class(line[at]) == CharClass::blank) ++at;
        if (line[at] == '/' && line[at + 1] == '*')
            at = skip_comments(at);
        else
            return at;
    }
}

// Looks ahead without changing the token; the result is NUL at the end of the line.
char Scanner::peek_char() const { return line[skip_blanks_comments(pos)]; }

char Scanner::peek_char2() const {
    int at = skip_blanks_comments(pos);
    // The character directly after the peeked one, blanks included; the test avoids reading behind
    // the terminator.
    return line[at] ? line[at + 1] : '\0';
}

int Scanner::first_token_offset() const {
    // Agrees with set_line, which places a line starting with "*" at its end.
    if (line_length > 0 && line[0] == '*') return line_length;
    return skip_blanks_comments(0);
}

// The deferred counterpart of copy_text for tokens taken from a lexeme. It relies on `line` and
// tok_start still being those of the token. Text is cut at kTokenTextMax, which leaves room for
// the terminator in tok_text.
void Scanner::fill_text() const {
    int n = text_span > kTokenTextMax ? kTokenTextMax : text_span;
    const char* src = line + tok_start;
    for (int i = 0; i < n; ++i) {
        char c = src[i];
        tok_text[i] = (text_fold && c >= 'A' && c <= 'Z') ? char(c + 32) : c;
    }
    tok_text[n] = '\0';
    text_length = n;
    text_ready = true;
}

// Copies tok_length characters at once, so the caller must set tok_start and tok_length first.
// Folding touches ASCII letters only.
void Scanner::copy_text(bool fold) {
    text_ready = true;
    int n = tok_length > kTokenTextMax ? kTokenTextMax : tok_length;
    const char* src = line + tok_start;
    if (fold) {
        for (int i = 0; i < n; ++i) {
            char c = src[i];
            tok_text[i] = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
        }
    } else {
        std::memcpy(tok_text, src, size_t(n));
    }
    tok_text[n] = '\0';
    text_length = n;
}

// On a match the word becomes an end token with its lower-case text, which is how is_word_end
// recognizes it. On false nothing has changed, so callers can go on scanning from their own
// position.
bool Scanner::match_subkeyword(int at) {
    const char* p = line + at;
    int len = 0;
    // A cheap test on the first character rejects most words before the full comparisons.
    char f = char(p[0] | 0x20);
    switch (mode) {
    case SubMode::then_kw:
        if (f != 't' && p[0] != kSkipThen) return false;
        break;
    case SubMode::do_kw:
        if (f != 'b' && f != 't' && f != 'f' && f != 'w' && f != 'u') return false;
        break;
    case SubMode::with_kw:
        if (f != 'w') return false;
        break;
    default:
        break;
    }
    switch (mode) {
    case SubMode::none:
        return false;
    case SubMode::then_kw:
        // A "then" already overwritten by a skip record must still end the IF expression, so it
        // reports the text "then". Requiring three non-zero bytes behind the code keeps a stray
        // code near the end of the line from being taken for a record.
        if (p[0] == kSkipThen && p[1] && p[2] && p[3]) {
            tok_start = at;
            tok_length = 4;
            kind = TokenKind::end;
            std::memcpy(tok_text, "then", 5);
            text_length = 4;
            text_ready = true;
            pos = at + 4;
            return true;
        }
        if (word_at(p, "then")) len = 4;
        break;
    case SubMode::comma:
        if (p[0] == ',') len = 1;
        break;
    case SubMode::do_kw:
        if (word_at(p, "by") || word_at(p, "to"))
            len = 2;
        else if (word_at(p, "for"))
            len = 3;
        else if (word_at(p, "while") || word_at(p, "until"))
            len = 5;
        break;
    case SubMode::with_kw:
        if (word_at(p, "with")) len = 4;
        break;
    }
    // No word matched: the token fields are still those of the previous token.
    if (len == 0) return false;
    tok_start = at;
    tok_length = len;
    kind = TokenKind::end;
    copy_text(true);
    pos = at + len;
    return true;
}

// Reads to the closing quote, treating a doubled quote as content. The text keeps the outer quotes
// and the doubling: 'it''s' is a token of 7 characters.
void Scanner::scan_string(int at) {
    char q = line[at];
    int i = at + 1;
    for (;;) {
        if (line[i] == '\0') {
            tok_start = at;
            vexx_raise(kErrUnmatchedCommentOrQuote);
        }
        if (line[i] == q) {
            if (line[i + 1] == q) {
                i += 2;
                continue;
            }
            break;
        }
        ++i;
    }
    ++i;   // past the closing quote
    tok_start = at;
    kind = TokenKind::string;
    // The suffix counts only when no symbol character follows: 'ab'x is a hex string, while 'ab'xy
    // is a string followed by the symbol xy.
    if ((line[i] == 'x' || line[i] == 'X') && char_class(line[i + 1]) != CharClass::symbol) {
        // Hex string: groups of hex digits separated by blanks; only the first may be odd.
        int b = at + 1, e = i - 1;
        // `b` and `e` exclude the quotes. An empty constant, or one with a blank at either end, is
        // refused.
        bool ok = b < e && line[b] != ' ' && line[e - 1] != ' ';
        int group = 0, digits = 0;
        for (int k = b; ok && k < e; ++k) {
            char c = line[k];
            if (c == ' ') {
                if (digits == 0) ok = false;           // two blanks in a row
                else if (group > 0 && digits % 2) ok = false;
                ++group;
                digits = 0;
            } else if (is_hex_digit(c)) {
                ++digits;
            } else {
                ok = false;
            }
        }
        // The last group has no blank behind it, so it is checked here: 'f 0a'x passes because
        // only the first group is odd, while '0a f'x fails.
        if (ok && group > 0 && digits % 2) ok = false;
        if (!ok) vexx_raise(kErrInvalidHexConstant);
        kind = TokenKind::hex;
        ++i;
    }
    tok_length = i - at;
    pos = i;
    copy_text(false);
}

void Scanner::scan_symbol(int at) {
    tok_start = at;
    kind = TokenKind::symbol;
    // The three bytes behind the code are data and can equal any delimiter: a target offset of 58
    // is stored as 59, the code of ";". They are therefore taken by count, not by character class.
    if (line[at] == kSkipThen || line[at] == kSkipElse) {
        // A skip record is exactly four bytes; a stray code near the end is shorter.
        int i = at + 1;
        while (i < at + 4 && line[i] != '\0') ++i;
        tok_length = i - at;
        pos = i;
        copy_text(false);
        return;
    }
    int i = at;
    // Stops before a skip code so that a record directly behind other symbol characters starts a
    // token of its own.
    while (char_class(line[i]) == CharClass::symbol && line[i] != kSkipThen && line[i] != kSkipElse)
        ++i;
    if (line[i] == '(') {
        int name_end = i;
        // A function call runs to the matching ")", over nested parentheses and strings.
        int depth = 0;
        for (;;) {
            char c = line[i];
            if (c == '\0' || c == ';') {
                tok_length = i - at;
                vexx_raise(kErrUnbalancedParentheses);
            }
            // Quoted text is passed over so that parentheses and ";" inside it do not count. A
            // doubled quote needs no special case: it reads as two strings side by side and ends
            // at the same place.
            if (c == '\'' || c == '"') {
                int k = i + 1;
                while (line[k] != '\0' && line[k] != c) ++k;
                if (line[k] == '\0') vexx_raise(kErrUnmatchedCommentOrQuote);
                i = k + 1;
                continue;
            }
            if (c == '(') ++depth;
            if (c == ')' && --depth == 0) {
                ++i;
                break;
            }
            ++i;
        }
        kind = TokenKind::function;
        // copy_text takes its length from tok_length, which therefore holds the name's length for
        // a moment. For "max(a,b)" the text is "max" while tok_length ends up as 8.
        tok_length = name_end - at;
        copy_text(true);   // the name only: the arguments are read when the call runs
        tok_length = i - at;
        pos = i;
        return;
    }
    tok_length = i - at;
    pos = i;
    copy_text(true);
}

void Scanner::scan_operator(int at) {
    tok_start = at;
    kind = TokenKind::op;
    cmp = kCmpNone;
    strict = false;
    char c = line[at];
    tok_length = 1;
    switch (c) {
    case '=': case '^': case '\\': case '>': case '<': case '&': case '/': case '|': case '*': {
        // If the next character is not special, no longer operator can match and the search starts
        // at the one-character rows.
        bool full = char_class(line[at + 1]) == CharClass::special;
        size_t first = full ? 0 : kOperatorCount - kShortOperators;
        const char* p = line + at;
        // The first match wins, which is why row order matters: ">>=" is found before ">>" and
        // ">". If no row fits, as for a lone "&", the length stays 1 and cmp stays kCmpNone.
        for (size_t r = first; r < kOperatorCount; ++r) {
            const OperatorEntry& e = kOperators[r];
            if (e.text[0] != c) continue;
            if (e.length >= 2 && p[1] != e.text[1]) continue;
            if (e.length == 3 && p[2] != e.text[2]) continue;
            tok_length = e.length;
            cmp = e.cmp;
            strict = e.strict;
            break;
        }
        break;
    }
    default:
        break;
    }
    pos = at + tok_length;
    copy_text(false);
}

// Prefers the cached lexeme at `pos` and otherwise scans the text; it can switch between the two
// within one call. The loop repeats only after a gap that makes no token.
void Scanner::next_token() {
    char prev = 0;
    lexeme = nullptr;
    for (;;) {
        if (lex_ && pos <= line_length && lex_->at[size_t(pos)] != kNoLexeme) {
            if (fast_step()) return;
            continue;
        }
        // A token scanned this way has no upper-case slice or number, so upper_token must not be
        // used for it.
        has_upper = false;
        has_number = false;
        int at = skip_comments(pos);
        // The test looks past the blanks, so a gap before a sub-keyword never becomes a blank
        // token.
        if (mode != SubMode::none) {
            int w = skip_blanks_comments(at);
            if (match_subkeyword(w)) {
                prev_first = 0;
                return;
            }
        }
        char c = line[at];
        switch (char_class(c)) {
        case CharClass::blank: {
            int after = skip_blanks_comments(at);
            char next = line[after];
            CharClass nc = char_class(next);
            bool prev_is_term =
                prev_first != 0 && (char_class(prev_first) != CharClass::special || prev_first == ')');
            if (!prev_is_term || nc == CharClass::end || (nc == CharClass::special && next != '(')) {
                pos = after;
                continue;   // the blanks only separate an operator from its operand
            }
            tok_start = at;
            tok_length = after - at;
            kind = TokenKind::blank;
            pos = after;
            tok_text[0] = ' ';
            tok_text[1] = '\0';
            text_length = 1;
            text_ready = true;
            prev = ' ';
            break;
        }
        case CharClass::end:
            tok_start = at;
            tok_length = c ? 1 : 0;
            kind = TokenKind::end;
            // The terminator is not passed, so further calls keep returning the same end token.
            pos = c ? at + 1 : at;
            tok_text[0] = c;
            tok_text[1] = '\0';
            text_length = c ? 1 : 0;
            text_ready = true;
            prev = 0;
            break;
        case CharClass::quote:
            scan_string(at);
            prev = c;
            break;
        case CharClass::symbol:
            scan_symbol(at);
            prev = c;
            break;
        case CharClass::special:
            scan_operator(at);
            prev = c;
            break;
        }
        // scan_string, scan_symbol and the blank case leave cmp and strict from the last operator
        // in place.
        if (kind != TokenKind::op) {
            cmp = kCmpNone;
            strict = false;
        }
        // A blank token keeps the previous term as the reference for the next run.
        if (kind != TokenKind::blank) prev_first = prev;
        return;
    }
}

// One repeat is enough, since a blank token takes in the whole run of blanks and comments behind
// it.
void Scanner::next_token_nonblank() {
    next_token();
    if (kind == TokenKind::blank) next_token();
}

void Scanner::skip_clause() {
    SubMode saved = mode;
    // Otherwise the closing next_token could stop on a "then" or "," instead of the clause end.
    mode = SubMode::none;
    int at = pos;
    // An end token made from a sub-keyword does not count here: its text is a word or ",", and the
    // rest of the clause is still to be passed.
    if (kind == TokenKind::end && (text_length == 0 || tok_text[0] == ';')) {
        mode = saved;
        return;   // already at the end of the clause
    }
    for (;;) {
        char c = line[at];
        if (c == '\0' || c == ';') break;
        if (c == '\'' || c == '"') {
            int k = at + 1;
            while (line[k] != '\0' && line[k] != c) ++k;
            if (line[k] == '\0') vexx_raise(kErrUnmatchedCommentOrQuote);
            at = k + 1;
        } else if (c == '/' && line[at + 1] == '*') {
            at = skip_comments(at);
        } else if (c == kSkipThen || c == kSkipElse) {
            // The record's data bytes may look like a quote or ";", so all four are stepped over
            // together.
            int k = at + 1;
            while (k < at + 4 && line[k] != '\0') ++k;
            at = k;
        } else {
            ++at;
        }
    }
    pos = at;
    prev_first = 0;
    next_token();
    mode = saved;
}

// Overwrites the keyword with its target so that later runs can jump there. When the target or the
// keyword's place does not fit the format, it returns without writing and the keyword stays as
// text.
void Scanner::write_skip_record(int keyword_line, int keyword_offset, char which, uint8_t flags,
                                int target_line, int target_offset) {
    if (keyword_line < 1 || keyword_line > int(text->lines.size())) return;
    // The offset is stored plus one in a single byte, hence the limit of 254.
    if (target_line < 1 || target_line > kMacroLinesMax || target_offset > 254) return;
    std::string& t = text->lines[size_t(keyword_line - 1)].text;
    if (keyword_offset < 0 || size_t(keyword_offset) + 4 > t.size()) return;
    char rec[4];
    rec[0] = which;
    rec[1] = char((flags & 0xFC) | ((target_line / 255) & 3));
    rec[2] = char(target_line % 255 + 1);
    rec[3] = char(target_offset + 1);
    std::memcpy(&t[size_t(keyword_offset)], rec, 4);
    // A record at the front of a line hides a label there ("then:").
    text->labels_known = false;
    // The string keeps its length, so line pointers stay valid; the line's
    // lexemes are made again. The old ones stay with the text, since a scanner
    // of a calling routine may still stand on that line. A keyword becomes a
    // record only once, so this keeps at most one set per THEN and ELSE.
    const MacroLine& patched = text->lines[size_t(keyword_line - 1)];
    // Lines other than the current one are lexed again when set_line next reaches them.
    if (patched.lexemes) text->retired_lexemes.push_back(std::move(patched.lexemes));
    patched.lexemes.reset();
    // Made again at once only when the scanner stands on that line (not at
    // the end of the text, say, behind the last line).
    if (keyword_line == line_number && line == patched.text.c_str() && cache_lines) {
        lex_ = nullptr;
        build_lexemes(patched);
        lex_ = patched.lexemes.get();
    }
}

bool Scanner::decode_skip_record(SkipTarget& out) const {
    if (tok_length != 4) return false;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(line + tok_start);
    // A record without any of the upper six flag bits is not accepted.
    if ((p[1] & 0xFC) == 0) return false;
    int target_line = (p[1] & 3) * 255 + (p[2] - 1);
    int target_offset = p[3] - 1;
    if (target_line < line_number || target_line > int(text->lines.size())) return false;
    const std::string& t = text->lines[size_t(target_line - 1)].text;
    // An offset equal to the line's length is allowed: it stands for the end of that line.
    if (target_offset < 0 || size_t(target_offset) > t.size()) return false;
    // On the same line the target must lie behind the record itself, so a jump always moves
    // forward.
    if (target_line == line_number && target_offset < tok_start + 4) return false;
    out.flags = uint8_t(p[1] & 0xFC);
    out.line_number = target_line;
    out.offset = target_offset;
    return true;
}

}  // namespace virno
