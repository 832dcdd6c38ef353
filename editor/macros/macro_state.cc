// The macro layer's one record.
#include "editor/macros/macro_state.hh"

#include "editor/macros/editor_host.hh"
#include "editor/vexx/interpreter.hh"

namespace virno {

MacroState::MacroState() : host(std::make_unique<EditorMacroHost>()) {}
MacroState::~MacroState() = default;
MacroState::MacroState(MacroState&&) noexcept = default;
MacroState& MacroState::operator=(MacroState&&) noexcept = default;

MacroState& macro_state() {
    static MacroState state;
    return state;
}

void reset_macro_state() {
    MacroState& s = macro_state();
    // The interpreter goes before its host.
    s.interpreter.reset();
    s = MacroState{};
}

}  // namespace virno
