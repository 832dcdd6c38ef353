// The break flag: set by Ctrl-Break (from a signal handler or the input thread),
// polled by every loop that walks a whole file.
#pragma once

#include <atomic>

namespace virno {

// The flag itself; lock-free, so a signal handler may store to it.
std::atomic<bool>& break_flag();

// True when a break was asked for (cheap enough for every line of a loop).
inline bool break_requested() { return break_flag().load(std::memory_order_relaxed); }

// Clears the flag once the break has been reported.
inline void clear_break() { break_flag().store(false, std::memory_order_relaxed); }

}  // namespace virno
