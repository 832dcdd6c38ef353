// The clause scanner: character classes, tokens and sub-keyword modes over the
// stored macro lines, and the 4-byte skip records written over THEN and ELSE.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/vexx/macro_text.hh"

namespace virno {

enum class CharClass : uint8_t { end, quote, symbol, blank, special };

// One class for each of the 256 character codes.
extern const std::array<CharClass, 256> kCharClass;

inline CharClass char_class(char c) { return kCharClass[uint8_t(c)]; }

enum class TokenKind : uint8_t {
    end,        // end of line, ";", or a sub-keyword that ends an expression
    op,         // one to three special characters
    string,     // a quoted string, quotes included
    function,   // a symbol directly followed by "(", up to the matching ")"
    symbol,     // a run of symbol characters, or a skip record
    blank,      // blanks and comments between two terms
    hex,        // a quoted string directly followed by x or X
};

// Which words end the expression being read.
enum class SubMode : uint8_t {
    none,
    then_kw,   // IF: "then" or a THEN skip record
    comma,     // function arguments, CALL: ","
    do_kw,     // DO: "by", "to", "while", "until", "for"
    with_kw,   // PARSE VALUE: "with"
};

// Operator comparison codes.
enum : uint8_t { kCmpNone = 0, kCmpEq, kCmpNe, kCmpGt, kCmpLt, kCmpGe, kCmpLe };

inline constexpr int kTokenTextMax = 250;

// The target of a skip record, decoded.
struct SkipTarget {
    uint8_t flags;      // the IF level's upper six flag bits
    int line_number;    // 1-based
    int offset;         // within the line's stored text
};

struct CompiledExpression;
struct ParseScratch;

// The lexemes of one stored line, so that a clause run again is not scanned
// character by character: for each offset, the lexeme that starts there.
struct Lexeme {
    uint8_t start, end;      // end: behind the token (behind the ")" of a call)
    uint8_t name_length;     // a call's name
    TokenKind kind;          // blank stands for a run of blanks and comments
    uint8_t cmp;
    bool strict;
    bool has_blank;          // a gap made of comments only separates nothing
    bool is_number;          // a whole-number constant, whose value is `number`
    int32_t number;
    // The instruction keyword a symbol is, once the interpreter has looked:
    // 0 not yet, 1 none, else the keyword's number + 2. (The words after
    // PARSE keep their meaning here too: no lexeme is both.)
    mutable uint8_t keyword;
    // What a clause that starts here is, once seen (a LexemeClause), and the
    // expression of an assignment once compiled (held by the same line).
    mutable uint8_t clause;
    uint8_t blank_at;        // a blank run's token starts behind the comments that open it
    mutable const CompiledExpression* value;
    // An instruction keyword directly followed by its clause's end: where
    // that end's lexeme is, plus one (0: not known).
    mutable uint8_t clause_end;
    // A PARSE keyword whose clause is kept whole (held by the same line).
    mutable const ParseScratch* parse;
};
enum LexemeClause : uint8_t { kClauseUnknown, kClauseLabel, kClauseAssignment, kClauseOther };

struct LineLexemes {
    std::vector<Lexeme> lexemes;
    std::string upper;              // the line in upper case: simple names as they are derived
    std::vector<uint8_t> at;   // offset -> lexeme index, kNoLexeme where none starts
    // The line's expressions once compiled, by how each starts (Scanner::start_key).
    mutable std::vector<std::pair<uint64_t, std::shared_ptr<const CompiledExpression>>> compiled;
    // The line's PARSE templates once compiled, the same way.
    mutable std::vector<std::pair<uint64_t, std::shared_ptr<const ParseScratch>>> templates;
};
inline constexpr uint8_t kNoLexeme = 255;

struct Scanner {
    MacroText* text = nullptr;
    int line_number = 0;           // 1-based; 0 before the first line
    const char* line = "";         // the current line's stored text, NUL-terminated
    int line_length = 0;
    int pos = 0;                   // where the next token starts
    mutable int tok_start = 0;    // scan errors move it to the fault
    int tok_length = 0;
    TokenKind kind = TokenKind::end;
    uint8_t cmp = kCmpNone;
    bool strict = false;
    SubMode mode = SubMode::none;
    int clause_start = 0;
    bool cache_lines = true;       // off: every token is scanned from the text (tests)
    char prev_first = 0;           // first character of the previous token; 0 after an end
    // The token text, lower case unless a string: copied when first asked for,
    // since most tokens of an expression never need it.
    mutable int text_length = 0;
    mutable char tok_text[kTokenTextMax + 2] = {};
    mutable bool text_ready = true;
    bool text_fold = false;
    int text_span = 0;            // how much of the token the text covers

    std::string_view token() const {
        if (!text_ready) fill_text();
        return {tok_text, size_t(text_length)};
    }
    std::string_view raw_token() const { return {line + tok_start, size_t(tok_length)}; }
    // From the line's lexemes, when the current token came from them: the token
    // in upper case, and the value of a whole-number constant.
    bool has_upper = false;
    bool has_number = false;
    const Lexeme* lexeme = nullptr;   // the current token's lexeme, when it came from one
    int32_t number = 0;
    std::string_view upper_token() const { return {lex_->upper.data() + tok_start, size_t(tok_length)}; }
    bool is_op(char c) const { return kind == TokenKind::op && tok_length == 1 && line[tok_start] == c; }
    bool is_op(std::string_view s) const { return kind == TokenKind::op && raw_token() == s; }
    bool at_clause_end() const { return kind == TokenKind::end && (text_length == 0 || tok_text[0] == ';'); }
    bool is_word_end(std::string_view w) const { return kind == TokenKind::end && token() == w; }
    bool is_skip_record(char which) const {
        return kind == TokenKind::symbol && tok_length == 4 && line[tok_start] == which;
    }
    int column() const;           // the current token's column for error reports
    // The lexemes of the current line, when it has them.
    const LineLexemes* lexemes() const { return lex_; }
    // How the current token starts a compiled piece of the line: the token and
    // the state the scan of the rest depends on.
    uint64_t start_key() const {
        return uint64_t(uint8_t(tok_start)) | uint64_t(uint8_t(pos)) << 8 | uint64_t(kind) << 16 |
               uint64_t(mode) << 24 | uint64_t(uint8_t(prev_first)) << 32 | uint64_t(uint8_t(tok_length)) << 40;
    }

    void next_token();
    void next_token_nonblank();

    // Where a jump to one place of a line left the scanner, to stand there
    // again without scanning (a loop going back to its first clause). Kept
    // only for a token whose text is not yet copied, on a line with lexemes.
    struct Snapshot {
        const LineLexemes* lex = nullptr;   // null: nothing kept
        int line_number = 0, pos = 0, tok_start = 0, tok_length = 0, text_span = 0, number = 0;
        TokenKind kind = TokenKind::end;
        uint8_t cmp = 0;
        bool strict = false, text_fold = false, has_upper = false, has_number = false;
        char prev_first = 0;
        const Lexeme* lexeme = nullptr;
    };
    void keep_snapshot(Snapshot& out) const {
        out.lex = lex_ && !text_ready && mode == SubMode::none ? lex_ : nullptr;
        out.line_number = line_number;
        out.pos = pos;
        out.tok_start = tok_start;
        out.tok_length = tok_length;
        out.text_span = text_span;
        out.number = number;
        out.kind = kind;
        out.cmp = cmp;
        out.strict = strict;
        out.text_fold = text_fold;
        out.has_upper = has_upper;
        out.has_number = has_number;
        out.prev_first = prev_first;
        out.lexeme = lexeme;
    }
    // False (nothing changed) unless the scanner is on the snapshot's line,
    // with the same lexemes, in no sub-keyword mode.
    bool take_snapshot(const Snapshot& s) {
        if (s.lex == nullptr || s.lex != lex_ || s.line_number != line_number || mode != SubMode::none) return false;
        pos = s.pos;
        tok_start = s.tok_start;
        tok_length = s.tok_length;
        text_span = s.text_span;
        number = s.number;
        kind = s.kind;
        cmp = s.cmp;
        strict = s.strict;
        text_fold = s.text_fold;
        text_ready = false;
        has_upper = s.has_upper;
        has_number = s.has_number;
        prev_first = s.prev_first;
        lexeme = s.lexeme;
        return true;
    }
    // Stands on the first token of the line after `from`, as next_macro_line
    // does from there; false at the end.
    bool jump_next_line(int from) {
        line_number = from;
        return next_macro_line();
    }
    // Stands on the clause end whose lexeme is at `at`, as next_token would
    // when nothing but blanks and comments come before it; false (nothing
    // changed) when no such lexeme is there.
    bool stand_on_end(int at);
    bool end_lexeme_at(int at) const;
    // Test builds (no NDEBUG) abort unless scanning from `from` (next_token,
    // or next_token_nonblank) would have stopped where stand_on_end stood.
    void check_stood_on_end(int from, char from_prev_first, bool nonblank) const;
    // Whether x is one of the current line's lexemes.
    bool owns(const Lexeme* x) const {
        return lex_ && x >= lex_->lexemes.data() && x < lex_->lexemes.data() + lex_->lexemes.size();
    }
    // Moves to the next stored line and scans its first token; false at the end.
    bool next_macro_line();
    // Line 1, first token.
    void restart();
    // Positions at a line (1-based) and offset and scans the token there.
    void jump(int line_number, int offset);
    // Passes over the rest of the clause without evaluating it; scans the end token.
    void skip_clause();
    // The first non-blank character behind the current token (comments skipped).
    char peek_char() const;
    char peek_char2() const;     // the character after peek_char()
    // Offset of the first token of the current line.
    int first_token_offset() const;

    // Skip records over the keyword at (line_number, offset).
    void write_skip_record(int keyword_line, int keyword_offset, char which, uint8_t flags,
                           int target_line, int target_offset);
    // Decodes the record that is the current token; false when it is not a
    // well-formed record pointing forward into this text.
    bool decode_skip_record(SkipTarget& out) const;

private:
    const LineLexemes* lex_ = nullptr;   // owned by the text's line (or its retired list)
    bool fast_step();           // one step of next_token from the cache; false: go on
    void take_end(const Lexeme& x);
    void build_lexemes(const MacroLine& l);
    void set_line(int number);
    int skip_comments(int at) const;          // past comments at `at`; raises 109
    int skip_blanks_comments(int at) const;
    bool match_subkeyword(int at);
    void scan_string(int at);
    void scan_symbol(int at);
    void scan_operator(int at);
    void copy_text(bool fold);
    void fill_text() const;
};

}  // namespace virno
