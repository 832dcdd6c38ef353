// Line assignment: current line, then upward and downward through the scope.
#include "editor/display/line_assignment.hh"

#include <algorithm>

namespace virno {
namespace {

// A row whose line, kind of line or shadow count changed is marked for redrawing.
void set_line(RowDesc& d, int32_t line, uint8_t flags, int32_t shadow = 0) {
    constexpr uint8_t line_bits = row_flags::shadow | row_flags::blank | row_flags::marker;
    const bool same = d.line == line && (d.flags & line_bits) == flags && d.shadow_count == shadow;
    d.line = line;
    d.node = nullptr;
    d.flags = static_cast<uint8_t>((d.flags & ~line_bits) | flags | (same ? 0 : row_flags::redraw));
    d.shadow_count = shadow;
}

}  // namespace

bool assign_lines(WindowLayout& w, DisplaySource& src, const volatile bool* break_flag) {
    const DisplayInfo& info = src.info();
    const int32_t top = range_top_line(info), end = range_end_line(info);
    bool complete = true;
    auto stopped = [&](int32_t count) {
        if (break_flag && (count & 0xFFF) == 0 && *break_flag) {
            complete = false;
            return true;
        }
        return false;
    };
    const int cur = w.current_row;
    if (cur < 0) return true;
    int32_t current = info.current_line;
    if (current < top) current = top;
    if (current > end) current = end;
    set_line(w.rows[cur], current, (current == top || current == end) ? row_flags::marker : 0);

    // From the current row outward, one way (step -1 up, +1 down) to the range's
    // line at that end (limit): the next displayed line on each file-area row, or
    // a shadow row for a run of lines not displayed, labelled with the run's
    // lowest line; blank rows past the end or after a Break.
    auto walk = [&](int step, int32_t limit) {
        int32_t line = current;
        bool done = current == limit;
        for (int r = cur + step; r >= 0 && r < w.nrows; r += step) {
            if (w.rows[r].kind != RowKind::file_area) continue;
            if (done) {
                set_line(w.rows[r], -1, row_flags::blank);
                continue;
            }
            int32_t found = line + step, skipped = 0;
            while (found != limit && !src.displayed(found)) {
                found += step;
                ++skipped;
                if (stopped(skipped)) break;
            }
            if (!complete) {
                done = true;
                set_line(w.rows[r], -1, row_flags::blank);
                continue;
            }
            if (skipped > 0 && info.shadow) {
                const int32_t far = found - step;   // the next row on shows found
                set_line(w.rows[r], std::min(far, line + step), row_flags::shadow, skipped);
                line = far;
                continue;
            }
            line = found;
            set_line(w.rows[r], line, line == limit ? row_flags::marker : 0);
            if (line == limit) done = true;
        }
    };
    walk(-1, top);
    walk(+1, end);
    w.assign_needed = false;
    return complete;
}

}  // namespace virno
