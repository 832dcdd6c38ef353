// The prefix commands' place in the editor: LPREFIX, QUERY PREFIX SYNONYM, and the
// hooks through which the display, the keys, RESET, SORT and the line store reach
// the pending list.
#pragma once

namespace virno {

// Installs the hooks (again after the layers' state was reset).
void install_prefix_commands();

}  // namespace virno
