// The marked block and how it follows the lines of its file.
#include "editor/core/block_mark.hh"

#include <algorithm>

#include "editor/core/file_record.hh"
#include "editor/core/undo_log.hh"

namespace virno {
namespace {

// Holds the one marked block in a single record and keeps it on the same text while lines of its
// file are inserted, deleted or split. Each of those calls leaves the record alone when the block
// lies in another file. Saving and restoring go through an UndoBlock, which carries type, file,
// lines and columns but not the keyboard anchor.
BlockMark g_block;

}  // namespace

BlockMark& block_mark() { return g_block; }

bool block_exists() { return g_block.type != BlockType::None && g_block.file; }

bool unmark_block() {
    const bool had = block_exists();
    g_block = BlockMark{};
    return had;
}

BlockSpan block_span(const FileRecord& file, LineNumber n, int trunc_col) {
    const BlockMark& b = g_block;
    // trunc_col + 1 as the start keeps the span empty for whatever trunc_col is passed.
    if (!block_exists() || b.file != &file || n < b.first || n > b.last) return {trunc_col + 1, trunc_col};
    switch (b.type) {
    case BlockType::Box: return {b.first_col, b.last_col};
    case BlockType::Stream:
        return {n == b.first ? b.first_col : 0, n == b.last ? b.last_col : trunc_col};
    default: return {0, trunc_col};
    }
}

void block_line_inserted(const FileRecord& file, LineNumber n) {
    BlockMark& b = g_block;
    if (!block_exists() || b.file != &file) return;
    if (b.first >= n) ++b.first;
    if (b.last >= n) ++b.last;
    if (b.anchor_set && b.anchor_line >= n) ++b.anchor_line;
}

void block_line_deleted(const FileRecord& file, LineNumber n, int trunc_col) {
    BlockMark& b = g_block;
    if (!block_exists() || b.file != &file) return;
    if (b.anchor_set && b.anchor_line > n) --b.anchor_line;
    if (b.first > n) {
        --b.first;
    } else if (b.first == n && b.type == BlockType::Stream) {
        b.first_col = 0;  // the following line now starts the block
    }
    if (b.last > n) {
        --b.last;
    } else if (b.last == n) {
        --b.last;         // the preceding line now ends it
        if (b.type == BlockType::Stream) b.last_col = trunc_col;
    }
    // Deleting the only line of block 4..4 leaves first 4 and last 3, which is how an emptied
    // block shows.
    const bool empty = b.last < b.first ||
                       (b.type == BlockType::Stream && b.first == b.last && b.last_col < b.first_col);
    if (empty) unmark_block();
}

void block_file_gone(const FileRecord& file) {
    // The block holds a bare pointer to its file, so it must go before that pointer outlives the
    // record.
    if (g_block.file == &file) unmark_block();
}

void block_line_split(const FileRecord& file, LineNumber n, int cut, int skipped, int indent) {
    BlockMark& b = g_block;
    if (!block_exists() || b.file != &file) return;
    // A column of the moved part: where its character stands on the new line.
    auto follow = [&](LineNumber& line, int& col) {
        if (line != n || col < cut) return false;
        line = n + 1;
        // With cut 10, skipped 2 and indent 4, column 15 becomes 7, while column 11, a dropped
        // character, lands on 4.
        col = indent + std::max(col - cut - skipped, 0);
        return true;
    };
    if (b.type == BlockType::Stream) {
        follow(b.first, b.first_col);
        follow(b.last, b.last_col);
    }
    if (b.anchor_set) {
        LineNumber line = b.anchor_line;
        // follow overwrites only the first column, and that column alone decides whether both
        // move.
        const int last = b.anchor_last_col;
        if (follow(line, b.anchor_first_col)) {
            b.anchor_line = line;
            b.anchor_last_col = indent + std::max(last - cut - skipped, 0);
        }
    }
}

void cover_lines_with_block(const BlockMark& kept, LineNumber first, LineNumber last) {
    if (kept.type == BlockType::None || !kept.file || last < first) {
        unmark_block();
        return;
    }
    g_block = kept;
    g_block.first = first;
    g_block.last = last;
    g_block.anchor_set = false;
    g_block.moved = false;
}

void save_block_for_undo(UndoBlock& out) {
    out = UndoBlock{};
    if (!block_exists()) return;
    out.type = static_cast<int>(g_block.type);
    out.file = g_block.file;
    out.first = g_block.first;
    out.last = g_block.last;
    out.first_col = g_block.first_col;
    out.last_col = g_block.last_col;
}

void restore_block_from_undo(const UndoBlock& in, FileRecord& file) {
    if (in.type == 0 || in.file != &file) {
        // A block of this file that the level did not have goes; one elsewhere stays.
        if (g_block.file == &file) unmark_block();
        return;
    }
    if (block_exists() && g_block.file != &file) return;
    g_block = BlockMark{};
    g_block.type = static_cast<BlockType>(in.type);
    g_block.file = &file;
    // The file may now be shorter than the saved lines; with no lines left, first becomes 0 and
    // the block is removed below.
    g_block.first = std::min(in.first, file.lines);
    g_block.last = std::min(in.last, file.lines);
    g_block.first_col = in.first_col;
    g_block.last_col = in.last_col;
    if (g_block.first < 1 || g_block.last < g_block.first) unmark_block();
}

void reset_block_state() { g_block = BlockMark{}; }

}  // namespace virno
