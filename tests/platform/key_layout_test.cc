// The keyboard layout: the irregular rows of the key table, names of events.
#include "platform/key_layout.hh"

#include <gtest/gtest.h>

#include <cstdio>

namespace virno::platform {
namespace {

// "scan/char" of each state, "-" where the combination does not exist.
std::string row_codes(int key) {
    std::string text;
    for (const KeyCodes& c : key_layout()[key].codes) {
        char buffer[8];
        if (c.scan == 0) std::snprintf(buffer, sizeof buffer, "-");
        else std::snprintf(buffer, sizeof buffer, "%02X/%02X", c.scan, c.character);
        text += text.empty() ? "" : " ";
        text += buffer;
    }
    return text;
}

TEST(KeyLayout, IrregularRows) {
    const std::pair<int, const char*> rows[] = {
        {0, "02/31 02/21 - 78/00"},          // 1
        {1, "03/32 03/40 03/00 79/00"},      // 2: Ctrl gives NUL
        {5, "07/36 07/5E 07/1E 7D/00"},      // 6
        {10, "0C/2D 0C/5F 0C/1F 82/00"},     // -
        {12, "10/71 10/51 10/11 10/00"},     // q
        {22, "1A/5B 1A/7B 1A/1B 1A/00"},     // [
        {36, "2B/5C 2B/7C 2B/1C 2B/00"},     // backslash
        {46, "35/2F 35/3F - 35/00"},         // /
        {56, "44/00 5D/00 67/00 71/00"},     // f10
        {keys::esc, "01/1B - - 01/00"},
        {keys::tab, "0F/09 0F/00 94/00 A5/00"},
        {keys::bksp, "0E/08 - 0E/7F 0E/00"},
        {keys::enter, "1C/0D - 1C/0A 1C/00"},
        {keys::del, "53/00 53/2E 93/00 A3/00"},
        {keys::star, "37/2A - - -"},
        {keys::center, "4C/00 4C/35 8F/00 -"},
        {keys::f12, "86/00 88/00 8A/00 8C/00"},
        {keys::slash, "E0/2F - 95/00 A4/00"},
        {keys::numenter, "E0/0D - E0/0A A6/00"},
        {keys::ascii, "FF/FF - - -"},
    };
    for (auto [key, codes] : rows) EXPECT_EQ(row_codes(key), codes) << key_layout()[key].name;
}

TEST(KeyLayout, EventNames) {
    EXPECT_EQ(key_event_name({'a', 0x1E, 0, false}), "a");
    EXPECT_EQ(key_event_name({0, 0x98, 0, false}), "a-curu");
    EXPECT_EQ(key_event_name({0x0A, 0xE0, 0, false}), "c-numenter");
    // A scan code of no entry with a character of a character key is that key.
    EXPECT_EQ(key_event_name({'q', 0x77, 0, false}), "q");
    EXPECT_EQ(key_event_name({0x82, 0, 0, false}), "ASCII 130");
    EXPECT_EQ(key_event_name({0, 0, 0, false}), "ASCII 0");
}

}  // namespace
}  // namespace virno::platform
