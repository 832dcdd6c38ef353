// The input layer's record of editor state: the key table with its definitions,
// the last keys, the keys HIT queued, the cursor position SOS SAVE kept, the
// variables of the macro clause whose command is running (for READV), and the
// mouse's press, drag and settings.
#pragma once

#include <cstdint>

#include "editor/input/key_dispatch.hh"
#include "editor/input/key_table.hh"
#include "editor/input/mouse_handler.hh"

namespace virno {

class VariableAccess;

// A cursor position kept by SOS SAVE, SAVECOL and SAVELINE.
struct SavedCursor {
    int32_t line = -1;
    int col = 0;
};

struct InputState {
    KeyTable keys;                          // every built-in definition until DEFINE
    KeyHistory last_keys;                   // QUERY LASTKEY
    HitQueue hits;                          // run before the next wait
    SavedCursor sos_saved;
    VariableAccess* clause_variables = nullptr;  // set around each macro command clause
    MouseState mouse;
};
InputState& input_state();

// Back to a new run: the built-in key definitions, no keys pressed or queued,
// nothing saved.
void reset_input_state();

}  // namespace virno
