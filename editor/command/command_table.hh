// The command table: every command word with its minimum abbreviation, the flags
// that tell the executor how to prepare for it, and its handler.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace virno {

// Handlers take no arguments: they read their operands from the parse cursor.
using CommandHandler = void (*)();

enum CommandFlag : uint8_t {
    kKeepsCursorField = 0x01,  // C: typed text is neither written back nor reloaded
    kFocusLine = 0x02,         // F: works on the line under the cursor
    kNoFileNeeded = 0x04,      // N: the current file need not be loaded
    kFocusInScope = 0x08,      // S: the focus line must be in scope (error 87)
};

struct CommandEntry {
    const char* name;          // lower case
    uint8_t min_abbrev;
    uint8_t flags;             // CommandFlag bits
    CommandHandler handler;    // nullptr: not available in this build yet
};

// The rows the program installed: the 125 commands, sorted by name in byte order
// (empty before install_command_table).
void install_command_table(std::span<const CommandEntry> rows);
std::span<const CommandEntry> command_table();

// The row index for a lower-case command word, or kNoKeyword.
int lookup_command(std::string_view word);

// The row of a command by its full name (for the executor's own redirections).
int command_index(std::string_view full_name);

}  // namespace virno
