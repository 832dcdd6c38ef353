// The block operations the block commands are made of: copying and moving a
// line, box or stream block to the cursor or the current line, and removing
// a block's text from its file.
#pragma once

#include "editor/core/block_mark.hh"
#include "editor/core/file_record.hh"

namespace virno {

enum class BlockOp { Copy, Move, Overlay };

// Where a box or stream goes: the cursor in the file text when the cursor is
// in a window (error 38 elsewhere in it, or more than one column past the
// truncation column), else the current line at the column pointer.
struct BlockPlace {
    LineNumber line = 1;
    int col = 0;
};
BlockPlace block_destination();

// COPY BLOCK, MOVE BLOCK and OVERLAYBOX for each type; the block marks the
// result afterwards.
void line_block_to(BlockOp op);
void box_block_to(BlockOp op);
void stream_block_to(BlockOp op);

// Removes the block's text: a line block's lines, a box block's columns of
// each line, a stream block's part of its lines. Returns the number of lines
// the removal took out whole before the block's last line.
LineNumber remove_block_text(const BlockMark& block);

}  // namespace virno
