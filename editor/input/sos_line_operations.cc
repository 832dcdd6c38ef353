// The SOS operations on lines of the file: adding and deleting the cursor
// line, making it current, stepping to a blank line, the block's ends and the
// pending prefix commands.
#include <algorithm>
#include <string>

#include "editor/command/target.hh"
#include "editor/core/block_mark.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "editor/display/prefix_hooks.hh"
#include "editor/input/field_cursor.hh"
#include "editor/input/sos_operations.hh"

namespace virno {
using namespace input;

namespace {

// The line these operations work on: the cursor's, or from the command line
// the current line.
int32_t cursor_line_or_current() { return on_command_line() ? current_view().current : cur().line; }

void mark_contents_changed() { ring().windows[ring().current_window].contents_changed = true; }

// The current line moves one line at a time until a line blank up to the
// truncation column, or the file's end.
void to_blank_line(int direction) {
    display().write_back_cursor_field();
    const int trunc = current_view().settings.trunc;
    while (true) {
        const int32_t before = current_view().current;
        if (direction > 0 ? move_forward(1) : move_backward(1)) break;
        if (current_view().current == before || at_tof_or_eof()) break;
        std::string s = line_node_at(current_view().current)->text();
        s.resize(std::min<size_t>(s.size(), static_cast<size_t>(trunc)));
        if (s.find_first_not_of(' ') == std::string::npos) break;
        if (break_requested()) break;
    }
    mark_contents_changed();
}

// The row the cursor goes to after LINEADD, by NEWLINES; `added` is the new line.
int row_after_lineadd(int32_t added, int row_before) {
    int target = file_row_of(added);
    switch (current_view().settings.newlines) {
    case NewLines::SameLine:
        // The file moves up under the cursor: the new line comes to its row.
        goto_line(current_view().current + 1);
        mark_contents_changed();
        display().refresh();
        target = file_row_of(added);
        if (target < 0) target = row_before;
        break;
    case NewLines::Below:
        if (target < 0) target = row_before;
        break;
    case NewLines::BelowCurr:
        if (target < 0) target = win().current_row;
        break;
    }
    return target;
}

}  // namespace

// From the command line the cursor line is the current line, on its row.
void sos_lineadd() {
    display().write_back_cursor_field();
    const bool from_command = on_command_line();
    const int32_t after = cursor_line_or_current();
    const int row_before = from_command ? win().current_row : cur().row;
    const int col = from_command ? win().text_start : cur().col;
    const int32_t keep_current = current_view().current;
    goto_line(after);
    raise_if_error(insert_line("", current_view().settings.display_low, 0));
    const int32_t added = current_view().current;
    goto_line(keep_current);
    mark_contents_changed();
    display().refresh();
    relocate_after_assign(row_after_lineadd(added, row_before), col);
}

void sos_linedel() {
    display().write_back_cursor_field();
    const int32_t line = cursor_line_or_current();
    if (!on_command_line() && (cur().shadow_row || line <= 0 || line > current_file().lines)) raise_error(kErrImproperCursorPosition);
    if (line <= 0 || line > current_file().lines) raise_error(kErrImproperCursorPosition);
    const int32_t keep = current_view().current;
    const int row = cur().row, col = cur().col;
    goto_line(line);
    raise_if_error(delete_line());
    if (keep != line) goto_line(keep < line ? keep : keep - 1);
    mark_contents_changed();
    relocate_after_assign(row, col);
}

void sos_makecurr() {
    CursorState& c = cur();
    WindowLayout& w = win();
    if (on_command_line() || c.line < 0) return;
    const int col = c.col;
    display().write_back_cursor_field();
    goto_line(c.line);
    mark_contents_changed();
    relocate_after_assign(w.current_row, col);
}

void sos_blankdown() { to_blank_line(+1); }

void sos_blankup() { to_blank_line(-1); }

namespace {

// The current line to one end of the block, and the cursor to it: on the
// current row, in the end's column for box and stream blocks.
void to_block_end(bool start) {
    if (!block_exists()) raise_error(kErrNoMarkedBlock);
    const BlockMark& b = block_mark();
    if (b.file != &current_file()) raise_error(kErrBlockNotInFile);
    display().write_back_cursor_field();
    const bool by_column = b.type != BlockType::Line;
    const int col = start ? b.first_col : b.last_col;
    goto_line(start ? b.first : b.last);
    if (by_column) set_view_column(current_view(), col);
    mark_contents_changed();
    if (!display().attached()) return;
    display().refresh();
    const WindowLayout& w = win();
    int cell = -1;
    if (by_column) cell = cell_of_column(w, col);
    if (w.current_row < 0) return;
    if (by_column && cell < 0) {
        // The column is shifted out of the window: the window follows it.
        display().view_state(&current_view()).vershift = std::max(0, col - w.text_width / 2);
        current_window().contents_changed = true;
        display().refresh();
        cell = cell_of_column(win(), col);
    }
    relocate_after_assign(win().current_row, cell >= 0 ? win().text_start + cell : (on_command_line() ? win().text_start : cur().col));
}

}  // namespace

void sos_blockstart() { to_block_end(true); }

void sos_blockend() { to_block_end(false); }

// What was typed in the prefix area is written back, then every pending prefix
// command of the current file runs.
void sos_doprefix() {
    display().write_back_cursor_field();
    if (prefix_hooks().process) prefix_hooks().process();
}

}  // namespace virno
