// Running macros: by name along the search order, and one text at a time.
#include "editor/macros/macro_run.hh"

#include <memory>

#include "editor/command/command_line_options.hh"
#include "editor/command/executor.hh"
#include "editor/core/debug_window.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/macros/editor_host.hh"
#include "editor/macros/macro_files.hh"
#include "editor/macros/macro_hooks.hh"
#include "editor/macros/macro_state.hh"
#include "editor/macros/rexx_interface.hh"
#include "editor/vexx/interpreter.hh"
#include "editor/vexx/number.hh"
#include "editor/vexx/trace_setting.hh"

namespace virno {
namespace {

Interpreter& interpreter() {
    MacroState& s = macro_state();
    if (!s.interpreter) s.interpreter = std::make_unique<Interpreter>(*s.host);
    return *s.interpreter;
}

// The text's row in the running table for the length of its run; the text
// lives at least as long as the row, whatever PURGE or DEFINE do meanwhile.
class RunningRow {
public:
    explicit RunningRow(const MacroHandle& macro) {
        MacroState& s = macro_state();
        if (s.store.running.size() >= kRunningMacrosMax) {
            // Started from a macro's command clause: that macro fails with
            // the error, where the clause stands.
            if (s.depth > 0 && s.clause_variables) {
                s.pending_error = kErrControlStackFull;
                SilentErrors quiet;
                raise_error(kErrControlStackFull);
            }
            raise_error(kErrControlStackFull);
        }
        s.store.running.push_back(macro);
        ++s.depth;
    }
    ~RunningRow() {
        MacroState& s = macro_state();
        s.store.running.pop_back();
        if (--s.depth == 0) s.unwinding = false;
    }
    RunningRow(const RunningRow&) = delete;
    RunningRow& operator=(const RunningRow&) = delete;
};

// A failed macro inside another: the outer ones end as well.
void begin_unwinding(int return_code) {
    MacroState& s = macro_state();
    if (s.depth > 1) {
        s.unwinding = true;
        s.unwinding_rc = return_code;
    }
}

int run_rexx(const RexxMacroCall& call) {
    int rc = run_rexx_macro(call, *macro_state().host);
    set_command_return_code(rc);
    return rc;
}

}  // namespace

int running_macro_count() { return static_cast<int>(macro_state().store.running.size()); }

void report_macro_error(std::string_view message, int return_code) {
    // Shown even when MSGMODE is off.
    ViewRecord* view = ring_empty() ? nullptr : &current_view();
    const bool msgmode = view ? view->settings.msgmode : true;
    if (view) view->settings.msgmode = true;
    show_message(message, kMessageError);
    if (view && !ring_empty() && view == &current_view()) view->settings.msgmode = msgmode;
    set_command_return_code(return_code);
}

int run_macro_text(const MacroHandle& macro, std::string_view name, std::string_view arguments, TraceRequest trace) {
    RunningRow row(macro);
    if (!trace && (macro->flags & kMacroDebug)) trace = debug_default_trace();
    if (macro->flags & kMacroRexx) {
        RexxMacroCall call;
        call.name = name;
        call.identity = macro.get();
        call.text = macro->source;
        call.arguments = arguments;
        return run_rexx(call);
    }
    MacroOutcome outcome = interpreter().run_macro(macro->text, name, arguments, trace.value_or(0));
    MacroState& s = macro_state();
    int rc = 0;
    if (outcome.end == EndState::failed) {
        if (outcome.error == 0) {
            rc = s.unwinding_rc;   // reported where it failed
        } else {
            rc = outcome.return_code;
            // A traced macro's report is in the debugging window already.
            if (!outcome.reported) report_macro_error(outcome.message, rc);
            begin_unwinding(rc);
        }
    } else if (outcome.result) {
        // A result that is a whole number in 16 bits becomes the return code.
        int32_t v = 0;
        if (read_number_value(*outcome.result, v) && v >= -32768 && v <= 32767) rc = v;
    }
    set_command_return_code(rc);
    return rc;
}

int run_key_definition(int entry, std::string_view arguments) {
    const MacroKeyHooks& keys = macro_hooks().keys;
    if (!keys.definition) return 0;
    try {
        if (const std::string* definition = keys.definition(entry)) {
            MacroHandle macro;
            if (int error = key_macro(entry, *definition, macro)) {
                show_error(error);
                return command_return_code();
            }
            TraceRequest trace;
            if (key_debug_mark(entry)) trace = debug_default_trace();
            return run_macro_text(macro, keys.name(entry), arguments, trace);
        }
        const std::string command = keys.undefined_command ? keys.undefined_command(entry) : std::string();
        if (!command.empty()) return execute_command(command);
    } catch (const BreakInterrupt&) {
        report_break();
    } catch (const EditorError&) {
        // Reported where it was raised.
    }
    return command_return_code();
}

int run_macro_by_name(std::string_view name, std::string_view arguments, TraceRequest trace, MacroRequest request,
                      bool quiet) {
    if (MacroHandle macro = find_stored_macro(name)) return run_macro_text(macro, macro_name_key(name), arguments, trace);
    const MacroKeyHooks& keys = macro_hooks().keys;
    if (keys.find) {
        const int entry = keys.find(name);
        if (entry >= 0) {
            if (trace && keys.definition && keys.definition(entry)) {
                MacroHandle macro;
                raise_if_error(key_macro(entry, *keys.definition(entry), macro));
                return run_macro_text(macro, keys.name(entry), arguments, trace);
            }
            return run_key_definition(entry, arguments);
        }
    }
    if (startup_options().macrospace && rexx_macro_space_has(name)) {
        RexxMacroCall call;
        call.name = name;
        call.arguments = arguments;
        return run_rexx(call);
    }
    // Macro names are folded to lower case; a file whose name has capitals
    // is still found by its name as typed.
    const std::string folded = fold_macro_file_name(name);
    std::string path;
    if (find_macro_file(folded, path) || (folded != name && find_macro_file(name, path))) {
        MacroHandle macro;
        raise_if_error(read_macro_file(path, macro), path);
        if (macro->flags & kMacroRexx) {
            RexxMacroCall call;
            call.name = folded;
            call.path = path;
            call.arguments = arguments;
            RunningRow row(macro);
            return run_rexx(call);
        }
        // Read to be run, and freed when the run ends.
        return run_macro_text(macro, folded, arguments, trace);
    }
    if (quiet) return 0;
    const int error = request == MacroRequest::Implied   ? kErrInvalidCommand
                      : request == MacroRequest::Command ? kErrMacroNotFound
                                                         : kErrFileNotFound;
    raise_error(error, folded);
}

}  // namespace virno
