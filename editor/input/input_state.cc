// The input layer's one record.
#include "editor/input/input_state.hh"

namespace virno {

InputState& input_state() {
    static InputState state;
    return state;
}

void reset_input_state() { input_state() = InputState{}; }

}  // namespace virno
