// The terminal backend (a real terminal in raw mode) and the stream backend
// (input from a file or pipe, no screen).
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/console.hh"

namespace virno::platform {

struct TerminalOptions {
    int in_fd = 0;
    int out_fd = 1;
    // Ask the terminal which key protocols it has (CSI u, modifyOtherKeys).
    bool query_keyboard = true;
};

// Opens the terminal on the descriptors (they must be a terminal). Throws
// std::system_error when its modes cannot be read or set.
std::unique_ptr<Console> open_terminal_console(const TerminalOptions& options);

// Key bytes from a descriptor that is not a terminal; has_screen() is false.
std::unique_ptr<Console> open_stream_console(int in_fd);

// True when the locale asks for UTF-8 output (LC_ALL, LC_CTYPE, LANG).
bool locale_is_utf8();

}  // namespace virno::platform
