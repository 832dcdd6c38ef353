// The periodic timer.
#include "platform/timer.hh"

namespace virno::platform {

// Drives a function from a worker thread at a steady period; a flag under the mutex, signalled
// through the condition variable, cuts the wait short, and a restart joins the old worker before
// launching a new one.
void PeriodicTimer::start(std::chrono::milliseconds interval, std::function<void()> tick) {
    stop();
    if (interval.count() <= 0) interval = std::chrono::milliseconds(1);
    m_stop = false;
    m_thread = std::thread([this, interval, tick = std::move(tick)] {
        auto next = std::chrono::steady_clock::now() + interval;
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_changed.wait_until(lock, next, [this] { return m_stop; })) return;
            // The tick runs unlocked, so stop() can set its flag meanwhile; the next wait then
            // returns.
            lock.unlock();
            tick();
            lock.lock();
            // Keep to the period; after a long stall, start afresh from now.
            next += interval;
            const auto now = std::chrono::steady_clock::now();
            if (next < now) next = now + interval;
        }
    });
}

void PeriodicTimer::stop() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

}  // namespace virno::platform
