// The subcommand handler and the function and I/O exit.
#include "editor/macros/rexx_exits.hh"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_table.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/macros/rexx_interface.hh"
#include "editor/core/settings.hh"
#include "editor/macros/rexx_signals.hh"
#include "editor/system/services.hh"
#include "editor/vexx/builtins.hh"
#include "editor/vexx/interpreter.hh"

namespace virno {
namespace {

// Answers the callbacks the interpreter makes while a macro runs: command clauses reach
// rexx_subcommand_handler, function calls and I/O reach rexx_exit_handler. Both find their macro
// through g_run, which has to be set before the interpreter starts and put back afterwards; with
// no run set, commands fail and exits are left to the interpreter. The work itself goes to the
// run's MacroHost, and answers travel back as RXSTRINGs filled by give_result or give_line. C++
// exceptions are turned into return codes on the way.
RexxRun* g_run = nullptr;

constexpr size_t kMaxFunctionName = 80;
constexpr size_t kMaxFunctionArguments = 20;
constexpr size_t kMaxDebugLine = 250;

// A result into the interpreter's buffer when it fits, else into a block of
// the library's allocator, which the interpreter frees.
bool give_result(const RexxApi& api, RXSTRING& target, std::string_view value) {
    // On entry strlength is the buffer's capacity, on return the length of the value. A value of
    // exactly that capacity still fits, since no NUL is added here.
    if (target.strptr && value.size() <= target.strlength && value.size() <= RXAUTOBUFLEN) {
        if (!value.empty()) std::memcpy(target.strptr, value.data(), value.size());
        target.strlength = static_cast<ULONG>(value.size());
        return true;
    }
    // The extra byte holds a NUL that strlength does not count. It also gives an empty value a
    // real block, so it is not mistaken for a null string.
    char* block = static_cast<char*>(api.allocate_block(value.size() + 1));
    if (!block) return false;
    if (!value.empty()) std::memcpy(block, value.data(), value.size());
    block[value.size()] = '\0';
    target.strptr = block;
    target.strlength = static_cast<ULONG>(value.size());
    return true;
}

// A line returned in a new block (PULL and debug input).
bool give_line(const RexxApi& api, RXSTRING& target, std::string_view value) {
    // A null pointer makes give_result skip its buffer branch, so the line goes into an allocated
    // block whatever the target held before.
    target.strptr = nullptr;
    target.strlength = 0;
    return give_result(api, target, value);
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int show_variable_failure() {
    struct Msgmode {
        bool* setting = ring_empty() ? nullptr : &current_view().settings.msgmode;
        // Members are initialized in declaration order, so this reads the old setting before the
        // constructor body turns it on; the destructor restores it even if showing the error
        // throws.
        bool saved = setting && *setting;
        Msgmode() { if (setting) *setting = true; }
        ~Msgmode() { if (setting) *setting = saved; }
    } shown;
    show_error(kErrRexxVariableAccess);
    return error_return_code(kErrRexxVariableAccess);
}

// The VEXX built-ins that need a running VEXX macro are not offered.
bool builtin_offered(std::string_view name) { return name != "arg"; }

int run_subcommand(RexxRun& run, std::string_view command) {
    if (command.size() > static_cast<size_t>(run.host.max_line_length())) {
        show_error(kErrCommandTooLong);
        return error_return_code(kErrCommandTooLong);
    }
    const std::string text(command);
    // Failures left from an earlier command would otherwise be charged to this one in the check
    // after it has run.
    run.variables.clear_failures();
    int rc;
    try {
        rc = run.host.run_command(text, run.variables);
    } catch (const BreakInterrupt&) {
        // Exceptions become return codes here, so the Break and variable checks below still run
        // after a command that threw.
        rc = error_return_code(kErrBreak);
    } catch (const EditorError& e) {
        rc = error_return_code(e.number());
    }
    // A Break during the command halts the macro as well.
    if (break_requested()) rexx_halt();
    // A command that could not reach a variable (a bad name, the pool out of
    // memory) fails with error 25, shown even with MSGMODE off.
    if (run.variables.any_failed()) rc = show_variable_failure();
    return rc;
}

// not_found lets the interpreter go on searching for the function, failed makes the call an error,
// and done means the result is valid, even when empty.
enum class FunctionOutcome { not_found, failed, done };

FunctionOutcome call_function(RexxRun& run, const RXFNCCAL_PARM& call, std::string& result) {
    if (call.rxfnc_namel > kMaxFunctionName) return FunctionOutcome::not_found;
    const std::string name = lower(std::string_view(reinterpret_cast<const char*>(call.rxfnc_name), call.rxfnc_namel));
    // Arguments past the limit are dropped and the call goes on: with 23 passed, args holds the
    // first 20.
    const size_t count = std::min<size_t>(call.rxfnc_argc, kMaxFunctionArguments);
    std::vector<MacroArgument> args(count);
    for (size_t i = 0; i < count; ++i) {
        const RXSTRING& a = call.rxfnc_argv[i];
        // A null pointer marks an omitted argument, which differs from an empty string: in f(,'')
        // the first entry stays unset and the second is set with length 0.
        if (a.strptr) args[i] = std::string_view(a.strptr, a.strlength);
    }
    // The host is asked first, so its functions hide VEXX built-ins of the same name. An invalid
    // call ends the search; only not_found goes on to the built-ins.
    switch (run.host.call_function(name, args, result, run.variables)) {
        case HostFunction::done: return FunctionOutcome::done;
        case HostFunction::invalid: return FunctionOutcome::failed;
        case HostFunction::not_found: break;
    }
    const BuiltinEntry* row = builtin_offered(name) ? find_builtin(name) : nullptr;
    if (!row) return FunctionOutcome::not_found;
    if (!run.builtins) run.builtins = std::make_unique<Interpreter>(run.host);
    CallArgs values;
    for (const MacroArgument& a : args) {
        if (a) values.add().assign(*a);
        else values.add_omitted();
    }
    result = run_builtin(*run.builtins, *row, values);
    return FunctionOutcome::done;
}

LONG function_exit(RexxRun& run, RXFNCCAL_PARM& call) {
    std::string result;
    FunctionOutcome outcome;
    try {
        outcome = call_function(run, call, result);
    } catch (...) {
        // Bad arguments, or an error raised inside: the interpreter reports
        // the call as failed.
        outcome = FunctionOutcome::failed;
    }
    if (outcome == FunctionOutcome::not_found) return RXEXIT_NOT_HANDLED;
    if (outcome == FunctionOutcome::failed || !give_result(run.api, call.rxfnc_retc, result)) {
        // A failed call still counts as handled, with the error flag set; answering "not handled"
        // would send the interpreter looking for the function elsewhere.
        call.rxfnc_flags.rxfferr = 1;
        return RXEXIT_HANDLED;
    }
    return RXEXIT_HANDLED;
}

// One line the interpreter writes: at most the line length less one, NULs
// made blanks, without its line end.
std::string output_line(RexxRun& run, const RXSTRING& text) {
    std::string line(text.strptr ? text.strptr : "", text.strptr ? text.strlength : 0);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // The lower bound of 1 is applied before the cast: a line length of 0 gives -1, which as
    // size_t would be a huge limit.
    const size_t limit = static_cast<size_t>(std::max(run.host.max_line_length() - 1, 1));
    if (line.size() > limit) line.resize(limit);
    for (char& c : line)
        if (c == '\0') c = ' ';
    return line;
}

// A line from the user, as PULL reads one. The editor's input thread owns the
// terminal, so a line the interpreter would read itself (REXXIO off, or
// interactive trace without the debugging window) is read here as well: the
// interpreter's own read would wait for keys the editor takes.
LONG terminal_read(RexxRun& run, RXSTRING& target) {
    std::string line;
    const bool got = run.host.pull(line);
    // Tested before the line is used, so a Break discards whatever was typed. The flag and the
    // waiting keys are cleared here, and the read ends as an error instead of returning a line.
    if (break_requested()) {
        clear_break();
        if (Services* services = running_services()) services->flush_keyboard();
        return RXEXIT_RAISE_ERROR;
    }
    // When the host has no line to give, the macro receives an empty one and the read still
    // succeeds.
    if (!got) line.clear();
    return give_line(run.api, target, line) ? RXEXIT_HANDLED : RXEXIT_RAISE_ERROR;
}

LONG debug_read(RexxRun& run, RXSIODTR_PARM& read) {
    if (!editor_settings().rexxio || !run.host.debug_window_open()) return terminal_read(run, read.rxsiodtr_retc);
    std::string line;
    if (!run.host.debug_read(line)) line.clear();
    if (line.size() > kMaxDebugLine) line.resize(kMaxDebugLine);
    // Echoed after the cut, so the window shows exactly what the interpreter receives.
    if (!line.empty()) run.host.debug_write(line, 14);
    return give_line(run.api, read.rxsiodtr_retc, line) ? RXEXIT_HANDLED : RXEXIT_RAISE_ERROR;
}

LONG io_exit(RexxRun& run, LONG subfunction, PEXIT parameters) {
    // Comes before the REXXIO tests, which could hand output back to the interpreter and so to the
    // terminal. Reads fail at once, as a silent run has nobody to answer them.
    if (run.silent) return subfunction == RXSIOSAY || subfunction == RXSIOTRC ? RXEXIT_HANDLED : RXEXIT_RAISE_ERROR;
    const bool rexxio = editor_settings().rexxio;
    switch (subfunction) {
        case RXSIOSAY:
            if (!rexxio) {
                // run_rexx_macro reads this once RexxStart has returned, and then calls the hook
                // that redraws the screen.
                run.terminal_written = true;
                return RXEXIT_NOT_HANDLED;
            }
            run.host.say(output_line(run, reinterpret_cast<RXSIOSAY_PARM*>(parameters)->rxsio_string));
            return RXEXIT_HANDLED;
        case RXSIOTRC:
            if (!rexxio || !run.host.debug_window_open()) {
                run.terminal_written = true;
                return RXEXIT_NOT_HANDLED;
            }
            run.host.debug_write(output_line(run, reinterpret_cast<RXSIOTRC_PARM*>(parameters)->rxsio_string), 15);
            return RXEXIT_HANDLED;
        case RXSIOTRD: return terminal_read(run, reinterpret_cast<RXSIOTRD_PARM*>(parameters)->rxsiotrd_retc);
        case RXSIODTR: return debug_read(run, *reinterpret_cast<RXSIODTR_PARM*>(parameters));
        default: return RXEXIT_NOT_HANDLED;
    }
}

}  // namespace

RexxRun::RexxRun(MacroHost& h, const RexxApi& a) : host(h), api(a), variables(a) {}
// Defined here because the header only declares Interpreter, and unique_ptr needs the complete
// type to delete it.
RexxRun::~RexxRun() = default;

RexxRun* current_rexx_run() { return g_run; }
// Keeps the pointer without owning the run. Macros nest, so a caller saves the previous value and
// puts it back before its own run is destroyed.
void set_current_rexx_run(RexxRun* run) { g_run = run; }

APIRET APIENTRY rexx_subcommand_handler(PRXSTRING command, PUSHORT flags, PRXSTRING result) {
    // The interpreter may have put its own signal handlers in place, so the editor's are restored
    // before any editor code runs.
    restore_editor_signals();
    RexxRun* run = g_run;
    // Stays -1 when there is no run or no command, which is reported below as a failure.
    int rc = -1;
    try {
        if (run && command) rc = run_subcommand(*run, std::string_view(command->strptr ? command->strptr : "",
                                                                         command->strptr ? command->strlength : 0));
    } catch (...) {
        rc = -1;
    }
    // The sign picks the condition the macro sees: 0 is OK, 4 raises ERROR, -3 raises FAILURE.
    if (flags) *flags = rc < 0 ? RXSUBCOM_FAILURE : rc > 0 ? RXSUBCOM_ERROR : RXSUBCOM_OK;
    if (result) {
        const std::string text = std::to_string(rc);
        try {
            // Without a run there is no allocator to use, so the result is left empty; the flags
            // still carry the outcome.
            if (!run || !give_result(run->api, *result, text)) result->strlength = 0;
        } catch (...) {
            result->strlength = 0;
        }
    }
    // Says only that the handler ran; the command's own outcome is in the flags and the result
    // string.
    return 0;
}

LONG APIENTRY rexx_exit_handler(LONG function, LONG subfunction, PEXIT parameters) {
    restore_editor_signals();
    RexxRun* run = g_run;
    if (!run || !parameters) return RXEXIT_NOT_HANDLED;
    try {
        if (function == RXFNC && subfunction == RXFNCCAL)
            return function_exit(*run, *reinterpret_cast<RXFNCCAL_PARM*>(parameters));
        if (function == RXSIO) return io_exit(*run, subfunction, parameters);
    } catch (...) {
        // Reached mainly from I/O, because function_exit already turns errors raised inside a
        // function into a failed call.
        return RXEXIT_RAISE_ERROR;
    }
    return RXEXIT_NOT_HANDLED;
}

}  // namespace virno
