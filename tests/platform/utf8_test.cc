// UTF-8 decoding, encoding, cell widths and character boundaries.
#include "platform/utf8.hh"

#include <gtest/gtest.h>

namespace virno::platform {
namespace {

TEST(Utf8, DecodesOnlyValidShortestForms) {
    struct Case {
        std::string_view bytes;
        char32_t code;
        int length;
    } cases[] = {
        {"a", U'a', 1},
        {"\xc3\xa9", U'\u00e9', 2},
        {"\xe2\x80\x93", U'\u2013', 3},
        {"\xf0\x9f\x98\x80", U'\U0001F600', 4},
        {"\xc3", 0, 0},                  // truncated
        {"\xe2\x80", 0, 0},              // truncated
        {"\xa9", 0, 0},                  // lone continuation byte
        {"\xc0\xaf", 0, 0},              // overlong
        {"\xe0\x80\xaf", 0, 0},          // overlong
        {"\xed\xa0\x80", 0, 0},          // surrogate
        {"\xf4\x90\x80\x80", 0, 0},      // past U+10FFFF
        {"\xc3\x28", 0, 0},              // second byte not a continuation
        {"\xff", 0, 0},
    };
    for (const Case& c : cases) {
        const Utf8Char got = decode_utf8(c.bytes, 0);
        EXPECT_EQ(got.length, c.length) << testing::PrintToString(std::string(c.bytes));
        if (c.length) {
            EXPECT_EQ(got.code_point, c.code);
        }
    }
    for (char32_t code : {U'a', U'\u00e9', U'\u0800', U'\uffff', U'\U00010000', U'\U0010FFFF'}) {
        const std::string bytes = encode_utf8(code);
        EXPECT_EQ(decode_utf8(bytes, 0).code_point, code);
        EXPECT_EQ(decode_utf8(bytes, 0).length, static_cast<int>(bytes.size()));
    }
    EXPECT_EQ(encode_utf8(0xD800), "");
}

TEST(Utf8, CellWidths) {
    EXPECT_EQ(char_cells(U'a'), 1);
    EXPECT_EQ(char_cells(U'\u00e9'), 1);
    EXPECT_EQ(char_cells(U'\u4e00'), 2);
    EXPECT_EQ(char_cells(U'\U0001F600'), 2);
    EXPECT_EQ(char_cells(U'\u0301'), 0);
    for (char32_t control : {U'\x01', U'\x7f', U'\u0085', U'\u202e', U'\u2028', U'\ufeff'})
        EXPECT_EQ(char_cells(control), -1) << static_cast<unsigned>(control);
}

TEST(Utf8, BoundariesStepOverWholeCharacters) {
    // a é 中 😀 then a broken sequence and a byte past the end
    const std::string_view t = "a\xc3\xa9\xe4\xb8\x80\xf0\x9f\x98\x80\xe4\xb8z";
    EXPECT_EQ(next_char(t, 0), 1u);
    EXPECT_EQ(next_char(t, 1), 3u);
    EXPECT_EQ(next_char(t, 2), 3u);   // from inside: to the character's end
    EXPECT_EQ(next_char(t, 3), 6u);
    EXPECT_EQ(next_char(t, 6), 10u);
    EXPECT_EQ(next_char(t, 10), 11u);  // invalid bytes one at a time
    EXPECT_EQ(next_char(t, 11), 12u);
    EXPECT_EQ(next_char(t, 20), 21u);
    EXPECT_EQ(previous_char(t, 10), 6u);
    EXPECT_EQ(previous_char(t, 6), 3u);
    EXPECT_EQ(previous_char(t, 5), 3u);
    EXPECT_EQ(previous_char(t, 3), 1u);
    EXPECT_EQ(previous_char(t, 12), 11u);
    EXPECT_EQ(char_start(t, 8), 6u);
    EXPECT_EQ(char_start(t, 11), 11u);
}

}  // namespace
}  // namespace virno::platform
