// The main loop and the ways the editor ends.
#include "editor/core/main_loop.hh"

#include <csignal>

#include "editor/core/break_flag.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "platform/signals.hh"

namespace virno {
namespace {

// Runs one input event per step until a step yields an exit code. An abort during the event gives
// 4, even if the ring emptied too; an empty ring gives the settings' exit code. Ended input or a
// termination request returns what input_ended() says.
bool g_aborted = false;
volatile sig_atomic_t g_terminate = 0;

}  // namespace

void abort_editor() { g_aborted = true; }
void request_termination() { g_terminate = 1; }
bool termination_requested() { return g_terminate != 0 || platform::signals::termination_signal() != 0; }

std::optional<int> main_loop_step(InputSource& input) {
    if (ring_empty()) return editor_settings().exit_code;
    input.before_wait();
    bool more = input.run_one_event();
    // Cleared after each event so that a break meant for one command cannot stop the next.
    break_flag().store(false);
    if (g_aborted) return 4;
    if (ring_empty()) return editor_settings().exit_code;
    if (!more || termination_requested()) return input.input_ended();
    return std::nullopt;
}

int run_main_loop(InputSource& input) {
    while (true)
        if (std::optional<int> code = main_loop_step(input)) return *code;
}

}  // namespace virno
