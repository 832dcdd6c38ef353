// The console interface: a character-cell screen, key and mouse events.
// Backends: the terminal, a byte stream without a screen, and the virtual
// console of the tests.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/console_types.hh"

namespace virno::platform {

class Console {
public:
    virtual ~Console() = default;

    // False when there is no screen to draw on (input is not a terminal):
    // the cell operations still work on an unseen grid.
    virtual bool has_screen() const = 0;
    virtual ScreenSize size() const = 0;

    // Cells are staged; flush() shows what changed.
    virtual void write_cells(int row, int col, std::span<const ScreenCell> cells) = 0;
    virtual ScreenCell read_cell(int row, int col) const = 0;
    virtual void set_cursor(int row, int col) = 0;
    virtual void cursor(int& row, int& col) const = 0;
    virtual void set_cursor_shape(CursorShape shape) = 0;
    // Attribute bit 7: true means blink, false a bright background.
    virtual void set_blink(bool blink) = 0;
    virtual void flush() = 0;
    virtual void beep(int frequency_hz, int duration_ms) = 0;

    // The next input event, waiting at most timeout_ms (-1: no limit).
    // Returns nothing on time-out or when wake() was called.
    virtual std::optional<ConsoleEvent> poll_event(int timeout_ms) = 0;
    // As poll_event, but a backend that has decoded several events already
    // appends them all (at most max) to out; the default appends the one
    // poll_event returns.
    virtual void poll_events(int timeout_ms, std::vector<ConsoleEvent>& out, size_t max) {
        (void)max;
        if (std::optional<ConsoleEvent> event = poll_event(timeout_ms)) out.push_back(*event);
    }
    // Makes a poll_event running on another thread return. Thread-safe.
    virtual void wake() = 0;

    // While the editor runs a command, Ctrl-C sets the break flag instead
    // of arriving as the key c-c.
    virtual void set_busy(bool busy) = 0;

    // Whether the terminal reports the mouse to the program; off, the
    // terminal's own selection works again. Backends without a mouse ignore it.
    virtual void set_mouse_reporting(bool on) { (void)on; }

    // Asks for a screen of `size` cells (SET PSCREEN): true when the screen
    // has that size afterwards. A backend that cannot change it refuses.
    virtual bool set_size(ScreenSize size) {
        (void)size;
        return false;
    }

    // Hands the terminal back in its saved modes while a child program runs;
    // keep_screen leaves the alternate screen on (for a quiet child).
    virtual void suspend(bool keep_screen) = 0;
    // Takes the terminal again after suspend(); the whole screen is redrawn
    // at the next flush().
    virtual void resume() = 0;

    // While suspended: shows the prompt on the terminal's own screen and
    // waits for one key or click (after a child program). Without a screen
    // it does nothing, since the input is the program's script.
    virtual void pause_for_key(std::string_view prompt) { (void)prompt; }

    // Puts the terminal back as it was found. Called by the destructor too.
    virtual void restore() = 0;
};

// Fills the rectangle of a console with one cell.
void fill(Console& console, int row, int col, int rows, int cols, ScreenCell cell);
// Writes text bytes in one attribute, clipped to the row.
void write_text(Console& console, int row, int col, std::string_view text, uint8_t attribute);

// The terminal backend when standard input is a terminal, else the stream
// backend reading key bytes from standard input. Throws std::system_error
// when a terminal cannot be set up.
std::unique_ptr<Console> open_console();

}  // namespace virno::platform
