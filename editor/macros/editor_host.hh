// The editor as the host of its macros, VEXX and REXX alike: command clauses
// go to the executor and set RC, SAY goes to the message line (standard
// output without a screen), PULL waits for a line from the console, and the
// editor's Boolean and query functions read editor state.
#pragma once

#include <string>
#include <string_view>

#include "editor/vexx/macro_host.hh"

namespace virno {

class EditorMacroHost final : public MacroHost {
public:
    int run_command(std::string_view command, VariableAccess& variables) override;
    void say(std::string_view text) override;
    bool pull(std::string& line) override;
    bool break_requested() override;
    HostFunction call_function(std::string_view name, std::span<const MacroArgument> args, std::string& result,
                               VariableAccess& variables) override;
    bool novalue() override;
    int max_line_length() override;
    bool debug_window_open() override;
    void debug_write(std::string_view text, int attribute) override;
    bool debug_read(std::string& line) override;
    void debug_clear() override;
    void debug_prompt(bool on) override;
    int& traced_macros() override;
};

// The editor's Boolean functions, then its query functions: what a REXX
// macro's function exit offers before the built-ins, and what a VEXX macro
// finds after them. `name` is lower case.
HostFunction call_editor_function(std::string_view name, std::span<const MacroArgument> args, std::string& result);

// The variables of the macro whose command clause is running (EXTRACT, READV
// and the other commands that set variables); null outside a macro clause.
VariableAccess* macro_clause_variables();
void set_macro_clause_variables(VariableAccess* variables);

}  // namespace virno
