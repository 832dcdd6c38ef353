// Key dispatch: break test, lookup, history, then the definition.
#include "editor/input/key_dispatch.hh"

#include "editor/command/executor.hh"
#include "editor/core/break_flag.hh"
#include "editor/input/key_macros.hh"

namespace virno {

KeyTable& key_table() {
    static KeyTable table;
    return table;
}

KeyHistory& key_history() {
    static KeyHistory history;
    return history;
}

void dispatch_key(const KeyEvent& event) {
    if (break_requested()) {
        break_flag().store(false);
        return;
    }
    KeyAction a = key_table().action(event);
    if (event.character == 0 && event.scan == 0) return;
    key_history().push(event);
    switch (a.kind) {
    case KeyAction::nothing: break;
    case KeyAction::run_macro: run_key_macro(a.name, a.text, {}); break;
    case KeyAction::run_command: execute_command(a.text); break;
    }
}

}  // namespace virno
