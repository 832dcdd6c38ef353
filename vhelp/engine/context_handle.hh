// ContextHandle: a help file's descriptor number in the high word and a context
// number, a topic (with kTopicBit) or a text-file position in the low word.
#pragma once

#include <cstdint>

namespace vhelp {

using ContextHandle = uint32_t;

constexpr uint16_t handle_file(ContextHandle h) { return static_cast<uint16_t>(h >> 16); }
constexpr uint16_t handle_low(ContextHandle h) { return static_cast<uint16_t>(h & 0xFFFF); }
constexpr ContextHandle make_handle(uint16_t file, uint16_t low) {
    return (static_cast<ContextHandle>(file) << 16) | low;
}

// help_open's error values (a handle from 1 to 10 with high word 0 is an error).
enum HelpOpenError : ContextHandle {
    kOpenCannotOpen = 1,   // the file cannot be opened
    kOpenNoHeader = 2,     // the header cannot be read
    kOpenTooMany = 3,      // 100 help files are already open
    kOpenNoMagic = 4,      // an appended help file carries neither magic (ends the chain)
    kOpenNotHelp = 5,      // not a help file (or a damaged one)
    kOpenVersion = 6,      // version newer than we read
    kOpenNoMemory = 7,     // no memory for the descriptor
};
constexpr bool is_open_error(ContextHandle h) { return h >= 1 && h <= 10; }

}  // namespace vhelp
