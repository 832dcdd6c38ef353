// The SOS operations of the command line: running it, clearing it, and
// bringing back remembered commands.
#include <string>

#include "editor/command/executor.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"
#include "editor/input/field_cursor.hh"
#include "editor/input/input_commands.hh"
#include "editor/input/sos_operations.hh"

namespace virno {
using namespace input;

namespace {

// RETRIEVEB (-1) walks back to older commands, RETRIEVEF (+1) to newer ones;
// both wrap around the history.
void retrieve(int direction) {
    display().write_back_cursor_field();
    size_t& pos = recall_position();
    const size_t n = history_size();
    if (n == 0) return;
    if (direction < 0) pos = pos == kNotRecalled || pos + 1 >= n ? 0 : pos + 1;
    else pos = pos == kNotRecalled || pos == 0 ? n - 1 : pos - 1;
    current_view().command_line = std::string(history_entry(pos));
    WindowLayout& w = win();
    display().set_cursor(w.command_row, w.cmd_start);
    to_column(static_cast<int>(current_view().command_line.size()));
    if (w.command_row >= 0) w.rows[w.command_row].flags |= row_flags::redraw;
}

}  // namespace

void sos_execute() {
    CursorState& c = cur();
    WindowLayout& w = win();
    ensure_loaded();
    std::string text = c.kind == FieldKind::command && c.loaded ? c.buffer : current_view().command_line;
    // The command line empties before the command runs; the cursor stays there.
    c.buffer.clear();
    c.modified = false;
    c.loaded = false;
    put_command_line(w, {});
    // What was typed is the user's command, not a clause of the key's macro that
    // runs SOS EXECUTE: macro-only commands refuse it.
    VariableAccess* macro = clause_variables();
    set_command_clause_variables(nullptr);
    try {
        execute_command_line(std::move(text));
    } catch (...) {
        set_command_clause_variables(macro);
        throw;
    }
    set_command_clause_variables(macro);
}

void sos_qcmnd() {
    WindowLayout& w = win();
    display().write_back_cursor_field();
    put_command_line(w, {});
}

void sos_retrieveb() { retrieve(-1); }

void sos_retrievef() { retrieve(+1); }

}  // namespace virno
