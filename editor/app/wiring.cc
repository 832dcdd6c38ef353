// The editor's wiring at start-up.
#include "editor/app/wiring.hh"

#include "editor/app/command_rows.hh"
#include "editor/command/option_table.hh"
#include "editor/commands/option_rows.hh"

namespace virno {

void wire_editor() {
    install_command_rows();
    install_option_table(option_rows());
}

}  // namespace virno
