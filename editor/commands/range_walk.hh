// The common walk over the lines of a resolved target range: from the start line
// up to (not including) the target line, in the range's direction, only lines in
// scope, never the range top or bottom; a break between lines ends the command.
#pragma once

#include <functional>

#include "editor/command/target.hh"

namespace virno {

struct RangeWalk {
    bool any = false;                // a line was visited
    TargetLine last;                 // the last line visited
};

// Calls `visit` with each line of the range made current. `visit` returns false
// to stop the walk early.
RangeWalk walk_range(const TargetRequest& range, const std::function<bool()>& visit);

// After the walk: with STAY on the current line is the origin again, otherwise
// the last line visited (the origin when there was none).
void settle_after_walk(const TargetRequest& range, const RangeWalk& walk);

// The columns of the current line a command over the range works in, from 0:
// for a BLOCK target the block's columns of the line, else the zone.
struct RangeColumns {
    int start = 0, end = -1;
};
RangeColumns range_columns(const TargetRequest& range);

// After the walk of a line command: with STAY on the current line is the
// origin again; when the target ran into the range top or bottom that line is
// current and the return code is 1; otherwise the last line handled.
void finish_walk(const TargetRequest& range, const RangeWalk& walk);

// The real lines a resolved range covers, whichever way it lies, first and
// last (last < first: none), for commands that take the lines as a whole.
struct RangeLines {
    LineNumber first = 1, last = 0;
    LineNumber count() const { return last >= first ? last - first + 1 : 0; }
};
RangeLines range_lines(const TargetRequest& range);

// Puts the current line of the current view on a remembered line number.
void put_current_line(const TargetLine& line);

}  // namespace virno
