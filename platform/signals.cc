// Signal handlers of the console: flags, the wake pipe, restoring the terminal.
#include "platform/signals.hh"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace virno::platform::signals {
namespace {

std::atomic<bool> g_break{false};
std::atomic<unsigned> g_interrupts{0};  // SIGINTs taken, and Ctrl-C typed as Break
std::atomic<int> g_terminate{0};
std::atomic<bool> g_resize{false};
std::atomic<bool> g_continued{false};
std::atomic<bool> g_child{false};
std::atomic<bool> g_final{false};   // the end-of-run copies are being written
std::atomic<void (*)()> g_crash_hook{nullptr};
int g_wake[2] = {-1, -1};

// What the handlers need of the terminal, kept in plain static storage. The
// main thread changes it with every signal blocked, so a handler never sees
// it half written.
struct TerminalState {
    int fd = -1;
    termios saved{};
    termios raw{};
    char leave[256] = {};
    size_t leave_length = 0;
    char enter[256] = {};
    size_t enter_length = 0;
};
TerminalState g_terminal;

constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGQUIT};
struct sigaction g_previous[65];

void write_all(int fd, const char* data, size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        length -= static_cast<size_t>(n);
    }
}

void leave_terminal() {
    if (g_terminal.fd < 0) return;
    write_all(g_terminal.fd, g_terminal.leave, g_terminal.leave_length);
    tcsetattr(g_terminal.fd, TCSAFLUSH, &g_terminal.saved);
}

void enter_terminal() {
    if (g_terminal.fd < 0) return;
    tcsetattr(g_terminal.fd, TCSAFLUSH, &g_terminal.raw);
    write_all(g_terminal.fd, g_terminal.enter, g_terminal.enter_length);
}

void wake_from_handler() {
    if (g_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(g_wake[1], &byte, 1);
    }
}

void on_break(int sig) {
    if (g_final.load()) return;
    const int saved_errno = errno;
    // A second SIGINT that nothing has taken as Break (an idle program reading
    // a pipe) asks the program to end. Not while a child has the terminal:
    // those are the child's interrupts.
    if (g_break.load() && !g_child && g_terminate.load() == 0) g_terminate = sig;
    g_break = true;
    ++g_interrupts;
    wake_from_handler();
    errno = saved_errno;
}

void on_terminate(int sig) {
    if (g_final.load()) return;
    const int saved_errno = errno;
    if (g_terminate.load() != 0) {
        // Asked twice: the program did not end in time; end it now.
        if (!g_child) leave_terminal();
        signal(sig, SIG_DFL);
        raise(sig);
    }
    g_terminate = sig;
    g_break = true;
    wake_from_handler();
    errno = saved_errno;
}

void on_winch(int) {
    const int saved_errno = errno;
    g_resize = true;
    wake_from_handler();
    errno = saved_errno;
}

void on_continue(int) {
    const int saved_errno = errno;
    if (!g_child) enter_terminal();
    g_continued = true;
    wake_from_handler();
    errno = saved_errno;
}

void on_stop(int) {
    const int saved_errno = errno;
    if (!g_child) leave_terminal();
    // Stop for real with the default action, then take the handler back.
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    // Running again: SIGCONT's handler has re-entered the modes.
    struct sigaction action{};
    action.sa_handler = on_stop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
    errno = saved_errno;
}

void on_crash(int sig, siginfo_t* info, void*) {
    if (!g_child) leave_terminal();
    // The last chance to keep what is only in memory. This is not safe in a
    // signal handler and may fail; a second fault inside ends the process with
    // the default action (the handler was reset on entry).
    if (void (*hook)() = g_crash_hook.exchange(nullptr)) {
        g_final = true;
        hook();
    }
    // Hand the signal to whoever had it before (the default action, or a
    // sanitizer's report). A fault re-raises itself when the instruction runs
    // again; a sent signal must be raised anew.
    sigaction(sig, &g_previous[sig], nullptr);
    if (info == nullptr || info->si_code <= 0 || sig == SIGABRT) raise(sig);
}

void install_handler(int sig, void (*handler)(int), int flags = SA_RESTART) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

void remember_terminal_at_exit() { restore_terminal_now(); }

class BlockSignals {
public:
    BlockSignals() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &m_old);
    }
    ~BlockSignals() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }

private:
    sigset_t m_old;
};

}  // namespace

void install() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (pipe(g_wake) == 0) {
            for (int fd : g_wake) {
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
                fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
        }
        install_handler(SIGINT, on_break);
        install_handler(SIGTERM, on_terminate);
        install_handler(SIGHUP, on_terminate);
        install_handler(SIGWINCH, on_winch);
        install_handler(SIGCONT, on_continue);
        install_handler(SIGTSTP, on_stop);
        for (int sig : crash_signals) {
            struct sigaction action{};
            action.sa_sigaction = on_crash;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER;
            sigaction(sig, &action, &g_previous[sig]);
        }
        std::atexit(remember_terminal_at_exit);
    });
}

void begin_final_work() {
    g_final = true;
    g_break = false;
}
bool final_work_started() { return g_final.load(); }
void set_crash_hook(void (*hook)()) { g_crash_hook = hook; }

bool break_pending() { return g_break.load(); }
void request_break() {
    g_break = true;
    wake();
}
void clear_break() { g_break = false; }
unsigned interrupt_count() { return g_interrupts.load(); }
void break_typed() {
    g_break = true;
    ++g_interrupts;
    wake();
}

namespace {
thread_local bool t_takes_interrupts = false;
}  // namespace

void take_interrupts_on_this_thread() {
    set_interrupt_blocked(false);
    t_takes_interrupts = true;
}
bool interrupts_taken_on_this_thread() { return t_takes_interrupts; }

bool set_interrupt_blocked(bool blocked) {
    sigset_t set;
    sigset_t old;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    pthread_sigmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &set, &old);
    return sigismember(&old, SIGINT) == 1;
}
std::atomic<bool>& break_flag() { return g_break; }

int termination_signal() { return g_terminate.load(); }
bool take_resize() { return g_resize.exchange(false); }
bool take_continued() { return g_continued.exchange(false); }

int wake_fd() { return g_wake[0]; }
void wake() { wake_from_handler(); }
void drain_wake() {
    char buffer[64];
    while (g_wake[0] >= 0 && ::read(g_wake[0], buffer, sizeof buffer) > 0) {
    }
}

void set_terminal(int fd, const termios* saved, const termios* raw, std::string_view leave,
                  std::string_view enter) {
    BlockSignals block;
    g_terminal.fd = fd;
    if (fd < 0) return;
    g_terminal.saved = *saved;
    g_terminal.raw = *raw;
    g_terminal.leave_length = std::min(leave.size(), sizeof g_terminal.leave);
    std::memcpy(g_terminal.leave, leave.data(), g_terminal.leave_length);
    g_terminal.enter_length = std::min(enter.size(), sizeof g_terminal.enter);
    std::memcpy(g_terminal.enter, enter.data(), g_terminal.enter_length);
}

void set_child_running(bool running) { g_child = running; }

void restore_terminal_now() {
    BlockSignals block;
    leave_terminal();
    g_terminal.fd = -1;
}

void suspend_process() { raise(SIGTSTP); }

}  // namespace virno::platform::signals
