// The VIRNO command's state that others read.
#pragma once

namespace virno {

// True while the profile of a file being added runs.
bool running_profile();

// Back to a new run: no profile running.
void reset_ring_commands();

}  // namespace virno
