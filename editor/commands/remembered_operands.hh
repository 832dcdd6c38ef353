// The "=" operand of the searching commands: a command of a family given no
// operands, or "=", runs with the operands its family used last.
#pragma once

#include <string>

#include "editor/command/executor.hh"

namespace virno {

// When the operands left are empty or "=", points the parse cursor at the
// family's remembered text, kept in `keep` (error 39 when there is none).
void use_remembered_operands(OperandFamily family, std::string& keep);

}  // namespace virno
