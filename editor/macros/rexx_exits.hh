// The editor as the interpreter sees it: the subcommand environment "VIRNO"
// (command clauses) and the exit "VIRNO_FNC" (external functions and I/O).
// Both run inside RexxStart on the main thread; no C++ exception leaves them.
#pragma once

#include <memory>

#include "editor/macros/rexx_library.hh"
#include "editor/macros/rexx_variables.hh"

namespace virno {

class Interpreter;
class MacroHost;

inline constexpr char kRexxEnvironment[] = "VIRNO";
inline constexpr char kRexxExitName[] = "VIRNO_FNC";

// The REXX macro the callbacks serve (the innermost one running).
struct RexxRun {
    RexxRun(MacroHost& h, const RexxApi& a);
    ~RexxRun();
    MacroHost& host;
    const RexxApi& api;
    RexxVariables variables;
    // The VEXX built-ins need an interpreter to run in; made on first use.
    std::unique_ptr<Interpreter> builtins;
    // Everything the interpreter writes is dropped (a run of our own, not the user's).
    bool silent = false;
    // The interpreter wrote to the terminal itself (REXXIO off, or trace
    // output without the debugging window): the screen must be redrawn.
    bool terminal_written = false;
};

RexxRun* current_rexx_run();
void set_current_rexx_run(RexxRun* run);

APIRET APIENTRY rexx_subcommand_handler(PRXSTRING command, PUSHORT flags, PRXSTRING result);
LONG APIENTRY rexx_exit_handler(LONG function, LONG subfunction, PEXIT parameters);

}  // namespace virno
