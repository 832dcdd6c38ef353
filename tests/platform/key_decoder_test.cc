// The input decoder: every key sequence a terminal sends, paste, mouse, time-outs.
#include "platform/key_decoder.hh"

#include <gtest/gtest.h>

#include "platform/key_layout.hh"

namespace virno::platform {
namespace {

using namespace shift_bits;

std::vector<InputItem> decode_all(std::string_view bytes, bool batch = false) {
    InputDecoder decoder(batch);
    std::vector<InputItem> out;
    decoder.feed(bytes, out);
    decoder.flush(out);
    return out;
}

// Names of the decoded keys, blank-separated; "?" marks a non-key item.
std::string names(std::string_view bytes, bool batch = false) {
    std::string text;
    for (const InputItem& item : decode_all(bytes, batch)) {
        if (!text.empty()) text += ' ';
        text += item.kind == InputKind::key ? key_event_name(item.key) : "?";
    }
    return text;
}

struct Case {
    const char* bytes;
    const char* keys;
};

TEST(KeyDecoder, LegacyTerminalSequences) {
    const Case cases[] = {
        // Cursor keys, normal and application mode, with xterm modifiers.
        {"\x1b[A", "curu"}, {"\x1b[B", "curd"}, {"\x1b[C", "curr"}, {"\x1b[D", "curl"},
        {"\x1bOA", "curu"}, {"\x1bOD", "curl"},
        {"\x1b[1;5A", "c-curu"}, {"\x1b[1;3B", "a-curd"}, {"\x1b[1;2C", "curr"},
        {"\x1b[1;5C", "c-curr"}, {"\x1b[1;5D", "c-curl"}, {"\x1b[1;7A", "a-curu"},
        // The several Home and End forms.
        {"\x1b[H", "home"}, {"\x1b[F", "end"}, {"\x1bOH", "home"}, {"\x1bOF", "end"},
        {"\x1b[1~", "home"}, {"\x1b[4~", "end"}, {"\x1b[7~", "home"}, {"\x1b[8~", "end"},
        {"\x1b[1;5H", "c-home"}, {"\x1b[1;5F", "c-end"}, {"\x1b[1;3H", "a-home"},
        // Editing keys with modifiers.
        {"\x1b[2~", "ins"}, {"\x1b[3~", "del"}, {"\x1b[5~", "pgup"}, {"\x1b[6~", "pgdn"},
        {"\x1b[2;5~", "c-ins"}, {"\x1b[3;5~", "c-del"}, {"\x1b[3;3~", "a-del"},
        {"\x1b[5;5~", "c-pgup"}, {"\x1b[6;5~", "c-pgdn"}, {"\x1b[6;3~", "a-pgdn"},
        // F1-F4 in their forms, F5-F12, and every shift state.
        {"\x1bOP", "f1"}, {"\x1bOQ", "f2"}, {"\x1bOR", "f3"}, {"\x1bOS", "f4"},
        {"\x1b[11~", "f1"}, {"\x1b[14~", "f4"}, {"\x1b[[A", "f1"}, {"\x1b[[E", "f5"},
        {"\x1b[1;2P", "s-f1"}, {"\x1b[1;5Q", "c-f2"}, {"\x1b[1;3R", "a-f3"}, {"\x1bO2S", "s-f4"},
        {"\x1b[15~", "f5"}, {"\x1b[17~", "f6"}, {"\x1b[21~", "f10"}, {"\x1b[23~", "f11"},
        {"\x1b[24~", "f12"}, {"\x1b[15;2~", "s-f5"}, {"\x1b[21;5~", "c-f10"},
        {"\x1b[23;3~", "a-f11"}, {"\x1b[24;2~", "s-f12"}, {"\x1b[24;5~", "c-f12"},
        // Tab and back tab, Enter, Backspace, Esc.
        {"\t", "tab"}, {"\x1b[Z", "s-tab"}, {"\r", "enter"}, {"\n", "c-enter"},
        {"\x7f", "bksp"}, {"\x08", "bksp"}, {"\x1b", "esc"},
        // Control bytes as Ctrl.
        {"\x01", "c-a"}, {"\x11", "c-q"}, {"\x1a", "c-z"}, {"\x00", "c-2"}, {"\x1c", "c-\\"},
        {"\x1d", "c-]"}, {"\x1e", "c-6"}, {"\x1f", "c--"},
        // ESC as an Alt prefix.
        {"\x1bx", "a-x"}, {"\x1bX", "a-x"}, {"\x1b" "1", "a-1"}, {"\x1b=", "a-="}, {"\x1b\x7f", "a-bksp"},
        {"\x1b\r", "a-enter"}, {"\x1b\t", "a-tab"}, {"\x1b\x1b", "a-esc"}, {"\x1b\x1b[A", "a-curu"},
        {"\x1b\x06", "a-f"},
        // Application keypad.
        {"\x1bOj", "star"}, {"\x1bOm", "minus"}, {"\x1bOk", "plus"}, {"\x1bOo", "slash"},
        {"\x1bOM", "numenter"}, {"\x1bOE", "center"}, {"\x1b[E", "center"}, {"\x1bOw", "s-home"},
        {"\x1bOp", "s-ins"}, {"\x1bOn", "s-del"}, {"\x1bOu", "s-center"},
        {"\x1bO5m", "c-minus"}, {"\x1bO3k", "a-plus"},
        // Printable characters and shifted ones.
        {"a", "a"}, {"A", "s-a"}, {"!", "s-1"}, {" ", "space"}, {"~", "s-`"}, {"|", "s-\\"},
        // rxvt forms.
        {"\x1b[a", "curu"}, {"\x1bOd", "c-curl"}, {"\x1b[3^", "c-del"}, {"\x1b[5$", "pgup"},
    };
    for (const Case& c : cases) {
        std::string_view bytes = c.bytes;
        if (bytes.empty()) bytes = std::string_view("\0", 1);
        EXPECT_EQ(names(bytes), c.keys) << "bytes: " << testing::PrintToString(std::string(bytes));
    }
}

TEST(KeyDecoder, ExtendedKeyProtocols) {
    // Combinations a plain terminal cannot send: CSI u and modifyOtherKeys.
    const Case cases[] = {
        {"\x1b[105;5u", "c-i"}, {"\x1b[109;5u", "c-m"}, {"\x1b[91;5u", "c-["},
        {"\x1b[9;5u", "c-tab"}, {"\x1b[9;3u", "a-tab"}, {"\x1b[13;5u", "c-enter"},
        {"\x1b[13;3u", "a-enter"}, {"\x1b[127;5u", "c-bksp"}, {"\x1b[27u", "esc"},
        {"\x1b[27;3u", "a-esc"}, {"\x1b[50;5u", "c-2"}, {"\x1b[54;5u", "c-6"},
        {"\x1b[97;6u", "c-a"}, {"\x1b[97;2u", "s-a"}, {"\x1b[49;3u", "a-1"},
        {"\x1b[61;3u", "a-="}, {"\x1b[32u", "space"},
        {"\x1b[57399u", "s-ins"}, {"\x1b[57405u", "s-curr"}, {"\x1b[57411u", "star"},
        {"\x1b[57412;5u", "c-minus"}, {"\x1b[57413;3u", "a-plus"}, {"\x1b[57410;5u", "c-slash"},
        {"\x1b[57414u", "numenter"}, {"\x1b[57414;5u", "c-numenter"}, {"\x1b[57427u", "center"},
        {"\x1b[57427;5u", "c-center"}, {"\x1b[57423;5u", "c-home"}, {"\x1b[57406;5u", "c-home"},
        {"\x1b[27;5;105~", "c-i"}, {"\x1b[27;5;13~", "c-enter"}, {"\x1b[27;6;65~", "c-a"},
        {"\x1b[27;3;9~", "a-tab"}, {"\x1b[27;5;9~", "c-tab"},
        // Release reports and the protocol's lock keys are no keystrokes.
        {"\x1b[97;1:3u", ""}, {"\x1b[57358u", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(names(c.bytes), c.keys) << testing::PrintToString(std::string(c.bytes));
}

// Every combination of the layout that exists, sent as CSI u, decodes to
// itself: the decoder reaches the whole key table on such a terminal.
TEST(KeyDecoder, EveryKeyOfTheTableThroughCsiU) {
    const auto layout = key_layout();
    static const std::pair<int, int> named[] = {
        {keys::esc, 27}, {keys::tab, 9}, {keys::bksp, 127}, {keys::enter, 13}, {keys::space, 32},
        {keys::star, 57411}, {keys::minus, 57412}, {keys::plus, 57413}, {keys::slash, 57410},
        {keys::center, 57427}, {keys::numenter, 57414}, {keys::home, 57423}, {keys::curu, 57419},
        {keys::pgup, 57421}, {keys::curl, 57417}, {keys::curr, 57418}, {keys::end, 57424},
        {keys::curd, 57420}, {keys::pgdn, 57422}, {keys::ins, 57425}, {keys::del, 57426},
    };
    static const char* prefixes[4] = {"", "s-", "c-", "a-"};
    int checked = 0;
    for (int number = 0; number < key_count; ++number) {
        int code = number < first_named_key ? layout[number].name[0] : 0;
        for (auto [k, c] : named) if (k == number) code = c;
        for (int state = 0; state < 4; ++state) {
            if (code == 0 || layout[number].codes[state].scan == 0) continue;
            // The Shift entries of cursor keys are keypad digits (Num Lock).
            int send = code;
            if (state == 1 && number >= keys::home && number <= keys::del) {
                static const std::pair<int, int> digit[] = {
                    {keys::ins, 57399}, {keys::end, 57400}, {keys::curd, 57401}, {keys::pgdn, 57402},
                    {keys::curl, 57403}, {keys::curr, 57405}, {keys::home, 57406}, {keys::curu, 57407},
                    {keys::pgup, 57408}, {keys::del, 57409}};
                for (auto [k, c] : digit) if (k == number) send = c;
            }
            if (state == 1 && number == keys::center) send = 57404;
            const int modifier = state == 1 && send == code ? 2 : state == 2 ? 5 : state == 3 ? 3 : 1;
            const std::string bytes = "\x1b[" + std::to_string(send) + ";" + std::to_string(modifier) + "u";
            const std::string expected = std::string(prefixes[state]) + layout[number].name;
            EXPECT_EQ(names(bytes), expected) << bytes.substr(1);
            ++checked;
        }
    }
    // F1-F12 and their states go through the legacy forms.
    for (int f = 1; f <= 12; ++f) {
        static const int tilde[13] = {0, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
        for (int state = 0; state < 4; ++state) {
            static const int modifier[4] = {1, 2, 5, 3};
            const std::string bytes = "\x1b[" + std::to_string(tilde[f]) + ";" + std::to_string(modifier[state]) + "~";
            EXPECT_EQ(names(bytes), std::string(prefixes[state]) + "f" + std::to_string(f)) << bytes.substr(1);
            ++checked;
        }
    }
    EXPECT_GT(checked, 250);
}

TEST(KeyDecoder, ShiftStateWordOfModifiers) {
    auto items = decode_all("\x1b[1;6A");  // Ctrl+Shift+Up
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].key.scan, 0x8D);
    EXPECT_EQ(items[0].key.shift & (left_shift | ctrl), left_shift | ctrl);
    items = decode_all("\x1b[1;2H");  // Shift+Home keeps the cursor key, Shift held
    EXPECT_EQ(items[0].key, (KeyEvent{0, 0x47, left_shift, false}));
    items = decode_all("\x1b[97;69u");  // Ctrl with Caps Lock reported
    EXPECT_EQ(items[0].key.shift & (caps_lock | ctrl), caps_lock | ctrl);
}

TEST(KeyDecoder, UnfinishedSequencesWaitForMoreBytes) {
    InputDecoder decoder;
    std::vector<InputItem> out;
    for (char c : std::string_view("\x1b[1;5")) decoder.feed(std::string_view(&c, 1), out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(decoder.pending());
    decoder.feed("A", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(key_event_name(out[0].key), "c-curu");

    // A lone ESC waits until the time-out says nothing more comes.
    out.clear();
    decoder.feed("\x1b", out);
    EXPECT_TRUE(out.empty());
    decoder.flush(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(key_event_name(out[0].key), "esc");

    // A split UTF-8 character waits too.
    out.clear();
    decoder.feed("\xc3", out);
    EXPECT_TRUE(out.empty());
    decoder.feed("\xa9", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, (KeyEvent{0x82, 0, 0, false, U'\u00e9'}));  // e acute
}

TEST(KeyDecoder, TimedOutSequencesBecomeKeys) {
    EXPECT_EQ(names("\x1b["), "a-[");
    EXPECT_EQ(names("\x1bO"), "a-o");
    EXPECT_EQ(names("\x1b[1;5"), "a-[ 1 ; 5");
    // A broken sequence leaves the bytes after it to be read as keys.
    EXPECT_EQ(names("\x1b[1\x01"), "a-[ 1 c-a");
    // Unknown complete sequences and focus reports are dropped.
    EXPECT_EQ(names("\x1b[99~x\x1b[I\x1b[O"), "x");
}

TEST(KeyDecoder, CharactersOutsideAsciiCarryCodePointAndCodePageByte) {
    auto items = decode_all("\xe2\x94\x80" "\xc3\xa9" "\xe4\xb8\x80" "\xf0\x9f\x98\x80" "\xff" "\xc0\xaf");
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].key, (KeyEvent{0xC4, 0, 0, false, U'\u2500'}));
    EXPECT_EQ(items[1].key, (KeyEvent{0x82, 0, 0, false, U'\u00e9'}));
    EXPECT_EQ(items[2].key, (KeyEvent{0, 0, 0, false, U'\u4e00'}));  // no code page byte
    EXPECT_EQ(items[3].key, (KeyEvent{0, 0, 0, false, U'\U0001F600'}));
    EXPECT_EQ(items[4].key, (KeyEvent{0xFF, 0, 0, false}));  // not UTF-8: the byte itself
    EXPECT_EQ(items[5].key, (KeyEvent{0xC0, 0, 0, false}));  // an overlong form is no character
    items = decode_all("\x1b\xc3\xa9");  // Alt with a character that has no key
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].key, (KeyEvent{0x82, 0, any_alt, false, U'\u00e9'}));
    items = decode_all("\x1b[200~\xe4\xb8\x80\x1b[201~");  // pasted: the same
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].key, (KeyEvent{0, 0, 0, true, U'\u4e00'}));
}

TEST(KeyDecoder, BracketedPasteIsTextNeverCommands) {
    auto items = decode_all("\x1b[200~a\x1b[A\r\nb\x1b[201~\r");
    std::vector<std::string> seen;
    for (const auto& item : items) seen.push_back(key_event_name(item.key) + (item.key.pasted ? "*" : ""));
    // The ESC inside the paste is a character, "[A" plain text; CR LF is one line end.
    EXPECT_EQ(seen, (std::vector<std::string>{"a*", "ASCII 27*", "[*", "s-a*", "enter*", "b*", "enter"}));
    // A paste end marker split across reads.
    InputDecoder decoder;
    std::vector<InputItem> out;
    decoder.feed("\x1b[200~x\x1b[20", out);
    decoder.feed("1~y", out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].key.pasted);
    EXPECT_FALSE(out[1].key.pasted);
}

TEST(KeyDecoder, BatchInput) {
    EXPECT_EQ(names("ab\ncd\r\ne\rf", true), "a b enter c d enter e enter f");
    EXPECT_EQ(names("\x1b[A", true), "curu");
}

TEST(KeyDecoder, MouseReports) {
    struct MouseCase {
        const char* bytes;
        MouseEvent event;
    };
    const MouseCase cases[] = {
        {"\x1b[<0;10;5M", {MouseAction::press, 1, 4, 9, 0}},
        {"\x1b[<0;10;5m", {MouseAction::release, 1, 4, 9, 0}},
        {"\x1b[<2;1;1M", {MouseAction::press, 2, 0, 0, 0}},
        {"\x1b[<1;3;4M", {MouseAction::press, 3, 3, 2, 0}},
        {"\x1b[<32;7;2M", {MouseAction::motion, 1, 1, 6, 0}},
        {"\x1b[<35;7;2M", {MouseAction::motion, 0, 1, 6, 0}},
        {"\x1b[<64;7;2M", {MouseAction::wheel_up, 0, 1, 6, 0}},
        {"\x1b[<65;7;2M", {MouseAction::wheel_down, 0, 1, 6, 0}},
        {"\x1b[<20;200;60M", {MouseAction::press, 1, 59, 199, left_shift | any_ctrl}},
        {"\x1b[<0;300;100M", {MouseAction::press, 1, 99, 299, 0}},   // beyond what X10 can say
        {"\x1b[M !!", {MouseAction::press, 1, 0, 0, 0}},       // X10 form
        {"\x1b[M#!!", {MouseAction::release, 0, 0, 0, 0}},
    };
    for (const MouseCase& c : cases) {
        auto items = decode_all(c.bytes);
        ASSERT_EQ(items.size(), 1u) << c.bytes + 1;
        EXPECT_EQ(items[0].kind, InputKind::mouse);
        EXPECT_EQ(items[0].mouse, c.event) << c.bytes + 1;
    }
}

TEST(KeyDecoder, TerminalReplies) {
    auto items = decode_all("\x1b[?1u\x1b[>4;2m\x1b[?62;22c");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, InputKind::keyboard_flags);
    EXPECT_EQ(items[0].value, 1);
    EXPECT_EQ(items[1].kind, InputKind::modify_keys);
    EXPECT_EQ(items[1].value, 2);
    EXPECT_EQ(items[2].kind, InputKind::device_attributes);
}

}  // namespace
}  // namespace virno::platform

namespace virno::platform {
namespace {

// Outside input: any bytes, cut anywhere, decode without a stall, and the
// final pass always moves forward.
TEST(KeyDecoder, ArbitraryBytesAlwaysMakeProgress) {
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, static_cast<uint8_t>(seed >> 16); };
    const char alphabet[] = "\x1b[O;:<?>0123456789~uMmABCDHPZ\x80\xc3\xa9\xe2\r\n\x7f\x00 a";
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int length = 1 + next() % 24;
        for (int i = 0; i < length; ++i)
            bytes += next() % 4 == 0 ? static_cast<char>(next()) : alphabet[next() % (sizeof alphabet - 1)];
        for (bool in_paste : {false, true}) {
            size_t pos = 0;
            while (pos < bytes.size()) {
                InputItem item;
                const size_t used = decode_input(std::string_view(bytes).substr(pos), {true, in_paste, false}, item);
                ASSERT_GT(used, 0u) << testing::PrintToString(bytes.substr(pos));
                ASSERT_LE(used, bytes.size() - pos);
                pos += used;
            }
        }
        // Fed a byte at a time, the decoder ends with nothing held back.
        InputDecoder decoder;
        std::vector<InputItem> out;
        for (char c : bytes) decoder.feed(std::string_view(&c, 1), out);
        decoder.flush(out);
        ASSERT_FALSE(decoder.pending()) << testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace virno::platform
