// One event for the viewer's main thread: a key, a mouse action or timer tick, or a
// change of the console (its size, a repaint, a request to end).
#pragma once

#include <cstdint>

namespace vhelp {

enum class EventType : uint8_t {
    kKey = 0,       // code: scan code * 256 + character
    kMouse = 1,     // code: a MouseCode; column and row of the pointer
    kConsole = 2,   // code: a ConsoleCode
};

// Mouse actions, for the logical buttons (button 1 is the left button unless the
// button sense is "left").
enum MouseCode : uint16_t {
    kMousePress1 = 1,
    kMouseRelease1 = 2,
    kMousePress2 = 3,
    kMouseRelease2 = 4,
    kMouseMove1 = 8,    // moved while button 1 is held
    kMouseMove2 = 9,
    kMouseTimer = 16,   // the repeat timer ticked
    kMouseWheelUp = 32,
    kMouseWheelDown = 33,
};

enum ConsoleCode : uint16_t {
    kConsoleResize = 1,      // the screen changed size: lay it out again
    kConsoleRepaint = 2,     // the terminal lost what it showed: draw everything
    kConsoleTerminate = 3,   // SIGTERM or SIGHUP: row holds the signal
    kConsoleEnd = 4,         // no more input will come
};

struct InputEvent {
    EventType type = EventType::kKey;
    uint16_t code = 0;
    uint16_t column = 0;
    uint16_t row = 0;

    bool is_key(uint16_t key) const { return type == EventType::kKey && code == key; }
};

constexpr uint16_t key_code(uint8_t scan, uint8_t character) {
    return static_cast<uint16_t>(scan << 8 | character);
}
constexpr uint8_t key_char(uint16_t code) { return static_cast<uint8_t>(code & 0xFF); }
constexpr uint8_t key_scan(uint16_t code) { return static_cast<uint8_t>(code >> 8); }

}  // namespace vhelp
