// CURSOR: placing the cursor on the command line, in the file text, at home, or
// one position on (Screen) or within the file, scrolling at its edges (Escreen).
#include <algorithm>
#include <cctype>

#include "editor/core/keyword_lookup.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/input_mode.hh"
#include "editor/commands/scroll_commands.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/input/mouse_handler.hh"
#include "editor/display/cursor_field.hh"
#include "editor/display/display.hh"
#include "editor/input/field_words.hh"
#include "platform/utf8.hh"

namespace virno {
namespace {


enum class Form : uint8_t { Cmdline, Column, Down, Escreen, File, Home, Left, Right, Screen, Up };

struct FormRow {
    const char* name;
    uint8_t min_abbrev;
    Form value;
};

constexpr FormRow kForms[] = {
    {"cmdline", 1, Form::Cmdline},  // a column of the command line
    {"column", 2, Form::Column},    // the column pointer on the current-line row
    {"down", 1, Form::Down},        // Escreen down
    {"escreen", 1, Form::Escreen},  // one position within the file
    {"file", 1, Form::File},        // a line and column of the file
    {"home", 1, Form::Home},        // between the command line and the file
    {"left", 1, Form::Left},        // Escreen left
    {"right", 1, Form::Right},      // Escreen right
    {"screen", 1, Form::Screen},    // one position on the screen
    {"up", 1, Form::Up},            // Escreen up
};

enum class Direction : uint8_t { Up, Down, Left, Right };

// The next operand word as one of the forms.
Form read_form() {
    require_word();
    int i = lookup_keyword(kForms, word_buffer().view());
    if (i == kNoKeyword) raise_error(kErrInvalidOperand);
    return kForms[i].value;
}

CursorState& cur() { return display().cursor().state(); }
WindowLayout& win() { return display().layout(ring().current_window); }
bool have_screen() { return display().attached() && win().nrows > 0 && !win().rows.empty(); }

bool on_command_line() {
    const CursorState& c = cur();
    return c.row < 0 || c.row == win().command_row || c.kind == FieldKind::command;
}

void place(int row, int col) { display().set_cursor(row, std::clamp(col, 0, std::max(win().ncols - 1, 0))); }

// The row showing file line n, or -1.
int row_of_line(LineNumber n) {
    const WindowLayout& w = win();
    for (int r = 0; r < w.nrows && r < static_cast<int>(w.rows.size()); ++r)
        if (w.rows[r].kind == RowKind::file_area && w.rows[r].line == n) return r;
    return -1;
}

bool to_field_column(int c) { return display().cursor_to_field_column(c); }

// The cursor on a file row at file column c (from 0); false when not shown.
bool place_in_text(int row, int c) {
    int cell = cell_of_column(win(), std::max(c, 0));
    if (cell < 0) return false;
    place(row, win().text_start + cell);
    return true;
}

Direction read_direction() {
    switch (read_form()) {
    case Form::Up: return Direction::Up;
    case Form::Down: return Direction::Down;
    case Form::Left: return Direction::Left;
    case Form::Right: return Direction::Right;
    default: raise_error(kErrInvalidOperand);
    }
}

int cursor_row() {
    const WindowLayout& w = win();
    if (cur().row >= 0) return cur().row;
    return w.command_row >= 0 ? w.command_row : w.current_row;
}

void screen_move(Direction d) {
    const WindowLayout& w = win();
    const int row = cursor_row();
    const int col = cur().row >= 0 ? cur().col : w.cmd_start;
    switch (d) {
    case Direction::Up: place(next_cursor_row(w, row, -1), col); return;
    case Direction::Down: place(next_cursor_row(w, row, +1), col); return;
    case Direction::Right:
        if (col >= w.ncols - 1) place(next_cursor_row(w, row, +1), 0);
        else place(row, col + 1);
        return;
    case Direction::Left: {
        if (col == 0) {
            place(next_cursor_row(w, row, -1), w.ncols - 1);
            return;
        }
        // Over the one-column gap between the prefix area and the text.
        const bool file_row = row != w.command_row;
        if (file_row && ((w.prefix == PrefixPlace::left && col == w.text_start) ||
                         (w.prefix == PrefixPlace::right && col == w.prefix_start)))
            place(row, std::max(col - 2, 0));
        else
            place(row, col - 1);
        return;
    }
    }
}

// The next file row in the direction that shows a line, or -1 at the file area's edge.
int next_file_row(int row, int direction) {
    const WindowLayout& w = win();
    for (int r = row + direction; r >= 0 && r < w.nrows; r += direction) {
        const RowDesc& d = w.rows[r];
        if (d.kind != RowKind::file_area) continue;
        return d.line >= 0 ? r : -1;
    }
    return -1;
}

// Some row below `row` shows a line of the file (not a marker or a blank row).
bool file_line_below(int row) {
    const WindowLayout& w = win();
    for (int r = row + 1; r < w.nrows; ++r) {
        const RowDesc& d = w.rows[r];
        if (d.kind == RowKind::file_area && d.line >= 1 && d.line <= current_file().lines) return true;
    }
    return false;
}

// FULL input mode: empty input lines after the cursor's line, one for each file row
// below the current-line row, as INPUT adds them.
void add_input_lines(int row) {
    const WindowLayout& w = win();
    int rows_below = 0;
    for (int r = w.current_row + 1; r >= 1 && r < w.nrows; ++r)
        if (w.rows[r].kind == RowKind::file_area) ++rows_below;
    LineNumber after = w.rows[row].line;
    if (after < 0 || after > current_file().lines) after = current_file().lines;
    display().write_back_cursor_field();
    ScopedAnchor keep;
    goto_line(after);
    int error = 0;
    for (int i = 0; i < rows_below && error == 0; ++i)
        error = insert_line("", current_view().settings.display_low, kLineNew | kLinePendingInput);
    goto_line(keep.anchor.number);
    current_window().layout_changed = true;
    current_window().contents_changed = true;
    display().refresh();
    raise_if_error(error);
}

// Under UTF8 a cursor moved up or down onto the inside of a character goes to
// the character's start.
void to_character_start() {
    if (!editor_settings().charset_utf8) return;
    display().load_field_at_cursor();
    if (cur().kind != FieldKind::text || cur().field_col < 0) return;
    const size_t at = static_cast<size_t>(cur().field_col);
    const size_t start = platform::char_start(cur().buffer, at);
    if (start != at) to_field_column(static_cast<int>(start));
}

void escreen_move(Direction d) {
    if (on_command_line()) {
        if (d == Direction::Left || d == Direction::Right) {
            if (win().command_row < 0) return;
            if (cur().row < 0) place(win().command_row, win().cmd_start);
            const int c = input::character_step(cur().buffer, std::max(cur().field_col, 0), d == Direction::Right ? 1 : -1);
            if (c >= 0) to_field_column(c);
            return;
        }
        screen_move(d);
        return;
    }
    const int row = cur().row;
    if (d == Direction::Up || d == Direction::Down) {
        const int dir = d == Direction::Down ? 1 : -1;
        if (dir > 0 && window_input_mode(ring().current_window) == InputMode::Full && !file_line_below(row))
            add_input_lines(row);
        int r = next_file_row(row, dir);
        if (r >= 0) {
            place(r, cur().col);
            to_character_start();
            return;
        }
        // On the Top or End of File row the cursor is at the end of the file:
        // scrolling on would leave it on a row that shows no line.
        const LineNumber here = win().rows[row].line;
        if (here < 0) {
            // From a row that shows no line, to the nearest one that does.
            for (int n = row + dir; n >= 0 && n < win().nrows; n += dir)
                if (win().rows[n].kind == RowKind::file_area && win().rows[n].line >= 0) {
                    place(n, cur().col);
                    return;
                }
            return;
        }
        if (dir > 0 ? here >= current_view().range_bottom : here <= current_view().range_top) return;
        // At the edge of the file area the window scrolls under the cursor.
        if (dir > 0 ? at_range_bottom() : at_range_top()) return;
        display().write_back_cursor_field();
        move_rows(1, dir > 0);
        current_window().contents_changed = true;
        win().assign_needed = true;
        // The row under the cursor shows its new line before anything types into it.
        display().refresh();
        return;
    }
    if (cur().kind == FieldKind::text) {
        const int c = input::character_step(cur().buffer, cur().field_col, d == Direction::Right ? 1 : -1);
        if (c >= 0 && to_field_column(c)) return;
    }
    screen_move(d);
}

void cursor_cmdline() {
    int32_t n = next_number(1, kLargestNumber, kLargestNumber, 1, kNumberDefault | kNumberLast);
    // Without a screen the cursor stays where it is; the checks still apply.
    const WindowLayout& w = have_screen() ? win() : window_layout_now();
    if (w.command_row < 0) raise_error(kErrNoCommandLine);
    if (n > w.cmd_width) raise_error(kErrInvalidCursorPlace);
    if (have_screen()) place(w.command_row, w.cmd_start + n - 1);
}

void cursor_column() {
    expect_end();
    if (!have_screen()) return;
    const WindowLayout& w = win();
    if (w.current_row < 0) raise_error(kErrInvalidCursorPlace);
    place(w.current_row, w.text_start);
    to_field_column(std::max(view_column(current_view()), 0));
}

void cursor_file() {
    next_word();
    if (word_buffer().view().empty()) raise_error(kErrTooFewOperands);
    LineNumber line = parse_number(0, kLargestNumber, kLargestNumber, 0, 0);
    next_word();
    bool have_column = !word_buffer().view().empty();
    int32_t column = have_column ? parse_number(1, kLargestNumber, kLargestNumber, 1, kNumberLast) : 0;
    if (!have_screen()) return;
    int row = row_of_line(line);
    if (row < 0) raise_error(kErrInvalidCursorPlace);
    if (have_column) {
        if (!place_in_text(row, column - 1)) raise_error(kErrInvalidCursorPlace);
    } else if (!on_command_line() && cur().kind == FieldKind::text) {
        place(row, cur().col);
    } else {
        place(row, win().text_start);
    }
}

void cursor_home() {
    expect_end();
    if (!have_screen()) return;
    const WindowLayout& w = win();
    if (!on_command_line()) {
        if (w.command_row < 0) raise_error(kErrNoCommandLine);
        // Remembered as it is now: moves within the row do not update the record.
        CursorState& c = cur();
        const int32_t line = c.row >= 0 && c.row < static_cast<int>(w.rows.size()) ? w.rows[c.row].line : c.line;
        const int col = c.kind == FieldKind::text ? c.field_col : -1;
        place(w.command_row, w.cmd_start);
        c.last_file_line = line;
        c.last_file_col = col;
        return;
    }
    const CursorState& c = cur();
    int row = c.last_file_line >= 0 ? row_of_line(c.last_file_line) : -1;
    if (row >= 0 && c.last_file_col >= 0 && place_in_text(row, c.last_file_col)) return;
    if (w.current_row < 0) return;
    place(w.current_row, w.text_start);
    to_field_column(std::max(view_column(current_view()), 0));
}

}  // namespace

void cmd_cursor() {
    const Form form = read_form();
    switch (form) {
    case Form::Cmdline: cursor_cmdline(); return;
    case Form::Column: cursor_column(); return;
    case Form::File: cursor_file(); return;
    case Form::Home: cursor_home(); return;
    case Form::Screen: {
        skip_blanks();
        if (at_operands_end() && mouse_state().in_event) {
            // Without a direction, in a button macro: to the mouse press.
            const ClickState& k = mouse_state().click;
            if (have_screen() && k.valid) place(k.row, k.col);
            return;
        }
        Direction d = read_direction();
        expect_end();
        if (have_screen()) screen_move(d);
        return;
    }
    case Form::Escreen: {
        Direction d = read_direction();
        expect_end();
        if (have_screen()) escreen_move(d);
        return;
    }
    case Form::Up: case Form::Down: case Form::Left: case Form::Right: {
        const Direction d = form == Form::Up     ? Direction::Up
                          : form == Form::Down   ? Direction::Down
                          : form == Form::Left   ? Direction::Left
                                                 : Direction::Right;
        expect_end();
        if (have_screen()) escreen_move(d);
        return;
    }
    }
}

}  // namespace virno
