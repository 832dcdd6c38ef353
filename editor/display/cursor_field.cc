// Cursor field: cell and column mapping, field moves, load and write-back.
#include "editor/display/cursor_field.hh"

#include <algorithm>

namespace virno {

// Maps window cells to file columns and back through the verify segments, and moves the cursor
// between prefix, text and command fields, with one buffer holding the text of the field entered.
// set_cursor finds the field under a position; when that differs from the present one, it writes
// the old buffer back, loads the new one and works out the field column. cursor_to_field_column
// moves within the present field and may scroll the command line or the file text. The layout and
// the view's settings come in with the calls, while the field's own state lives in CursorState.
ColumnHit column_of_cell(const WindowLayout& w, int col) {
    ColumnHit hit;
    if (col < w.text_start || col >= w.text_start + w.text_width) return hit;
    const int cell = col - w.text_start;
    const VerifySegment* seg = nullptr;
    // The last segment starting at or before the cell is taken, which relies on the segments being
    // in cell order.
    for (const VerifySegment& s : w.segments)
        if (s.cell_offset <= cell) seg = &s;
    if (!seg) {
        hit.column = -1;
        return hit;
    }
    const int diff = cell - seg->cell_offset;
    int column;
    if (seg->hex) {
        column = seg->shown_first + diff / 2;
        // Each hexadecimal column takes two cells: with shown_first 10, diff 5 is column 12, low
        // digit.
        hit.hex_digit = diff % 2 == 0 ? 2 : 1;
    } else {
        column = seg->shown_first + diff;
    }
    if (column > seg->last || diff >= seg->cells) {
        hit.column = -1;
        hit.hex_digit = 0;
        return hit;
    }
    hit.column = column;
    return hit;
}

int cell_of_column(const WindowLayout& w, int c) {
    for (const VerifySegment& s : w.segments) {
        const int per = s.hex ? 2 : 1;
        // The first segment showing the column wins. A hexadecimal column counts as shown once the
        // cell of its high digit fits.
        if (c >= s.shown_first && c <= s.last && (c - s.shown_first) * per < s.cells)
            return s.cell_offset + (c - s.shown_first) * per;
    }
    return -1;
}

// Every row that is not a file-area row, even one outside the window, gives the command field.
FieldPlace field_at(const WindowLayout& w, int row, int col) {
    FieldPlace f;
    f.col = col;
    const bool file_row = row >= 0 && row < w.nrows && w.rows[row].kind == RowKind::file_area;
    if (file_row) {
        // The gap cell between the prefix area and the text is never a cursor position.
        if (w.prefix != PrefixPlace::none &&
            ((w.text_start > 0 && col == w.text_start - 1) || (w.prefix == PrefixPlace::right && col == w.prefix_start - 1))) {
            f.col = col + 1;
            f.adjusted = true;
        }
        if (w.prefix != PrefixPlace::none && f.col >= w.prefix_start && f.col < w.prefix_start + 5) {
            f.kind = FieldKind::prefix;
            f.first_cell = w.prefix_start;
            f.width = 5;
        } else {
            f.kind = FieldKind::text;
            f.first_cell = w.text_start;
            f.width = w.text_width;
        }
        return f;
    }
    f.kind = FieldKind::command;
    f.first_cell = w.cmd_start;
    f.width = w.cmd_width;
    if (col < w.cmd_start) {
        f.col = w.cmd_start;
        f.adjusted = true;
    }
    return f;
}

// Looks onward for a file-area row with a line, then stops at the command row. From the command
// row, or in a window without one, the search wraps round to the opposite end. The direction must
// be +1 or -1, and the row comes back unchanged when no row qualifies.
int next_cursor_row(const WindowLayout& w, int row, int direction) {
    const int n = w.nrows;
    auto shows_line = [&](int r) { return r >= 0 && r < n && w.rows[r].line != -1 && w.rows[r].kind == RowKind::file_area; };
    for (int r = row + direction; r >= 0 && r < n; r += direction)
        if (shows_line(r)) return r;
    if (row == w.command_row || w.command_row < 0) {
        for (int r = direction > 0 ? 0 : n - 1; r >= 0 && r < n; r += direction)
            if (shows_line(r)) return r;
        return row;
    }
    return w.command_row;
}

void CursorField::compute_field_column(const WindowLayout& w, int command_offset) {
    c_.hex_digit = 0;
    switch (c_.kind) {
    case FieldKind::text: {
        ColumnHit hit = column_of_cell(w, c_.col);
        c_.field_col = hit.column;
        c_.hex_digit = hit.hex_digit;
        break;
    }
    case FieldKind::command: c_.field_col = command_offset + c_.col - w.cmd_start; break;
    case FieldKind::prefix: c_.field_col = c_.col - w.prefix_start; break;
    }
}

// Replaces the buffer and clears the change marks, so typing not yet written back is dropped. A
// field that cannot be edited still counts as loaded, with an empty buffer.
void CursorField::load(const WindowLayout& w, FieldStore& store) {
    (void)w;
    c_.buffer.clear();
    if (c_.editable) {
        switch (c_.kind) {
        case FieldKind::prefix: {
            std::string p = store.load_prefix(c_.line);
            if (!p.empty()) {
                // A pending prefix text is padded or cut to the five cells of the prefix area.
                p.resize(5, ' ');
                c_.buffer = p;
            }
            break;
        }
        case FieldKind::text: c_.buffer = store.load_line(c_.line); break;
        case FieldKind::command: c_.buffer = store.command_text(); break;
        }
    }
    c_.modified = c_.redraw = false;
    c_.loaded = true;
}

// Stores to the line noted when the field was entered, not to the one its row shows now.
// Afterwards the field counts as unloaded, which makes the next set_cursor load it again.
void CursorField::write_back(WindowLayout& w, FieldStore& store) {
    auto mark = [&](int row) {
        if (row >= 0 && row < static_cast<int>(w.rows.size())) w.rows[row].flags |= row_flags::redraw;
    };
    if (c_.loaded && c_.redraw) mark(c_.row);
    if (c_.loaded && c_.modified) {
        int error = 0;
        switch (c_.kind) {
        case FieldKind::command:
            if (store.command_text() != c_.buffer) {
                store.store_command(c_.buffer);
                mark(w.command_row);
            }
            break;
        case FieldKind::prefix: error = store.store_prefix(c_.line, c_.buffer, c_.shadow_row); break;
        case FieldKind::text: error = store.store_line(c_.line, c_.buffer); break;
        }
        if (error) store.report("Error 135: Memory shortage - cursor field reset");
        mark(c_.row);
    }
    c_.loaded = c_.modified = c_.redraw = false;
}

void CursorField::set_cursor(CursorContext& ctx, FieldStore& store, int row, int col) {
    WindowLayout& w = ctx.w;
    // Without a screen (or before the first layout) there is no row to be on.
    if (w.nrows <= 0 || static_cast<size_t>(w.nrows) > w.rows.size()) return;
    row = std::clamp(row, 0, w.nrows - 1);
    FieldPlace f = field_at(w, row, col);
    const int offset = ctx.command_offset ? *ctx.command_offset : 0;
    // The same field only while its row still shows the line it was loaded from:
    // after the window scrolled under the cursor the row holds another line.
    const bool same = c_.loaded && row == c_.row && f.first_cell == c_.field_start && f.kind == c_.kind &&
                      w.rows[row].line == c_.line && w.rows[row].kind == c_.row_kind;
    c_.col = f.col;
    if (!same) {
        // Must come before the row, kind and line below are replaced, since the old text is stored
        // by their old values.
        write_back(w, store);
        c_.row = row;
        c_.kind = f.kind;
        c_.field_start = f.first_cell;
        c_.field_width = f.width;
        const RowDesc& d = w.rows[row];
        c_.row_kind = d.kind;
        c_.line = d.line;
        c_.shadow_row = (d.flags & row_flags::shadow) != 0;
        switch (f.kind) {
        case FieldKind::prefix:
            c_.field_last = 4;
            c_.editable = d.line >= 0 || c_.shadow_row;
            break;
        case FieldKind::text:
            c_.field_last = ctx.trunc;
            c_.editable = d.line >= 0 && !(d.flags & (row_flags::shadow | row_flags::marker | row_flags::blank));
            break;
        case FieldKind::command:
            c_.field_last = ctx.max_line_length - 1;
            c_.editable = true;
            break;
        }
        load(w, store);
        compute_field_column(w, offset);
        // Kept as the column reset_field returns to.
        c_.col_at_load = c_.field_col;
    } else {
        c_.row = row;
        compute_field_column(w, offset);
    }
    c_.view_line = w.rows[row].line;
    c_.view_col = c_.col;
    if (row == w.command_row) {
        // The last file position is left alone on the command row, so it still tells where the
        // cursor was before.
        if (end_input_) end_input_(end_input_data_);
        return;
    }
    c_.last_file_line = w.rows[row].line;
    c_.last_file_col = c_.kind == FieldKind::text && c_.field_col >= 0 ? c_.field_col : -1;
}

namespace {
// The columns of the command line and of the prefix area the cursor can reach.
bool command_column_ok(const CursorContext& ctx, int c) { return c >= 0 && c < ctx.max_line_length && ctx.command_offset; }
bool prefix_column_ok(int c) { return c >= 0 && c <= 4; }
}  // namespace

bool CursorField::run_reachable(const CursorContext& ctx, int last) const {
    if (c_.field_col < 0 || last < c_.field_col) return false;
    // The columns between are in the field too; a command line at least one
    // column wide only ever scrolls right along a run.
    if (c_.kind == FieldKind::command) return ctx.w.cmd_width >= 1 && command_column_ok(ctx, last);
    if (c_.kind == FieldKind::prefix) return prefix_column_ok(last);
    return false;
}

bool CursorField::cursor_to_field_column(CursorContext& ctx, int c) {
    WindowLayout& w = ctx.w;
    if (c_.kind == FieldKind::command) {
        if (!command_column_ok(ctx, c)) return false;
        int& off = *ctx.command_offset;
        if (c >= off + w.cmd_width) {
            // Scrolls just far enough to put the column in the last cell: with width 60 and offset
            // 0, column 60 makes the offset 1.
            off = c - w.cmd_width + 1;
            c_.redraw = true;
        } else if (c < off) {
            off = c;
            c_.redraw = true;
        }
        c_.col = w.cmd_start + c - off;
        c_.field_col = c;
        return true;
    }
    if (c_.kind == FieldKind::prefix) {
        if (!prefix_column_ok(c)) return false;
        c_.col = w.prefix_start + c;
        c_.field_col = c;
        return true;
    }
    int cell = cell_of_column(w, c);
    if (cell < 0) {
        if (ctx.autoscroll == 0 || c < 0 || w.segments.empty()) return false;
        // The segment under the cursor scrolls; its shown width sets the step.
        const int under = c_.col - w.text_start;
        size_t si = 0;
        for (size_t i = 0; i < w.segments.size(); ++i)
            if (w.segments[i].cell_offset <= under) si = i;
        auto shown_last = [&](const VerifySegment& s) { return s.shown_first + s.cells / (s.hex ? 2 : 1) - 1; };
        const VerifySegment& s0 = w.segments[si];
        const int width = shown_last(s0) - s0.shown_first + 1;
        // HALF rounds up, so a segment 75 columns wide moves by 38. A given number is held to the
        // segment's width, as a longer step could jump over the wanted column, and to at least 1
        // so that the loop advances.
        const int step = std::max(ctx.autoscroll < 0 ? (shown_last(s0) - s0.shown_first + 2) / 2
                                                     : std::min(ctx.autoscroll, width), 1);
        for (int guard = 0; guard < 100000; ++guard) {
            const VerifySegment& s = w.segments[si];
            if (shown_last(s) < c && shown_last(s) < s.last) {
                ctx.s.vershift += step;
            } else if (s.shown_first > c) {
                // The step is cut near the left edge so that the shift does not go past column 0.
                ctx.s.vershift -= std::min(step, s.shown_first);
            } else {
                break;
            }
            // The loop's tests read the segments, so these must be laid out anew after each change
            // of the shift. The segment is also fetched again by index on every turn.
            lay_out_columns(w, ctx.s);
            if (si >= w.segments.size()) return false;
        }
        w.full_redraw = true;
        cell = cell_of_column(w, c);
        if (cell < 0) return false;
    }
    c_.col = w.text_start + cell;
    // Going back through the cell also sets the hex digit: a move by column lands on the first
    // cell of a pair, the high digit.
    ColumnHit hit = column_of_cell(w, c_.col);
    c_.field_col = hit.column;
    c_.hex_digit = hit.hex_digit;
    // The remembered file-area position follows moves within the row, so
    // that the cursor comes back to where it was left.
    c_.view_col = c_.col;
    if (c_.row >= 0 && c_.row < w.nrows && c_.row != w.command_row) {
        c_.last_file_line = w.rows[c_.row].line;
        c_.last_file_col = c_.field_col >= 0 ? c_.field_col : -1;
    }
    return true;
}

void CursorField::reset_field(CursorContext& ctx, FieldStore& store) {
    if (!c_.modified) return;
    load(ctx.w, store);
    cursor_to_field_column(ctx, c_.col_at_load);
    // Marked directly, because load has cleared the modified flag that would make write_back mark
    // the row.
    if (c_.row >= 0 && c_.row < ctx.w.nrows) ctx.w.rows[c_.row].flags |= row_flags::redraw;
}

void CursorField::after_layout(CursorContext& ctx, FieldStore& store) {
    WindowLayout& w = ctx.w;
    // Only the row's kind is compared. If the row now shows another line, the cursor stays, and
    // the next set_cursor there sees the difference and reloads.
    if (c_.row >= 0 && c_.row < w.nrows && w.rows[c_.row].kind == c_.row_kind) return;
    if (w.command_row >= 0) set_cursor(ctx, store, w.command_row, w.cmd_start);
    else if (w.current_row >= 0) set_cursor(ctx, store, w.current_row, w.text_start);
}

}  // namespace virno
