// How the running editor is asked to end: SOS ABORT, and SIGTERM or SIGHUP. The
// main loop reads these after each event.
#pragma once

namespace virno {

// Ends the editor at once with exit code 4 (SOS ABORT).
void abort_editor();
bool editor_aborted();

// Asked by SIGTERM or SIGHUP (async-signal-safe): the loop ends after the current
// event as if the input had ended, so changed files are kept.
void request_termination();
bool termination_requested();

// Back to a running editor (a new run in the same process, as tests make).
void reset_run_state();

}  // namespace virno
