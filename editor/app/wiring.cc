// The editor's wiring at start-up, and the way back to it.
#include "editor/app/wiring.hh"

#include "editor/app/app_state.hh"
#include "editor/app/command_rows.hh"
#include "editor/command/command_state.hh"
#include "editor/command/option_table.hh"
#include "editor/commands/block_support.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/option_rows.hh"
#include "editor/commands/prefix_commands.hh"
#include "editor/commands/printer_device.hh"
#include "editor/commands/ring_commands.hh"
#include "editor/commands/text_entry.hh"
#include "editor/core/core_state.hh"
#include "editor/display/display.hh"
#include "editor/input/editor_booleans.hh"
#include "editor/input/key_dispatch.hh"
#include "editor/input/input_state.hh"
#include "editor/input/key_macros.hh"
#include "editor/input/mouse_macros.hh"
#include "editor/app/startup.hh"
#include "editor/command/command_line_options.hh"
#include "editor/macros/macro_hooks.hh"
#include "editor/macros/macro_state.hh"
#include "editor/system/services.hh"
#include "editor/macros/rexx_interface.hh"

namespace virno {

void wire_editor() {
    install_command_rows();
    install_option_table(option_rows());
    install_block_hooks();
    install_prefix_commands();
    set_macro_hooks(input_macro_hooks());
    BooleanSources booleans;
    booleans.profile_running = running_profile;
    booleans.startup_running = running_startup_command;
    set_boolean_sources(booleans);
    set_startup_completion_hook(define_builtin_mouse_macros);
    set_type_text_hook(run_text_command);
}

// Top down, so that no layer keeps a pointer into records of a layer below that
// are already gone; the core frees the files last.
void reset_editor_state() {
    app_state() = AppState{};
    reset_ring_commands();
    reset_printer();
    block_prefix_hooks() = BlockPrefixHooks{};
    reset_input_state();
    reset_display_state();
    reset_macro_state();
    set_running_services(nullptr);
    reset_rexx_state();
    reset_command_state();
    reset_core_state();
    install_block_hooks();
    // The pending prefix commands' hooks belong to a new run as much as the rows do.
    install_prefix_commands();
}

}  // namespace virno
