// The requests that end the running editor.
#include "editor/core/run_state.hh"

#include <csignal>

#include "platform/signals.hh"

namespace virno {
namespace {

bool g_aborted = false;
volatile sig_atomic_t g_terminate = 0;

}  // namespace

void abort_editor() { g_aborted = true; }
bool editor_aborted() { return g_aborted; }
void request_termination() { g_terminate = 1; }
bool termination_requested() { return g_terminate != 0 || platform::signals::termination_signal() != 0; }
void reset_run_state() {
    g_aborted = false;
    g_terminate = 0;
}

}  // namespace virno
