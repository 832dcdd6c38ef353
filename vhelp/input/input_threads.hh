// The input threads: the keyboard thread reads the console and queues its keys and
// console changes; the mouse thread turns the console's mouse reports into the
// viewer's button actions; the mouse timer thread ticks while a button is held on
// the scroll bar. All of them only produce events for the EventQueue.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/console.hh"
#include "vhelp/input/event_queue.hh"

namespace vhelp {

// Turns the console's mouse reports into the viewer's mouse codes for one button
// sense, keeping which logical button is down. Used by the mouse thread; a pure
// state machine, so that it can be tested alone.
class MouseTranslator {
public:
    // right_sense (the default): the left button is logical button 1.
    void set_right_sense(bool right) { m_right = right; }
    // The events a report gives (none, one, or a release and a press).
    int translate(const virno::platform::MouseEvent& report, InputEvent out[2]);

private:
    int logical(int physical) const;
    bool m_right = true;
    int m_held = 0;   // the logical button down, 0 for none
};

class InputThreads {
public:
    InputThreads(virno::platform::Console& console, EventQueue& queue);
    ~InputThreads();
    InputThreads(const InputThreads&) = delete;
    InputThreads& operator=(const InputThreads&) = delete;

    // Starts the keyboard thread; false when the system refuses the thread.
    bool start_keyboard();
    enum class MouseStart { kOk, kMouseThread, kTimerThread };
    // Starts the mouse thread and the mouse timer thread.
    MouseStart start_mouse();
    bool mouse_running() const { return m_mouse_started; }

    void set_right_sense(bool right);

    // The repeat timer: ticks first after `first`, then every `then`, until stopped.
    void start_repeat_timer(std::chrono::milliseconds first, std::chrono::milliseconds then);
    void stop_repeat_timer();

    // Ends the threads and waits for them.
    void stop();

private:
    void keyboard_loop();
    void mouse_loop();
    void timer_loop();

    virno::platform::Console& m_console;
    EventQueue& m_queue;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_mouse_started{false};
    std::thread m_keyboard;
    std::thread m_mouse;
    std::thread m_timer;

    std::mutex m_mouse_mutex;   // the reports handed to the mouse thread, the translator
    std::condition_variable m_mouse_ready;
    std::deque<virno::platform::MouseEvent> m_reports;
    MouseTranslator m_translator;
    std::atomic<uint32_t> m_pointer{0};   // last pointer position: row << 16 | column

    std::mutex m_timer_mutex;   // the repeat timer's state
    std::condition_variable m_timer_changed;
    bool m_repeating = false;
    unsigned m_generation = 0;
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::milliseconds m_period{50};
};

}  // namespace vhelp
