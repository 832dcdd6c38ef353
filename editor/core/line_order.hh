// Reordering lines of the current file in place: the nodes of a run of lines
// are relinked in a new order (their text is never copied), with every view,
// anchor and hooked record kept in step.
#pragma once

#include <span>

#include "editor/core/file_record.hh"

namespace virno {

// What the undo log needs to reverse a reorder: the run's first line and, for
// each new position, the position (from 0) the line had before. Null when no
// undo log is installed; a non-zero result refuses the reorder.
struct LineOrderHooks {
    int (*record_reorder)(FileRecord& file, LineNumber first, std::span<const uint32_t> old_positions) = nullptr;
};
LineOrderHooks& line_order_hooks();

// Relinks lines first .. first + order.size() - 1 of the current file so that
// new position i holds the line that was at first + order[i]. `order` must be
// a permutation of 0 .. size - 1 and the run must lie between the top and the
// end of the file. Views and anchors keep their line numbers (the node at
// each is looked up again); line names stay on their numbers. 0, or the
// hook's error.
int reorder_lines(LineNumber first, std::span<const uint32_t> order);

}  // namespace virno
