// QUERY MACRO name: the stored text of a key or an in-storage macro, a line a
// message, as DEFINE shows it. EXTRACT /MACRO/ takes no name and is refused;
// a query function names the macro in its argument.
#include <cctype>
#include <string>
#include <vector>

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

// A query function's items for a named definition: "define", the name and
// the one line; a longer definition is error 88.
OptionItems extract_macro() {
    if (!next_word()) raise_error(kErrTooFewOperands);
    std::string name(word_buffer().view());
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<std::string> lines = show_definition(name);
    if (lines.size() > 1) raise_error(kErrMultiLineMacro);
    return {"define", name, lines.empty() ? std::string() : lines.front()};
}

// MODIFY MACRO name: the DEFINE that stores its one line again.
std::string modify_macro() {
    const OptionItems items = extract_macro();
    return items[0] + " " + items[1] + " " + items[2];
}

bool answer_macro() {
    if (!next_word()) raise_error(kErrTooFewOperands);
    const std::string name(word_buffer().view());
    expect_end();
    for (const std::string& line : show_definition(name)) show_message(line);
    return true;
}

}  // namespace virno
