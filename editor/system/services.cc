// The service layer: one input thread fills the queues, the main thread waits.
#include "editor/system/services.hh"

#include <algorithm>
#include <vector>
#include <system_error>

#include "editor/core/error_numbers.hh"
#include "platform/signals.hh"

namespace virno {

namespace shift = platform::shift_bits;

Services::Services(platform::Console& console) : m_console(console) {}

Services::~Services() { stop(); }

int Services::start() {
    if (m_input.joinable()) return 0;
    m_stopping = false;
    // SIGINT is taken on the input thread only, so that it is handled before
    // that thread sees a byte typed after it (the threads started from here
    // on inherit the block).
    m_interrupt_was_blocked = platform::signals::set_interrupt_blocked(true);
    m_interrupts_seen = platform::signals::interrupt_count();
    try {
        m_input = std::thread([this] {
            platform::signals::take_interrupts_on_this_thread();
            input_loop();
        });
        m_clock_timer.start(clock_interval, [this] {
            std::lock_guard lock(m_mutex);
            m_clock = true;
            m_posted.notify_all();
        });
    } catch (const std::system_error&) {
        stop();
        return kErrThreadsOrSemaphores;  // "Unable to initialize OS/2 threads or semaphores"
    }
    return 0;
}

void Services::stop() {
    m_clock_timer.stop();
    m_repeat_timer.stop();
    if (m_input.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_space.notify_all();
        m_console.wake();
        m_input.join();
        platform::signals::set_interrupt_blocked(m_interrupt_was_blocked);
    }
}

void Services::post() { m_posted.notify_all(); }

void Services::input_loop() {
    // The events read so far are taken together: one lock and one wake-up of
    // the main thread for a buffer of a script's keys, not one for each key.
    std::vector<platform::ConsoleEvent> events;
    // Under m_mutex: a Break came since the last look. Every key queued so
    // far was read before it: typed before it.
    auto after_break = [this] {
        const unsigned now = platform::signals::interrupt_count();
        if (now == m_interrupts_seen) return;
        m_interrupts_seen = now;
        drop_typed_keys();
        // A wait for a key (a screenful of messages) ends on a Break too.
        m_woken = true;
        post();
    };
    while (!m_stopping) {
        events.clear();
        m_console.poll_events(-1, events, event_batch);
        if (m_stopping) break;
        if (events.empty()) {
            std::lock_guard lock(m_mutex);
            after_break();
            continue;
        }
        int beeps = 0;
        {
            std::unique_lock lock(m_mutex);
            for (const platform::ConsoleEvent& event : events) {
                // Looked at before each event, as if they came one at a time.
                after_break();
                if (event.kind == platform::EventKind::key && event.stamped && event.interrupts != m_interrupts_seen) {
                    // Read before the last Break, and taken from the reader only now.
                    if (!m_console.has_screen()) hold_typed_before(event.key);
                    continue;
                }
                if (!m_held.empty()) {
                    // Input after the Break: the line begun before it goes on.
                    m_keys.insert(m_keys.end(), m_held.begin(), m_held.end());
                    m_held.clear();
                }
                switch (event.kind) {
                case platform::EventKind::key:
                    // A full queue holds the input thread back (the terminal keeps
                    // the bytes) rather than losing keys of a long paste or script,
                    // until half of it is taken: not a wake-up for every key.
                    if (m_keys.size() >= key_queue_limit) {
                        post();
                        m_space.wait(lock, [this] { return m_keys.size() <= key_queue_resume || m_stopping; });
                    }
                    m_keys.push_back(event.key);
                    break;
                case platform::EventKind::mouse:
                    if (!m_mouse.add(event.mouse, std::chrono::steady_clock::now(), m_mouse_settings) && m_mouse_beep)
                        ++beeps;
                    break;
                case platform::EventKind::resize: m_resize = true; break;
                case platform::EventKind::repaint: m_repaint = true; break;
                case platform::EventKind::terminate: m_terminate_signal = event.signal; break;
                case platform::EventKind::end_of_input: m_ended = true; break;
                }
            }
            post();
        }
        for (; beeps > 0; --beeps) m_console.beep(m_beep_frequency, m_beep_duration);
    }
}

bool Services::key_waiting() {
    std::lock_guard lock(m_mutex);
    return !m_keys.empty() || !m_mouse.empty();
}

platform::KeyEvent Services::read_key() {
    std::unique_lock lock(m_mutex);
    // Break is a flag, not a posted event: look at it every tenth of a second.
    while (!m_posted.wait_for(lock, std::chrono::milliseconds(100), [this] {
        return !m_keys.empty() || m_ended || m_terminate_signal != 0 || platform::signals::break_pending();
    })) {
    }
    if (m_keys.empty() || platform::signals::break_pending()) return {};
    platform::KeyEvent key = m_keys.front();
    m_keys.pop_front();
    m_last_shift = key.shift;
    if (m_keys.size() == key_queue_resume) m_space.notify_all();
    return key;
}

ShiftKeys Services::shift_state() {
    std::lock_guard lock(m_mutex);
    return {(m_last_shift & (shift::left_shift | shift::right_shift)) != 0,
            (m_last_shift & (shift::ctrl | shift::left_ctrl | shift::right_ctrl)) != 0,
            (m_last_shift & shift::scroll_lock) != 0};
}

uint16_t Services::shift_word() {
    std::lock_guard lock(m_mutex);
    return m_last_shift;
}

namespace {
bool line_end(const platform::KeyEvent& k) { return k.character == '\r' || k.character == '\n'; }
}  // namespace

void Services::drop_typed_keys() {
    if (m_console.has_screen()) {
        m_keys.clear();
    } else {
        // Batch input: whole lines only, so that no command is cut. The keys
        // after the last line end are held back: a line end typed before
        // the Break may still come, and drops them too; input after the Break
        // lets them go on.
        const auto last = std::find_if(m_keys.rbegin(), m_keys.rend(), line_end).base();
        m_held.insert(m_held.end(), last, m_keys.end());
        m_keys.clear();
    }
    m_space.notify_all();
}

void Services::hold_typed_before(const platform::KeyEvent& key) {
    m_held.push_back(key);
    if (line_end(key)) m_held.clear();
}

void Services::flush_keyboard() {
    std::lock_guard lock(m_mutex);
    m_keys.clear();
    m_space.notify_all();
}

bool Services::take_mouse_event(QueuedMouseEvent& event) {
    std::lock_guard lock(m_mutex);
    if (!m_mouse.take(event)) return false;
    m_taken_buttons = m_mouse.buttons();
    if (event.kind == MouseKind::button_down || event.kind == MouseKind::double_click)
        m_taken_buttons |= 1u << (event.button - 1);
    if (event.kind == MouseKind::button_up && event.button >= 1) m_taken_buttons &= ~(1u << (event.button - 1));
    m_last_shift = event.shift;
    return true;
}

bool Services::mouse_queue_empty() {
    std::lock_guard lock(m_mutex);
    return m_mouse.empty();
}

void Services::mouse_queue_clear() {
    std::lock_guard lock(m_mutex);
    m_mouse.clear();
    m_taken_buttons = 0;
}

void Services::mouse_position(int& row, int& col) {
    std::lock_guard lock(m_mutex);
    row = m_mouse.row();
    col = m_mouse.col();
}

bool Services::button_down(int button) {
    std::lock_guard lock(m_mutex);
    return button >= 1 && button <= 3 && (m_taken_buttons & (1u << (button - 1))) != 0;
}

void Services::set_mouse_settings(const MouseSettings& settings) {
    std::lock_guard lock(m_mutex);
    m_mouse_settings = settings;
}

void Services::set_mouse_beep(bool on, int frequency_hz, int duration_ms) {
    std::lock_guard lock(m_mutex);
    m_mouse_beep = on;
    m_beep_frequency = frequency_hz;
    m_beep_duration = duration_ms;
}

void Services::start_repeat_timer(std::chrono::milliseconds interval) {
    m_repeat_timer.start(interval, [this] {
        std::lock_guard lock(m_mutex);
        m_repeat = true;
        post();
    });
}

void Services::stop_repeat_timer() {
    m_repeat_timer.stop();
    std::lock_guard lock(m_mutex);
    m_repeat = false;
}

WaitResult Services::wait(int timeout_ms) {
    WaitResult result;
    std::unique_lock lock(m_mutex);
    auto ready = [this] {
        return (m_terminate_signal != 0 && !m_terminate_reported) || !m_keys.empty() || !m_mouse.empty() ||
               m_resize || m_repaint || m_clock || m_repeat || m_ended || m_woken;
    };
    if (timeout_ms < 0) m_posted.wait(lock, ready);
    else if (!m_posted.wait_for(lock, std::chrono::milliseconds(timeout_ms), ready)) return result;

    if (m_terminate_signal != 0 && !m_terminate_reported) {
        m_terminate_reported = true;
        result.kind = WaitKind::terminate;
        result.signal = m_terminate_signal;
        auto hook = m_terminate_hook;
        lock.unlock();
        platform::signals::clear_break();  // the hook's own work must not stop at once
        if (hook) hook(result.signal);
        return result;
    }
    if (!m_keys.empty()) {
        result.kind = WaitKind::key;
        result.key = m_keys.front();
        // Only a full queue holds the input thread back.
        m_keys.pop_front();
        m_last_shift = result.key.shift;
        if (m_keys.size() == key_queue_resume) m_space.notify_all();
        return result;
    }
    if (!m_mouse.empty()) {
        lock.unlock();
        take_mouse_event(result.mouse);
        result.kind = WaitKind::mouse;
        return result;
    }
    if (m_resize) {
        m_resize = false;
        m_repaint = false;  // a new size redraws everything anyway
        result.kind = WaitKind::resize;
        return result;
    }
    if (m_repaint) {
        m_repaint = false;
        result.kind = WaitKind::repaint;
        return result;
    }
    if (m_clock) {
        m_clock = false;
        result.kind = WaitKind::clock;
        return result;
    }
    if (m_repeat) {
        m_repeat = false;
        result.kind = WaitKind::repeat;
        result.mouse.kind = MouseKind::tick;
        result.mouse.row = m_mouse.row();
        result.mouse.col = m_mouse.col();
        result.mouse.held = m_mouse.buttons() != 0;
        return result;
    }
    if (m_woken) {
        m_woken = false;
        return result;
    }
    result.kind = WaitKind::end_of_input;
    return result;
}

void Services::wake() {
    std::lock_guard lock(m_mutex);
    m_woken = true;
    post();
}

void Services::set_terminate_hook(std::function<void(int)> hook) {
    std::lock_guard lock(m_mutex);
    m_terminate_hook = std::move(hook);
}

void Services::set_busy(bool busy) { m_console.set_busy(busy); }
bool Services::break_pending() { return platform::signals::break_pending(); }
void Services::clear_break() { platform::signals::clear_break(); }

void Services::begin_child(bool keep_screen) {
    m_console.suspend(keep_screen);
    std::lock_guard lock(m_mutex);
    m_keys.clear();
    m_space.notify_all();
    m_mouse.clear();
    m_taken_buttons = 0;
}

void Services::end_child() {
    m_console.resume();
    {
        std::lock_guard lock(m_mutex);
        m_mouse.clear();
        m_repaint = true;
    }
    // Ctrl-C typed at the child reached this process too; it was not Break.
    platform::signals::clear_break();
    post();
}

namespace {
Services* g_running = nullptr;
}  // namespace

Services* running_services() { return g_running; }
void set_running_services(Services* services) { g_running = services; }

}  // namespace virno
