// The editor's service layer over the console: the input thread, the key and
// mouse queues, the clock and mouse-repeat timers, the one wait of the main
// loop, the break flag and the end-of-run hook for SIGTERM and SIGHUP.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "editor/system/mouse_queue.hh"
#include "platform/console.hh"
#include "platform/timer.hh"

namespace virno {

// What the main loop's wait reports, in the order it looks: a termination
// request, a key, a mouse event, a new screen size or a lost screen, the
// clock tick, the repeat timer, and the end of the input.
enum class WaitKind : uint8_t { terminate, key, mouse, resize, repaint, clock, repeat, end_of_input, timeout };

struct WaitResult {
    WaitKind kind = WaitKind::timeout;
    platform::KeyEvent key;       // kind key
    QueuedMouseEvent mouse;       // kind mouse, or repeat (kind tick)
    int signal = 0;               // kind terminate
};

// The modifier keys as the last key event reported them (no terminal tells
// the live state of Shift or Ctrl).
struct ShiftKeys {
    bool shift = false;
    bool ctrl = false;
    bool scroll_lock = false;
};

class Services {
public:
    static constexpr std::chrono::milliseconds clock_interval{30000};

    explicit Services(platform::Console& console);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Starts the input thread and the clock timer. Returns 0, or 160 when a
    // thread cannot be made.
    int start();
    // Stops the timers and the input thread (the destructor does it too).
    void stop();

    platform::Console& console() { return m_console; }

    // Keyboard.
    bool key_waiting();                 // a key, or a mouse event, waits
    platform::KeyEvent read_key();      // waits; an empty key on Break or end of input
    ShiftKeys shift_state();
    uint16_t shift_word();              // the full shift-state word of the last key
    void flush_keyboard();              // drops every waiting key

    // Mouse.
    bool take_mouse_event(QueuedMouseEvent& event);
    bool mouse_queue_empty();
    void mouse_queue_clear();
    void mouse_position(int& row, int& col);
    bool button_down(int button);       // as of the last event taken
    void set_mouse_settings(const MouseSettings& settings);
    // Beeps with these when a mouse event finds the queue full.
    void set_mouse_beep(bool on, int frequency_hz, int duration_ms);

    // The repeat timer posts a tick every interval until stopped.
    void start_repeat_timer(std::chrono::milliseconds interval);
    void stop_repeat_timer();

    // The main loop's wait: at most timeout_ms (-1 no limit). A termination
    // request first runs the end-of-run hook, on this (the main) thread.
    WaitResult wait(int timeout_ms = -1);
    // The keys waits would report now, taken as they take them, for as long
    // as `wanted` accepts the next one (called with the queue locked) and at
    // most max: none when a termination is to be reported first. Returns how
    // many were taken; they are in keys[0..n).
    template <class Wanted>
    size_t take_waiting_keys(size_t max, Wanted&& wanted, platform::KeyEvent* keys);
    // Makes a wait on another thread return with kind timeout.
    void wake();

    // The end-of-run work for SIGTERM and SIGHUP (writing autosave copies):
    // called once, from wait(), before it reports the termination.
    void set_terminate_hook(std::function<void(int signal)> hook);

    // While busy, Ctrl-C is Break instead of the key c-c.
    void set_busy(bool busy);
    bool break_pending();
    void clear_break();

    // A child program takes the terminal: input stops being read, waiting
    // keys are dropped and the terminal goes back to its own modes.
    void begin_child(bool keep_screen);
    void end_child();

private:
    void input_loop();
    void post();
    // After a Break: the keys typed before it (under m_mutex).
    void drop_typed_keys();
    // Batch input: a key typed before the Break that the reader hands over late.
    void hold_typed_before(const platform::KeyEvent& key);

    platform::Console& m_console;
    std::thread m_input;
    std::atomic<bool> m_stopping{false};
    bool m_interrupt_was_blocked = false;  // the starting thread's SIGINT mask before start()
    unsigned m_interrupts_seen = 0;        // the input thread's last look at the Break count
    std::deque<platform::KeyEvent> m_held;  // batch: a line begun before the Break (input thread only)
    std::mutex m_mutex;  // guards everything below
    std::condition_variable m_posted;  // something for the main thread
    std::condition_variable m_space;   // the key queue has room again
    static constexpr size_t key_queue_limit = 65536;
    static constexpr size_t key_queue_resume = key_queue_limit / 2;  // a held input thread goes on
    static constexpr size_t event_batch = 1024;  // events taken from the console at once
    std::deque<platform::KeyEvent> m_keys;
    MouseQueue m_mouse;
    MouseSettings m_mouse_settings;
    bool m_mouse_beep = true;
    int m_beep_frequency = 1900;
    int m_beep_duration = 50;
    unsigned m_taken_buttons = 0;
    uint16_t m_last_shift = 0;
    bool m_clock = false;
    bool m_repeat = false;
    bool m_resize = false;
    bool m_repaint = false;
    bool m_ended = false;
    bool m_woken = false;
    int m_terminate_signal = 0;
    bool m_terminate_reported = false;
    std::function<void(int)> m_terminate_hook;
    platform::PeriodicTimer m_clock_timer;
    platform::PeriodicTimer m_repeat_timer;
};

template <class Wanted>
size_t Services::take_waiting_keys(size_t max, Wanted&& wanted, platform::KeyEvent* keys) {
    std::lock_guard lock(m_mutex);
    if (m_terminate_signal != 0 && !m_terminate_reported) return 0;
    const size_t before = m_keys.size();
    size_t n = 0;
    while (n < max && !m_keys.empty() && wanted(m_keys.front())) {
        keys[n++] = m_keys.front();
        m_keys.pop_front();
    }
    if (n == 0) return 0;
    m_last_shift = keys[n - 1].shift;
    // A held input thread goes on once half the queue is free.
    if (before > key_queue_resume && m_keys.size() <= key_queue_resume) m_space.notify_all();
    return n;
}

// The service layer of the running editor on a console (READV waits on it), or
// null; set for the life of a console run.
Services* running_services();
void set_running_services(Services* services);

}  // namespace virno
