// The external REXX interpreter: loading and registering it on first use,
// running a macro through RexxStart, halting it on a Break, the version items
// and the deregistration at the end of the process.
#include "editor/macros/rexx_interface.hh"

#include <pthread.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "editor/command/command_line_options.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/macros/rexx_exits.hh"
#include "editor/macros/rexx_library.hh"
#include "editor/macros/rexx_signals.hh"
#include "editor/macros/rexx_source_cache.hh"
#include "editor/system/services.hh"
#include "editor/vexx/macro_host.hh"

namespace virno {
namespace {

enum class RexxLoad : uint8_t { not_tried, loaded, unavailable };

// The interface's state: one record for the process.
struct RexxState {
    RexxLoad load = RexxLoad::not_tried;
    RexxKind kind = RexxKind::none;
    RexxApi api;
    std::atomic<int> running{0};     // REXX macros running, one inside another
    RexxSourceCache cache;
    pthread_t main_thread{};         // the thread that runs the outermost macro
    long main_tid = 0;
    std::atomic<bool> halted{false}; // a halt was asked for during this run
    bool macro_space = false;        // the library has a macro space that answers truly
    RexxHooks hooks;
};

// Never destroyed: stored texts freed during the process's end still tell
// the cache to forget them.
RexxState& state() {
    static RexxState* s = new RexxState;
    return *s;
}

// RexxStart's answer for a macro that a halt ended (REXX error 4).
constexpr LONG kHaltedByBreak = -4;

// The interpreter's own extension functions would hide the editor's functions
// of the same names (EOF among them): the macro sees only the language's.
constexpr char kInterpreterOptions[] = "NOREGINA_BIFS NOAREXX_BIFS";

// The interpreter's options ahead of any the user gave, while the library
// starts (it reads them when first called) and while the outermost macro
// runs; the environment is put back afterwards, so child programs do not see them.
class InterpreterOptions {
public:
    InterpreterOptions() {
        const char* old = std::getenv("REGINA_OPTIONS");
        if (old) m_old = old;
        std::string value = kInterpreterOptions;
        if (m_old && !m_old->empty()) value += " " + *m_old;
        setenv("REGINA_OPTIONS", value.c_str(), 1);
    }
    ~InterpreterOptions() {
        if (m_old) setenv("REGINA_OPTIONS", m_old->c_str(), 1);
        else unsetenv("REGINA_OPTIONS");
    }

private:
    std::optional<std::string> m_old;
};

bool register_handlers(const RexxApi& api) {
    EditorSignalsKept kept;
    APIRET rc = api.register_exit(kRexxExitName, rexx_exit_handler, nullptr);
    if (rc == RXEXIT_DUP) {
        api.deregister_exit(kRexxExitName, nullptr);
        rc = api.register_exit(kRexxExitName, rexx_exit_handler, nullptr);
        if (rc == RXEXIT_DUP) rc = RXEXIT_OK;
    }
    if (rc != RXEXIT_OK) return false;
    rc = api.register_subcom(kRexxEnvironment, rexx_subcommand_handler, nullptr);
    if (rc == RXSUBCOM_DUP) {
        api.deregister_subcom(kRexxEnvironment, nullptr);
        rc = api.register_subcom(kRexxEnvironment, rexx_subcommand_handler, nullptr);
        if (rc == RXSUBCOM_DUP) rc = RXSUBCOM_OK;
    }
    if (rc != RXSUBCOM_OK) {
        api.deregister_exit(kRexxExitName, nullptr);
        return false;
    }
    return true;
}

bool try_interpreter(RexxKind kind) {
    RexxState& s = state();
    RexxApi api;
    InterpreterOptions options;
    if (!load_rexx_library(kind, api) || !register_handlers(api)) return false;
    s.api = api;
    s.kind = kind;
    s.load = RexxLoad::loaded;
    // A library without a macro space may still answer that it holds any
    // name (Regina's are stubs): one that claims a name no macro can have,
    // holding a blank, is taken to have none, or every macro would go there.
    USHORT position = 0;
    char probe[] = "no such macro";
    EditorSignalsKept kept;
    s.macro_space = api.query_macro(probe, &position) != RXMACRO_OK;
    return true;
}

// Errors the user must see even with MSGMODE off; MSGMODE is put back.
[[noreturn]] void raise_shown(int number, std::string_view operand) {
    bool* msgmode = ring_empty() ? nullptr : &current_view().settings.msgmode;
    const bool saved = msgmode && *msgmode;
    if (msgmode) *msgmode = true;
    try {
        raise_error(number, operand);
    } catch (...) {
        if (msgmode) *msgmode = saved;
        throw;
    }
}

// While the outermost macro runs, a thread watches for a Break (the break
// flag, set by SIGINT and by the input thread) and halts the macro, which may
// be in a loop that never calls back into the editor. It also takes the
// signals back for the editor when the interpreter has taken them.
class HaltWatcher {
public:
    HaltWatcher() : m_thread([this] { watch(); }) {}
    ~HaltWatcher() {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    void watch() {
        std::unique_lock<std::mutex> hold(m_lock);
        while (!m_stop) {
            m_wake.wait_for(hold, std::chrono::milliseconds(10));
            if (m_stop) break;
            restore_editor_signals();
            if (break_requested() && !state().halted.load()) rexx_halt();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

// What one run changes in the state, put back however the run ends.
class RunScope {
public:
    RunScope(RexxState& s, RexxRun& run) : m_state(s), m_outer(current_rexx_run()) {
        set_current_rexx_run(&run);
        if (m_state.running++ == 0) {
            m_state.main_thread = pthread_self();
            m_state.main_tid = static_cast<long>(syscall(SYS_gettid));
            m_state.halted.store(false);
            m_options.emplace();
            m_watcher.emplace();
        }
    }
    ~RunScope() {
        if (m_state.running == 1) {
            m_watcher.reset();
            m_options.reset();
        }
        --m_state.running;
        set_current_rexx_run(m_outer);
    }

private:
    RexxState& m_state;
    RexxRun* m_outer;
    std::optional<InterpreterOptions> m_options;
    std::optional<HaltWatcher> m_watcher;
};

// A halt asked for while the macro ran its last clause is still pending in
// the interpreter when the run ends, and would stop the next macro before its
// first clause. A silent run of one clause takes it.
void take_pending_halt(RexxState& s) {
    class Quiet final : public MacroHost {
        int run_command(std::string_view, VariableAccess&) override { return 0; }
        void say(std::string_view) override {}
    } quiet;
    static char text[] = "/* */ nop\r\n";
    RXSTRING instore[2] = {};
    instore[0].strptr = text;
    instore[0].strlength = sizeof text - 1;
    RXSYSEXIT exits[] = {{const_cast<char*>(kRexxExitName), RXSIO}, {nullptr, RXENDLST}};
    SHORT return_code = 0;
    RXSTRING result{};
    RexxRun run(quiet, s.api);
    run.silent = true;
    RexxRun* outer = current_rexx_run();
    set_current_rexx_run(&run);
    {
        EditorSignalsKept kept;
        s.api.start(0, nullptr, "halt", instore, kRexxEnvironment, RXCOMMAND, exits, &return_code, &result);
    }
    set_current_rexx_run(outer);
    if (result.strptr) s.api.free_block(result.strptr);
    s.api.free_block(instore[1].strptr);
}

}  // namespace

bool rexx_available() {
    RexxState& s = state();
    if (s.load == RexxLoad::loaded) return true;
    if (s.load == RexxLoad::unavailable) return false;
    const RexxChoice choice = startup_options().rexx;
    if (choice != RexxChoice::Prexx && try_interpreter(RexxKind::rexxsaa)) return true;
    if (choice != RexxChoice::RexxSaa && try_interpreter(RexxKind::personal)) return true;
    s.load = RexxLoad::unavailable;
    return false;
}

int run_rexx_macro(const RexxMacroCall& call, MacroHost& host) {
    if (!rexx_available()) raise_error(kErrRexxNotAvailable);
    RexxState& s = state();

    RXSTRING argument{};
    argument.strptr = const_cast<char*>(call.arguments.data());
    argument.strlength = static_cast<ULONG>(call.arguments.size());
    const LONG argument_count = call.arguments.empty() ? 0 : 1;

    // The interpreter looks for a file named without a directory along its
    // own search path, not in the current directory: it gets the file's full path.
    std::string program(call.name);
    if (!call.path.empty()) {
        std::error_code failed;
        const std::filesystem::path full = std::filesystem::absolute(std::string(call.path), failed);
        program = failed ? std::string(call.path) : full.string();
    }
    RXSTRING instore[2] = {};
    RXSTRING* source = nullptr;
    if (call.identity) {
        RexxSourceCache::Entry& entry = s.cache.entry(call.identity, call.text);
        ++entry.running;
        instore[0].strptr = entry.source.data();
        instore[0].strlength = static_cast<ULONG>(entry.source.size());
        instore[1] = entry.image;
        source = instore;
    } else if (call.path.empty()) {
        source = instore;  // neither source nor image: the macro space
    }

    RXSYSEXIT exits[] = {
        {const_cast<char*>(kRexxExitName), RXFNC},
        {const_cast<char*>(kRexxExitName), RXSIO},
        {nullptr, RXENDLST},
    };
    SHORT return_code = 0;
    RXSTRING result{};
    LONG started;
    bool screen_written = false;
    {
        RexxRun run(host, s.api);
        RunScope scope(s, run);
        EditorSignalsKept kept;
        enter_interpreter();
        started = static_cast<LONG>(s.api.start(argument_count, argument_count ? &argument : nullptr,
                                                program.c_str(), source, kRexxEnvironment, RXCOMMAND, exits,
                                                &return_code, &result));
        leave_interpreter();
        screen_written = run.terminal_written;
    }
    if (call.identity) s.cache.run_ended(call.identity, instore[1], s.api);
    if (result.strptr) s.api.free_block(result.strptr);

    if (s.running == 0 && (break_requested() || s.halted.load())) {
        if (s.halted.load() && started != kHaltedByBreak) take_pending_halt(s);
        if (Services* services = running_services()) services->flush_keyboard();
        clear_break();
        s.halted.store(false);
    }
    if (screen_written && s.hooks.screen_written) s.hooks.screen_written();
    if (started != 0) {
        // The interpreter has written its own message.
        if (s.hooks.interpreter_failed) s.hooks.interpreter_failed();
        raise_shown(kErrRexxMacro, call.name);
    }
    set_command_return_code(return_code);
    return return_code;
}

bool rexx_running() { return state().running > 0; }

bool rexx_macro_space_has(std::string_view name) {
    if (!startup_options().macrospace || !rexx_available()) return false;
    RexxState& s = state();
    if (!s.macro_space) return false;
    std::string text(name);
    USHORT position = 0;
    EditorSignalsKept kept;
    return s.api.query_macro(text.data(), &position) == RXMACRO_OK;
}

void rexx_halt() {
    RexxState& s = state();
    if (s.load != RexxLoad::loaded || s.running == 0) return;
    if (s.halted.exchange(true)) return;   // one halt per run is enough
    if (pthread_equal(pthread_self(), s.main_thread)) {
        EditorSignalsKept kept;
        s.api.set_halt(static_cast<LONG>(getpid()), static_cast<LONG>(s.main_tid));
        return;
    }
    // From the Break path on another thread, for a loop that never calls
    // back: the interpreter's own halt handler, run on the macro's thread.
    halt_interpreter(s.main_thread);
}

void rexx_forget(const void* identity) {
    RexxState& s = state();
    s.cache.forget(identity, s.api);
}

std::vector<std::string> rexx_version_items() {
    if (!rexx_available()) return {};
    if (state().kind == RexxKind::personal) return {"REXX/Personal", "3.0", ""};
    // The system's version: the kernel's release, major and minor.
    struct utsname u {};
    int major = 0, minor = 0;
    if (::uname(&u) == 0) std::sscanf(u.release, "%d.%d", &major, &minor);
    char version[32];
    std::snprintf(version, sizeof version, "%d.%02d", major, minor);
    return {"REXXSAA", version, ""};
}

void rexx_unload() {
    RexxState& s = state();
    if (s.load != RexxLoad::loaded) return;
    s.cache.clear(s.api);
    EditorSignalsKept kept;
    s.api.deregister_exit(kRexxExitName, nullptr);
    s.api.deregister_subcom(kRexxEnvironment, nullptr);
}

void set_rexx_hooks(const RexxHooks& hooks) { state().hooks = hooks; }

void reset_rexx_state() {
    RexxState& s = state();
    rexx_unload();
    s.load = RexxLoad::not_tried;
    s.kind = RexxKind::none;
    s.api = RexxApi{};
    s.macro_space = false;
    s.running = 0;
    s.halted.store(false);
    s.hooks = RexxHooks{};
}

}  // namespace virno
