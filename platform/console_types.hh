// The values that pass through the console: screen cells, key and mouse events.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace virno::platform {

// How a cell is drawn. Text shown as UTF-8 keeps one byte in one cell: a
// character of n bytes is drawn in the first cell (two when it is wide), and
// the other cells of its bytes are covered by it or drawn as a dim filler.
enum class CellForm : uint8_t {
    glyph,    // the code page 437 glyph of `character`
    text,     // the character `code_point`, one cell wide
    wide,     // the character `code_point`, over this cell and the next (covered)
    covered,  // the right half of the wide character before it: nothing drawn
    filler,   // a dim dot: a further byte of the character before it
    mark,     // a combining mark `code_point`, drawn on a dotted circle
};

// One character cell: a byte and a text-mode attribute byte (bits 0-2
// foreground, bit 3 intensity, bits 4-6 background, bit 7 blink or bright
// background). `character` is the byte the cell stands for (its glyph when the
// form is glyph); the form and code point say how it is drawn otherwise.
struct ScreenCell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;
    CellForm form = CellForm::glyph;
    uint8_t unused = 0;  // keeps the cell free of padding: rows are compared as bytes
    char32_t code_point = 0;
    // Every field, as one comparison of the cell's eight bytes.
    friend bool operator==(ScreenCell a, ScreenCell b) {
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    }
};
static_assert(sizeof(ScreenCell) == 8, "a cell is compared and copied as eight bytes");

struct ScreenSize {
    int rows = 25;
    int cols = 80;
    friend bool operator==(ScreenSize, ScreenSize) = default;
};

// Shift-state word bits, as the keyboard reports them.
namespace shift_bits {
constexpr uint16_t right_shift = 0x0001;
constexpr uint16_t left_shift = 0x0002;
constexpr uint16_t ctrl = 0x0004;
constexpr uint16_t alt = 0x0008;
constexpr uint16_t scroll_lock = 0x0010;
constexpr uint16_t num_lock = 0x0020;
constexpr uint16_t caps_lock = 0x0040;
constexpr uint16_t insert = 0x0080;
constexpr uint16_t left_ctrl = 0x0100;
constexpr uint16_t left_alt = 0x0200;
constexpr uint16_t right_ctrl = 0x0400;
constexpr uint16_t right_alt = 0x0800;
// What a terminal can tell: a modifier was held, not which of the pair.
constexpr uint16_t any_shift = left_shift;
constexpr uint16_t any_ctrl = ctrl | left_ctrl;
constexpr uint16_t any_alt = alt | left_alt;
}  // namespace shift_bits

// One keystroke in the system's codes. A character with scan code 0 is a
// character typed without a key of its own (pasted text, a character outside
// the keyboard's keys). A character outside ASCII that arrived as UTF-8 also
// carries its code point; its `character` is then its code page 437 byte, or 0
// when code page 437 has none.
struct KeyEvent {
    uint8_t character = 0;
    uint8_t scan = 0;
    uint16_t shift = 0;
    bool pasted = false;  // arrived inside a bracketed paste
    char32_t code_point = 0;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

enum class MouseAction : uint8_t { press, release, motion, wheel_up, wheel_down };

// One mouse report from the terminal, rows and columns counted from 0.
// Buttons: 1 left, 2 right, 3 middle (0 for motion with no button).
struct MouseEvent {
    MouseAction action = MouseAction::press;
    uint8_t button = 0;
    int row = 0;
    int col = 0;
    uint16_t shift = 0;
    friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

enum class EventKind : uint8_t {
    key,           // key is set
    mouse,         // mouse is set
    resize,        // the screen changed size: size() has the new one, redraw all
    repaint,       // the terminal lost what was shown (resume): redraw all
    terminate,     // SIGTERM, SIGHUP or a second SIGINT: signal is set; save and end
    end_of_input,  // standard input reached its end (no screen)
};

struct ConsoleEvent {
    EventKind kind = EventKind::key;
    KeyEvent key;
    MouseEvent mouse;
    int signal = 0;
    // For a key read on the thread that takes SIGINT: signals::interrupt_count()
    // right after its bytes were read. A count that has moved on since means
    // the key was typed before that Break.
    bool stamped = false;
    unsigned interrupts = 0;
};

// Cursor shapes a terminal can show.
enum class CursorShape : uint8_t { hidden, underline, block };

// A rows x cols grid of cells, row-major.
struct CellGrid {
    int rows = 0;
    int cols = 0;
    std::vector<ScreenCell> cells;

    void resize(int r, int c, ScreenCell fill = {});
    ScreenCell& at(int r, int c) { return cells[static_cast<size_t>(r) * cols + c]; }
    ScreenCell at(int r, int c) const { return cells[static_cast<size_t>(r) * cols + c]; }
};

}  // namespace virno::platform
