// How the running editor is asked to end: SOS ABORT, and SIGTERM or SIGHUP. The
// main loop reads these after each event.
#pragma once

namespace virno {

// Ends the editor at once with exit code 4 (SOS ABORT).
void abort_editor();
bool editor_aborted();

// Asked by SIGTERM or SIGHUP (async-signal-safe): the loop ends after the current
// event as if the input had ended, so changed files are kept.
// `sig` is the signal that asked, when one did.
void request_termination(int sig = 0);
bool termination_requested();
// What ended the input, for the closing messages: "Terminated" (SIGTERM), "Hangup"
// (SIGHUP), "Interrupted" (a second SIGINT), else "End of input".
const char* end_of_input_cause();

// Back to a running editor (a new run in the same process, as tests make).
void reset_run_state();

}  // namespace virno
