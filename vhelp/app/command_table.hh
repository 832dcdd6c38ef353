// The viewer's command table: name, minimum abbreviation, handler.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vhelp {

class Viewer;

struct ViewerCommand {
    const char* name;
    uint8_t abbrev;
    bool operands;   // the command takes operands
    void (*run)(Viewer&, std::string_view operands);
};

// The rows, sorted by name.
std::span<const ViewerCommand> viewer_commands();
// The row a lower-case word names: at least its minimum abbreviation long and a
// leading part of its name; nullptr for none.
const ViewerCommand* find_viewer_command(std::string_view word);
// The command a word with operands names: as find_viewer_command, except that a
// command without operands ("b" is BOTTOM) gives way to one with operands whose
// name the word begins ("b 2 l" is BACKWARD 2 LINES).
const ViewerCommand* find_viewer_command(std::string_view word, bool with_operands);

}  // namespace vhelp
