// The checks and helpers of the block commands, and the block's hooks.
#include "editor/commands/block_support.hh"

#include <algorithm>

#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/core/undo_log.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

// Outside ScopeMode::All the line's own level decides, with display_low and display_high both
// included. The line is looked up without naming a file, so the file it belongs to must be
// current, which require_block sees to.
bool line_shown(ViewRecord& v, LineNumber n) {
    if (v.settings.scope == ScopeMode::All) return true;
    const int level = line_node_at(n)->level();
    return level >= v.settings.display_low && level <= v.settings.display_high;
}

// When no block exists, `out` is left as it came.
bool block_for_targets(TargetBlock& out) {
    if (!block_exists()) return false;
    const BlockMark& b = block_mark();
    out.type = b.type == BlockType::Box ? kBlockBox : b.type == BlockType::Stream ? kBlockStream : kBlockLine;
    out.file = b.file;
    out.first = b.first;
    out.last = b.last;
    return true;
}

void remove_block() {
    // The file is read before unmark_block, so the redraw does not depend on what the mark holds
    // afterwards.
    const FileRecord* file = block_mark().file;
    if (unmark_block()) redraw_file(file);
}

// SORT reorders lines first..last of the current file: it tells before the
// sort (the block goes when one of its ends is among them) and, for the
// target BLOCK, after it (the block comes back over the sorted lines).
BlockMark g_before_sort;

void lines_sorted(LineNumber first, LineNumber last, bool target_was_block) {
    BlockMark& b = block_mark();
    if (target_was_block) {
        if (g_before_sort.file != &current_file()) return;
        cover_lines_with_block(g_before_sort, first, last);
        g_before_sort = BlockMark{};
        redraw_file(b.file);
        return;
    }
    // A mark left from an earlier sort is dropped first, so that the call after this sort cannot
    // bring back the wrong block.
    g_before_sort = BlockMark{};
    if (!block_exists() || b.file != &current_file()) return;
    const bool touched = (b.first >= first && b.first <= last) || (b.last >= first && b.last <= last);
    if (!touched) return;
    // `b` refers to the live mark, so the copy must be taken before remove_block unmarks it.
    g_before_sort = b;
    remove_block();
}

}  // namespace

ViewRecord& block_view() {
    FileRecord* f = block_mark().file;
    if (f == &current_file()) return current_view();
    ViewRecord* v = f ? view_of(*f) : nullptr;
    if (!v) raise_error(kErrNoMarkedBlock);
    return *v;
}

// The first check that fails decides the error. The result is the live mark and not a copy, so a
// later change of the block shows through it.
const BlockMark& require_block(unsigned needs) {
    if (!block_exists()) raise_error(kErrNoMarkedBlock);
    const BlockMark& b = block_mark();
    if ((needs & kBlockInCurrentFile) && b.file != &current_file()) raise_error(kErrBlockNotInFile);
    if ((needs & kBlockNotLine) && b.type == BlockType::Line) raise_error(kErrInvalidForLineBlock);
    if ((needs & kBlockNotBox) && b.type == BlockType::Box) raise_error(kErrInvalidForBoxBlock);
    if ((needs & kBlockNotStream) && b.type == BlockType::Stream) raise_error(kErrInvalidForStreamBlock);
    ViewRecord& v = block_view();
    CurrentSwitch sw(*b.file, v);
    const bool in_range = b.first > v.range_top && b.last < v.range_bottom && b.last <= b.file->lines;
    const bool shown = in_range && line_shown(v, b.first) && line_shown(v, b.last);
    const int trunc = v.settings.trunc;
    // With a truncation column of 80 the highest column that passes is 79.
    const bool columns_ok = b.type == BlockType::Line || (b.first_col < trunc && b.last_col < trunc);
    if (!shown || !columns_ok) raise_error(kErrBlockBoundary);
    return b;
}

// On false `col` is not written.
bool cursor_text_column(int& col) {
    if (!display().attached()) return false;
    const CursorState& c = display().cursor().state();
    const WindowLayout& w = display().layout(ring().current_window);
    if (c.row < 0 || c.row == w.command_row || c.kind != FieldKind::text || c.field_col < 0) return false;
    if (c.line != current_view().current) return false;
    col = c.field_col;
    return true;
}

int command_column() {
    int col = 0;
    if (cursor_text_column(col)) return col;
    return std::max(view_column(current_view()), 0);
}

std::string current_line_text() {
    // The text is copied into a string because the buffer ends with this call.
    LineBuffer b = make_line_buffer();
    fetch_line(b);
    return std::string(b.view());
}

void redraw_file(const FileRecord* file) {
    // A null `file` marks each window that shows a file.
    for (WindowRecord& w : ring().windows)
        if (w.file && (w.file == file || !file)) w.contents_changed = true;
}

// The target and sort functions are local to this file, so other code reaches them only through
// these hooks.
void install_block_hooks() {
    set_target_block_source(block_for_targets);
    block_prefix_hooks().remove_block = remove_block;
    block_prefix_hooks().lines_sorted = lines_sorted;
    undo_view_hooks().save_block = save_block_for_undo;
    undo_view_hooks().restore_block = restore_block_from_undo;
}

}  // namespace virno
