// The input decoder: terminal bytes to key and mouse events in the system's
// codes. decode_input() is a pure function; InputDecoder adds the buffer and
// the bracketed-paste state around it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console_types.hh"

namespace virno::platform {

enum class InputKind : uint8_t {
    key,
    mouse,
    paste_begin,      // CSI 200 ~
    paste_end,        // CSI 201 ~
    keyboard_flags,   // reply to the CSI u query: value holds the flags
    modify_keys,      // reply to the modifyOtherKeys query: value holds the level
    device_attributes,// reply to the primary device attributes query
    ignored,          // a complete sequence that means nothing here (focus, unknown)
};

struct InputItem {
    InputKind kind = InputKind::ignored;
    KeyEvent key;
    MouseEvent mouse;
    int value = 0;
    friend bool operator==(const InputItem&, const InputItem&) = default;
};

struct DecodeOptions {
    // No more bytes will follow soon: a lone ESC is the Esc key and an
    // unfinished sequence is taken apart into keys.
    bool final = false;
    // Inside a bracketed paste: every byte is text, up to CSI 201 ~.
    bool in_paste = false;
    // Bytes come from a file or pipe: line feed is Enter, CR LF one Enter.
    bool batch = false;
};

// Decodes the first item at the start of bytes. Returns the number of bytes
// it used, or 0 when the bytes are an unfinished sequence that needs more
// (never 0 with options.final and non-empty bytes).
size_t decode_input(std::string_view bytes, const DecodeOptions& options, InputItem& item);

// Feeds bytes as they arrive and hands back whole items. Paste markers are
// consumed here: keys between them come out with pasted set.
class InputDecoder {
public:
    explicit InputDecoder(bool batch = false) : m_batch(batch) {}

    // Appends the items the bytes complete.
    void feed(std::string_view bytes, std::vector<InputItem>& out);
    // No byte came within the Esc time-out (or the input ended): decodes
    // what is held back.
    void flush(std::vector<InputItem>& out);
    // Bytes are held back waiting for the rest of a sequence.
    bool pending() const { return !m_buffer.empty(); }

private:
    void drain(bool final, std::vector<InputItem>& out);

    std::string m_buffer;
    bool m_batch;
    bool m_in_paste = false;
};

// The key event a terminal modifier parameter (1 + shift 1, alt 2, ctrl 4,
// meta 8, caps 64, num 128) stands for, as a shift-state word.
uint16_t modifier_shift(int parameter);

}  // namespace virno::platform
