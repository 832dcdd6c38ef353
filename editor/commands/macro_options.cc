// QUERY MACRO name: the stored text of a key or an in-storage macro, a line a
// message, as DEFINE shows it. EXTRACT /MACRO/ takes no name and is refused.
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/commands/option_parts.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/macros/macro_commands.hh"

namespace virno {

// Only EXTRACT and the query functions ask for the items, and both are
// silent about their errors.
OptionItems query_macro() {
    SilentErrors quiet;
    raise_error(kErrInvalidOperand, "macro");
}

bool answer_macro() {
    if (!next_word()) raise_error(kErrTooFewOperands);
    const std::string name(word_buffer().view());
    expect_end();
    for (const std::string& line : show_definition(name)) show_message(line);
    return true;
}

}  // namespace virno
