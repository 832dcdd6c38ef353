// Resetting the command processor's records to the start-up state.
#include "editor/command/command_state.hh"

#include "editor/command/command_line_options.hh"
#include "editor/command/executor.hh"
#include "editor/command/option_table.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/synonyms.hh"
#include "editor/command/target.hh"

namespace virno {

// Puts the executor, parse cursor, target, synonym, start-up option and option mark records back
// one after another. The hooks need a call of their own, because reset_executor_state leaves them
// installed.
void reset_command_state() {
    reset_executor_state();
    set_executor_hooks(ExecutorHooks{});
    parse_cursor() = ParseCursor{};
    reset_target_state();
    set_target_block_source(nullptr);
    clear_synonyms();
    reset_startup_options();
    clear_option_marks();
}

}  // namespace virno
