// What the block commands share: the checks every block command makes before
// it changes anything, the view the block's file is seen through, the column
// a block command works at, and the hooks that let targets, RESET, SORT and
// UNDO see the block.
#pragma once

#include <string>

#include "editor/core/block_mark.hh"
#include "editor/core/file_record.hh"

namespace virno {

enum BlockNeed : unsigned {
    kBlockInCurrentFile = 0x01,  // else "Marked block not in current file"
    kBlockNotLine = 0x02,        // "Operation invalid for line blocks"
    kBlockNotBox = 0x04,         // "Operation invalid for box blocks"
    kBlockNotStream = 0x08,      // "Operation invalid for stream blocks"
};

// The block after the checks: one exists, it is where and of the type the
// command needs, its boundary lines are in the range and shown, and (box and
// stream) its columns lie within the truncation column.
const BlockMark& require_block(unsigned needs);

// The view of the block's file (the current one when the block is there).
ViewRecord& block_view();

// True when the cursor is in the file text of the current line; `col` gets its
// column (from 0).
bool cursor_text_column(int& col);

// The column a block command starts at: the cursor's in the file text, else
// the column pointer (at least 0).
int command_column();

// The text of the current line.
std::string current_line_text();

// Marks every window that shows `file` for redraw.
void redraw_file(const FileRecord* file);

// Installs the block's hooks into the lower layers (target BLOCK, RESET,
// SORT, the undo levels).
void install_block_hooks();

// While alive, the view counts every line as in scope, so that a run of lines
// is deleted or walked exactly, hidden lines included.
class ScopeAll {
public:
    explicit ScopeAll(ViewRecord& view) : view_(view), saved_(view.settings.scope) { view.settings.scope = ScopeMode::All; }
    ~ScopeAll() { view_.settings.scope = saved_; }
    ScopeAll(const ScopeAll&) = delete;
    ScopeAll& operator=(const ScopeAll&) = delete;

private:
    ViewRecord& view_;
    ScopeMode saved_;
};

}  // namespace virno
