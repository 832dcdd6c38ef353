// The line-range operations of the prefix commands: deleting, adding, copying,
// moving, shifting, excluding and showing runs of lines of the current file, all
// through the line store so that UNDO records every change. Lines are numbered
// in the whole file; the current line is left wherever the operation ended.
#pragma once

#include <cstdint>

#include "editor/core/line_node.hh"

namespace virno {

// The last line of the file (or of the range) a run starting at `first` of
// `count` lines may reach.
LineNumber clip_run(LineNumber first, int64_t count);
// Whether a line is displayed at the view's DISPLAY levels.
bool line_displayed(LineNumber line);
// The last line of the run of lines not displayed that starts at `first`.
LineNumber end_of_excluded_run(LineNumber first);

void delete_lines(LineNumber first, LineNumber last);
void add_blank_lines(LineNumber after, int64_t count);
// Lines first..last copied `times` times after line `after`.
void copy_lines(LineNumber first, LineNumber last, LineNumber after, int64_t times);
// Lines first..last moved after line `after` (outside them); returns the new
// number of the first moved line.
LineNumber move_lines(LineNumber first, LineNumber last, LineNumber after);
// Text from the zone start moved n columns, cut at the truncation column; the
// number of lines that lost non-blank text.
long shift_lines(LineNumber first, LineNumber last, int64_t n, bool right);
void exclude_lines(LineNumber first, LineNumber last);
void show_lines(LineNumber first, LineNumber last);

}  // namespace virno
