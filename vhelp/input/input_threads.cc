// The keyboard, mouse and mouse timer threads.
#include "vhelp/input/input_threads.hh"

#include <system_error>

namespace vhelp {

using virno::platform::ConsoleEvent;
using virno::platform::EventKind;
using virno::platform::MouseAction;
using virno::platform::MouseEvent;

// Maps by the current sense: physical 1 gives logical 1 with the right sense and 2 without it, and
// physical 2 the reverse.
int MouseTranslator::logical(int physical) const {
    if (physical == 1) return m_right ? 1 : 2;
    if (physical == 2) return m_right ? 2 : 1;
    return 0;   // the middle button has no part
}

// Keeps at most one logical button down, so that presses and releases reach the viewer in pairs.
// No report yields more than two events, which is what out has room for. Negative positions are
// clamped to 0 before the unsigned cast.
int MouseTranslator::translate(const MouseEvent& report, InputEvent out[2]) {
    const uint16_t col = static_cast<uint16_t>(report.col < 0 ? 0 : report.col);
    const uint16_t row = static_cast<uint16_t>(report.row < 0 ? 0 : report.row);
    auto make = [&](uint16_t code) { return InputEvent{EventType::kMouse, code, col, row}; };
    auto press = [](int b) { return static_cast<uint16_t>(b == 1 ? kMousePress1 : kMousePress2); };
    auto release = [](int b) { return static_cast<uint16_t>(b == 1 ? kMouseRelease1 : kMouseRelease2); };
    auto move = [](int b) { return static_cast<uint16_t>(b == 1 ? kMouseMove1 : kMouseMove2); };
    int n = 0;
    switch (report.action) {
        case MouseAction::press: {
            int b = logical(report.button);
            if (b == 0) return 0;
            // A second button ends the first one's hold before its own press. With 1 held, a press
            // of 2 gives kMouseRelease1, then kMousePress2.
            if (m_held != 0 && m_held != b) out[n++] = make(release(m_held));
            m_held = b;
            out[n++] = make(press(b));
            return n;
        }
        case MouseAction::release:
            if (m_held == 0) return 0;
            // The release names the button remembered in m_held, not the reported one, so it
            // matches the earlier press even if the sense was switched in between.
            out[n++] = make(release(m_held));
            m_held = 0;
            return n;
        case MouseAction::motion: {
            int b = logical(report.button);
            if (b == 0) {
                // A report with no button down releases the one that was down.
                if (m_held == 0) return 0;
                out[n++] = make(release(m_held));
                m_held = 0;
                return n;
            }
            // Motion with a button down but no press on record means the press was not seen, so it
            // is supplied here; the next motion report gives a move.
            if (m_held == 0) {
                m_held = b;
                out[n++] = make(press(b));
                return n;
            }
            out[n++] = make(move(m_held));
            return n;
        }
        case MouseAction::wheel_up: out[n++] = make(kMouseWheelUp); return n;
        case MouseAction::wheel_down: out[n++] = make(kMouseWheelDown); return n;
    }
    return 0;
}

InputThreads::InputThreads(virno::platform::Console& console, EventQueue& queue)
    : m_console(console), m_queue(queue) {}

InputThreads::~InputThreads() { stop(); }

bool InputThreads::start_keyboard() {
    try {
        m_keyboard = std::thread([this] { keyboard_loop(); });
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// When only the timer thread is refused, the mouse thread keeps running and mouse_running() stays
// true, so presses and moves still work without repeat ticks.
InputThreads::MouseStart InputThreads::start_mouse() {
    try {
        m_mouse = std::thread([this] { mouse_loop(); });
        m_mouse_started = true;
    } catch (const std::system_error&) {
        return MouseStart::kMouseThread;
    }
    try {
        m_timer = std::thread([this] { timer_loop(); });
    } catch (const std::system_error&) {
        return MouseStart::kTimerThread;
    }
    return MouseStart::kOk;
}

// Takes the mutex that mouse_loop() holds while translating, so the sense can't change in the
// middle of a report.
void InputThreads::set_right_sense(bool right) {
    std::lock_guard lock(m_mouse_mutex);
    m_translator.set_right_sense(right);
}

void InputThreads::keyboard_loop() {
    while (!m_stop) {
        // Called with -1 to wait without a time limit; stop() sets m_stop before it wakes the
        // console, so the check after the call sees it.
        std::optional<ConsoleEvent> event = m_console.poll_event(-1);
        if (!event || m_stop) continue;
        switch (event->kind) {
            case EventKind::key: {
                const auto& key = event->key;
                // Pasted text is typed text: its line ends and other control keys
                // would run commands, so they are dropped.
                if (key.pasted && key.character < 0x20) break;
                m_queue.post({EventType::kKey, key_code(key.scan, key.character), 0, 0});
                break;
            }
            case EventKind::mouse:
                // Row and column share one atomic word, so the timer thread reads a matching pair
                // without a lock. Row 5, column 10 is stored as 5 * 65536 + 10 = 327690.
                m_pointer = static_cast<uint32_t>(event->mouse.row) << 16 | static_cast<uint16_t>(event->mouse.col);
                // Without a mouse thread nothing would empty m_reports, so reports are dropped
                // until it has started.
                if (m_mouse_started) {
                    {
                        std::lock_guard lock(m_mouse_mutex);
                        m_reports.push_back(event->mouse);
                    }
                    m_mouse_ready.notify_one();
                }
                break;
            case EventKind::resize: m_queue.post({EventType::kConsole, kConsoleResize, 0, 0}); break;
            case EventKind::repaint: m_queue.post({EventType::kConsole, kConsoleRepaint, 0, 0}); break;
            case EventKind::terminate:
                m_queue.post({EventType::kConsole, kConsoleTerminate, 0, static_cast<uint16_t>(event->signal)});
                break;
            case EventKind::end_of_input: m_queue.post({EventType::kConsole, kConsoleEnd, 0, 0}); break;
        }
    }
}

void InputThreads::mouse_loop() {
    std::unique_lock lock(m_mouse_mutex);
    while (!m_stop) {
        m_mouse_ready.wait(lock, [&] { return m_stop || !m_reports.empty(); });
        while (!m_reports.empty()) {
            MouseEvent report = m_reports.front();
            m_reports.pop_front();
            InputEvent out[2];
            int n = m_translator.translate(report, out);
            for (int i = 0; i < n; ++i) m_queue.post(out[i]);
        }
    }
}

// Sleeps until a repeat is started, then ticks at each deadline. The tick is posted with
// m_timer_mutex held, so once stop_repeat_timer() returns no further tick is queued, though one
// queued earlier may remain.
void InputThreads::timer_loop() {
    std::unique_lock lock(m_timer_mutex);
    while (!m_stop) {
        if (!m_repeating) {
            m_timer_changed.wait(lock, [&] { return m_stop || m_repeating; });
            continue;
        }
        // Every start and stop changes the generation. A wait on an old deadline therefore ends
        // early and the loop reads the new state, even if a stop and a start follow each other
        // before this thread wakes.
        const unsigned generation = m_generation;
        if (m_timer_changed.wait_until(lock, m_deadline, [&] { return m_stop || m_generation != generation; }))
            continue;
        const uint32_t at = m_pointer;
        m_queue.post_timer(static_cast<uint16_t>(at & 0xFFFF), static_cast<uint16_t>(at >> 16));
        // Advances from the planned time and not from now, so late wake-ups don't add up. With
        // first 400 ms and then 50 ms, ticks fall due at 400, 450 and 500.
        m_deadline += m_period;
    }
}

void InputThreads::start_repeat_timer(std::chrono::milliseconds first, std::chrono::milliseconds then) {
    {
        std::lock_guard lock(m_timer_mutex);
        m_repeating = true;
        ++m_generation;
        m_period = then;
        m_deadline = std::chrono::steady_clock::now() + first;
    }
    m_timer_changed.notify_all();
}

void InputThreads::stop_repeat_timer() {
    {
        std::lock_guard lock(m_timer_mutex);
        m_repeating = false;
        ++m_generation;
    }
    m_timer_changed.notify_all();
}

// Can be called again, as the destructor does after an explicit stop: threads already joined, or
// never started, are not joinable.
void InputThreads::stop() {
    m_stop = true;
    m_console.wake();
    {
        // The empty locked block has a purpose. m_stop is set without the mutex, so a thread may
        // have tested it and not yet be asleep; taking the mutex waits until it is, and the
        // notification can't be lost. The timer mutex below is taken for the same reason.
        std::lock_guard lock(m_mouse_mutex);
    }
    m_mouse_ready.notify_all();
    {
        std::lock_guard lock(m_timer_mutex);
    }
    m_timer_changed.notify_all();
    if (m_keyboard.joinable()) m_keyboard.join();
    if (m_mouse.joinable()) m_mouse.join();
    if (m_timer.joinable()) m_timer.join();
}

}  // namespace vhelp
