// The editor's answers to its macros.
#include "editor/macros/editor_host.hh"

#include <algorithm>
#include <cctype>

#include "editor/command/executor.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/debug_window.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/macros/macro_hooks.hh"
#include "editor/macros/macro_state.hh"
#include "editor/macros/query_functions.hh"
#include "editor/vexx/vexx_error.hh"

namespace virno {

// The pointer is borrowed: run_command stores the address of its caller's variables here and puts
// the former value back on every way out, so a command must not keep it beyond its own run.
VariableAccess* macro_clause_variables() { return macro_state().clause_variables; }
void set_macro_clause_variables(VariableAccess* variables) { macro_state().clause_variables = variables; }

// The Boolean hook is asked first, so a name it answers never reaches the query functions; without
// the hook every name goes to them.
HostFunction call_editor_function(std::string_view name, std::span<const MacroArgument> args, std::string& result) {
    bool value = false;
    const MacroHooks& h = macro_hooks();
    if (h.editor_boolean && h.editor_boolean(name, value)) {
        if (!args.empty()) return HostFunction::invalid;
        result.assign(1, value ? '1' : '0');
        return HostFunction::done;
    }
    return call_query_function(name, args, result);
}

// Commands can nest, since one may run another macro that comes back here, so the former variables
// are saved and restored rather than set to null. The return code reaches the macro only when no
// error is pending and nothing is unwinding.
int EditorMacroHost::run_command(std::string_view command, VariableAccess& variables) {
    MacroState& s = macro_state();
    VariableAccess* outer = s.clause_variables;
    s.clause_variables = &variables;
    int rc = 0;
    try {
        rc = execute_command(command);
    } catch (...) {
        // Without this restore an exception would leave the state pointing at the variables of a
        // macro that may be gone.
        s.clause_variables = outer;
        throw;
    }
    s.clause_variables = outer;
    if (const int error = s.pending_error) {
        // Cleared before the raise, or the next command clause would report the same error again.
        s.pending_error = 0;
        vexx_raise(error);
    }
    // A macro this command ran failed and was reported: this one ends too,
    // without a report of its own.
    if (s.unwinding) vexx_raise(0);
    return rc;
}

void EditorMacroHost::say(std::string_view text) { show_message(text); }

bool EditorMacroHost::pull(std::string& line) {
    const MacroHooks& h = macro_hooks();
    if (!h.read_line) return false;
    MacroState& s = macro_state();
    // Keys typed meanwhile run as typed, not as clauses of this macro.
    VariableAccess* outer = s.clause_variables;
    s.clause_variables = nullptr;
    bool got = false;
    try {
        got = h.read_line(line);
    } catch (const BreakInterrupt&) {
        s.clause_variables = outer;
        vexx_raise(kErrMacroBreak);
    } catch (const EditorError& e) {
        s.clause_variables = outer;
        vexx_raise(e.number());
    }
    s.clause_variables = outer;
    // A break can also show up only in the flag, with no exception; the macro then ends even if a
    // line was read.
    if (virno::break_requested()) vexx_raise(kErrMacroBreak);
    return got;
}

bool EditorMacroHost::break_requested() { return virno::break_requested(); }

HostFunction EditorMacroHost::call_function(std::string_view name, std::span<const MacroArgument> args,
                                            std::string& result, VariableAccess&) {
    // Names come folded from the scanner as a rule: a copy only for one that is not.
    std::string folded;
    // Views either the caller's name or the folded copy, which is declared outside the block below
    // so that it lives until the call.
    std::string_view low = name;
    if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        folded.assign(name);
        for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        low = folded;
    }
    try {
        // Just a break is turned into a VEXX error here; other exceptions pass through unchanged.
        return call_editor_function(low, args, result);
    } catch (const BreakInterrupt&) {
        vexx_raise(kErrMacroBreak);
    }
}

bool EditorMacroHost::novalue() { return editor_settings().novalue; }
int EditorMacroHost::max_line_length() { return static_cast<int>(virno::max_line_length()); }

bool EditorMacroHost::debug_window_open() {
    const MacroHooks& h = macro_hooks();
    // A missing hook counts as a closed window.
    return h.debug_window_open && h.debug_window_open();
}

void EditorMacroHost::debug_write(std::string_view text, int attribute) {
    if (const auto write = macro_hooks().debug_write) write(text, attribute);
}

bool EditorMacroHost::debug_read(std::string& line) {
    const MacroHooks& h = macro_hooks();
    return h.debug_read && h.debug_read(line);
}

// The window's record is the core's: these need no hook.
void EditorMacroHost::debug_clear() { virno::debug_clear(); }
void EditorMacroHost::debug_prompt(bool on) { debug_window().prompt = on; }
// Hands out a reference into the window's record, so what the caller writes changes the record
// itself.
int& EditorMacroHost::traced_macros() { return debug_window().traced_macros; }

}  // namespace virno
