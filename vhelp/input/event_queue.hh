// The one queue of input events: the input threads append, the main thread takes
// the oldest (waiting while it is empty). It has no length limit, so no key is lost.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <span>

#include "vhelp/input/input_event.hh"

namespace vhelp {

class EventQueue {
public:
    void post(const InputEvent& event);
    // Appends several events at once: the consumer sees all of them or none.
    void post_all(std::span<const InputEvent> events);
    // A tick of the repeat timer: when the newest queued event is a tick already, only
    // its pointer position is brought up to date.
    void post_timer(uint16_t column, uint16_t row);

    // The oldest event, waiting until there is one. After close() an empty queue
    // gives a kConsoleEnd event instead of waiting.
    InputEvent next();
    // Whether an event is waiting.
    bool peek() const;
    // Drops the queued key events (Ctrl+Break flushes the keyboard).
    void flush_keys();
    // No producer will post again: next() stops waiting.
    void close();
    size_t size() const;
    // Events taken by next() so far.
    size_t taken() const;
    // Waits until the consumer waits in next() on an empty queue, at most timeout;
    // true when it does. For drivers that feed the queue themselves (tests).
    bool wait_idle(std::chrono::milliseconds timeout);

private:
    mutable std::mutex m_mutex;   // the queue and its state
    std::condition_variable m_ready;
    std::deque<InputEvent> m_events;
    std::condition_variable m_idle;
    bool m_closed = false;
    bool m_waiting = false;   // the consumer waits in next()
    size_t m_taken = 0;
};

}  // namespace vhelp
