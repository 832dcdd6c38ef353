// The keyboard's 81 keys with the character and scan code each gives in the
// four shift states, as the key table of the editor expects them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/console_types.hh"

namespace virno::platform {

enum class KeyState : uint8_t { plain, shift, ctrl, alt };

struct KeyCodes {
    uint8_t scan = 0;  // 0: the combination does not exist
    uint8_t character = 0;
};

struct KeyLayoutRow {
    const char* name;  // the plain character for keys 0-46
    KeyCodes codes[4];  // plain, shift, ctrl, alt
};

constexpr int key_count = 81;
constexpr int first_named_key = 47;

// Key numbers that the decoder names.
namespace keys {
constexpr int f1 = 47, esc = 57, tab = 58, bksp = 59, enter = 60, home = 61, curu = 62, pgup = 63,
              curl = 64, curr = 65, end = 66, curd = 67, pgdn = 68, ins = 69, del = 70, star = 71,
              minus = 72, plus = 73, space = 74, f11 = 75, f12 = 76, slash = 77, center = 78,
              numenter = 79, ascii = 80;
}

std::span<const KeyLayoutRow> key_layout();

// The key whose plain or Shift entry gives the character (keys 0-46 and
// space), with the state that gives it; -1 when no key does.
int key_for_character(uint8_t character, KeyState& state);

// The event for a key pressed with the modifiers of a shift word: Alt wins
// over Ctrl, Ctrl over Shift; a combination the key lacks falls back to
// the Shift entry, then the plain one.
KeyEvent key_event(int key, uint16_t shift);

// "c-curu", "s-f1", "a", "ASCII 255": the key table's name of an event,
// found as the editor's dispatch finds it (scan and character, then the
// character alone). For tests and diagnostics.
std::string key_event_name(const KeyEvent& event);

}  // namespace virno::platform
