// The event queue.
#include "vhelp/input/event_queue.hh"

#include <algorithm>

namespace vhelp {

void EventQueue::post(const InputEvent& event) {
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
    }
    // Notifies after the lock is released, so the woken consumer need not wait for the mutex at
    // once.
    m_ready.notify_one();
}

void EventQueue::post_all(std::span<const InputEvent> events) {
    {
        std::lock_guard lock(m_mutex);
        m_events.insert(m_events.end(), events.begin(), events.end());
    }
    // One wake-up is enough for the whole batch, since a single consumer takes the events. An
    // empty span does no harm: next() tests its condition again.
    m_ready.notify_one();
}

void EventQueue::post_timer(uint16_t column, uint16_t row) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_events.empty() && m_events.back().type == EventType::kMouse && m_events.back().code == kMouseTimer) {
            m_events.back().column = column;
            m_events.back().row = row;
            // No notification is needed, because the tick being updated was announced when it was
            // queued. Merging keeps a slow consumer from facing a backlog of ticks; any other
            // event in between starts a new one.
            return;
        }
        m_events.push_back({EventType::kMouse, kMouseTimer, column, row});
    }
    m_ready.notify_one();
}

InputEvent EventQueue::next() {
    std::unique_lock lock(m_mutex);
    if (m_events.empty()) {
        m_waiting = true;
        // Announced while the mutex is still held; wait_idle() can go on only once the wait below
        // has released it, so the consumer is then truly waiting.
        m_idle.notify_all();
        m_ready.wait(lock, [&] { return !m_events.empty() || m_closed; });
        m_waiting = false;
    }
    // Reached only after close(). Events still queued at that time are delivered first, and this
    // made-up end event is not counted in m_taken.
    if (m_events.empty()) return {EventType::kConsole, kConsoleEnd, 0, 0};
    InputEvent event = m_events.front();
    m_events.pop_front();
    ++m_taken;
    return event;
}

bool EventQueue::peek() const {
    std::lock_guard lock(m_mutex);
    return !m_events.empty();
}

void EventQueue::flush_keys() {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_events, [](const InputEvent& e) { return e.type == EventType::kKey; });
}

void EventQueue::close() {
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_ready.notify_all();
}

size_t EventQueue::size() const {
    std::lock_guard lock(m_mutex);
    return m_events.size();
}

size_t EventQueue::taken() const {
    std::lock_guard lock(m_mutex);
    return m_taken;
}

bool EventQueue::wait_idle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // Both conditions matter: after a post m_waiting stays true until the consumer wakes, and only
    // the non-empty queue shows that work is pending.
    return m_idle.wait_for(lock, timeout, [&] { return m_waiting && m_events.empty(); });
}

}  // namespace vhelp
