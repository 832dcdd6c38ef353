// The virtual backend of the console.
#include "platform/virtual_console.hh"

#include <algorithm>
#include <chrono>

#include "platform/key_decoder.hh"

namespace virno::platform {

// Keeps an in-memory screen and a script of input events, both guarded by m_mutex. Rows marked in
// m_written are copied by flush() from m_grid to m_shown, and the row readers look at m_shown, so
// drawing is not seen until a flush. The push functions queue events and signal m_ready, on which
// poll_event() waits. Suspension stops both paths: flush() copies nothing and no event is handed
// out until resume().
VirtualConsole::VirtualConsole(ScreenSize size, bool has_screen) : m_has_screen(has_screen) {
    m_grid.resize(size.rows, size.cols);
    m_shown.resize(size.rows, size.cols);
    m_written.assign(static_cast<size_t>(size.rows), 0);
}

void VirtualConsole::push_event(const ConsoleEvent& event) {
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
    }
    m_ready.notify_all();
}

void VirtualConsole::push_key(const KeyEvent& key) {
    ConsoleEvent event;
    event.kind = EventKind::key;
    event.key = key;
    push_event(event);
}

void VirtualConsole::push_bytes(std::string_view bytes) {
    // The decoder lives for one call, so the bytes of one key must arrive together; nothing
    // carries over to the next call.
    InputDecoder decoder;
    std::vector<InputItem> items;
    decoder.feed(bytes, items);
    decoder.flush(items);
    for (const InputItem& item : items) {
        if (item.kind == InputKind::key) push_key(item.key);
        else if (item.kind == InputKind::mouse) push_mouse(item.mouse);
    }
}

void VirtualConsole::push_mouse(const MouseEvent& mouse) {
    ConsoleEvent event;
    event.kind = EventKind::mouse;
    event.mouse = mouse;
    push_event(event);
}

void VirtualConsole::resize(ScreenSize size) {
    {
        // flush() indexes m_shown with m_grid's column count, so both grids and the marks must
        // change under one lock. The lock ends before push_event(), which takes the same
        // non-recursive mutex.
        std::lock_guard lock(m_mutex);
        m_grid.resize(size.rows, size.cols);
        m_shown.resize(size.rows, size.cols);
        m_written.assign(static_cast<size_t>(size.rows), 0);
    }
    ConsoleEvent event;
    event.kind = EventKind::resize;
    push_event(event);
}

void VirtualConsole::close_input() {
    {
        std::lock_guard lock(m_mutex);
        // Events already queued still come out first, because poll_event() looks at the queue
        // before it looks at m_closed.
        m_closed = true;
    }
    m_ready.notify_all();
}

size_t VirtualConsole::pending_events() const {
    std::lock_guard lock(m_mutex);
    return m_events.size();
}

std::string VirtualConsole::row_text(int row) const {
    std::lock_guard lock(m_mutex);
    std::string text;
    if (row < 0 || row >= m_shown.rows) return text;
    for (int c = 0; c < m_shown.cols; ++c) text += static_cast<char>(m_shown.at(row, c).character);
    return text;
}

std::string VirtualConsole::row_glyphs(int row) const {
    std::lock_guard lock(m_mutex);
    std::string text;
    if (row < 0 || row >= m_shown.rows) return text;
    for (int c = 0; c < m_shown.cols; ++c) append_cell_glyph(m_shown.at(row, c), true, text);
    return text;
}

std::string VirtualConsole::screen_text() const {
    std::string text;
    const int rows = size().rows;
    // row_text() takes the lock for each row; holding it here as well would deadlock.
    for (int r = 0; r < rows; ++r) text += row_text(r) + '\n';
    return text;
}

CursorShape VirtualConsole::cursor_shape() const {
    std::lock_guard lock(m_mutex);
    return m_cursor.shape;
}

bool VirtualConsole::blink() const {
    std::lock_guard lock(m_mutex);
    return m_options.blink;
}

void VirtualConsole::flush() {
    std::lock_guard lock(m_mutex);
    // The row marks stay set, so the first flush after resume() shows what was drawn meanwhile.
    if (m_suspended) return;
    // Only the rows written since the last flush can differ.
    const size_t cols = static_cast<size_t>(m_grid.cols);
    for (size_t row = 0; row < m_written.size(); ++row) {
        if (!m_written[row]) continue;
        m_written[row] = 0;
        // Cells lie row after row: with 80 columns, row 2 starts at cell 160.
        std::copy_n(m_grid.cells.begin() + static_cast<long>(row * cols), cols,
                    m_shown.cells.begin() + static_cast<long>(row * cols));
    }
    ++m_flushes;
}

std::optional<ConsoleEvent> VirtualConsole::poll_event(int timeout_ms) {
    std::unique_lock lock(m_mutex);
    // While suspended the input belongs to the child: nothing is handed out.
    auto ready = [this] { return m_woken || (!m_suspended && (!m_events.empty() || (m_closed && !m_end_reported))); };
    // A negative timeout waits without limit; 0 only tests the condition.
    if (timeout_ms < 0) m_ready.wait(lock, ready);
    else m_ready.wait_for(lock, std::chrono::milliseconds(timeout_ms), ready);
    // A queued event goes before a wake, which stays pending: with one event and one wake, the
    // first call returns the event and the second returns nullopt at once.
    if (!m_suspended && !m_events.empty()) {
        ConsoleEvent event = m_events.front();
        m_events.pop_front();
        return event;
    }
    if (m_woken) {
        m_woken = false;
        return std::nullopt;
    }
    if (m_closed && !m_suspended && !m_end_reported) {
        m_end_reported = true;  // once, as a terminal's end of input
        ConsoleEvent event;
        event.kind = EventKind::end_of_input;
        return event;
    }
    return std::nullopt;
}

void VirtualConsole::wake() {
    {
        std::lock_guard lock(m_mutex);
        // The flag keeps a wake that comes before the wait from being lost.
        m_woken = true;
    }
    m_ready.notify_all();
}

void VirtualConsole::suspend(bool) {
    std::lock_guard lock(m_mutex);
    m_suspended = true;
}

void VirtualConsole::resume() {
    {
        std::lock_guard lock(m_mutex);
        m_suspended = false;
    }
    // Events queued during the suspension become deliverable only now, so a waiting poll_event()
    // must test its condition again.
    m_ready.notify_all();
}

void VirtualConsole::pause_for_key(std::string_view prompt) {
    std::lock_guard lock(m_mutex);
    m_prompts.emplace_back(prompt);
    // The key that ends the pause is the next one of the script, if any.
    if (!m_events.empty()) m_events.pop_front();
}

}  // namespace virno::platform
