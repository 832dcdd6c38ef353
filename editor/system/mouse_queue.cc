// The mouse event queue and the double-click rule.
#include "editor/system/mouse_queue.hh"

namespace virno {

bool MouseQueue::push(const QueuedMouseEvent& event) {
    // A movement replaces a movement at the tail, so a drag never fills the queue.
    if (event.kind == MouseKind::moved && !m_events.empty() && m_events.back().kind == MouseKind::moved) {
        m_events.back() = event;
        return true;
    }
    if (m_events.size() >= capacity) return false;
    m_events.push_back(event);
    return true;
}

bool MouseQueue::add(const platform::MouseEvent& report, std::chrono::steady_clock::time_point when,
                     const MouseSettings& settings) {
    QueuedMouseEvent event;
    event.row = report.row;
    event.col = report.col;
    event.shift = report.shift;
    int button = report.button;
    if (settings.left_handed && (button == 1 || button == 2)) button = 3 - button;
    event.button = button;
    const unsigned bit = button >= 1 && button <= 3 ? 1u << (button - 1) : 0u;

    switch (report.action) {
    case platform::MouseAction::press: {
        // Terminals report no movement while no button is held: a press on
        // another cell means the pointer moved, which cancels a double click.
        const bool same_cell = report.row == m_row && report.col == m_col;
        m_row = report.row;
        m_col = report.col;
        m_buttons |= bit;
        if (m_last_button == button && same_cell && when - m_last_press <= settings.double_click) {
            event.kind = MouseKind::double_click;
            m_last_button = 0;  // the timing starts afresh after a double click
        } else {
            event.kind = MouseKind::button_down;
            m_last_button = button;
            m_last_press = when;
        }
        break;
    }
    case platform::MouseAction::release:
        m_buttons &= ~bit;
        if (button == 0) m_buttons = 0;  // reports that do not say which: all up
        event.kind = MouseKind::button_up;
        break;
    case platform::MouseAction::motion:
        if (report.row == m_row && report.col == m_col) return true;  // same cell: no movement
        m_row = report.row;
        m_col = report.col;
        m_last_button = 0;  // a movement cancels a pending double click
        m_buttons |= bit;   // the report names the button it is dragging
        if (m_buttons == 0) return true;
        event.kind = MouseKind::moved;
        break;
    case platform::MouseAction::wheel_up:
    case platform::MouseAction::wheel_down:
        event.kind = report.action == platform::MouseAction::wheel_up ? MouseKind::wheel_up : MouseKind::wheel_down;
        event.button = 0;
        break;
    }
    event.held = m_buttons != 0;
    return push(event);
}

bool MouseQueue::take(QueuedMouseEvent& event) {
    if (m_events.empty()) return false;
    event = m_events.front();
    m_events.pop_front();
    return true;
}

void MouseQueue::clear() {
    m_events.clear();
    m_buttons = 0;
    m_last_button = 0;
}

}  // namespace virno
