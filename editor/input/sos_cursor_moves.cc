// The SOS operations that move the cursor: along its field (by columns, words,
// edges and margins) and between rows.
#include <algorithm>

#include "editor/command/executor.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "editor/input/field_cursor.hh"
#include "editor/input/field_words.hh"
#include "editor/input/sos_operations.hh"

namespace virno {
using namespace input;

namespace {

// The cursor to a margin column (from 0) of the file text: from the command
// line on the current-line row, from the prefix area on its own row.
void to_margin_column(int col) {
    CursorState& c = cur();
    WindowLayout& w = win();
    // The cursor has to be in the file text before to_column, which moves along whatever field the
    // cursor is in.
    if (on_command_line() || c.kind != FieldKind::text) display().set_cursor(on_command_line() ? w.current_row : c.row, w.text_start);
    to_column(std::max(col, 0));
}

}  // namespace

void sos_cleft() {
    ensure_loaded();
    // At column 0 the cursor stays; it does not go on to the row above.
    if (cur().field_col > 0) to_column(cur().field_col - 1);
}

void sos_cright() {
    ensure_loaded();
    to_column(field_col() + 1);
}

void sos_firstcol() {
    ensure_loaded();
    to_column(0);
}

void sos_firstchar() {
    ensure_loaded();
    // first_nonblank is negative for a blank field, which then counts as column 0.
    to_column(std::max(first_nonblank(cur().buffer), 0));
}

void sos_endchar() {
    ensure_loaded();
    // Columns count from 0, so the end of the text is the column just after the last non-blank: 2
    // for "ab".
    to_column(end_of_text(cur().buffer));
}

void sos_startword() {
    ensure_loaded();
    to_column(word_start(cur().buffer, field_col()));
}

void sos_endword() {
    ensure_loaded();
    // Lands on the word's last character, not after it.
    to_column(word_end(cur().buffer, field_col()));
}

void sos_tabwordb() {
    ensure_loaded();
    const int p = previous_word_start(cur().buffer, field_col());
    // A negative result means no earlier word, and the cursor stays.
    if (p >= 0) to_column(p);
}

void sos_tabwordf() {
    ensure_loaded();
    const int p = next_word_start(cur().buffer, field_col());
    if (p >= 0) to_column(p);
}

void sos_leftedge() {
    WindowLayout& w = win();
    ensure_loaded();
    // Sets a screen column, so in a window shifted sideways this is the first visible cell, where
    // sos_firstcol goes to the field's real start.
    display().set_cursor(cur().row, on_command_line() ? w.cmd_start : w.text_start);
}

void sos_rightedge() {
    WindowLayout& w = win();
    ensure_loaded();
    // Start plus width is one past the field, hence the -1: start 6 and width 74 give 79.
    display().set_cursor(cur().row, on_command_line() ? w.cmd_start + w.cmd_width - 1 : w.text_start + w.text_width - 1);
}

void sos_marginl() { to_margin_column(current_view().settings.margin_left - 1); }

void sos_marginr() { to_margin_column(current_view().settings.margin_right - 1); }

void sos_parindent() {
    const ViewSettings& v = current_view().settings;
    // The margin counts from 1 and the column from 0: margin 5 with indent 3 gives 7, the eighth
    // column.
    to_margin_column(v.margin_left - 1 + v.margin_indent);
}

void sos_prefix() {
    WindowLayout& w = win();
    if (w.prefix != PrefixPlace::none && !on_command_line()) display().set_cursor(cur().row, w.prefix_start);
}

void sos_cup() { move_to_row(next_cursor_row(win(), cur().row, -1)); }

// Goes through the CURSOR command, unlike sos_cup, and drops its return code.
void sos_cdn() { execute_command("cursor down"); }

void sos_current() { move_to_row(win().current_row); }

void sos_topedge() { move_to_row(edge_row(true)); }

void sos_bottomedge() { move_to_row(edge_row(false)); }

}  // namespace virno
