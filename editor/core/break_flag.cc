// Storage of the break flag.
#include "editor/core/break_flag.hh"

namespace virno {

static_assert(std::atomic<bool>::is_always_lock_free);

std::atomic<bool>& break_flag() {
    static std::atomic<bool> flag{false};
    return flag;
}

}  // namespace virno
