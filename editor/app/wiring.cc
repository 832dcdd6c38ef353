// The editor's wiring at start-up.
#include "editor/app/wiring.hh"

#include "editor/app/command_rows.hh"

namespace virno {

void wire_editor() { install_command_rows(); }

}  // namespace virno
