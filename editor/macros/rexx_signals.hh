// The interpreter's library takes SIGINT, SIGTERM and SIGHUP for itself on
// every call into it. The editor keeps its own handlers (a Break sets the break
// flag, a termination restores the terminal and keeps the files) and passes a
// Break on to the interpreter's SIGINT handler on the thread that runs the
// macro, which halts the macro between two clauses.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace virno {

// Around one call into the library: the editor's handlers are noted before it
// and put back after it. The interpreter's own SIGINT handler, the first time
// it shows, is kept for halt_interpreter().
class EditorSignalsKept {
public:
    EditorSignalsKept();
    ~EditorSignalsKept();
    EditorSignalsKept(const EditorSignalsKept&) = delete;
    EditorSignalsKept& operator=(const EditorSignalsKept&) = delete;
};

// Puts the editor's handlers back if the library has taken them while a macro
// runs (the halt watcher calls it from its own thread).
void restore_editor_signals();

// Whether the interpreter's halt handler is known.
bool interpreter_halt_known();

// Around RexxStart: a halt that reached the interpreter outside a run would
// stop its next macro before the first clause, so the relay passes a Break on
// only while a run is in progress.
void enter_interpreter();
void leave_interpreter();

// Asks the interpreter running on `thread` to halt: its SIGINT handler runs
// there, through a signal of our own.
void halt_interpreter(pthread_t thread);

}  // namespace virno
