// Processing the pending prefix commands of the current file.
#pragma once

namespace virno {

// Runs every pending prefix command that can run, one at a time, until a pass
// over the list finds none; block and copy halves without a partner stay
// pending. The line the actions propose becomes the current line.
void process_prefix_commands();

}  // namespace virno
