// Tokens, blanks between terms, hex strings, comments and skip records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/vexx/scanner.hh"
#include "editor/vexx/vexx_error.hh"

using namespace virno;

namespace {

const char* kind_name(TokenKind k) {
    switch (k) {
    case TokenKind::end: return "end";
    case TokenKind::op: return "op";
    case TokenKind::string: return "str";
    case TokenKind::function: return "fn";
    case TokenKind::symbol: return "sym";
    case TokenKind::blank: return "blank";
    case TokenKind::hex: return "hex";
    }
    return "?";
}

// "kind:text" for every token up to the end of the clause; the error number if one is raised.
std::string scan(const std::string& line, SubMode mode, bool cached) {
    MacroText text;
    if (text.load(line) != 0) return "refused";
    Scanner sc;
    sc.cache_lines = cached;
    sc.text = &text;
    std::string out;
    try {
        // The first token is current once restart() returns, since the loop reads sc.kind before
        // any next_token(). The call sits inside the try so that an error raised this early also
        // ends up in the string.
        sc.restart();
        sc.mode = mode;
        // The bound turns a scanner that never reaches the end token into a wrong string after 100
        // tokens instead of a hung test.
        for (int guard = 0; guard < 100; ++guard) {
            if (!out.empty()) out += ' ';
            out += kind_name(sc.kind);
            out += ':';
            // A call shows as written; other tokens by their (folded) text.
            // A blank shows where it starts (what an error there reports).
            out += sc.kind == TokenKind::blank      ? "_@" + std::to_string(sc.tok_start)
                   : sc.kind == TokenKind::function ? std::string(sc.raw_token())
                                                    : std::string(sc.token());
            if (sc.kind == TokenKind::end) break;
            sc.next_token();
        }
    } catch (const VexxError& e) {
        out += " error " + std::to_string(e.number);
    }
    return out;
}

// The scan from the line's cached lexemes must give what scanning the text gives.
std::string tokens(const std::string& line, SubMode mode = SubMode::none) {
    std::string cached = scan(line, mode, true);
    EXPECT_EQ(cached, scan(line, mode, false)) << "cached and plain scans differ on: " << line;
    return cached;
}

}  // namespace

TEST(VexxScanner, TokenSequences) {
    struct Case {
        const char* line;
        const char* want;
    } cases[] = {
        {"a = b", "sym:a op:= sym:b end:"},
        {"a+b", "sym:a op:+ sym:b end:"},
        {"a + b", "sym:a op:+ sym:b end:"},          // blanks beside an operator vanish
        {"a (b)", "sym:a blank:_@1 op:( sym:b op:) end:"},   // but not before "("
        {"Say  Hello", "sym:say blank:_@3 sym:hello end:"},
        {"f(1, g(2)) x", "fn:f(1, g(2)) blank:_@10 sym:x end:"},
        {"'It''s' 'a'x", "str:'It''s' blank:_@7 hex:'a'x end:"},
        {"'41'x", "hex:'41'x end:"},
        {"'41'xy", "str:'41' sym:xy end:"},           // x followed by a symbol character is a symbol
        {"a\\==b c>>=d e^<f", "sym:a op:\\== sym:b blank:_@5 sym:c op:>>= sym:d blank:_@11 sym:e op:^< sym:f end:"},
        {"a=-1", "sym:a op:= op:- sym:1 end:"},
        {"a||b**c//d&&e", "sym:a op:|| sym:b op:** sym:c op:// sym:d op:&& sym:e end:"},
        {"x; y", "sym:x end:;"},
        {"a/* one /* two */ still */b", "sym:a sym:b end:"},
        {"a /*c*/ b", "sym:a blank:_@1 sym:b end:"},
        {"a/*c*/ b", "sym:a blank:_@6 sym:b end:"},
        {"a /*c*/b", "sym:a blank:_@1 sym:b end:"},
        {"a/* */b", "sym:a sym:b end:"},
        {"* it's a comment line", "end:"},
        {"a   ", "sym:a end:"},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.line), c.want) << c.line;
}

TEST(VexxScanner, ScanErrors) {
    struct Case {
        const char* line;
        int error;
    } cases[] = {
        {"'41 4'x", 97}, {"' 41'x", 97}, {"'41 'x", 97}, {"'4g'x", 97}, {"''x", 97},
        {"'abc", 109}, {"a /* open", 109}, {"a /* /* */", 109}, {"f(1, 2", 106}, {"f(')')", 0},
    };
    for (const Case& c : cases) {
        std::string t = tokens(c.line);
        if (c.error == 0)
            EXPECT_EQ(t.find("error"), std::string::npos) << c.line << " -> " << t;
        else
            EXPECT_NE(t.find("error " + std::to_string(c.error)), std::string::npos) << c.line << " -> " << t;
    }
    // A single digit is accepted as the first group but not as a later one: '1 41' passes, while
    // '41 4' above gives 97.
    EXPECT_EQ(tokens("'1 41'x"), "hex:'1 41'x end:");
}

TEST(VexxScanner, SubkeywordsEndOnlyWholeWords) {
    // The keyword becomes the end token, so b is not reached, and the blank before it is dropped.
    // On the next line the same blank is kept because thenx is an ordinary symbol.
    EXPECT_EQ(tokens("a then b", SubMode::then_kw), "sym:a end:then");
    EXPECT_EQ(tokens("a thenx", SubMode::then_kw), "sym:a blank:_@1 sym:thenx end:");
    EXPECT_EQ(tokens("1 to 5", SubMode::do_kw), "sym:1 end:to");
    EXPECT_EQ(tokens("x, y", SubMode::comma), "sym:x end:,");
    EXPECT_EQ(tokens("v With z", SubMode::with_kw), "sym:v end:with");
}

TEST(VexxScanner, StoredLinesRefuseLongLinesAndNuls) {
    MacroText t;
    int bad = 0;
    // load() returns the error number and puts the line number, counted from 1, in bad. The 250
    // characters accepted further down show that leading blanks and the line ending do not count
    // towards the limit.
    EXPECT_EQ(t.load("say 1\n" + std::string(251, 'a'), &bad), 69);
    EXPECT_EQ(bad, 2);
    // The length 13 is given because construction from a plain C string would stop at the NUL and
    // lose the byte under test.
    EXPECT_EQ(t.load(std::string("say 1\nsay '\0'", 13), &bad), 86);
    EXPECT_EQ(t.load("   " + std::string(250, 'a') + "\r\nnext\n"), 0);
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(t.lines[0].leading_blanks, 3);
    EXPECT_EQ(t.lines[1].text, "next");
}

TEST(VexxScanner, SkipRecordsRoundTripAndWriteBackAsKeywords) {
    MacroText t;
    ASSERT_EQ(t.load("  if a then say 'then' ; else b\nc"), 0);
    Scanner sc;
    sc.text = &t;
    sc.restart();
    // Records over "then" (offset 5) and "else" (offset 23), pointing at line 2.
    sc.write_skip_record(1, 5, kSkipThen, 0x30 /* IF, THEN begun */, 2, 0);
    sc.write_skip_record(1, 23, kSkipElse, 0x30 /* IF, THEN begun */, 2, 0);
    // A record replaces its keyword without changing the line's length, so offsets behind it still
    // hold. They count from the stored text, without the two leading blanks that line_as_written()
    // puts back.
    EXPECT_NE(t.lines[0].text, "if a then say 'then' ; else b");
    EXPECT_EQ(t.lines[0].text.size(), 29u);
    EXPECT_EQ(t.line_as_written(0), "  if a then say 'then' ; else b");
    // jump() takes line numbers from 1, while lines[] and line_as_written() index from 0, so this
    // is the line checked above.
    sc.jump(1, 5);
    ASSERT_TRUE(sc.is_skip_record(kSkipThen));
    SkipTarget target;
    ASSERT_TRUE(sc.decode_skip_record(target));
    EXPECT_EQ(target.line_number, 2);
    EXPECT_EQ(target.offset, 0);
}
