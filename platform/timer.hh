// A periodic timer on its own thread: calls its function every interval
// until stopped. Stands in for the operating system's interval timers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace virno::platform {

class PeriodicTimer {
public:
    PeriodicTimer() = default;
    ~PeriodicTimer() { stop(); }
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    // (Re)starts the timer; tick runs on the timer's thread every interval.
    void start(std::chrono::milliseconds interval, std::function<void()> tick);
    // Stops it; no tick runs after stop() returns. Not from inside tick.
    void stop();
    bool running() const { return m_thread.joinable(); }

private:
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
};

}  // namespace virno::platform
