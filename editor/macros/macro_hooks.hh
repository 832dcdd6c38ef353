// What the macro layer needs from the layers above it (the key table, the
// cursor and screen tests, reading a line from the console, the debugging
// window), installed from the top at start-up. Every hook may be missing:
// the macro layer then behaves as if there were no keys, no screen and no
// console to read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace virno {

// The key table of the input layer, as macros see it: a key is an entry
// number; its definition is macro text.
struct MacroKeyHooks {
    int (*find)(std::string_view name) = nullptr;              // entry, or -1: no key
    const std::string* (*definition)(int entry) = nullptr;     // null while undefined
    bool (*builtin)(int entry) = nullptr;                      // keeps its built-in text
    void (*define)(int entry, std::string text) = nullptr;     // DEFINE
    void (*undefine)(int entry) = nullptr;                     // PURGE
    std::string (*name)(int entry) = nullptr;                  // "s-f1"
    std::string (*undefined_text)(int entry) = nullptr;        // "'text c'" or "nop"
    std::string (*undefined_command)(int entry) = nullptr;     // "text c", or "" for none
    int entries = 0;                                           // entry numbers are 0 to entries-1
};

struct MacroHooks {
    MacroKeyHooks keys;
    // The editor's Boolean functions (command, eof, block, ...): false when
    // `name` is not one of them.
    bool (*editor_boolean)(std::string_view name, bool& result) = nullptr;
    // PULL and LINEIN: one line from the console (typed on the command line,
    // or the next line of batch input); false when none can be read.
    bool (*read_line)(std::string& line) = nullptr;
    // The debugging window: whether it is on, one line into it, one line read
    // at its prompt.
    bool (*debug_window_open)() = nullptr;
    void (*debug_write)(std::string_view text, int attribute) = nullptr;
    bool (*debug_read)(std::string& line) = nullptr;
};

void set_macro_hooks(const MacroHooks& hooks);
const MacroHooks& macro_hooks();

}  // namespace virno
