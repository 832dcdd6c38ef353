// The SOS operations of the tab keys: the cursor to the next or previous tab
// stop, field, or window's command line.
#include <vector>

#include "editor/core/ring.hh"
#include "editor/display/display.hh"
#include "editor/input/field_cursor.hh"
#include "editor/input/sos_operations.hh"

namespace virno {
using namespace input;

namespace {

void tab_stop(int direction) {
    ensure_loaded();
    if (on_command_line() || cur().kind == FieldKind::prefix) {
        // From the command line or the prefix area the tab goes to the text of the row.
        if (cur().kind == FieldKind::prefix) display().set_cursor(cur().row, win().text_start);
        return;
    }
    std::vector<int> stops = tab_stops();
    const int at = field_col();
    int target = -1;
    if (direction > 0) {
        for (int s : stops)
            if (s > at) { target = s; break; }
    } else {
        for (auto it = stops.rbegin(); it != stops.rend(); ++it)
            if (*it < at) { target = *it; break; }
    }
    if (target >= 0 && to_column(target)) return;
    // Past the last (or before the first) stop: the next row's first (or the previous row's last).
    const int row = next_cursor_row(win(), cur().row, direction);
    if (row < 0) return;
    display().set_cursor(row, win().text_start);
    if (!on_command_line() && !stops.empty()) to_column(direction > 0 ? stops.front() : stops.back());
}

// The fields of a row in order: the prefix area and the file text, as the
// prefix area is left or right; past the row's last field, the next row's first.
void tab_field(int direction) {
    ensure_loaded();
    WindowLayout& w = win();
    const bool has_prefix = w.prefix != PrefixPlace::none;
    const FieldKind k = on_command_line() ? FieldKind::command : cur().kind;
    const bool prefix_first = w.prefix == PrefixPlace::left;
    const int first_col = has_prefix && prefix_first ? w.prefix_start : w.text_start;
    const int last_col = has_prefix && !prefix_first ? w.prefix_start : w.text_start;
    if (direction > 0) {
        if (has_prefix && k != FieldKind::command && ((prefix_first && k == FieldKind::prefix) || (!prefix_first && k == FieldKind::text))) {
            display().set_cursor(cur().row, prefix_first ? w.text_start : w.prefix_start);
            return;
        }
        const int row = next_cursor_row(w, on_command_line() ? w.command_row : cur().row, +1);
        display().set_cursor(row, row == w.command_row ? w.cmd_start : first_col);
    } else {
        if (has_prefix && k != FieldKind::command && ((prefix_first && k == FieldKind::text) || (!prefix_first && k == FieldKind::prefix))) {
            display().set_cursor(cur().row, prefix_first ? w.prefix_start : w.text_start);
            return;
        }
        const int row = next_cursor_row(w, on_command_line() ? w.command_row : cur().row, -1);
        display().set_cursor(row, row == w.command_row ? w.cmd_start : last_col);
    }
}

void tab_command_window(int direction) {
    display().write_back_cursor_field();
    RingState& r = ring();
    if (r.window_count > 1) {
        int i = (r.current_window + direction + r.window_count) % r.window_count;
        r.current_window = i;
        r.current_file = r.windows[i].file;
        r.current_view = r.windows[i].view.get();
        display().cursor().state().row = -1;
        display().refresh();
    }
    sos_tabcmd();
}

}  // namespace

void sos_tabb() { tab_stop(-1); }

void sos_tabf() { tab_stop(+1); }

void sos_tabfieldb() { tab_field(-1); }

void sos_tabfieldf() { tab_field(+1); }

void sos_tabcmd() {
    WindowLayout& w = win();
    display().set_cursor(w.command_row >= 0 ? w.command_row : w.current_row, w.cmd_start);
}

void sos_tabcmdb() { tab_command_window(-1); }

void sos_tabcmdf() { tab_command_window(+1); }

}  // namespace virno
