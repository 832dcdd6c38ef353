// The macro layer's record of editor state: the macro store, the one
// interpreter with the editor as its host, the editor-wide EDITV variables,
// the variables of the macro whose command clause runs, and the state of a
// failed macro unwinding to the outermost one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/macros/macro_store.hh"

namespace virno {

class Interpreter;
class VariableAccess;
class EditorMacroHost;

// One EDITV variable: a name (folded) and a byte string.
struct EditvVariable {
    std::string name;
    std::string value;
};
using EditvList = std::vector<EditvVariable>;   // newest first

struct MacroState {
    MacroState();
    ~MacroState();
    MacroState(MacroState&&) noexcept;
    MacroState& operator=(MacroState&&) noexcept;

    MacroStore store;
    std::unique_ptr<EditorMacroHost> host;
    std::unique_ptr<Interpreter> interpreter;
    EditvList editv;                              // the editor-wide EDITV variables
    VariableAccess* clause_variables = nullptr;   // set around each macro command clause
    int depth = 0;                                // macros running inside one another
    // A macro failed and was reported: the macros around it end too, with
    // this return code.
    bool unwinding = false;
    int unwinding_rc = 0;
    // An error of the macro whose command clause runs, raised in that macro
    // once the command returns (a macro it started would nest too deep).
    int pending_error = 0;
};
MacroState& macro_state();

// Back to a new run: no macros stored or running, no EDITV variables. The
// hooks stay as they were installed.
void reset_macro_state();

}  // namespace virno
