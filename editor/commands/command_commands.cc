// Commands about commands: "=" (repeat), "?" (recall), COMMAND, SYNEX and NOMSG.
#include <string>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"
#include "editor/input/field_cursor.hh"

namespace virno {
namespace {

// The operand text of COMMAND, SYNEX and NOMSG: error 3 when empty.
std::string required_text() {
    skip_blanks();
    std::string text(remaining_operands());
    if (text.empty()) raise_error(kErrTooFewOperands);
    set_parse_position(parse_cursor().end);
    return text;
}

}  // namespace

void cmd_repeat_last() {
    std::string_view ops = remaining_operands();
    size_t repeats = 0, i = 0;
    // Operands "== top" give two repeats and the first command "top".
    for (; i < ops.size() && (ops[i] == '=' || ops[i] == ' '); ++i)
        if (ops[i] == '=') ++repeats;
    std::string first(ops.substr(i));
    // Copied before the first command runs, since that command may replace the view's last command
    // or close the view.
    std::string last = ring_empty() ? std::string() : current_view().last_command;
    set_parse_position(parse_cursor().end);
    if (!first.empty()) execute_command(first, 0);
    // Tested before each run, so an error or an emptied ring ends the repeats.
    for (size_t n = 0; n < repeats && !ring_empty() && last_error_number() == 0; ++n)
        execute_command_text(last, false);
    // Keeps the view's last command from being replaced by this one, so it can be repeated again.
    set_dont_remember();
}

void cmd_recall() {
    std::string_view ops = remaining_operands();
    bool newer = ops.size() >= 2 && ops[1] == '+';
    size_t count = 0;
    for (char c : ops)
        if (c == '?') ++count;
        else if (c != ' ' && c != '+') break;
    set_parse_position(parse_cursor().end);
    size_t size = history_size();
    if (size == 0 || ring_empty()) return;
    std::string text = current_view().command_line;
    size_t& pos = recall_position();
    for (size_t n = 0; n < count; ++n) {
        // The next entry in the chosen direction that differs from the text so far.
        for (size_t tries = 0; tries < size; ++tries) {
            // Both directions wrap: with three entries and nothing recalled yet, newer visits 2,
            // 1, 0, 2 and older visits 0, 1, 2, 0.
            if (newer)
                pos = (pos == kNotRecalled || pos == 0) ? size - 1 : pos - 1;
            else
                pos = pos == kNotRecalled ? 0 : (pos + 1) % size;
            // Repeated entries are passed over, so each "?" shows a change; the bound on tries
            // ends the search when all entries equal the text.
            if (history_entry(pos) != text) break;
        }
        text = std::string(history_entry(pos));
    }
    size_t limit = static_cast<size_t>(max_line_length() - 1);
    if (text.size() > limit) text.resize(limit);
    // On the screen the cursor stands after the text recalled, where typing goes on.
    WindowLayout& w = input::win();
    if (display().console() && w.command_row >= 0 && w.command_row < w.nrows) {
        // Measured before the text is moved away in the next call.
        const int end = static_cast<int>(text.size());
        input::put_command_line(w, std::move(text));
        input::to_column(end);
        return;
    }
    current_view().command_line = text;
}

void cmd_command() { execute_command(required_text(), 0); }

void cmd_synex() { execute_command_text(required_text(), false); }

void cmd_nomsg() {
    std::string text = required_text();
    // Without a file there is no view whose message setting could be turned off, so the command
    // simply runs.
    if (ring_empty()) {
        execute_command_text(text, false);
        return;
    }
    // The pointers are kept because the command may make another file or view current, and the
    // setting must return to this one.
    FileRecord* file = &current_file();
    ViewRecord* view = &current_view();
    bool saved = view->settings.msgmode;
    view->settings.msgmode = false;
    // Read before the nested command runs, so that command is remembered just when the context of
    // NOMSG asks for it.
    bool remember = current_context() && (current_context()->flags & kContextRemember);
    execute_command_text(text, remember);
    // The command may have closed the view, and writing through the pointer would then touch freed
    // memory.
    if (file_view_exists(file, view)) view->settings.msgmode = saved;
}

}  // namespace virno
