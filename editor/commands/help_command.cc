// HELP and VHELP: the help viewer runs as a child on the editor's terminal,
// with the command's words as its arguments, and the editor's screen is drawn
// again when it ends.
#include <string>
#include <string_view>
#include <vector>

#include "editor/command/parse_cursor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/display/display.hh"
#include "editor/system/services.hh"
#include "editor/system/system_commands.hh"

namespace virno {
namespace {

// The operands as blank-separated words, case kept: each becomes one argument
// of the viewer, so no word is ever read by a shell.
std::vector<std::string> topic_words(std::string_view operands) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < operands.size()) {
        const size_t start = operands.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        size_t end = operands.find(' ', start);
        if (end == std::string_view::npos) end = operands.size();
        words.emplace_back(operands.substr(start, end - start));
        at = end;
    }
    return words;
}

}  // namespace

void cmd_help() {
    const std::vector<std::string> words = topic_words(remaining_operands());
    set_parse_position(parse_cursor().end);
    // The viewer needs the terminal: without a screen there is none to give it.
    Services* services = running_services();
    if (noscreen() || services == nullptr) raise_error(kErrNoScreenOption);
    const ChildResult result = run_help_viewer(*services, words);
    display().mark_all();
    if (result.error) raise_error(result.error, result.operand);
}

}  // namespace virno
