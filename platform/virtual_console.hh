// The virtual backend: an in-memory screen and a script of input events,
// for tests of everything that draws or reads keys.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/grid_console.hh"

namespace virno::platform {

class VirtualConsole final : public GridConsole {
public:
    explicit VirtualConsole(ScreenSize size = {}, bool has_screen = true);

    // The script. Events wait in order; poll_event takes them one by one.
    void push_event(const ConsoleEvent& event);
    void push_key(const KeyEvent& key);
    // Terminal bytes, decoded as a terminal's would be.
    void push_bytes(std::string_view bytes);
    void push_mouse(const MouseEvent& mouse);
    // Changes the size and queues the resize event.
    void resize(ScreenSize size);
    // SET PSCREEN: the screen takes the size unless refuse_sizes() was called.
    bool set_size(ScreenSize size) override {
        if (m_refuse_sizes) return false;
        resize(size);
        return true;
    }
    void refuse_sizes() { m_refuse_sizes = true; }
    // After the script: poll_event reports end_of_input (once) instead of waiting.
    void close_input();
    size_t pending_events() const;

    // What the tests read back.
    const CellGrid& shown() const { return m_shown; }  // as of the last flush()
    // One row of the shown screen as text, code page bytes as they are.
    std::string row_text(int row) const;
    // A row as the terminal shows it, in UTF-8 (one glyph per cell, a wide
    // character for its two).
    std::string row_glyphs(int row) const;
    // The whole shown screen, one row a line, trailing blanks kept.
    std::string screen_text() const;
    CursorShape cursor_shape() const;
    bool blink() const;
    int beeps() const { return m_beeps; }
    int flushes() const { return m_flushes; }
    bool busy() const { return m_busy; }
    bool suspended() const { return m_suspended; }
    bool restored() const { return m_restored; }
    const std::vector<std::string>& pause_prompts() const { return m_prompts; }

    bool has_screen() const override { return m_has_screen; }
    void flush() override;
    void beep(int, int) override { ++m_beeps; }
    std::optional<ConsoleEvent> poll_event(int timeout_ms) override;
    void wake() override;
    void set_busy(bool busy) override { m_busy = busy; }
    void suspend(bool keep_screen) override;
    void resume() override;
    void pause_for_key(std::string_view prompt) override;
    void restore() override { m_restored = true; }

private:
    void rows_written(int row) override { m_written[static_cast<size_t>(row)] = 1; }

    std::condition_variable m_ready;
    std::deque<ConsoleEvent> m_events;
    bool m_closed = false;
    bool m_refuse_sizes = false;
    bool m_end_reported = false;
    bool m_woken = false;
    bool m_has_screen;
    CellGrid m_shown;
    std::vector<uint8_t> m_written;  // per row: changed since the last flush()
    int m_beeps = 0;
    int m_flushes = 0;
    bool m_busy = false;
    bool m_suspended = false;
    bool m_restored = false;
    std::vector<std::string> m_prompts;
};

}  // namespace virno::platform
