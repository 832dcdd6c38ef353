// The VIRNO command's state that others read.
#pragma once

namespace virno {

// True while the profile of a file being added runs.
bool running_profile();

}  // namespace virno
