// The operand readers: numbers, delimited strings, hexadecimal operands, fileids.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"

namespace virno {
namespace {

// Runs f on `text`; the error number it raised, or 0.
template <class F> int error_of(const std::string& text, F f) {
    set_parse_text(text);
    SilentErrors quiet;
    // Only EditorError is turned into a number. An exception of an unrelated type leaves the
    // helper and fails the calling test instead of passing for 0.
    try {
        f();
    } catch (const EditorError& e) {
        return e.number();
    }
    return 0;
}

TEST(ParseNumber, TableOfOperands) {
    struct Case {
        const char* text;
        unsigned options;
        // With 0 the value column is compared; with an error it is ignored, so those rows simply
        // hold 0.
        int error;
        int32_t value;
    };
    const Case cases[] = {
        {"42", 0, 0, 42},
        {"+42", 0, 0, 42},
        {"-7", 0, 0, -7},
        {"0000000000123", 0, 0, 123},  // leading zeros do not count as digits
        {"+000999", 0, 0, 999},
        {"1234567890", 0, 4, 0},       // ten digits is no number
        {"12a", 0, 4, 0},
        {"-", 0, 4, 0},
        {"*", 0, 4, 0},
        {"*", kNumberStar, 0, 77},
        {"", 0, 3, 0},
        {"", kNumberDefault, 0, 5},
        {"-101", 0, 5, 0},
        {"1001", 0, 6, 0},
        {"3 more", kNumberLast, 2, 0},
        {"3   ", kNumberLast, 0, 3},
    };
    for (const Case& c : cases) {
        // -999 is outside the accepted range and is no row's expected value.
        int32_t value = -999;
        std::string text = c.text;
        int error = error_of(text, [&] {
            next_word();
            // The limits are -100 and 1000, then come the value for "*" (77) and the one for a
            // missing operand (5). So "-101" gives error 5, "1001" gives error 6, and "*" gives 77
            // only with kNumberStar, otherwise error 4.
            value = parse_number(-100, 1000, 77, 5, c.options);
        });
        EXPECT_EQ(error, c.error) << "'" << c.text << "'";
        if (c.error == 0) {
            EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        }
    }
}

TEST(ParseNumber, ErrorQuotesTheOperand) {
    std::string text = "12a";
    error_of(text, [] {
        next_word();
        parse_number(0, 10, 0, 0, 0);
    });
    // The word must outlive the throw, because the error text is built from this shared buffer
    // afterwards, as in "Error 1: Invalid operand: abc".
    EXPECT_EQ(word_buffer().view(), "12a");
}

TEST(DelimitedString, DelimitersAndRest) {
    std::string text = " /abc def/ rest";
    set_parse_text(text);
    bool closed = false;
    EXPECT_EQ(delimited_string(&closed), "abc def");
    EXPECT_TRUE(closed);
    EXPECT_EQ(remaining_operands(), "rest");

    text = ",to the end";
    set_parse_text(text);
    EXPECT_EQ(delimited_string(&closed), "to the end");
    // The flag was still true from the first string, so the reader has to write it on both
    // outcomes. A missing closing delimiter is no error: the string runs to the end of the text.
    EXPECT_FALSE(closed);

    // A letter, a digit or nothing at all cannot open a delimited string.
    for (const char* bad : {"abc/", "5/x/", "", "   "})
        EXPECT_EQ(error_of(bad, [] { delimited_string(); }), 27) << "'" << bad << "'";
}

TEST(ConvertHexString, HexAndDecimalForms) {
    struct Case {
        const char* in;
        std::optional<std::string> out;  // nothing: error 32
    };
    const Case cases[] = {
        {"x'41 42'", "AB"},  {"X'4142'", "AB"},     {"d'65 66'", "AB"},
        {"D'0 255'", std::string("\0\xff", 2)},     {"x'4'", {}},         {"x'4g'", {}},
        {"d'256'", {}},      {"d'1000'", {}},       {"x'41' z", {}},      {"x'41", {}},
        {"x'41'  ", "A"},    {"abc", "abc"},        {"x'", "x'"},         {"y'41'", "y'41'"},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        // The conversion works on s in place and does not read the operands, hence the empty parse
        // text. Text that is not a complete x' or d' form, such as "x'" or "y'41'", comes back
        // unchanged.
        int error = error_of("", [&] { convert_hex_string(s); });
        if (c.out) {
            EXPECT_EQ(error, 0) << c.in;
            EXPECT_EQ(s, *c.out) << c.in;
        } else {
            EXPECT_EQ(error, 32) << c.in;
        }
    }
}

TEST(NextWord, NulInsideOperandsIsAnError) {
    // The length is given because a string built from the bare literal would end at the NUL.
    std::string text("ab\0cd", 5);
    EXPECT_EQ(error_of(text, [] { next_word(); }), 86);
    std::string trailing("ab \0", 4);
    EXPECT_EQ(error_of(trailing, [] {
        next_word();
        expect_end();
    }), 86);
}

TEST(NextFileid, QuotesKeepBlanksAndLongNamesSurvive) {
    std::string text = "\"my file.txt\" rest";
    set_parse_text(text);
    EXPECT_EQ(next_fileid(), "my file.txt");
    EXPECT_EQ(remaining_operands(), "rest");
    EXPECT_EQ(error_of("\"open", [] { next_fileid(); }), 1);

    std::string longname(400, 'n');
    set_parse_text(longname);
    EXPECT_EQ(next_fileid(), longname);  // the WordBuffer copy is cut, the fileid is not
    // 400 characters fill the buffer to its capacity, so code that needs the whole name must use
    // the returned fileid.
    EXPECT_EQ(word_buffer().length, WordBuffer::kCapacity);

    std::string mixed = "ReadMe.TXT";
    set_parse_text(mixed);
    EXPECT_EQ(next_fileid(true), "readme.txt");
}

}  // namespace
}  // namespace virno
