// Row layout, prefix geometry and verify segments of a window.
#include "editor/display/window_layout.hh"

#include <algorithm>

namespace virno {

// Decides what each row of a window is for and which columns hold the prefix, the command line and
// the text. lay_out_rows() clears the old layout, lets the id line, scale, tab line, reserved
// lines, message line and command line claim rows in that order, and then looks for the current
// line among the file rows left over. It ends by calling lay_out_columns(), which cuts the text
// area into verify segments. Positions go through resolve_position(), whose two forms differ in
// whether the result is sure to lie in the window.
int resolve_position(PositionSpec spec, int n) {
    int row;
    // For 23 or 24 rows, the middle with offset 0 is row 11.
    if (spec.middle) row = (n + 1) / 2 - 1 + spec.offset;
    else if (spec.offset > 0) row = spec.offset - 1;
    else row = n + spec.offset;
    // Offset 3 gives row 2 and offset -1 the last row. Offset 0 without middle lands on n and so
    // yields -1.
    return row >= 0 && row < n ? row : -1;
}

// The result can lie outside 0 to n - 1 when the fallback is used, so callers test or clamp it.
int resolve_position(PositionSpec spec, PositionSpec fallback, int n) {
    int row = resolve_position(spec, n);
    if (row >= 0) return row;
    // The built-in default is taken as it stands: a positive offset is a
    // row index here, and there is no range test.
    if (fallback.middle) return (n + 1) / 2 - 1 + fallback.offset;
    if (fallback.offset > 0) return fallback.offset;
    return n + fallback.offset;
}

namespace {

bool in_rows(int r, int n) { return r >= 0 && r < n; }

}  // namespace

// Later steps overwrite the kinds set by earlier ones, so the order of the steps is the order of
// precedence.
void lay_out_rows(WindowLayout& w, const LayoutSettings& s) {
    const int n = w.nrows;
    w.rows.assign(static_cast<size_t>(std::max(n, 0)), RowDesc{});
    w.current_row = w.command_row = w.scale_row = w.message_row = w.tab_row = w.id_row = -1;
    w.message_first = -1;
    w.message_rows = 0;
    w.reserved_rows.clear();
    // The code below indexes rows directly and clamps to n - 1, so it needs at least one row.
    if (n <= 0) {
        lay_out_columns(w, s);
        return;
    }
    auto kind = [&](int r) -> RowKind& { return w.rows[r].kind; };

    if (s.idline) {
        w.id_row = 0;
        kind(0) = RowKind::id_line;
    }
    // id_row is -1 without an id line, which lets row 0 pass.
    auto below_id = [&](int r) { return in_rows(r, n) && r > w.id_row; };

    if (s.scale) {
        int r = resolve_position(s.scale_pos, default_position::scale, n);
        if (below_id(r)) {
            w.scale_row = r;
            kind(r) = RowKind::scale;
        }
    }
    if (s.tabline) {
        int r = resolve_position(s.tabline_pos, default_position::tabline, n);
        // When both fall on one row, the scale row carries the tabs as a flag and tab_row stays
        // -1.
        if (r >= 0 && r == w.scale_row) {
            w.rows[r].flags |= row_flags::scale_tabs;
        } else if (below_id(r)) {
            w.tab_row = r;
            kind(r) = RowKind::tab_line;
        }
    }
    for (PositionSpec p : s.reserved) {
        int r = resolve_position(p, n);
        if (r >= 0 && r != w.id_row) kind(r) = RowKind::reserved;
        else r = -1;
        // One entry is pushed for each position, -1 if it has no row, so the indexes match those
        // of s.reserved.
        w.reserved_rows.push_back(r);
    }
    // Remembers which position was really used, because its sign decides below whether messages
    // grow up or down.
    PositionSpec msg_used = s.msgline_pos;
    if (s.msgline) {
        int r = resolve_position(s.msgline_pos, n);
        if (r < 0) {
            msg_used = default_position::msgline;
            r = resolve_position(s.msgline_pos, default_position::msgline, n);
        }
        if (in_rows(r, n)) {
            w.message_row = r;
            // With overlay the row keeps its kind and only message_row records the place.
            if (!s.msgline_overlay && below_id(r)) kind(r) = RowKind::message;
        }
    }
    auto is_reserved = [&](int r) { return kind(r) == RowKind::reserved; };
    switch (s.cmdline) {
    case CmdLinePlace::off:
        break;
    case CmdLinePlace::top:
        // Takes over a scale, tab or message row if that comes first; command_row stays -1 if only
        // id and reserved rows exist.
        for (int r = 0; r < n; ++r) {
            if (r != w.id_row && !is_reserved(r)) {
                w.command_row = r;
                break;
            }
        }
        break;
    case CmdLinePlace::on:
    case CmdLinePlace::bottom: {
        // Moves up past reserved rows but stops at row 1, which is taken even if reserved.
        int r = n - 1;
        while (r > 1 && is_reserved(r)) --r;
        w.command_row = r;
        break;
    }
    }
    if (w.command_row >= 0) kind(w.command_row) = RowKind::command;

    if (w.message_row >= 0) {
        const int count = std::max(s.msgline_lines, 1);
        const bool from_bottom = !msg_used.middle && msg_used.offset <= 0;
        int lo, hi;
        if (from_bottom) {
            hi = w.message_row;
            lo = std::max(hi - count + 1, 0);
            // The command row inside the span holds no message, so the span grows by one to make
            // up for it. With 24 rows, offset -1, 3 lines and the command line on row 23, the span
            // 21 to 23 becomes 20 to 23 and message_rows is 3.
            if (w.command_row >= lo && w.command_row <= hi) lo = std::max(lo - 1, 0);
        } else {
            lo = w.message_row;
            hi = std::min(lo + count - 1, n - 1);
            if (w.command_row >= lo && w.command_row <= hi) hi = std::min(hi + 1, n - 1);
        }
        w.message_first = lo;
        w.message_rows = hi - lo + 1 - (w.command_row >= lo && w.command_row <= hi ? 1 : 0);
    }

    {
        int r = resolve_position(s.curline, default_position::curline, n);
        // The fallback may be out of range, so it is clamped. The search then goes down from there
        // first, and up only if no file row is found.
        r = std::clamp(r, 0, n - 1);
        int found = -1;
        for (int i = r; i < n && found < 0; ++i)
            if (kind(i) == RowKind::file_area) found = i;
        for (int i = r - 1; i >= 0 && found < 0; --i)
            if (kind(i) == RowKind::file_area) found = i;
        // No file row is left, so the first scale, tab or reserved row from row 1 on is given up
        // for one, and its stored index is cleared to match. If there is none, current_row is -1.
        if (found < 0) {
            for (int i = 1; i < n && found < 0; ++i) {
                RowKind k = kind(i);
                if (k == RowKind::scale || k == RowKind::tab_line || k == RowKind::reserved) {
                    kind(i) = RowKind::file_area;
                    if (i == w.scale_row) w.scale_row = -1;
                    if (i == w.tab_row) w.tab_row = -1;
                    for (int& rr : w.reserved_rows)
                        if (rr == i) rr = -1;
                    found = i;
                }
            }
        }
        w.current_row = found;
    }
    // Counted only now, because the step above can still turn a row into a file row.
    w.file_rows = 0;
    for (const RowDesc& d : w.rows)
        if (d.kind == RowKind::file_area) ++w.file_rows;

    lay_out_columns(w, s);
    w.layout_needed = false;
    w.assign_needed = true;
    w.full_redraw = true;
}

void lay_out_columns(WindowLayout& w, const LayoutSettings& s) {
    w.cmd_start = s.arrow ? 6 : 0;
    w.cmd_width = std::max(w.ncols - w.cmd_start, 0);
    w.prefix = s.full_input ? PrefixPlace::none : s.prefix;
    // On 80 columns a right prefix starts at 75 and the text fills 0 to 73, leaving column 74
    // between them. A left prefix moves the text to column 6, also 74 wide.
    w.prefix_start = w.prefix == PrefixPlace::right ? w.ncols - 5 : 0;
    w.text_start = w.prefix == PrefixPlace::left ? 6 : 0;
    w.text_width = std::max(w.prefix == PrefixPlace::none ? w.ncols : w.ncols - 6, 0);

    w.segments.clear();
    w.widest_column = -1;
    int used = 0;
    for (const VerifyGroup& g : s.verify) {
        if (used >= w.text_width) break;
        VerifySegment seg;
        seg.hex = g.hex;
        seg.first = g.first;
        seg.last = g.last;
        // The shift moves only the first column shown; last stays. Columns 0 to 79 shifted by 10
        // show 10 to 79, and a group shifted past its last column is skipped.
        seg.shown_first = std::max(g.first + s.vershift, 0);
        const int columns = g.last - seg.shown_first + 1;
        if (columns <= 0) continue;
        const int per = g.hex ? 2 : 1;
        seg.cells = std::min(columns * per, w.text_width - used);
        seg.cell_offset = used;
        used += seg.cells;
        // Rounded up so that a hex column cut in half still counts: 5 cells from column 0 reach
        // column 2.
        w.widest_column = std::max(w.widest_column, seg.shown_first + (seg.cells + per - 1) / per - 1);
        w.segments.push_back(seg);
    }
}

}  // namespace virno
