// The command table's rows with their handlers, installed from the top so that
// the executor below never names a handler.
#pragma once

namespace virno {

void install_command_rows();

}  // namespace virno
