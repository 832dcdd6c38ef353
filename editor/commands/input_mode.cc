// INPUT, REPLACE and the window's input mode.
#include "editor/commands/input_mode.hh"

#include <array>

#include "editor/commands/column_commands.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

void on_command_line_reached(void*) { end_input_mode(); }

// Enters the view's INPUTMODE after the current line was added or emptied;
// `added` tells whether the line is new (and so may be taken back unused).
void enter_input_mode(bool added) {
    const ViewSettings& v = current_view().settings;
    const int window = ring().current_window;
    ring().windows[static_cast<size_t>(window)].input_mode = v.inputmode;
    if (v.inputmode == InputMode::Off) {
        cursor_to_new_line();
        return;
    }
    display().cursor().set_on_command_line(on_command_line_reached, nullptr);
    int error = 0;
    if (v.inputmode == InputMode::Full) {
        if (added) error = set_line_flags(static_cast<uint8_t>(get_line_flags() | kLinePendingInput));
        if (error == 0) error = add_full_input_lines();
    }
    cursor_to_new_line();
    raise_if_error(error);
}

// INPUT text and REPLACE text: the line is stored, cut at the truncation column.
void store_text(std::string_view text, bool replace) {
    bool lost = false;
    const std::string cut = cut_at_truncation(text, current_view().settings.trunc, &lost);
    if (replace && !at_tof_or_eof()) raise_if_error(replace_line(cut, true));
    else raise_if_error(insert_line(cut, current_view().settings.display_low, kLineNew));
    if (lost) raise_error(kErrTruncated);
}

void input_or_replace(bool replace) {
    const std::string text = text_operand(true);   // with HEX ON, x'..' and d'..' forms
    if (!text.empty()) {
        store_text(text, replace);
        return;
    }
    const bool add = !replace || at_tof_or_eof();
    if (add) raise_if_error(insert_line("", current_view().settings.display_low, kLineNew));
    else raise_if_error(replace_line("", true));
    enter_input_mode(add);
}

}  // namespace

void cursor_to_new_line() {
    current_window().contents_changed = true;
    display().refresh();
    const WindowLayout& w = display().layout(ring().current_window);
    if (w.current_row < 0 || w.current_row >= w.nrows) return;
    display().set_cursor(w.current_row, w.text_start);
    CursorContext ctx = display().cursor_context();
    display().cursor().cursor_to_field_column(ctx, current_view().settings.margin_left - 1);
}

int add_full_input_lines() {
    const WindowLayout& w = display().layout(ring().current_window);
    int rows_below = 0;
    for (int r = w.current_row + 1; r >= 1 && r < w.nrows; ++r)
        if (w.rows[static_cast<size_t>(r)].kind == RowKind::file_area) ++rows_below;
    const LineNumber first = current_view().current;
    int error = 0;
    for (int i = 0; i < rows_below && error == 0; ++i)
        error = insert_line("", current_view().settings.display_low, kLineNew | kLinePendingInput);
    goto_line(first);
    current_window().layout_changed = true;
    return error;
}

std::string cut_at_truncation(std::string_view text, int trunc, bool* lost) {
    if (static_cast<int>(text.size()) <= trunc) return std::string(text);
    *lost = text.find_first_not_of(' ', static_cast<size_t>(trunc)) != std::string_view::npos;
    return std::string(text.substr(0, static_cast<size_t>(trunc)));
}

void end_input_mode() {
    if (ring_empty()) return;
    InputMode& mode = current_window().input_mode;
    if (mode == InputMode::Off) return;
    const bool full = mode == InputMode::Full;
    mode = InputMode::Off;
    if (!full) return;
    ScopedAnchor keep;
    // The lines added for input and never typed into go. The walk keeps the
    // current line on the line looked at, so each step is one link, and polls Break.
    LineNumber n = current_view().range_top + 1;
    while (n < current_view().range_bottom && !break_requested()) {
        goto_line(n);
        if (current_view().current != n) break;
        if (!(get_line_flags() & kLinePendingInput) || delete_line() != 0) ++n;
    }
    goto_line(keep.anchor.number);
    if (!current_line_visible()) move_forward(1);
    current_window().layout_changed = true;
    current_window().contents_changed = true;
}

void cmd_input() { input_or_replace(false); }
void cmd_replace() { input_or_replace(true); }

}  // namespace virno
