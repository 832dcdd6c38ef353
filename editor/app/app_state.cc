// The program's record of its run.
#include "editor/app/app_state.hh"

namespace virno {

AppState& app_state() {
    static AppState state;
    return state;
}

}  // namespace virno
