// The pending prefix commands of a file: the text typed beside each line, kept in
// line order until it is processed, cleared or its line is deleted, and the
// parser that turns the text into a command of the prefix table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/file_record.hh"

namespace virno {

namespace prefix_state {
constexpr uint8_t parsed = 0x01;
constexpr uint8_t error = 0x02;
constexpr uint8_t shadow_row = 0x08;   // typed on a shadow row
}  // namespace prefix_state

// The most operand words an entry keeps; a command takes at most one.
constexpr size_t kPrefixOperands = 2;
constexpr size_t kPrefixWidth = 5;

struct PendingPrefix {
    LineNumber line = 0;
    std::string text;                  // 5 characters, blank-padded, as typed
    int row = -1;                      // the command's row in the prefix table
    int32_t number = 1;
    bool has_number = false;
    std::vector<std::string> operands;
    uint8_t state = 0;
};

struct PrefixList {
    std::vector<PendingPrefix> entries;   // ascending line order, one per line
};

// The file's list; made on first use with `make`, else null when there is none.
PrefixList* prefix_list(FileRecord& file, bool make);

// Enters the text typed for a line: all-blank text removes the line's entry,
// other text creates the entry or replaces its text. 0, or 91 when memory ran out.
int enter_prefix_text(FileRecord& file, LineNumber line, std::string_view text, bool shadow_row);

// What the prefix area shows for a line: the typed text, or "?" and the first
// four characters typed for an entry in error; empty without an entry.
std::string shown_prefix_text(FileRecord& file, LineNumber line);
// The first entry still waiting (not in error), trimmed, for the id line; empty
// when there is none.
std::string first_pending_prefix(FileRecord& file);
bool has_pending_prefix(FileRecord& file);
void clear_prefix_list(FileRecord& file);

// Parses an entry's text into its command, number and operands (sets the state
// bits). `scope_display` tells whether shadow rows are in force.
void parse_prefix_entry(PendingPrefix& entry, bool scope_display);

// The line store's changes: entries at or after an inserted line move down, the
// entry of a deleted line goes and those after it move up.
void prefix_line_inserted(FileRecord& file, LineNumber line);
void prefix_line_deleted(FileRecord& file, LineNumber line);

}  // namespace virno
