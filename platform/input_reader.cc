// Input bytes to console events, with the Esc time-out and Ctrl-C as Break.
#include "platform/input_reader.hh"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/key_layout.hh"
#include "platform/signals.hh"

namespace virno::platform {

InputReader::InputReader(int fd, bool batch, std::function<void(const InputItem&)> on_reply)
    : m_fd(fd), m_batch(batch), m_on_reply(std::move(on_reply)), m_decoder(batch),
      m_interrupts_seen(signals::interrupt_count()) {}

bool InputReader::interrupted() {
    // Only where SIGINT comes to this thread is "read before the count moved"
    // the same as "typed before the signal".
    if (!signals::interrupts_taken_on_this_thread()) return false;
    const unsigned now = signals::interrupt_count();
    if (now == m_interrupts_seen) return false;
    m_interrupts_seen = now;
    return true;
}

void InputReader::wake() {
    m_woken = true;
    signals::wake();
}

void InputReader::pause() {
    m_paused = true;
    signals::wake();
    std::lock_guard lock(m_read_mutex);  // a read under way finishes first
}

void InputReader::resume() {
    m_paused = false;
    signals::wake();
}

void InputReader::take_items(std::vector<InputItem>& items) {
    const bool stamp = signals::interrupts_taken_on_this_thread();
    for (const InputItem& item : items) {
        if (item.kind == InputKind::key) {
            // Ctrl-C while a command runs is Break, not a key.
            if (m_busy && !item.key.pasted && item.key.character == 0x03 && item.key.scan == 0x2E) {
                // The keys before it carry the count before it, the ones
                // after it (in this read too) the count after it.
                signals::break_typed();
                m_break_typed = true;
                continue;
            }
            ConsoleEvent event;
            event.kind = EventKind::key;
            event.key = item.key;
            if (stamp) {
                event.stamped = true;
                event.interrupts = signals::interrupt_count();
            }
            m_events.push_back(event);
        } else if (item.kind == InputKind::mouse) {
            ConsoleEvent event;
            event.kind = EventKind::mouse;
            event.mouse = item.mouse;
            m_events.push_back(event);
        } else if (m_on_reply) {
            m_on_reply(item);
        }
    }
    items.clear();
}

std::optional<ConsoleEvent> InputReader::poll(int timeout_ms,
                                              const std::function<std::optional<ConsoleEvent>()>& check_signals) {
    m_one.clear();
    poll_events(timeout_ms, check_signals, m_one, 1);
    if (m_one.empty()) return std::nullopt;
    return m_one.front();
}

void InputReader::poll_events(int timeout_ms, const std::function<std::optional<ConsoleEvent>()>& check_signals,
                              std::vector<ConsoleEvent>& out, size_t max) {
    using clock = std::chrono::steady_clock;
    // Without a time limit the clock is not read (once per key of a script).
    const auto deadline = timeout_ms < 0 ? clock::time_point{} : clock::now() + std::chrono::milliseconds(timeout_ms);
    std::vector<InputItem> items;
    for (;;) {
        if (check_signals) {
            if (auto event = check_signals()) {
                out.push_back(*event);
                return;
            }
        }
        // A Break came since the last look: the caller is told at once (with
        // the next events, or with nothing), so that it drops the keys typed
        // before it that it holds.
        if (interrupted() || m_break_typed) {
            m_break_typed = false;
            if (m_head == m_events.size()) return;
        }
        if (m_head < m_events.size()) {
            // What was decoded already goes out at once, in order.
            const size_t n = std::min(max, m_events.size() - m_head);
            if (out.empty() && m_head == 0 && n == m_events.size()) {
                out.swap(m_events);   // all of it: the buffers change hands
            } else {
                const auto from = m_events.begin() + static_cast<ptrdiff_t>(m_head);
                out.insert(out.end(), from, from + static_cast<ptrdiff_t>(n));
                m_head += n;
            }
            if (m_head == m_events.size()) {
                m_events.clear();
                m_head = 0;
            }
            return;
        }
        if (m_woken.exchange(false)) return;
        if (m_ended && !m_end_reported) {
            m_end_reported = true;
            ConsoleEvent event;
            event.kind = EventKind::end_of_input;
            out.push_back(event);
            return;
        }

        int wait = -1;
        if (timeout_ms >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
            wait = left < 0 ? 0 : static_cast<int>(left);
        }
        const bool held = m_decoder.pending() && !m_batch && !m_paused;
        if (held && (wait < 0 || wait > escape_timeout_ms)) wait = escape_timeout_ms;

        pollfd fds[2] = {{signals::wake_fd(), POLLIN, 0}, {m_fd, POLLIN, 0}};
        // After the end of the input only signals and wake() are waited for.
        const int count = m_paused || m_ended ? 1 : 2;
        const int ready = ::poll(fds, count, wait);
        if (ready < 0) {
            if (errno == EINTR) continue;
            m_ended = true;
            continue;
        }
        if (fds[0].revents & POLLIN) signals::drain_wake();
        if (ready == 0) {
            if (held) {
                m_decoder.flush(items);
                take_items(items);
                if (m_head < m_events.size()) continue;
            }
            if (timeout_ms >= 0 && clock::now() >= deadline) return;
            continue;
        }
        if (count == 2 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            std::lock_guard lock(m_read_mutex);
            if (m_paused) continue;
            char buffer[4096];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) {
                // End of input, or the terminal hung up.
                m_decoder.flush(items);
                take_items(items);
                m_ended = true;
                continue;
            }
            m_decoder.feed(std::string_view(buffer, static_cast<size_t>(n)), items);
            take_items(items);
        }
        if (timeout_ms == 0 && m_head == m_events.size() && !m_decoder.pending()) return;
    }
}

}  // namespace virno::platform
