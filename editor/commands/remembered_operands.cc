// The "=" operand of the searching commands.
#include "editor/commands/remembered_operands.hh"

#include "editor/command/parse_cursor.hh"
#include "editor/core/editor_error.hh"

namespace virno {

void use_remembered_operands(OperandFamily family, std::string& keep) {
    skip_blanks();
    std::string_view ops = remaining_operands();
    while (!ops.empty() && ops.back() == ' ') ops.remove_suffix(1);
    // Trailing blanks are already gone, so "=  " counts as "=". Other text, even "=x", returns
    // here with `keep` untouched, and the caller parses it as typed.
    if (!ops.empty() && ops != "=") return;
    keep = std::string(remembered_operand(family));
    if (keep.empty()) raise_error(kErrNoRememberedOperand);
    set_parse_text(keep);
}

}  // namespace virno
