// The terminal backend: raw modes, the program's screen modes, rendering,
// resize, suspend and resume; and the stream backend for batch input.
#include "platform/terminal_console.hh"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/grid_console.hh"
#include "platform/input_reader.hh"
#include "platform/screen_renderer.hh"
#include "platform/signals.hh"

namespace virno::platform {
namespace {

void write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        if (n <= 0) return;  // the terminal is gone: nothing more can be shown
        data.remove_prefix(static_cast<size_t>(n));
    }
}

ScreenSize terminal_size(int fd, ScreenSize fallback) {
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        return {std::min<int>(ws.ws_row, 1000), std::min<int>(ws.ws_col, 1000)};
    return fallback;
}

termios raw_modes(const termios& saved) {
    termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

class TerminalConsole final : public GridConsole {
public:
    explicit TerminalConsole(const TerminalOptions& options, bool owns_out)
        : m_in(options.in_fd), m_out(options.out_fd), m_owns_out(owns_out),
          m_input(options.in_fd, false, [this](const InputItem& item) { on_reply(item); }) {
        if (tcgetattr(m_in, &m_saved) != 0) throw std::system_error(errno, std::generic_category(), "terminal modes");
        m_raw = raw_modes(m_saved);
        signals::install();
        if (tcsetattr(m_in, TCSAFLUSH, &m_raw) != 0)
            throw std::system_error(errno, std::generic_category(), "terminal raw mode");
        m_active = true;
        m_options.utf8 = locale_is_utf8();
        const ScreenSize s = terminal_size(m_out, {25, 80});
        m_grid.resize(s.rows, s.cols);
        m_renderer.resize(s.rows, s.cols);
        publish_sequences();
        std::string start = enter_sequence();
        if (options.query_keyboard) start += "\x1b[?u\x1b[c";  // query CSI u flags; primary device attributes
        write_out(start);
    }

    ~TerminalConsole() override {
        restore();
        if (m_owns_out) ::close(m_out);
    }

    bool has_screen() const override { return true; }

    void flush() override {
        std::string out;
        {
            std::lock_guard lock(m_mutex);
            if (m_suspended) return;
            m_renderer.render(m_grid, m_cursor, m_options, out);
        }
        write_out(out);
    }

    void beep(int, int) override { write_out("\a"); }  // BEL: the terminal picks the sound

    std::optional<ConsoleEvent> poll_event(int timeout_ms) override {
        return m_input.poll(timeout_ms, [this] { return check_signals(); });
    }
    void wake() override { m_input.wake(); }
    void set_busy(bool busy) override { m_input.set_busy(busy); }

    void set_mouse_reporting(bool on) override {
        if (on == m_mouse) return;
        m_mouse = on;
        if (m_active && !m_suspended) write_out(on ? mouse_on_sequence() : mouse_off_sequence());
        publish_sequences();
    }

    // The window-manipulation request for a text area of `want` cells; the
    // terminal may ignore it (many do), which the size read back tells.
    bool set_size(ScreenSize want) override {
        if (!m_active || m_suspended) return false;
        if (!m_size_asked) m_start_size = size();
        m_size_asked = true;
        write_out("\x1b[8;" + std::to_string(want.rows) + ";" + std::to_string(want.cols) + "t");  // resize text area
        for (int i = 0; i < 20; ++i) {
            const ScreenSize s = terminal_size(m_out, size());
            if (s.rows == want.rows && s.cols == want.cols) {
                std::lock_guard lock(m_mutex);
                m_grid.resize(s.rows, s.cols);
                m_renderer.resize(s.rows, s.cols);
                return true;
            }
            ::usleep(20000);
        }
        return false;
    }

    void suspend(bool keep_screen) override {
        if (!m_active || m_suspended) return;
        m_input.pause();
        signals::set_child_running(true);
        {
            std::lock_guard lock(m_mutex);
            m_suspended = true;
        }
        write_out(leave_sequence(keep_screen));
        tcsetattr(m_in, TCSADRAIN, &m_saved);
    }

    void resume() override {
        if (!m_active || !m_suspended) return;
        tcsetattr(m_in, TCSAFLUSH, &m_raw);
        write_out(enter_sequence());
        {
            std::lock_guard lock(m_mutex);
            m_suspended = false;
            m_renderer.invalidate();
        }
        m_size_check = true;  // the child may have changed the screen size
        signals::set_child_running(false);
        m_input.resume();
    }

    void pause_for_key(std::string_view prompt) override {
        if (!m_suspended) return;
        tcsetattr(m_in, TCSADRAIN, &m_raw);
        write_out(std::string(prompt));
        pollfd p{m_in, POLLIN, 0};
        char buffer[256];
        while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
        }
        // The key, and the rest of its escape sequence.
        do {
            if (::read(m_in, buffer, sizeof buffer) <= 0) break;
        } while (::poll(&p, 1, InputReader::escape_timeout_ms) > 0);
        tcsetattr(m_in, TCSADRAIN, &m_saved);
    }

    void restore() override {
        if (!m_active) return;
        m_active = false;
        if (!m_suspended) {
            // A size asked for by the editor goes back to the one it found.
            const ScreenSize now = terminal_size(m_out, size());
            if (m_size_asked && (now.rows != m_start_size.rows || now.cols != m_start_size.cols))
                write_out("\x1b[8;" + std::to_string(m_start_size.rows) + ";" + std::to_string(m_start_size.cols) +
                          "t");  // resize text area
            write_out(leave_sequence(false));
            tcsetattr(m_in, TCSAFLUSH, &m_saved);
        }
        signals::set_terminal(-1, nullptr, nullptr, {}, {});
        signals::set_child_running(false);
    }

private:
    std::string enter_sequence() const {
        std::string s;
        s += "\x1b[?1049h";  // alternate screen, cursor saved
        s += "\x1b[?7l";     // no autowrap: the last column never scrolls
        s += "\x1b=";        // DECKPAM: application keypad
        if (m_mouse) s += mouse_on_sequence();
        s += "\x1b[?2004h";  // bracketed paste
        if (m_kitty) s += "\x1b[>1u";          // CSI u: push flags, disambiguate keys
        else if (m_modify_keys) s += "\x1b[>4;2m";  // modifyOtherKeys level 2
        return s;
    }

    static std::string mouse_on_sequence() {
        std::string s;
        s += "\x1b[?1000h";  // mouse: report presses and releases
        s += "\x1b[?1002h";  // mouse: report movement with a button held
        s += "\x1b[?1006h";  // mouse: SGR coordinates
        return s;
    }

    static std::string mouse_off_sequence() {
        std::string s;
        s += "\x1b[?1006l";  // mouse: SGR coordinates off
        s += "\x1b[?1002l";  // mouse: movement reports off
        s += "\x1b[?1000l";  // mouse: press reports off
        return s;
    }

    std::string leave_sequence(bool keep_screen) const {
        std::string s;
        if (m_kitty) s += "\x1b[<u";             // CSI u: pop our flags
        else if (m_modify_keys) s += "\x1b[>4m";  // modifyOtherKeys back to default
        s += "\x1b[?2004l";  // bracketed paste off
        s += mouse_off_sequence();
        s += "\x1b>";        // DECKPNM: numeric keypad
        s += "\x1b[?7h";     // autowrap on
        s += "\x1b[0m";      // SGR: plain attributes
        s += "\x1b[0 q";     // DECSCUSR: the terminal's own cursor shape
        s += "\x1b[?25h";    // DECTCEM: cursor shown
        if (!keep_screen) s += "\x1b[?1049l";  // main screen, cursor restored
        return s;
    }

    void publish_sequences() {
        signals::set_terminal(m_out, &m_saved, &m_raw, leave_sequence(false), enter_sequence());
    }

    void write_out(std::string_view data) {
        std::lock_guard lock(m_write_mutex);
        write_all(m_out, data);
    }

    // Runs on the input thread.
    void on_reply(const InputItem& item) {
        if (item.kind == InputKind::keyboard_flags && !m_kitty) {
            m_kitty = true;
            write_out("\x1b[>1u");  // CSI u: push flags, disambiguate keys
            publish_sequences();
        } else if (item.kind == InputKind::device_attributes && !m_kitty && !m_modify_keys) {
            // The CSI u query went unanswered: ask for modifyOtherKeys, which
            // terminals that lack it ignore.
            m_modify_keys = true;
            write_out("\x1b[>4;2m");  // modifyOtherKeys level 2
            publish_sequences();
        }
    }

    std::optional<ConsoleEvent> check_signals() {
        ConsoleEvent event;
        if (const int sig = signals::termination_signal(); sig != 0 && !m_terminate_reported) {
            m_terminate_reported = true;
            event.kind = EventKind::terminate;
            event.signal = sig;
            return event;
        }
        const bool resized = signals::take_resize();
        if (resized || m_size_check.exchange(false)) {
            const ScreenSize s = terminal_size(m_out, size());
            std::lock_guard lock(m_mutex);
            if (resized || s.rows != m_grid.rows || s.cols != m_grid.cols) {
                m_grid.resize(s.rows, s.cols);
                m_renderer.resize(s.rows, s.cols);
                m_renderer.invalidate();
                event.kind = EventKind::resize;
                return event;
            }
        }
        if (signals::take_continued()) {
            std::lock_guard lock(m_mutex);
            m_renderer.invalidate();
            event.kind = EventKind::repaint;
            return event;
        }
        return std::nullopt;
    }

    int m_in;
    int m_out;
    bool m_owns_out;
    termios m_saved{};
    termios m_raw{};
    bool m_active = false;
    bool m_suspended = false;
    bool m_mouse = true;   // the terminal reports the mouse
    std::atomic<bool> m_kitty{false};
    std::atomic<bool> m_modify_keys{false};
    std::atomic<bool> m_size_check{false};
    bool m_size_asked = false;  // SET PSCREEN asked the terminal for a size
    ScreenSize m_start_size;     // the size before it did
    bool m_terminate_reported = false;
    std::mutex m_write_mutex;
    ScreenRenderer m_renderer;
    InputReader m_input;
};

class StreamConsole final : public GridConsole {
public:
    explicit StreamConsole(int fd) : m_input(fd, true, nullptr) {
        signals::install();
        m_grid.resize(25, 80);
    }
    bool has_screen() const override { return false; }
    // The unseen grid takes any size.
    bool set_size(ScreenSize size) override {
        std::lock_guard lock(m_mutex);
        m_grid.resize(size.rows, size.cols);
        return true;
    }
    void flush() override {}
    void beep(int, int) override {}
    std::optional<ConsoleEvent> poll_event(int timeout_ms) override { return m_input.poll(timeout_ms, m_check); }
    // A script's keys go to the input thread a read buffer at a time.
    void poll_events(int timeout_ms, std::vector<ConsoleEvent>& out, size_t max) override {
        m_input.poll_events(timeout_ms, m_check, out, max);
    }
    void wake() override { m_input.wake(); }
    void set_busy(bool busy) override { m_input.set_busy(busy); }
    void suspend(bool) override {
        m_input.pause();
        signals::set_child_running(true);
    }
    void resume() override {
        signals::set_child_running(false);
        m_input.resume();
    }
    void restore() override {}

private:
    std::optional<ConsoleEvent> check_signals() {
        if (const int sig = signals::termination_signal(); sig != 0 && !m_terminate_reported) {
            m_terminate_reported = true;
            ConsoleEvent event;
            event.kind = EventKind::terminate;
            event.signal = sig;
            return event;
        }
        return std::nullopt;
    }

    InputReader m_input;
    bool m_terminate_reported = false;
    const std::function<std::optional<ConsoleEvent>()> m_check = [this] { return check_signals(); };
};

}  // namespace

bool locale_is_utf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == 0) continue;
        std::string v(value);
        std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
        return v.find("utf-8") != std::string::npos || v.find("utf8") != std::string::npos;
    }
    return false;
}

std::unique_ptr<Console> open_terminal_console(const TerminalOptions& options) {
    return std::make_unique<TerminalConsole>(options, false);
}

std::unique_ptr<Console> open_stream_console(int in_fd) { return std::make_unique<StreamConsole>(in_fd); }

std::unique_ptr<Console> open_console() {
    if (!isatty(0)) return open_stream_console(0);
    TerminalOptions options;
    if (isatty(1)) return open_terminal_console(options);
    // Output is redirected: draw on the terminal the keys come from.
    const int fd = ::open("/dev/tty", O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return open_stream_console(0);
    options.out_fd = fd;
    try {
        return std::make_unique<TerminalConsole>(options, true);
    } catch (...) {
        ::close(fd);
        throw;
    }
}

}  // namespace virno::platform
