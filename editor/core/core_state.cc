// Resetting the core's records to the start-up state.
#include "editor/core/core_state.hh"

#include "editor/core/block_mark.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/debug_window.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/recover_stack.hh"
#include "editor/core/ring.hh"
#include "editor/core/run_state.hh"
#include "editor/core/settings.hh"
#include "editor/core/undo_log.hh"
#include "editor/core/word_buffer.hh"

namespace virno {

// Puts the core's shared records back one by one. The ring must go first, while the line store
// hooks and the message host are still installed, because both are replaced with empty ones
// further down. Clearing the break flag last also drops a break that arrived during the reset.
void reset_core_state() {
    reset_ring();
    reset_block_state();
    line_store_hooks() = LineStoreHooks{};
    reset_undo_state();
    set_message_host(MessageHost{});
    reset_message_state();
    reset_debug_window();
    editor_settings() = editor_settings_image();
    set_max_line_length(kDefaultMaxLineLength);
    word_buffer().clear();
    recover_stack().clear();
    reset_run_state();
    clear_break();
}

}  // namespace virno
