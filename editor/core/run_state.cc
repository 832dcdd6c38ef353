// The requests that end the running editor.
#include "editor/core/run_state.hh"

#include <csignal>

#include "platform/signals.hh"

namespace virno {
namespace {

// SOS ABORT, and SIGTERM or SIGHUP (stored from a signal handler).
struct RunRequests {
    bool aborted = false;
    volatile sig_atomic_t terminate = 0;
} g_requests;

}  // namespace

void abort_editor() { g_requests.aborted = true; }
bool editor_aborted() { return g_requests.aborted; }
void request_termination(int sig) { g_requests.terminate = sig != 0 ? sig : -1; }
bool termination_requested() {
    return g_requests.terminate != 0 || platform::signals::termination_signal() != 0;
}
const char* end_of_input_cause() {
    int sig = platform::signals::termination_signal();
    if (sig == 0 && g_requests.terminate > 0) sig = g_requests.terminate;
    switch (sig) {
    case SIGTERM: return "Terminated";
    case SIGHUP: return "Hangup";
    case SIGINT: return "Interrupted";
    default: return "End of input";
    }
}

void reset_run_state() {
    g_requests.aborted = false;
    g_requests.terminate = 0;
}

}  // namespace virno
