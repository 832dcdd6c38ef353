// Process-wide signal handling: the break flag, termination and suspension
// requests, and the restoring of the terminal from a signal handler.
//
// Handlers only set flags, write a byte to the wake pipe and, where the
// process is about to stop or die, write the prepared "leave" bytes and put
// the saved terminal modes back (write and tcsetattr are async-signal-safe).
// The console's poll_event() watches the wake pipe, so a SIGTERM or SIGHUP
// reaches the main loop as an EventKind::terminate event on the thread that
// reads input; the program's own end-of-run work (autosave) then runs on the
// main thread, never inside the handler. A second SIGTERM or SIGHUP before the
// program has ended restores the terminal and ends the process at once, unless
// the end-of-run work has begun (begin_final_work()).
#pragma once

#include <atomic>
#include <string_view>

struct termios;

namespace virno::platform::signals {

// Installs the handlers once for the process (later calls do nothing).
void install();

// From here on the program only keeps what must be kept and ends: SIGINT,
// SIGTERM and SIGHUP are ignored, so that the copies of the changes are written
// whole, and a pending break is dropped.
void begin_final_work();
bool final_work_started();

// Run once when a crash signal (SIGSEGV, SIGBUS, SIGABRT...) arrives, before the
// signal takes its course: a best effort to keep the changes held in memory.
void set_crash_hook(void (*hook)());

// Ctrl-Break: set by SIGINT, by Ctrl-C typed while the program is busy, and
// by a termination request; long operations poll it.
bool break_pending();
void request_break();
void clear_break();
// The flag itself (lock-free), so that a program polling it under its own
// name shares this one storage and a Break always reaches it.
std::atomic<bool>& break_flag();

// Keys typed before a Break are dropped, keys typed after it kept. The count
// goes up with every SIGINT taken and every Ctrl-C typed as Break; a reader
// that sees it change knows that everything it read before was typed before
// the Break. For a SIGINT that holds only on the one thread that takes it:
// the program blocks SIGINT on its other threads (set_interrupt_blocked), so
// the handler runs on the input thread before that thread's next read returns.
unsigned interrupt_count();
// Ctrl-C typed while the program is busy: a Break at that point of the input.
void break_typed();
// Blocks or unblocks SIGINT for the calling thread (threads it starts inherit
// it); returns whether it was blocked before.
bool set_interrupt_blocked(bool blocked);
// The input thread of a program that blocked SIGINT elsewhere: it takes the
// signal, and its reader may then trust the count's order.
void take_interrupts_on_this_thread();
bool interrupts_taken_on_this_thread();

// The signal of a pending termination request (SIGTERM, SIGHUP, or a
// second SIGINT before the first was taken as Break), or 0.
int termination_signal();

// Flags the handlers raise for the console, each read and cleared at once.
bool take_resize();     // SIGWINCH
bool take_continued();  // SIGCONT after a stop: the screen must be redrawn

// The read end of the wake pipe (non-blocking); wake() writes one byte.
int wake_fd();
void wake();
void drain_wake();

// The terminal the handlers put back: its descriptor, the modes to restore
// and to re-enter, and the bytes that leave and re-enter the program's
// screen modes. Pass fd -1 to forget the terminal.
void set_terminal(int fd, const termios* saved, const termios* raw, std::string_view leave,
                  std::string_view enter);

// While a child program owns the terminal the handlers leave it alone.
void set_child_running(bool running);

// Restores the terminal as the handlers would (for exit paths that do not
// unwind, such as std::exit). Safe to call more than once.
void restore_terminal_now();

// Stops the process the way Ctrl-Z does in a shell: the terminal is put
// back, the process stops, and on SIGCONT the program's modes come back and
// poll_event() reports a repaint.
void suspend_process();

}  // namespace virno::platform::signals
