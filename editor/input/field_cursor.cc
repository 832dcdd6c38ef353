// The cursor and its field as the input commands work on them.
#include "editor/input/field_cursor.hh"

#include <algorithm>

#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"

namespace virno::input {

// Gives the input commands one way to reach the cursor's field, change it and move about the
// window. The cursor and the layout are looked up afresh on each call, and the layout needs a
// current window in the ring. An edit follows a fixed order: load the field with ensure_loaded or
// require_editable, alter its buffer, then call changed so that the new text is not lost.
CursorState& cur() { return display().cursor().state(); }
WindowLayout& win() { return display().layout(ring().current_window); }

bool on_command_line() {
    const CursorState& c = cur();
    return c.row < 0 || c.row == win().command_row || c.kind == FieldKind::command;
}

void ensure_loaded() { display().load_field_at_cursor(); }

void require_editable() {
    ensure_loaded();
    if (!cur().editable) raise_error(kErrImproperCursorPosition);
}

int field_col() { return std::max(cur().field_col, 0); }

void changed() {
    CursorState& c = cur();
    c.modified = true;
    c.redraw = true;
}

void put_command_line(WindowLayout& w, std::string text, bool cursor_there) {
    current_view().command_line = std::move(text);
    display().view_state(&current_view()).command_offset = 0;
    // The view's text is already set at this point, so a window without a command row still keeps
    // it; only the redraw and the cursor are skipped.
    if (w.command_row < 0) return;
    w.rows[w.command_row].flags |= row_flags::redraw;
    if (cursor_there) display().set_cursor(w.command_row, w.cmd_start);
}

void move_to_row(int row) {
    if (row < 0) return;
    display().set_cursor(row, cur().col);
}

bool to_column(int c) { return display().cursor_to_field_column(c); }

void relocate_after_assign(int row, int col) {
    display().refresh();
    // Set after the refresh, so that the position applies to the rows as they now stand.
    display().set_cursor(row, col);
}

int file_row_of(int32_t line) {
    const WindowLayout& w = win();
    for (int r = 0; r < w.nrows; ++r)
        if (w.rows[r].kind == RowKind::file_area && w.rows[r].line == line && !(w.rows[r].flags & row_flags::shadow))
            return r;
    return -1;
}

int edge_row(bool top) {
    const WindowLayout& w = win();
    int found = -1;
    for (int r = 0; r < w.nrows; ++r) {
        if (w.rows[r].kind == RowKind::file_area && w.rows[r].line >= 0) {
            if (top) return r;
            found = r;
        }
    }
    return found;
}

std::vector<int> tab_stops() {
    std::vector<int> stops;
    const ViewSettings& v = current_view().settings;
    if (v.tabs_incr > 0) {
        // With an increment of 8 the stops are columns 0, 8, 16 and so on, up to the longest line
        // allowed.
        for (int c = 1; c <= static_cast<int>(max_line_length()); c += v.tabs_incr) stops.push_back(c - 1);
    } else {
        for (int t : v.tabs) stops.push_back(t - 1);
    }
    return stops;
}

void beep_now() {
    const EditorSettings& es = editor_settings();
    if (display().console()) display().console()->beep(es.beep_frequency, es.beep_duration);
}

}  // namespace virno::input
