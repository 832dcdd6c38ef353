// The mouse: presses select windows, work the scroll bars and the mouse bar or
// run the button macros; pointer moves while a button is held drag a block;
// the wheel scrolls. The state of one press lives here from press to release.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/system/mouse_queue.hh"

namespace virno {

enum class DragType : uint8_t { none, box, line, stream };

// SET DRAG: how pointer moves after a press extend the block.
struct DragMode {
    DragType type = DragType::none;
    bool word = false;    // WORD: by whole words, else ANCHOR
    bool reset = false;   // the existing block is removed first
};

// SET MOUSE's operands beyond ON and OFF.
struct MouseOptions {
    bool hide = true;
    bool left_handed = false;
    int click_ms = 500;
    int tick_ms = 100;
};

// Scroll-bar interaction states.
enum class BarPart : uint8_t { none = 0, first_arrow = 1, last_arrow = 2, before_slider = 3, after_slider = 4, slider = 5 };

struct ClickState {
    int button = 0;
    int row = 0, col = 0;        // window-relative, from 0 (CLICK reports them from 1)
    bool modifiable = false;     // a file-area row showing a line, or the command line
    bool valid = false;          // a place the cursor can go
    BarPart bar = BarPart::none;
    bool horizontal = false;     // the bar pressed is the horizontal one
    int skip_ticks = 0;          // ticks still to skip before repeating
};

struct MouseState {
    MouseOptions options;
    ClickState click;
    DragMode drag;
    bool dragging = false;       // a press whose moves may drag
    bool drag_begun = false;     // the first move came
    bool bar_held = false;       // the mouse bar is being pressed
    int bar_first = -1, bar_last = -1;   // the held item's columns, -1 none
    bool held = false;           // a button is down
    unsigned buttons = 0;        // the buttons down: bit 0 button 1, bit 1 button 2
    uint16_t shift = 0;          // the shift state of the last mouse event
    int pointer_row = 0, pointer_col = 0;   // where the last event left the pointer
    bool in_event = false;       // a mouse event is being handled
};

MouseState& mouse_state();

// One event from the queue (or a repeat-timer tick).
void handle_mouse_event(const QueuedMouseEvent& event);
// A key arrived while a button is held: Esc cancels the mouse bar press,
// every key beeps with the mouse beep and is dropped. False when no button is
// held (the key runs as usual).
bool key_while_button_held(std::string_view key_name);

// The item of a mouse bar text around a column: its first and last column
// ("[" and "]"), false when the column is on no item.
bool mouse_bar_item(std::string_view text, int col, int& first, int& last);
// The macro name of an item: "mousebar_" and the text between the brackets,
// without surrounding blanks, in lower case, at most 31 characters.
std::string mouse_bar_macro(std::string_view item);

// The lines the wheel scrolls for one notch.
constexpr int kWheelLines = 3;

}  // namespace virno
