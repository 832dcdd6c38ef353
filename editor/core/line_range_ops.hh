// Runs of lines copied and deleted through the line store's operations, so
// that every view, anchor, name, the block and the undo log follow each line.
// Results are error numbers (0 success); a break between lines unwinds as
// BreakInterrupt with the lines done so far kept.
#pragma once

#include "editor/core/file_record.hh"

namespace virno {

// Copies `count` lines, from node `first` on (a line of any file of the ring,
// the current one included), after the current line of the current file. Each
// copy keeps its text and level, its own flags with `add_flags` set and the
// pending-input bit cleared. The current line is the last copy made. Copying a
// run after one of its own lines is safe: the run is read by its nodes.
int copy_lines_after(const LineNode* first, LineNumber count, uint8_t add_flags);

// Deletes `count` lines from the current line on, fewer when the range bottom
// comes first; the line after them is current.
int delete_lines(LineNumber count);

}  // namespace virno
