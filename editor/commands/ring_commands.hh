// The VIRNO command's helpers that the executor shares: loading the current file
// with its messages.
#pragma once

namespace virno {

// Loads the current file (deferred loading), showing "New file..." or the count of
// lines cut by tab expansion. Returns the load's error number (0 when loaded) and
// leaves its operand in the WordBuffer.
int load_current_file_reporting();

// True while the profile of a file being added runs.
bool running_profile();

}  // namespace virno
