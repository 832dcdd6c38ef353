// The common walk over the lines of a target range.
#include "editor/commands/range_walk.hh"

#include <algorithm>

#include "editor/core/block_mark.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"

namespace virno {

void put_current_line(const TargetLine& line) {
    ViewRecord& v = current_view();
    // The node is found again by number: the line may have been replaced since.
    LineNode* node = line_node_at(line.number);
    v.current = line.number;
    v.current_node = node;
}

RangeWalk walk_range(const TargetRequest& range, const std::function<bool()>& visit) {
    RangeWalk walk;
    ViewRecord& v = current_view();
    v.current = range.start.number;
    v.current_node = range.start.node;
    const bool backward = range.target.number < range.start.number;
    try {
        while (backward ? v.current > range.target.number : v.current < range.target.number) {
            poll_break();
            // Never the range top or bottom (which stand for the ends of the file).
            if (v.current_node != v.range_top_node && v.current_node != v.range_bottom_node &&
                current_line_visible()) {
                walk.any = true;
                walk.last = {v.current, v.current_node};
                if (!visit()) break;
            }
            if ((backward ? move_backward(1) : move_forward(1)) != 0) break;
        }
    } catch (const BreakInterrupt&) {
        // The lines already done stay done; the current line goes where STAY says.
        settle_after_walk(range, walk);
        throw;
    }
    return walk;
}

void settle_after_walk(const TargetRequest& range, const RangeWalk& walk) {
    if (current_view().settings.stay || !walk.any) put_current_line(range.origin);
    else put_current_line(walk.last);
}

RangeLines range_lines(const TargetRequest& range) {
    const ViewRecord& v = current_view();
    RangeLines s = range.target.number >= range.start.number
                       ? RangeLines{range.start.number, range.target.number - 1}
                       : RangeLines{range.target.number + 1, range.start.number};
    s.first = std::max(s.first, v.range_top + 1);
    s.last = std::min(s.last, v.range_bottom - 1);
    return s;
}

RangeColumns range_columns(const TargetRequest& range) {
    const ViewRecord& v = current_view();
    if (range.kind == TargetKind::Block) {
        const BlockSpan s = block_span(current_file(), v.current, v.settings.trunc - 1);
        return {s.start, s.end};
    }
    return {v.settings.zone_left - 1, v.settings.zone_right - 1};
}

void finish_walk(const TargetRequest& range, const RangeWalk& walk) {
    if (current_view().settings.stay) {
        put_current_line(range.origin);
    } else if (range.hit_end) {
        put_current_line(range.target);
    } else {
        put_current_line(walk.any ? walk.last : range.origin);
    }
    if (range.hit_end) set_command_return_code(1);
}

}  // namespace virno
