// Keeping the editor's signal handlers across calls into the interpreter, and
// the relay of a Break to the interpreter's halt handler.
#include "editor/macros/rexx_signals.hh"

#include <atomic>
#include <mutex>

namespace virno {
namespace {

constexpr int kKeptSignals[3] = {SIGINT, SIGTERM, SIGHUP};

// The relay: the interpreter's handler is called from ours, on the thread that
// receives the relay signal. SIGUSR2 is used by nothing else in the editor.
constexpr int kRelaySignal = SIGUSR2;

struct SignalRecord {
    std::mutex lock;                         // the fields below, outside handlers
    struct sigaction editor[3]{};            // the editor's, as last noted
    bool editor_known = false;
    struct sigaction interpreter_int{};      // the library's SIGINT handler
    std::atomic<bool> interpreter_known{false};
    bool relay_installed = false;
    int depth = 0;                           // guards alive, one inside another
};

SignalRecord& record() {
    static SignalRecord r;
    return r;
}

bool same_handler(const struct sigaction& a, const struct sigaction& b) {
    return a.sa_flags == b.sa_flags && ((a.sa_flags & SA_SIGINFO) ? a.sa_sigaction == b.sa_sigaction
                                                                   : a.sa_handler == b.sa_handler);
}

std::atomic<int> g_runs{0};   // RexxStart calls in progress, one inside another
static_assert(std::atomic<int>::is_always_lock_free);

void relay(int signal_number, siginfo_t* info, void* context) {
    if (g_runs.load() == 0) return;
    const struct sigaction& target = record().interpreter_int;
    if (target.sa_flags & SA_SIGINFO) {
        target.sa_sigaction(SIGINT, info, context);
    } else if (target.sa_handler != SIG_DFL && target.sa_handler != SIG_IGN) {
        target.sa_handler(SIGINT);
    }
    (void)signal_number;
}

void install_relay(SignalRecord& r) {
    if (r.relay_installed) return;
    struct sigaction action {};
    action.sa_sigaction = relay;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(kRelaySignal, &action, nullptr);
    r.relay_installed = true;
}

}  // namespace

EditorSignalsKept::EditorSignalsKept() {
    SignalRecord& r = record();
    std::lock_guard<std::mutex> hold(r.lock);
    // Inside a macro the library may hold the signals just now: only the
    // outermost call notes what the editor's handlers are.
    if (r.depth++ == 0) {
        for (int i = 0; i < 3; ++i) sigaction(kKeptSignals[i], nullptr, &r.editor[i]);
        r.editor_known = true;
    }
}

EditorSignalsKept::~EditorSignalsKept() {
    SignalRecord& r = record();
    {
        std::lock_guard<std::mutex> hold(r.lock);
        --r.depth;
    }
    restore_editor_signals();
}

void restore_editor_signals() {
    SignalRecord& r = record();
    std::lock_guard<std::mutex> hold(r.lock);
    if (!r.editor_known) return;
    // The library takes the three together: when SIGINT is still the
    // editor's, so are the others (one system call on the common path).
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    if (same_handler(now, r.editor[0])) return;
    if (!r.interpreter_known.load()) {
        r.interpreter_int = now;
        install_relay(r);
        r.interpreter_known.store(true);
    }
    for (int i = 0; i < 3; ++i) sigaction(kKeptSignals[i], &r.editor[i], nullptr);
}

void enter_interpreter() { g_runs.fetch_add(1); }
void leave_interpreter() { g_runs.fetch_sub(1); }

bool interpreter_halt_known() { return record().interpreter_known.load(); }

void halt_interpreter(pthread_t thread) {
    if (interpreter_halt_known()) pthread_kill(thread, kRelaySignal);
}

}  // namespace virno
