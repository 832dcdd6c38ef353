// Reordering lines of the current file in place by a permutation: the form the
// directory listing's sort gives, over the line store's sort_lines (nodes are
// relinked, no text is copied, the undo log records the order).
#pragma once

#include <span>

#include "editor/core/file_record.hh"

namespace virno {

// Relinks lines first .. first + order.size() - 1 of the current file so that
// new position i holds the line that was at first + order[i]. `order` must be
// a permutation of 0 .. size - 1 and the run must lie between the top and the
// end of the file. Views and anchors keep their line numbers; line names stay
// on their numbers. 0, or sort_lines' error.
int reorder_lines(LineNumber first, std::span<const uint32_t> order);

}  // namespace virno
