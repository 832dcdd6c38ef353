// The main loop: one event at a time until the editor ends.
#include "editor/app/main_loop.hh"

#include "editor/core/break_flag.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/core/undo_log.hh"

namespace virno {

std::optional<int> main_loop_step(InputSource& input) {
    if (ring_empty()) return editor_settings().exit_code;
    input.before_wait();
    // One event (a key with all its definition runs, or one command line) is
    // one user action: one UNDO level in each file it changes.
    undo_begin_action();
    bool more = input.run_one_event();
    break_flag().store(false);
    if (editor_aborted()) return 4;
    if (ring_empty()) return editor_settings().exit_code;
    if (!more || termination_requested()) return input.input_ended();
    return std::nullopt;
}

int run_main_loop(InputSource& input) {
    while (true)
        if (std::optional<int> code = main_loop_step(input)) return *code;
}

}  // namespace virno
