// The one marked block (line, box or stream) in any file of the ring. The line
// store keeps its line numbers in step with insertions and deletions; the
// block commands, targets and the display read it here.
#pragma once

#include <cstdint>

#include "editor/core/line_node.hh"

namespace virno {

struct FileRecord;
struct UndoBlock;

// The block's type numbers as EXTRACT and the undo log keep them.
enum class BlockType : uint8_t { None = 0, Box = 2, Line = 3, Stream = 5 };

struct BlockMark {
    BlockType type = BlockType::None;
    FileRecord* file = nullptr;      // none when no block exists
    LineNumber first = 0, last = 0;
    int first_col = 0, last_col = 0; // from 0
    // Keyboard and mouse marking span the block from the anchor to a new point.
    bool anchor_set = false;
    LineNumber anchor_line = 0;
    int anchor_first_col = 0, anchor_last_col = 0;
    bool moved = false;              // cleared by MARK and the block commands
};

BlockMark& block_mark();
bool block_exists();
// Removes the block; true when there was one.
bool unmark_block();

// The columns of line n that a block command works on, from 0: a box block's
// columns, a stream block's part of the line, a line block's whole line up to
// the truncation column `trunc_col` (from 0). Lines outside the block, or of
// another file, give an empty span (start past `trunc_col`).
struct BlockSpan {
    int start = 0, end = -1;
    bool empty() const { return end < start; }
};
BlockSpan block_span(const FileRecord& file, LineNumber n, int trunc_col);

// The line store's calls: a line inserted at number n, line n deleted (in a
// view whose truncation column is `trunc_col`, from 0), a file leaving the ring
// or losing all its lines.
void block_line_inserted(const FileRecord& file, LineNumber n);
void block_line_deleted(const FileRecord& file, LineNumber n, int trunc_col);
void block_file_gone(const FileRecord& file);

// SPLIT moved the text of line n from column `cut` (from 0) onto the new line
// n + 1 (inserted already), with its first `skipped` characters dropped and
// `indent` blanks put before it: an end of a stream block, and the anchor of
// keyboard marking, on the moved part go with it.
void block_line_split(const FileRecord& file, LineNumber n, int cut, int skipped, int indent);

// A command that rewrote the lines of the block (FLOW and SORT of the target
// BLOCK) puts the block it started with back over lines first..last of that
// block's file; the anchor of keyboard marking is dropped. An empty range
// leaves no block.
void cover_lines_with_block(const BlockMark& kept, LineNumber first, LineNumber last);

// The block as an undo level keeps it, and put back.
void save_block_for_undo(UndoBlock& out);
void restore_block_from_undo(const UndoBlock& in, FileRecord& file);

void reset_block_state();

}  // namespace virno
