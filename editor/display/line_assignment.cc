// Line assignment: current line, then upward and downward through the scope.
#include "editor/display/line_assignment.hh"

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

    // Upward.
    int32_t line = current;
    bool done = current == top;
    for (int r = cur - 1; r >= 0; --r) {
        if (w.rows[r].kind != RowKind::file_area) continue;
        if (done) {
            set_line(w.rows[r], -1, row_flags::blank);
            continue;
        }
        int32_t prev = line - 1, skipped = 0;
        while (prev > top && !src.displayed(prev)) {
            --prev;
            ++skipped;
            if (stopped(skipped)) break;
        }
        if (!complete) {
            done = true;
            set_line(w.rows[r], -1, row_flags::blank);
            continue;
        }
        if (skipped > 0 && info.shadow) {
            set_line(w.rows[r], prev + 1, row_flags::shadow, skipped);
            line = prev + 1;   // the next row up shows prev
            continue;
        }
        line = prev;
        set_line(w.rows[r], line, line == top ? row_flags::marker : 0);
        if (line == top) done = true;
    }

    // Downward.
    line = current;
    done = current == end;
    for (int r = cur + 1; r < w.nrows; ++r) {
        if (w.rows[r].kind != RowKind::file_area) continue;
        if (done) {
            set_line(w.rows[r], -1, row_flags::blank);
            continue;
        }
        int32_t next = line + 1, skipped = 0;
        while (next < end && !src.displayed(next)) {
            ++next;
            ++skipped;
            if (stopped(skipped)) break;
        }
        if (!complete) {
            done = true;
            set_line(w.rows[r], -1, row_flags::blank);
            continue;
        }
        if (skipped > 0 && info.shadow) {
            set_line(w.rows[r], line + 1, row_flags::shadow, skipped);
            line = next - 1;   // the next row down shows next
            continue;
        }
        line = next;
        set_line(w.rows[r], line, line == end ? row_flags::marker : 0);
        if (line == end) done = true;
    }
    w.assign_needed = false;
    return complete;
}

}  // namespace virno
