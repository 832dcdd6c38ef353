// A readable listing of a help database, for checking what vhelpc wrote.
#pragma once

#include <ostream>
#include <string>

namespace vhelp {

// Lists every topic of the help file at path (and of the files appended to it):
// its name, its control lines as "[letter] operand", its lines, and after each line
// its cross references as "  -> start-end target". Returns false when the file does
// not open or a topic cannot be read.
bool dump_help_file(const std::string& path, std::ostream& out);

}  // namespace vhelp
