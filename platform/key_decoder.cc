// The input decoder: xterm-style key sequences, CSI u and modifyOtherKeys,
// SGR and X10 mouse reports, bracketed paste.
#include "platform/key_decoder.hh"

#include <array>

#include "platform/cp437.hh"
#include "platform/key_layout.hh"

namespace virno::platform {
namespace {

constexpr char esc = '\x1b';

// One CSI parameter with up to two sub-parameters ("97:65;2").
struct Param {
    int value[3] = {-1, -1, -1};
};

struct Sequence {
    char prefix = 0;        // '<' '=' '>' '?' before the parameters, or 0
    std::array<Param, 6> params{};
    int count = 0;
    char intermediate = 0;  // a byte 0x20-0x2F before the final, or 0
    char final = 0;

    int at(int i, int fallback = -1) const {
        return i < count && params[i].value[0] >= 0 ? params[i].value[0] : fallback;
    }
};

KeyEvent key(int number, uint16_t shift) { return key_event(number, shift); }

bool set_key(InputItem& item, KeyEvent event) {
    item = InputItem{};
    item.kind = InputKind::key;
    item.key = event;
    return true;
}

void set_kind(InputItem& item, InputKind kind, int value = 0) {
    item = InputItem{};
    item.kind = kind;
    item.value = value;
}

// A character of the keyboard's character keys (or any other character)
// pressed with the modifiers of shift.
KeyEvent character_key(uint8_t character, uint16_t shift) {
    KeyState state = KeyState::plain;
    int number = key_for_character(character, state);
    if (number < 0) return KeyEvent{character, 0, shift, false};
    if (state == KeyState::shift) shift |= shift_bits::left_shift;
    return key(number, shift);
}

// A control byte as the key combination that sends it.
KeyEvent control_key(uint8_t byte, uint16_t shift, bool batch) {
    switch (byte) {
    case 0x00: return character_key('2', shift | shift_bits::any_ctrl);  // Ctrl-@, Ctrl-Space
    case 0x08: return key(keys::bksp, shift);  // Backspace on terminals that send ^H
    case 0x09: return key(keys::tab, shift);
    case 0x0A: return key(keys::enter, batch ? shift : shift | shift_bits::any_ctrl);  // Ctrl-J
    case 0x0D: return key(keys::enter, shift);
    case 0x1B: return key(keys::esc, shift);
    case 0x1C: return character_key('\\', shift | shift_bits::any_ctrl);
    case 0x1D: return character_key(']', shift | shift_bits::any_ctrl);
    case 0x1E: return character_key('6', shift | shift_bits::any_ctrl);
    case 0x1F: return character_key('-', shift | shift_bits::any_ctrl);
    case 0x7F: return key(keys::bksp, shift);
    default: return character_key(static_cast<uint8_t>('a' + byte - 1), shift | shift_bits::any_ctrl);
    }
}

// The key that a "CSI n ~" number names, or -1.
int tilde_key(int n) {
    switch (n) {
    case 1: case 7: return keys::home;
    case 2: return keys::ins;
    case 3: return keys::del;
    case 4: case 8: return keys::end;
    case 5: return keys::pgup;
    case 6: return keys::pgdn;
    case 11: case 12: case 13: case 14: case 15: return keys::f1 + n - 11;
    case 17: case 18: case 19: case 20: case 21: return keys::f1 + n - 12;
    case 23: return keys::f11;
    case 24: return keys::f12;
    default: return -1;
    }
}

// The key that a final letter of CSI or SS3 names, or -1.
int letter_key(char final) {
    switch (final) {
    case 'A': return keys::curu;
    case 'B': return keys::curd;
    case 'C': return keys::curr;
    case 'D': return keys::curl;
    case 'H': return keys::home;
    case 'F': return keys::end;
    case 'E': case 'G': return keys::center;  // keypad 5 with Num Lock off
    case 'P': return keys::f1;
    case 'Q': return keys::f1 + 1;
    case 'R': return keys::f1 + 2;
    case 'S': return keys::f1 + 3;
    default: return -1;
    }
}

// The keypad digit of a key in its Shift entry (Num Lock on).
KeyEvent keypad_digit(int number, uint16_t shift) {
    if (shift & (shift_bits::any_ctrl | shift_bits::any_alt)) return key(number, shift);
    const KeyCodes& codes = key_layout()[number].codes[1];
    return KeyEvent{codes.character, codes.scan, shift, false};
}

// Application keypad (SS3 j-y, M, X): false when the letter is not one.
bool keypad_key(char final, uint16_t shift, KeyEvent& event) {
    static constexpr int digit_keys[10] = {keys::ins,  keys::end,    keys::curd, keys::pgdn,
                                           keys::curl, keys::center, keys::curr, keys::home,
                                           keys::curu, keys::pgup};
    if (final >= 'p' && final <= 'y') {
        event = keypad_digit(digit_keys[final - 'p'], shift);
        return true;
    }
    switch (final) {
    case 'j': event = key(keys::star, shift); return true;
    case 'k': event = key(keys::plus, shift); return true;
    case 'l': event = character_key(',', shift); return true;
    case 'm': event = key(keys::minus, shift); return true;
    case 'n': event = keypad_digit(keys::del, shift); return true;
    case 'o': event = key(keys::slash, shift); return true;
    case 'M': event = key(keys::numenter, shift); return true;
    case 'X': event = character_key('=', shift); return true;
    default: return false;
    }
}

// A code point of the CSI u protocol or of modifyOtherKeys.
bool code_point_key(int code, uint16_t shift, KeyEvent& event) {
    switch (code) {
    case 8: case 127: event = key(keys::bksp, shift); return true;
    case 9: event = key(keys::tab, shift); return true;
    case 13: event = key(keys::enter, shift); return true;
    case 27: event = key(keys::esc, shift); return true;
    default: break;
    }
    if (code >= 57399 && code <= 57408) return keypad_key(static_cast<char>('p' + code - 57399), shift, event);
    switch (code) {  // the protocol's own numbers for the keypad
    case 57409: return keypad_key('n', shift, event);
    case 57410: return keypad_key('o', shift, event);
    case 57411: return keypad_key('j', shift, event);
    case 57412: return keypad_key('m', shift, event);
    case 57413: return keypad_key('k', shift, event);
    case 57414: return keypad_key('M', shift, event);
    case 57415: return keypad_key('X', shift, event);
    case 57416: return keypad_key('l', shift, event);
    case 57417: event = key(keys::curl, shift); return true;
    case 57418: event = key(keys::curr, shift); return true;
    case 57419: event = key(keys::curu, shift); return true;
    case 57420: event = key(keys::curd, shift); return true;
    case 57421: event = key(keys::pgup, shift); return true;
    case 57422: event = key(keys::pgdn, shift); return true;
    case 57423: event = key(keys::home, shift); return true;
    case 57424: event = key(keys::end, shift); return true;
    case 57425: event = key(keys::ins, shift); return true;
    case 57426: event = key(keys::del, shift); return true;
    case 57427: event = key(keys::center, shift); return true;
    default: break;
    }
    if (code < 32) {
        event = control_key(static_cast<uint8_t>(code), shift, false);
        return true;
    }
    if (code < 127) {
        uint8_t ch = static_cast<uint8_t>(code);
        // Ctrl and Alt entries are found from the plain character.
        if ((shift & (shift_bits::any_ctrl | shift_bits::any_alt)) && ch >= 'A' && ch <= 'Z') ch += 0x20;
        event = character_key(ch, shift);
        return true;
    }
    if (code >= 0xE000 && code <= 0xF8FF) return false;  // private-use: lock keys, media keys
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    const int byte = unicode_to_cp437(static_cast<char32_t>(code));
    event = KeyEvent{static_cast<uint8_t>(byte < 0 ? 0 : byte), 0, shift, false, static_cast<char32_t>(code)};
    return true;
}

// Length of a UTF-8 sequence from its lead byte, 0 for a byte that leads none.
int utf8_length(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// A character byte 0x80-0xFF at the start: a UTF-8 character (its code point,
// and its code page 437 byte when it has one), else the byte itself.
size_t decode_high(std::string_view bytes, const DecodeOptions& options, uint16_t shift, InputItem& item) {
    const auto lead = static_cast<uint8_t>(bytes[0]);
    const int length = utf8_length(lead);
    if (length == 0) {
        set_key(item, KeyEvent{lead, 0, shift, false});
        return 1;
    }
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (static_cast<size_t>(i) >= bytes.size()) {
            if (!options.final) return 0;
            set_key(item, KeyEvent{lead, 0, shift, false});
            return 1;
        }
        const auto next = static_cast<uint8_t>(bytes[i]);
        if ((next & 0xC0) != 0x80) {
            set_key(item, KeyEvent{lead, 0, shift, false});
            return 1;
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (code < (length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u) || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        set_key(item, KeyEvent{lead, 0, shift, false});  // overlong or out of range: the byte itself
        return 1;
    }
    const int byte = unicode_to_cp437(code);
    set_key(item, KeyEvent{static_cast<uint8_t>(byte < 0 ? 0 : byte), 0, shift, false, code});
    return static_cast<size_t>(length);
}

// Reads parameters, intermediate and final of a CSI or SS3 body starting at
// bytes[start]. Returns the length through the final, 0 when unfinished,
// or -1 when a byte cannot belong to a sequence (at index *bad).
long parse_sequence(std::string_view bytes, size_t start, Sequence& seq) {
    size_t i = start;
    if (i < bytes.size() && bytes[i] >= '<' && bytes[i] <= '?') seq.prefix = bytes[i++];
    bool open = false;
    int sub = 0;
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c >= '0' && c <= '9') {
            if (!open) {
                if (seq.count < static_cast<int>(seq.params.size())) ++seq.count;
                open = true;
                sub = 0;
            }
            Param& p = seq.params[seq.count - 1];
            if (p.value[sub] < 0) p.value[sub] = 0;
            if (p.value[sub] < 1000000) p.value[sub] = p.value[sub] * 10 + (c - '0');
        } else if (c == ';') {
            if (!open && seq.count < static_cast<int>(seq.params.size())) ++seq.count;  // empty parameter
            open = false;
        } else if (c == ':') {
            if (!open && seq.count < static_cast<int>(seq.params.size())) ++seq.count;
            open = true;
            if (sub < 2) ++sub;
        } else if (c == '$' && seq.prefix == 0) {
            seq.final = c;  // rxvt ends Shift+key sequences with '$'
            return static_cast<long>(i + 1);
        } else if (c >= 0x20 && c <= 0x2F) {
            seq.intermediate = c;
        } else if (c >= 0x40 && c <= 0x7E) {
            seq.final = c;
            return static_cast<long>(i + 1);
        } else {
            return -1;
        }
        if (i - start > 64) return -1;
    }
    return 0;
}

bool mouse_item(int b, int x, int y, bool release, InputItem& item) {
    MouseEvent m;
    m.row = y - 1;
    m.col = x - 1;
    if (b & 4) m.shift |= shift_bits::left_shift;
    if (b & 8) m.shift |= shift_bits::any_alt;
    if (b & 16) m.shift |= shift_bits::any_ctrl;
    if (b & 64) {
        if ((b & 3) > 1) return false;  // sideways wheel
        m.action = (b & 3) == 0 ? MouseAction::wheel_up : MouseAction::wheel_down;
    } else {
        static constexpr uint8_t buttons[4] = {1, 3, 2, 0};  // left, middle, right, none
        m.button = buttons[b & 3];
        if (b & 32) m.action = MouseAction::motion;
        else m.action = release ? MouseAction::release : MouseAction::press;
    }
    item = InputItem{};
    item.kind = InputKind::mouse;
    item.mouse = m;
    return true;
}

// The item of a complete CSI sequence.
void csi_item(const Sequence& seq, uint16_t extra_shift, InputItem& item) {
    const uint16_t shift = modifier_shift(seq.at(1, 1)) | extra_shift;
    if (seq.prefix == '<') {
        if ((seq.final == 'M' || seq.final == 'm') &&
            mouse_item(seq.at(0, 0), seq.at(1, 1), seq.at(2, 1), seq.final == 'm', item))
            return;
        set_kind(item, InputKind::ignored);
        return;
    }
    if (seq.prefix == '?') {
        if (seq.final == 'u') set_kind(item, InputKind::keyboard_flags, seq.at(0, 0));
        else if (seq.final == 'c') set_kind(item, InputKind::device_attributes, seq.at(0, 0));
        else set_kind(item, InputKind::ignored);
        return;
    }
    if (seq.prefix == '>') {
        if (seq.final == 'm' && seq.at(0) == 4) set_kind(item, InputKind::modify_keys, seq.at(1, 0));
        else set_kind(item, InputKind::ignored);
        return;
    }
    if (seq.prefix != 0 || seq.intermediate != 0) {
        set_kind(item, InputKind::ignored);
        return;
    }
    KeyEvent event;
    switch (seq.final) {
    case '~': {
        const int n = seq.at(0, 0);
        if (n == 200) return set_kind(item, InputKind::paste_begin);
        if (n == 201) return set_kind(item, InputKind::paste_end);
        if (n == 27) {  // modifyOtherKeys: CSI 27 ; modifiers ; code ~
            if (code_point_key(seq.at(2, 0), modifier_shift(seq.at(1, 1)) | extra_shift, event)) set_key(item, event);
            else set_kind(item, InputKind::ignored);
            return;
        }
        const int number = tilde_key(n);
        if (number < 0) return set_kind(item, InputKind::ignored);
        set_key(item, key(number, shift));
        return;
    }
    case '$': case '^': case '@': {  // rxvt: Shift, Ctrl, Ctrl+Shift on "n ~" keys
        const int number = tilde_key(seq.at(0, 0));
        if (number < 0 || seq.count != 1) return set_kind(item, InputKind::ignored);
        uint16_t mods = extra_shift;
        if (seq.final != '^') mods |= shift_bits::left_shift;
        if (seq.final != '$') mods |= shift_bits::any_ctrl;
        set_key(item, key(number, mods));
        return;
    }
    case 'u':
        // Key release reports (event type 3) are not keystrokes.
        if (seq.count >= 2 && seq.params[1].value[1] == 3) return set_kind(item, InputKind::ignored);
        if (code_point_key(seq.at(0, 0), shift, event)) set_key(item, event);
        else set_kind(item, InputKind::ignored);
        return;
    case 'Z': set_key(item, key(keys::tab, shift | shift_bits::left_shift)); return;  // back tab
    case 'a': case 'b': case 'c': case 'd':  // rxvt: Shift with a cursor key
        if (seq.count == 0) {
            set_key(item, key(letter_key(static_cast<char>(seq.final - 0x20)), extra_shift | shift_bits::left_shift));
            return;
        }
        break;
    default: break;
    }
    const int number = letter_key(seq.final);
    if (number < 0) return set_kind(item, InputKind::ignored);  // focus reports and the rest
    set_key(item, key(number, shift));
}

// The item of a complete SS3 sequence (ESC O ...).
void ss3_item(const Sequence& seq, uint16_t extra_shift, InputItem& item) {
    // Older forms put the modifier alone: ESC O 5 P.
    const int modifier = seq.count >= 2 ? seq.at(1, 1) : seq.at(0, 1);
    const uint16_t shift = modifier_shift(modifier) | extra_shift;
    KeyEvent event;
    if (seq.prefix == 0 && seq.intermediate == 0) {
        if (keypad_key(seq.final, shift, event)) {
            set_key(item, event);
            return;
        }
        if (seq.final >= 'a' && seq.final <= 'd') {  // rxvt: Ctrl with a cursor key
            set_key(item, key(letter_key(static_cast<char>(seq.final - 0x20)), shift | shift_bits::any_ctrl));
            return;
        }
        const int number = letter_key(seq.final);
        if (number >= 0) {
            set_key(item, key(number, shift));
            return;
        }
    }
    set_kind(item, InputKind::ignored);
}

// Decodes an escape sequence (bytes[0] is ESC); extra_shift carries the Alt
// of an ESC prefix.
size_t decode_escape(std::string_view bytes, const DecodeOptions& options, uint16_t extra_shift, InputItem& item) {
    if (bytes.size() < 2) {
        if (!options.final) return 0;
        set_key(item, key(keys::esc, extra_shift));
        return 1;
    }
    const char second = bytes[1];
    if (second == '[' || second == 'O') {
        // Linux console function keys: ESC [ [ A .. E.
        if (second == '[' && bytes.size() >= 3 && bytes[2] == '[') {
            if (bytes.size() < 4) {
                if (!options.final) return 0;
            } else if (bytes[3] >= 'A' && bytes[3] <= 'E') {
                set_key(item, key(keys::f1 + (bytes[3] - 'A'), extra_shift));
                return 4;
            }
        }
        // X10 mouse report: ESC [ M and three bytes.
        if (second == '[' && bytes.size() >= 3 && bytes[2] == 'M') {
            if (bytes.size() < 6) {
                if (!options.final) return 0;
            } else {
                const int b = static_cast<uint8_t>(bytes[3]) - 32;
                const int x = static_cast<uint8_t>(bytes[4]) - 32;
                const int y = static_cast<uint8_t>(bytes[5]) - 32;
                if (!mouse_item(b, x, y, (b & 3) == 3 && !(b & 64), item))
                    set_kind(item, InputKind::ignored);
                return 6;
            }
        }
        Sequence seq;
        const long length = parse_sequence(bytes, 2, seq);
        if (length > 0) {
            if (second == '[') csi_item(seq, extra_shift, item);
            else ss3_item(seq, extra_shift, item);
            return static_cast<size_t>(length);
        }
        if (length == 0 && !options.final) return 0;
        // Unfinished or broken: ESC and the next byte are an Alt key.
    }
    if (second == esc) {
        // ESC ESC [ ...: an old way of sending Alt with a key sequence.
        if (bytes.size() >= 3 && (bytes[2] == '[' || bytes[2] == 'O') && extra_shift == 0) {
            const size_t used = decode_escape(bytes.substr(1), options, shift_bits::any_alt, item);
            return used == 0 ? 0 : used + 1;
        }
        if (bytes.size() == 2 && !options.final) return 0;
        set_key(item, key(keys::esc, extra_shift | shift_bits::any_alt));
        return 2;
    }
    const uint16_t alt = extra_shift | shift_bits::any_alt;
    const auto byte = static_cast<uint8_t>(second);
    if (byte < 0x20 || byte == 0x7F) {
        set_key(item, control_key(byte, alt, false));
        return 2;
    }
    if (byte >= 0x80) {
        const size_t used = decode_high(bytes.substr(1), options, alt, item);
        return used == 0 ? 0 : used + 1;
    }
    set_key(item, character_key(byte, alt));
    return 2;
}

constexpr std::string_view paste_end_marker = "\x1b[201~";

size_t decode_pasted(std::string_view bytes, const DecodeOptions& options, InputItem& item) {
    const auto byte = static_cast<uint8_t>(bytes[0]);
    if (byte == 0x1B) {
        if (bytes.size() < paste_end_marker.size() && paste_end_marker.starts_with(bytes) && !options.final) return 0;
        if (bytes.starts_with(paste_end_marker)) {
            set_kind(item, InputKind::paste_end);
            return paste_end_marker.size();
        }
    }
    size_t used = 1;
    if (byte == '\r' || byte == '\n') {
        if (byte == '\r' && bytes.size() < 2 && !options.final) return 0;
        if (byte == '\r' && bytes.size() >= 2 && bytes[1] == '\n') used = 2;
        set_key(item, key(keys::enter, 0));
    } else if (byte == '\t') {
        set_key(item, key(keys::tab, 0));
    } else if (byte >= 0x80) {
        used = decode_high(bytes, options, 0, item);
        if (used == 0) return 0;
    } else if (byte < 0x20 || byte == 0x7F) {
        set_key(item, KeyEvent{byte, 0, 0, false});
    } else {
        set_key(item, character_key(byte, 0));
    }
    item.key.pasted = true;
    return used;
}

}  // namespace

uint16_t modifier_shift(int parameter) {
    const int bits = parameter > 1 ? parameter - 1 : 0;
    uint16_t shift = 0;
    if (bits & 1) shift |= shift_bits::left_shift;
    if (bits & (2 | 8)) shift |= shift_bits::any_alt;  // Meta counts as Alt
    if (bits & 4) shift |= shift_bits::any_ctrl;
    if (bits & 64) shift |= shift_bits::caps_lock;
    if (bits & 128) shift |= shift_bits::num_lock;
    return shift;
}

size_t decode_input(std::string_view bytes, const DecodeOptions& options, InputItem& item) {
    if (bytes.empty()) return 0;
    if (options.in_paste) return decode_pasted(bytes, options, item);
    const auto byte = static_cast<uint8_t>(bytes[0]);
    if (byte == 0x1B) return decode_escape(bytes, options, 0, item);
    if (options.batch && byte == '\r') {
        if (bytes.size() < 2 && !options.final) return 0;
        set_key(item, key(keys::enter, 0));
        return bytes.size() >= 2 && bytes[1] == '\n' ? 2 : 1;
    }
    if (byte < 0x20 || byte == 0x7F) {
        set_key(item, control_key(byte, 0, options.batch));
        return 1;
    }
    if (byte >= 0x80) return decode_high(bytes, options, 0, item);
    set_key(item, character_key(byte, 0));
    return 1;
}

void InputDecoder::feed(std::string_view bytes, std::vector<InputItem>& out) {
    m_buffer.append(bytes);
    drain(false, out);
}

void InputDecoder::flush(std::vector<InputItem>& out) { drain(true, out); }

namespace {

// A printable ASCII byte outside a paste is one key whatever follows it: its
// item is decoded once, the first time, as decode_input decodes it.
const InputItem* printable_item(uint8_t byte) {
    static const std::array<InputItem, 0x7F - 0x20> items = [] {
        std::array<InputItem, 0x7F - 0x20> a{};
        for (int b = 0x20; b < 0x7F; ++b) {
            const char c = static_cast<char>(b);
            decode_input(std::string_view(&c, 1), DecodeOptions{}, a[static_cast<size_t>(b - 0x20)]);
        }
        return a;
    }();
    return byte >= 0x20 && byte < 0x7F ? &items[byte - 0x20] : nullptr;
}

}  // namespace

void InputDecoder::drain(bool final, std::vector<InputItem>& out) {
    size_t pos = 0;
    while (pos < m_buffer.size()) {
        if (!m_in_paste) {
            if (const InputItem* item = printable_item(static_cast<uint8_t>(m_buffer[pos]))) {
                out.push_back(*item);
                ++pos;
                continue;
            }
        }
        DecodeOptions options{final, m_in_paste, m_batch};
        InputItem item;
        const size_t used = decode_input(std::string_view(m_buffer).substr(pos), options, item);
        if (used == 0) break;
        pos += used;
        if (item.kind == InputKind::paste_begin) {
            m_in_paste = true;
            continue;
        }
        if (item.kind == InputKind::paste_end) {
            m_in_paste = false;
            continue;
        }
        if (item.kind == InputKind::ignored) continue;
        out.push_back(item);
    }
    m_buffer.erase(0, pos);
}

}  // namespace virno::platform
