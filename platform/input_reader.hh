// Reads and decodes input bytes from a descriptor for the terminal and
// stream backends: waits on the descriptor and the wake pipe together.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/console_types.hh"
#include "platform/key_decoder.hh"

namespace virno::platform {

class InputReader {
public:
    // Terminal replies (CSI u flags, device attributes) go to on_reply.
    InputReader(int fd, bool batch, std::function<void(const InputItem&)> on_reply);

    // The next event, or nothing on time-out or on wake(). check_signals is
    // called first on every pass and may supply an event. The end of the
    // input is reported once; later calls wait for signals and wake() only.
    std::optional<ConsoleEvent> poll(int timeout_ms, const std::function<std::optional<ConsoleEvent>()>& check_signals);
    // The same wait, but every event decoded by then (at most max) is
    // appended to out at once: a script's keys are handed on a buffer at a
    // time. Nothing is appended on time-out or wake().
    void poll_events(int timeout_ms, const std::function<std::optional<ConsoleEvent>()>& check_signals,
                     std::vector<ConsoleEvent>& out, size_t max);

    void wake();
    // While paused the descriptor is not read (a child program owns it).
    // pause() returns once no read is under way.
    void pause();
    void resume();
    void set_busy(bool busy) { m_busy = busy; }

    // Milliseconds a lone ESC waits for the rest of a sequence.
    static constexpr int escape_timeout_ms = 30;

private:
    void take_items(std::vector<InputItem>& items);
    // Whether a SIGINT came since the last look (on the thread that takes it).
    bool interrupted();

    int m_fd;
    bool m_batch;
    std::function<void(const InputItem&)> m_on_reply;
    InputDecoder m_decoder;
    // Decoded events not handed out yet: m_events[m_head..].
    std::vector<ConsoleEvent> m_events;
    size_t m_head = 0;
    std::vector<ConsoleEvent> m_one;  // poll()'s one event (the polling thread's)
    std::mutex m_read_mutex;
    std::atomic<bool> m_woken{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_busy{false};
    bool m_ended = false;
    bool m_end_reported = false;  // end_of_input is reported once
    unsigned m_interrupts_seen;     // signals::interrupt_count() at the last look
    bool m_break_typed = false;     // a Ctrl-C was taken as Break: the caller is told
};

}  // namespace virno::platform
