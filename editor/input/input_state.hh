// The input layer's record of editor state: the key table with its definitions,
// the last keys, the keys HIT queued, the cursor position SOS SAVE kept, the
// variables of the macro clause whose command is running (for READV), the
// mouse's press, drag and settings, and the key definitions scanned so far.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "editor/input/key_dispatch.hh"
#include "editor/input/key_table.hh"
#include "editor/input/mouse_handler.hh"
#include "editor/vexx/macro_text.hh"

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
    MouseState mouse;
};
InputState& input_state();

// Back to a new run: the built-in key definitions, no keys pressed or queued,
// nothing saved.
void reset_input_state();

}  // namespace virno
