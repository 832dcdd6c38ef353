// The cursor and its field as the input commands work on them: loading the
// field, moving along it and between rows, marking it changed, and the few
// places of the window (rows by line, the edge rows) and of the view (tab
// stops) the moves aim at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/display/cursor_field.hh"
#include "editor/display/window_layout.hh"

namespace virno::input {

// The cursor; the current window's layout.
CursorState& cur();
WindowLayout& win();

bool on_command_line();
void ensure_loaded();
// ensure_loaded, then "Improper cursor position" when the field takes no typing.
void require_editable();
// The cursor's column in its field, from 0 (never negative).
int field_col();
// The field's buffer was changed: it is written back and redrawn.
void changed();

// The command line set to `text`, shown from its first character; with
// `cursor_there` the cursor goes to its start.
void put_command_line(WindowLayout& w, std::string text, bool cursor_there = true);
// The cursor to `row` (nothing when negative), the screen column kept.
void move_to_row(int row);
// The cursor to field column c, shifting the text under AUTOSCROLL; false
// when the column cannot be reached.
bool to_column(int c);
// The screen redrawn, then the cursor to a window position.
void relocate_after_assign(int row, int col);

// The file-area row showing `line` (shadow rows left out), or -1.
int file_row_of(int32_t line);
// The highest (`top`) or lowest file-area row that shows a line, or -1.
int edge_row(bool top);

// The view's tab stops as columns from 0, in order.
std::vector<int> tab_stops();

// A beep with the BEEP frequency and duration.
void beep_now();

}  // namespace virno::input
