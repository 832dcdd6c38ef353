// The mouse event queue: terminal mouse reports become the editor's button
// down, up, move and double-click events, at most 40 waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

#include "platform/console_types.hh"

namespace virno {

enum class MouseKind : uint8_t {
    button_down = 1,
    button_up = 2,
    moved = 3,        // pointer moved with a button held
    double_click = 4,
    tick = 5,         // the repeat timer fired (never queued)
    wheel_up = 6,     // the wheel, which terminals report as buttons 4 and 5
    wheel_down = 7,
};

struct QueuedMouseEvent {
    MouseKind kind = MouseKind::button_down;
    int button = 0;   // 1 or 2 (swapped for the left hand), 3 the middle one
    int row = 0;      // screen row and column, counted from 0
    int col = 0;
    uint16_t shift = 0;
    bool held = false;  // a button is still down after this event
    friend bool operator==(const QueuedMouseEvent&, const QueuedMouseEvent&) = default;
};

struct MouseSettings {
    std::chrono::milliseconds double_click{500};
    bool left_handed = false;  // buttons 1 and 2 exchanged
};

class MouseQueue {
public:
    static constexpr size_t capacity = 40;

    // Translates one report and queues the result. Returns false when the
    // queue was full and the event was dropped (the caller beeps).
    bool add(const platform::MouseEvent& report, std::chrono::steady_clock::time_point when,
             const MouseSettings& settings);
    // The oldest event; false when none waits.
    bool take(QueuedMouseEvent& event);
    bool empty() const { return m_events.empty(); }
    size_t size() const { return m_events.size(); }
    void clear();  // also forgets held buttons and a pending double click

    int row() const { return m_row; }
    int col() const { return m_col; }
    // Buttons held, bit 0 button 1, bit 1 button 2, bit 2 button 3.
    unsigned buttons() const { return m_buttons; }

private:
    bool push(const QueuedMouseEvent& event);

    std::deque<QueuedMouseEvent> m_events;
    int m_row = 0, m_col = 0;
    unsigned m_buttons = 0;
    int m_last_button = 0;  // the last press that may start a double click, 0 none
    std::chrono::steady_clock::time_point m_last_press{};
};

}  // namespace virno
