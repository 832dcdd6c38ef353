// The external REXX interpreter, loaded at run time. Macros whose text begins
// with a comment run there; the editor offers itself to the interpreter as the
// subcommand environment "VIRNO" and the exit "VIRNO_FNC". Nothing else in the
// editor talks to the interpreter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace virno {

class MacroHost;

// One REXX macro to run: from a file (path set), from text in storage
// (identity set: the store's handle for the text, so that the tokenized image
// can be kept with it), or, with neither, from the interpreter's macro space.
struct RexxMacroCall {
    std::string_view name;       // the macro's name, as messages show it
    std::string_view path;       // the file to run, or empty
    const void* identity = nullptr;
    std::string_view text;       // the stored text, lines ended by '\n'
    std::string_view arguments;  // the argument text
};

// Loads and registers on first use; whether an interpreter can be used.
bool rexx_available();

// Runs the macro with `host` answering its commands, functions and I/O; the
// interpreter's return code. Raises error 134 without an interpreter, 82 when
// the interpreter refused to run it, 25 on a variable-pool failure.
int run_rexx_macro(const RexxMacroCall& call, MacroHost& host);

// Whether a REXX macro is running now (the editor's variable mode is REXX).
bool rexx_running();

// With the `macrospace` start-up option: whether the macro space holds `name`.
bool rexx_macro_space_has(std::string_view name);

// Called where a break is polled: asks a running REXX macro to halt.
void rexx_halt();

// The stored text `identity` is being freed: its cached source and image go.
void rexx_forget(const void* identity);

// QUERY and EXTRACT REXXVERSION: empty when no interpreter can be used.
std::vector<std::string> rexx_version_items();

// At the end of the process: the exit and the subcommand environment go.
void rexx_unload();

// What the interface needs from the screen, installed from the top.
struct RexxHooks {
    // After the interpreter refused a macro and wrote its own message: show
    // "Press any key to continue" on the last row and wait for a key or click.
    void (*interpreter_failed)() = nullptr;
    // The interpreter wrote over the screen itself (REXXIO off, or trace
    // output without the debugging window): redraw it all.
    void (*screen_written)() = nullptr;
};
void set_rexx_hooks(const RexxHooks& hooks);

// Back to the state of a new run: nothing registered, the interpreter not yet
// tried, the source cache empty, no hooks.
void reset_rexx_state();

}  // namespace virno
