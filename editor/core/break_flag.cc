// Storage of the break flag: the platform's own, so a Break from the signal
// handler or the input thread and a clear from the core are one flag.
#include "editor/core/break_flag.hh"

#include "platform/signals.hh"

namespace virno {

static_assert(std::atomic<bool>::is_always_lock_free);

std::atomic<bool>& break_flag() { return platform::signals::break_flag(); }

}  // namespace virno
