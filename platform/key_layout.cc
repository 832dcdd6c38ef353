// The keyboard layout table.
#include "platform/key_layout.hh"

#include <cstdio>

namespace virno::platform {
namespace {

// Turns key numbers and modifier words into scan and character codes, and back again, from one
// constant table whose row index is the key number. A reverse table from character to key is
// computed from those rows at compile time, so a character lookup is a single array access. A
// typed character goes through key_for_character() to a key and state, while key_event() goes from
// a key and shift word to an event. key_event_name() searches the same rows backwards. Nothing
// here changes at run time, so the functions share no mutable state.
constexpr KeyCodes none{0, 0};
constexpr KeyCodes k(uint8_t scan, uint8_t ch) { return {scan, ch}; }

// Derives a letter's four entries from its lower-case ASCII code. For q (0x71), subtracting 0x20
// gives Q (0x51) for Shift and subtracting 0x60 gives 0x11 for Ctrl; Alt keeps the scan code with
// character 0. The argument must be a bare lower-case letter, because it is stringized.
#define LETTER(ch, scan) {#ch, {k(scan, #ch[0]), k(scan, #ch[0] - 0x20), k(scan, #ch[0] - 0x60), k(scan, 0)}}

// Row order is part of the interface: the constants in keys and first_named_key are indexes into
// it, so inserting or moving a row means renumbering them. The four entries of a row follow the
// order of KeyState.
constexpr KeyLayoutRow rows[key_count] = {
    {"1", {k(0x02, '1'), k(0x02, '!'), none, k(0x78, 0)}},
    {"2", {k(0x03, '2'), k(0x03, '@'), k(0x03, 0), k(0x79, 0)}},
    {"3", {k(0x04, '3'), k(0x04, '#'), none, k(0x7A, 0)}},
    {"4", {k(0x05, '4'), k(0x05, '$'), none, k(0x7B, 0)}},
    {"5", {k(0x06, '5'), k(0x06, '%'), none, k(0x7C, 0)}},
    {"6", {k(0x07, '6'), k(0x07, '^'), k(0x07, 0x1E), k(0x7D, 0)}},
    {"7", {k(0x08, '7'), k(0x08, '&'), none, k(0x7E, 0)}},
    {"8", {k(0x09, '8'), k(0x09, '*'), none, k(0x7F, 0)}},
    {"9", {k(0x0A, '9'), k(0x0A, '('), none, k(0x80, 0)}},
    {"0", {k(0x0B, '0'), k(0x0B, ')'), none, k(0x81, 0)}},
    {"-", {k(0x0C, '-'), k(0x0C, '_'), k(0x0C, 0x1F), k(0x82, 0)}},
    {"=", {k(0x0D, '='), k(0x0D, '+'), none, k(0x83, 0)}},
    LETTER(q, 0x10), LETTER(w, 0x11), LETTER(e, 0x12), LETTER(r, 0x13), LETTER(t, 0x14),
    LETTER(y, 0x15), LETTER(u, 0x16), LETTER(i, 0x17), LETTER(o, 0x18), LETTER(p, 0x19),
    {"[", {k(0x1A, '['), k(0x1A, '{'), k(0x1A, 0x1B), k(0x1A, 0)}},
    {"]", {k(0x1B, ']'), k(0x1B, '}'), k(0x1B, 0x1D), k(0x1B, 0)}},
    LETTER(a, 0x1E), LETTER(s, 0x1F), LETTER(d, 0x20), LETTER(f, 0x21), LETTER(g, 0x22),
    LETTER(h, 0x23), LETTER(j, 0x24), LETTER(k, 0x25), LETTER(l, 0x26),
    {";", {k(0x27, ';'), k(0x27, ':'), none, k(0x27, 0)}},
    {"'", {k(0x28, '\''), k(0x28, '"'), none, k(0x28, 0)}},
    {"`", {k(0x29, '`'), k(0x29, '~'), none, k(0x29, 0)}},
    {"\\", {k(0x2B, '\\'), k(0x2B, '|'), k(0x2B, 0x1C), k(0x2B, 0)}},
    LETTER(z, 0x2C), LETTER(x, 0x2D), LETTER(c, 0x2E), LETTER(v, 0x2F), LETTER(b, 0x30),
    LETTER(n, 0x31), LETTER(m, 0x32),
    {",", {k(0x33, ','), k(0x33, '<'), none, k(0x33, 0)}},
    {".", {k(0x34, '.'), k(0x34, '>'), none, k(0x34, 0)}},
    {"/", {k(0x35, '/'), k(0x35, '?'), none, k(0x35, 0)}},
    {"f1", {k(0x3B, 0), k(0x54, 0), k(0x5E, 0), k(0x68, 0)}},
    {"f2", {k(0x3C, 0), k(0x55, 0), k(0x5F, 0), k(0x69, 0)}},
    {"f3", {k(0x3D, 0), k(0x56, 0), k(0x60, 0), k(0x6A, 0)}},
    {"f4", {k(0x3E, 0), k(0x57, 0), k(0x61, 0), k(0x6B, 0)}},
    {"f5", {k(0x3F, 0), k(0x58, 0), k(0x62, 0), k(0x6C, 0)}},
    {"f6", {k(0x40, 0), k(0x59, 0), k(0x63, 0), k(0x6D, 0)}},
    {"f7", {k(0x41, 0), k(0x5A, 0), k(0x64, 0), k(0x6E, 0)}},
    {"f8", {k(0x42, 0), k(0x5B, 0), k(0x65, 0), k(0x6F, 0)}},
    {"f9", {k(0x43, 0), k(0x5C, 0), k(0x66, 0), k(0x70, 0)}},
    {"f10", {k(0x44, 0), k(0x5D, 0), k(0x67, 0), k(0x71, 0)}},
    {"esc", {k(0x01, 0x1B), none, none, k(0x01, 0)}},
    {"tab", {k(0x0F, 0x09), k(0x0F, 0), k(0x94, 0), k(0xA5, 0)}},
    {"bksp", {k(0x0E, 0x08), none, k(0x0E, 0x7F), k(0x0E, 0)}},
    {"enter", {k(0x1C, 0x0D), none, k(0x1C, 0x0A), k(0x1C, 0)}},
    {"home", {k(0x47, 0), k(0x47, '7'), k(0x77, 0), k(0x97, 0)}},
    {"curu", {k(0x48, 0), k(0x48, '8'), k(0x8D, 0), k(0x98, 0)}},
    {"pgup", {k(0x49, 0), k(0x49, '9'), k(0x84, 0), k(0x99, 0)}},
    {"curl", {k(0x4B, 0), k(0x4B, '4'), k(0x73, 0), k(0x9B, 0)}},
    {"curr", {k(0x4D, 0), k(0x4D, '6'), k(0x74, 0), k(0x9D, 0)}},
    {"end", {k(0x4F, 0), k(0x4F, '1'), k(0x75, 0), k(0x9F, 0)}},
    {"curd", {k(0x50, 0), k(0x50, '2'), k(0x91, 0), k(0xA0, 0)}},
    {"pgdn", {k(0x51, 0), k(0x51, '3'), k(0x76, 0), k(0xA1, 0)}},
    {"ins", {k(0x52, 0), k(0x52, '0'), k(0x92, 0), k(0xA2, 0)}},
    {"del", {k(0x53, 0), k(0x53, '.'), k(0x93, 0), k(0xA3, 0)}},
    {"star", {k(0x37, '*'), none, none, none}},
    {"minus", {k(0x4A, '-'), none, k(0x8E, 0), k(0x4A, 0)}},
    {"plus", {k(0x4E, '+'), none, k(0x90, 0), k(0x4E, 0)}},
    {"space", {k(0x39, ' '), none, none, none}},
    {"f11", {k(0x85, 0), k(0x87, 0), k(0x89, 0), k(0x8B, 0)}},
    {"f12", {k(0x86, 0), k(0x88, 0), k(0x8A, 0), k(0x8C, 0)}},
    {"slash", {k(0xE0, '/'), none, k(0x95, 0), k(0xA4, 0)}},
    {"center", {k(0x4C, 0), k(0x4C, '5'), k(0x8F, 0), none}},
    {"numenter", {k(0xE0, 0x0D), none, k(0xE0, 0x0A), k(0xA6, 0)}},
    {"ascii", {k(0xFF, 0xFF), none, none, none}},
};
#undef LETTER

static_assert(sizeof(rows) / sizeof(rows[0]) == key_count);

}  // namespace

// The span views the static array, so it stays valid for the whole run and copies nothing.
std::span<const KeyLayoutRow> key_layout() { return rows; }

namespace {

// For each character the key (and state) that types it, found once from the
// rows: every byte of batch input is looked up here.
struct CharacterKey {
    // -1 means no key types the character; the highest key number, 80, fits in the signed byte.
    int8_t key = -1;
    KeyState state = KeyState::plain;
};
struct CharacterKeys {
    CharacterKey of[256];
};

constexpr CharacterKeys character_keys() {
    CharacterKeys t{};
    for (int c = 0; c < 256; ++c) {
        CharacterKey& out = t.of[c];
        // The first match wins and the search ends before the named keys, so '*' resolves to Shift
        // with 8 and not to the star key. Control codes and bytes from 128 up match nothing and
        // keep -1.
        for (int key = 0; key < first_named_key && out.key < 0; ++key) {
            if (rows[key].codes[0].character == c) out = {static_cast<int8_t>(key), KeyState::plain};
            else if (rows[key].codes[1].character == c) out = {static_cast<int8_t>(key), KeyState::shift};
        }
        // Space is a named key, outside the range of the loop, so it needs its own case.
        if (out.key < 0 && c == ' ') out = {static_cast<int8_t>(keys::space), KeyState::plain};
    }
    return t;
}
constexpr CharacterKeys kCharacterKeys = character_keys();

}  // namespace

// On -1 the caller's state is left as it was.
int key_for_character(uint8_t character, KeyState& state) {
    const CharacterKey& k = kCharacterKeys.of[character];
    if (k.key >= 0) state = k.state;
    return k.key;
}

// The key indexes the table unchecked and must be from 0 to key_count - 1.
KeyEvent key_event(int key, uint16_t shift) {
    const KeyLayoutRow& row = rows[key];
    const bool shifted = (shift & (shift_bits::left_shift | shift_bits::right_shift)) != 0;
    // The Shift entries of the cursor keys are the keypad's digits: Shift on
    // a cursor key is the plain key with Shift held.
    const bool cursor_key = key >= keys::home && key <= keys::del;
    KeyState want = KeyState::plain;
    if (shift & shift_bits::any_alt) want = KeyState::alt;
    else if (shift & shift_bits::any_ctrl) want = KeyState::ctrl;
    else if (shifted && !cursor_key) want = KeyState::shift;
    KeyCodes codes = row.codes[static_cast<int>(want)];
    // The test is on the scan code because character 0 is legitimate: Ctrl with 2 is scan 0x03,
    // character 0. Ctrl+Shift with 1 has no Ctrl entry and falls back to '!', while Ctrl with 1
    // alone gives '1'. Shift with Esc lacks a Shift entry too and ends at the plain one.
    if (codes.scan == 0) {
        codes = shifted && !cursor_key && row.codes[1].scan != 0 ? row.codes[1] : row.codes[0];
    }
    // KeyEvent takes the character first, the reverse of k(). The shift word is passed on whole,
    // even when a fallback entry was chosen.
    return KeyEvent{codes.character, codes.scan, shift, false};
}

std::string key_event_name(const KeyEvent& event) {
    // Indexed by the same state order as the codes of a row.
    static const char* prefixes[4] = {"", "s-", "c-", "a-"};
    if (event.scan != 0) {
        // The first pass needs both codes to match, which tells enter (0x1C, 0x0D) from numenter
        // (0xE0, 0x0D). The second ignores the scan code and takes the first row with the
        // character: character 0x08 with an unlisted scan code is named "c-h", since h comes
        // before bksp.
        for (int pass = 0; pass < 2; ++pass) {
            for (int key = 0; key < key_count; ++key) {
                for (int s = 0; s < 4; ++s) {
                    const KeyCodes& c = rows[key].codes[s];
                    // Skips combinations the key lacks.
                    if (c.scan == 0) continue;
                    bool match = pass == 0 ? (c.scan == event.scan && c.character == event.character)
                                           : (event.character != 0 && c.character == event.character);
                    if (match) return std::string(prefixes[s]) + rows[key].name;
                }
            }
            // Character 0 is shared by many entries and identifies none, so the second pass is not
            // tried.
            if (event.character == 0) break;
        }
    }
    // Reached with scan code 0 or when both passes fail: character 97 with scan code 0 is "ASCII
    // 97", not "a".
    char buf[16];
    std::snprintf(buf, sizeof buf, "ASCII %d", event.character);
    return buf;
}

}  // namespace virno::platform
