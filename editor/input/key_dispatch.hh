// Dispatching one key event: the key table's entry runs its definition,
// types its character, or the pseudo key "ascii" runs.
#pragma once

#include "editor/input/key_table.hh"

namespace virno {

KeyTable& key_table();
KeyHistory& key_history();

// Runs what a key event is bound to (the main loop calls this for a key).
void dispatch_key(const KeyEvent& event);

}  // namespace virno
