// The rules of one typed character and of word wrap, on plain fields and lines.
#include "editor/commands/text_entry.hh"

#include <gtest/gtest.h>

namespace virno {
namespace {

// One typed character: the field before, the typing rules, and the return code and field expected
// after. The codes seen here are 0 for a character taken, 4 for one refused and 38 for a cursor
// outside the field.
struct TypeCase {
    const char* name;
    std::string text;
    // A number of columns, so the last position is max_length - 1. Typing there leaves the cursor
    // at max_length, as in "abcdX" with cursor 5, and a character typed from that position gets
    // 38.
    int max_length;
    int cursor;
    // Which half of the byte under the cursor the next hex digit replaces; none means plain
    // typing. The high digit leaves the cursor in place and turns to low, and the low digit moves
    // it on and turns back to high.
    HexHalf hex;
    bool insert, upper;
    char ch;
    int rc;
    std::string after;
    int cursor_after;
    HexHalf hex_after;
};

TEST(TypeCharacter, Table) {
    // The hex rows work on the byte's value: "A" is 41, so a high 6 gives 61, "a", and a low f
    // gives 4F, "O". Past the end a blank, 20, is padded in first, and a low 1 makes it 21, "!".
    // In insert mode only the high digit makes room, since the low one completes the byte just
    // inserted.
    const TypeCase cases[] = {
        {"overtype", "abc", 10, 1, HexHalf::none, false, false, 'X', 0, "aXc", 2, HexHalf::none},
        {"overtype past end pads", "ab", 10, 4, HexHalf::none, false, false, 'X', 0, "ab  X", 5, HexHalf::none},
        {"insert shifts right", "abc", 10, 1, HexHalf::none, true, false, 'X', 0, "aXbc", 2, HexHalf::none},
        {"insert into a full field is refused", "abcde", 5, 1, HexHalf::none, true, false, 'X', 4, "abcde", 1, HexHalf::none},
        {"insert with a blank last position", "abcd ", 5, 0, HexHalf::none, true, false, 'X', 0, "Xabcd", 1, HexHalf::none},
        {"overtype in a full field", "abcde", 5, 4, HexHalf::none, false, false, 'X', 0, "abcdX", 5, HexHalf::none},
        {"case upper", "", 10, 0, HexHalf::none, false, true, 'q', 0, "Q", 1, HexHalf::none},
        {"case upper leaves others", "", 10, 0, HexHalf::none, false, true, '5', 0, "5", 1, HexHalf::none},
        {"cursor outside the field", "abc", 3, 3, HexHalf::none, false, false, 'X', 38, "abc", 3, HexHalf::none},
        {"hex high digit", "A", 10, 0, HexHalf::high, false, false, '6', 0, "a", 0, HexHalf::low},
        {"hex low digit, lower case", "A", 10, 0, HexHalf::low, false, false, 'f', 0, "O", 1, HexHalf::high},
        {"hex digit past the end pads", "", 10, 1, HexHalf::low, false, false, '1', 0, " !", 2, HexHalf::high},
        {"hex refuses other characters", "A", 10, 0, HexHalf::high, false, false, 'g', 4, "A", 0, HexHalf::high},
        {"hex high digit inserts", "A", 10, 0, HexHalf::high, true, false, '4', 0, "@A", 0, HexHalf::low},
        {"hex low digit never inserts", "@A", 10, 0, HexHalf::low, true, false, '2', 0, "BA", 1, HexHalf::high},
        {"hex insert into a full field", "AB", 2, 0, HexHalf::high, true, false, '4', 4, "AB", 0, HexHalf::high},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TypedField f{c.text, c.max_length, c.cursor, c.hex, false};
        EXPECT_EQ(type_character(f, c.ch, {c.insert, c.upper}), c.rc);
        EXPECT_EQ(f.text, c.after);
        EXPECT_EQ(f.cursor, c.cursor_after);
        EXPECT_EQ(f.hex, c.hex_after);
        // A refused character must not mark the field as changed.
        EXPECT_EQ(f.changed, c.rc == 0);
    }
}

// Under UTF8 a character's bytes go in whole, and overtyping replaces a whole
// character, whatever the lengths; text beyond the field keeps its columns.
TEST(TypeCharacter, Utf8CharactersWhole) {
    // Cursor and lengths count bytes, so é moves the cursor by two. The literals are split after
    // an escape because a following "b" or "c" would be read as another hex digit. In the last row
    // the field is the five bytes of "écd|"; replacing é by "e" leaves four, and a blank fills the
    // fifth so that "xy" keeps its columns.
    struct Case {
        const char* name;
        std::string text;
        int max_length, cursor;
        bool insert;
        std::string ch;
        int rc;
        std::string after;
        int cursor_after;
    } cases[] = {
        {"insert two bytes", "ab", 10, 1, true, "\xc3\xa9", 0, "a\xc3\xa9" "b", 3},
        {"insert needs room for every byte", "abcd ", 5, 0, true, "\xc3\xa9", 4, "abcd ", 0},
        {"insert with room", "abc  ", 5, 0, true, "\xc3\xa9", 0, "\xc3\xa9" "abc", 2},
        {"no character across the field's end", "", 5, 4, false, "\xc3\xa9", 4, "", 4},
        {"one byte over two", "a\xc3\xa9" "b", 10, 1, false, "e", 0, "aeb", 2},
        {"two bytes over three", "a\xe2\x80\x93" "b", 10, 1, false, "\xc3\xbc", 0, "a\xc3\xbc" "b", 3},
        {"three bytes over one", "abc", 10, 1, false, "\xe4\xb8\x80", 0, "a\xe4\xb8\x80" "c", 4},
        {"growing needs room", "abcde", 5, 1, false, "\xc3\xa9", 4, "abcde", 1},
        {"a broken sequence is one byte", "a\xc3" "b", 10, 1, false, "x", 0, "axb", 2},
        {"beyond the field stays put", "\xc3\xa9" "cd|xy", 5, 0, false, "e", 0, "ecd| xy", 1},
    };
    for (const Case& c : cases) {
        TypedField f;
        f.text = c.text;
        f.max_length = c.max_length;
        f.cursor = c.cursor;
        TypingRules rules;
        rules.insert = c.insert;
        rules.utf8 = true;
        // The string_view hands over all bytes of the character in one call.
        EXPECT_EQ(type_character(f, std::string_view(c.ch), rules), c.rc) << c.name;
        EXPECT_EQ(f.text, c.after) << c.name;
        EXPECT_EQ(f.cursor, c.cursor_after) << c.name;
    }
}

TEST(TypeCharacter, InsertKeepsTextBeyondTheField) {
    // A line longer than the truncation column: only the field's text moves.
    TypedField f{"ab  tail", 4, 0, HexHalf::none, false};
    // The field is the first four columns, "ab  ". Its last blank gives way to the X, so "tail"
    // still starts at column 4.
    ASSERT_EQ(type_character(f, 'X', {true, false}), 0);
    EXPECT_EQ(f.text, "Xab tail");
}

TEST(WordWrap, Triggers) {
    // Margin 20 is column 19 counted from 0.
    EXPECT_TRUE(wrap_triggered("aaaaaaaaaaaaaaaaaaaaX", 20, false, 19));    // typed right of it
    EXPECT_FALSE(wrap_triggered("aaaaaaaaaaaaaaaaaaaa ", 20, false, 19));   // a blank typed there
    EXPECT_FALSE(wrap_triggered("aaaaaaaaaaaaaaaaaaaX", 19, false, 19));    // at the margin
    // The third argument tells that the character was inserted. The X itself is left of the
    // margin, but the "b" it pushed now stands right of it.
    EXPECT_TRUE(wrap_triggered("Xaaaaaaaaaaaaaaaaaaab", 0, true, 19));      // pushed past it
    EXPECT_FALSE(wrap_triggered("Xaaaaaaaaaaaaaaaaaaa ", 0, true, 19));     // a blank pushed past
    EXPECT_FALSE(wrap_triggered("Xaaaaaaaaaaaaaaaaaaab", 0, false, 19));    // overtype pushes nothing
}

TEST(WordWrap, WordCrossingTheMarginMovesToANewLine) {
    // MARGINS 1 20: typing the 21st character in the middle of a word.
    WrapLines in{"the quick brown foxes", std::nullopt, 20, 21};
    std::optional<WrapResult> r = word_wrap(in, {0, 19, false});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->line, "the quick brown");
    EXPECT_EQ(r->moved, "foxes");
    EXPECT_FALSE(r->joined_next);
    EXPECT_EQ(r->cursor_line, 1);
    // The cursor keeps its place in the word: 21 less the word's start at 16 is 5, counted from
    // left margin 0.
    EXPECT_EQ(r->cursor, 5);
}

TEST(WordWrap, NewLineStartsAtTheLeftMarginAndTakesWhatFollows) {
    // Insert mode, MARGINS 3 20: an insertion pushes "brownies" over the margin.
    WrapLines in{"  the quickX brownies fox", std::nullopt, 11, 12};
    std::optional<WrapResult> r = word_wrap(in, {2, 19, true});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->line, "  the quickX");
    // "brownies" covers columns 13 to 20. It moves with all that follows it, behind two blanks
    // that bring it to left margin column 2.
    EXPECT_EQ(r->moved, "  brownies fox");
    // The cursor at 12 lies before the moved word, so it stays on the old line.
    EXPECT_EQ(r->cursor_line, 0);
    EXPECT_EQ(r->cursor, 12);
}

TEST(WordWrap, WordStartingAtTheLeftMarginStays) {
    WrapLines in{"abcdefghijklmnopqrstuvwxyz", std::nullopt, 20, 21};
    // The word already starts at the left margin, so a new line would hold it no better; there is
    // no result and the line stays too long.
    EXPECT_FALSE(word_wrap(in, {0, 19, false}));
}

TEST(WordWrap, InsertPutsTheWordInFrontOfTheNextLine) {
    const std::string line = "the quick brown foxes";
    WrapSettings s{0, 19, true};
    WrapLines in{line, std::string("jumped"), 20, 21};
    std::optional<WrapResult> r = word_wrap(in, s);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->joined_next);
    // One blank joins the word to the next line, and the 12 characters fit within the 20 columns.
    EXPECT_EQ(r->moved, "foxes jumped");
    EXPECT_EQ(r->cursor, 5);

    struct Case { const char* name; const char* next; bool insert; };
    // Each case breaks one condition for joining. In the last, "foxes jumped over the" takes 21
    // columns, one more than the margin allows. The word still wraps, but onto a line of its own.
    for (const Case& c : {Case{"overtype never joins", "jumped", false},
                          Case{"next line indented", " jumped", true},
                          Case{"next line starts with a digit", "1 jumped", true},
                          Case{"too long for the margin", "jumped over the", true}}) {
        SCOPED_TRACE(c.name);
        WrapLines n{line, std::string(c.next), 20, 21};
        std::optional<WrapResult> w = word_wrap(n, {0, 19, c.insert});
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->joined_next);
        EXPECT_EQ(w->moved, "foxes");
    }
}

}  // namespace
}  // namespace virno
