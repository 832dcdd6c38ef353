// COPY, MOVE, OVERLAYBOX, FILLBOX and DUPLICATE: the block forms and the forms
// with targets.
#include <algorithm>
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/block_ops.hh"
#include "editor/commands/block_support.hh"
#include "editor/commands/block_text.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/range_walk.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/line_range_ops.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

// The flags in `needs` make require_block turn down line and stream blocks for Overlay, so an
// overlay gets no further than the box case.
void block_to(BlockOp op) {
    const unsigned needs = op == BlockOp::Overlay ? kBlockNotLine | kBlockNotStream : 0;
    const BlockMark& b = require_block(needs);
    switch (b.type) {
    case BlockType::Line: line_block_to(op); break;
    case BlockType::Box: box_block_to(op); break;
    case BlockType::Stream: stream_block_to(op); break;
    default: raise_error(kErrNoMarkedBlock);
    }
}

// A BLOCK target stands for lines only in the target forms.
void refuse_block_kinds(const TargetRequest& r) {
    // Targets other than BLOCK pass unchecked. A line block must also lie in the current file,
    // because the callers go on to use its line numbers there.
    if (r.kind != TargetKind::Block) return;
    if (r.block_type == kBlockBox) raise_error(kErrInvalidForBoxBlock);
    if (r.block_type == kBlockStream) raise_error(kErrInvalidForStreamBlock);
    if (block_mark().file != &current_file()) raise_error(kErrBlockNotInFile);
}

// COPY or MOVE target1 [target2], or the block form.
void copy_or_move(BlockOp op) {
    TargetRequest source;
    // Boxes, streams and blocks of other files are let through here because only the next test
    // tells the block form from the target form. For the latter, refuse_block_kinds turns them
    // down.
    source.flags = kTargetBoxBlockOk | kTargetStreamBlockOk | kTargetBlockAnyFile;
    resolve_target(source);
    if (source.kind == TargetKind::Block && at_operands_end()) {
        block_to(op);
        return;
    }
    refuse_block_kinds(source);
    const RangeLines lines = range_lines(source);
    LineNumber dest = current_view().current;
    if (!at_operands_end()) {
        TargetRequest to;
        to.flags = kTargetLast;
        resolve_target(to);
        dest = to.target.number;
    }
    if (lines.count() == 0) return;
    if (dest >= lines.first && dest <= lines.last) dest = lines.last;
    if (op == BlockOp::Move && dest == lines.last) {
        goto_line(lines.first);
        return;
    }
    ViewRecord& v = current_view();
    ScopeAll all(v);
    // The source is held by its node, since inserting lines above it changes its number.
    const LineNode* first_node = line_node_at(lines.first);
    goto_line(dest);
    if (at_range_bottom()) move_backward_plain(1);
    const LineNumber first_new = v.current + 1;
    raise_if_error(copy_lines_after(first_node, lines.count(), kLineNew));
    LineNumber first_line = first_new;
    if (op == BlockOp::Move) {
        const bool above = lines.first < first_new;
        goto_line(above ? lines.first : lines.first + lines.count());
        raise_if_error(delete_lines(lines.count()));
        if (above) first_line -= lines.count();
    }
    if (source.kind == TargetKind::Block) {
        // The block follows its lines, as COPY BLOCK and MOVE BLOCK have it.
        BlockMark& b = block_mark();
        // refuse_block_kinds made sure that the old mark was in this file, so one redraw covers
        // both the old and the new place.
        b = BlockMark{};
        b.type = BlockType::Line;
        b.file = &current_file();
        b.first = first_line;
        b.last = first_line + lines.count() - 1;
        redraw_file(b.file);
    }
    goto_line(first_line);
}

}  // namespace

void cmd_copy() { copy_or_move(BlockOp::Copy); }
void cmd_move() { copy_or_move(BlockOp::Move); }

void cmd_overlaybox() {
    expect_end();
    block_to(BlockOp::Overlay);
}

// FILLBOX [char]: the box's columns of each of its lines set to the character.
void cmd_fillbox() {
    char fill = ' ';
    if (next_word()) {
        std::string word(word_buffer().view());
        // Conversion comes before the length check, so with HEX on it is the converted text that
        // must be one character long.
        if (current_view().settings.hex) convert_hex_string(word);
        if (word.size() != 1) raise_error(kErrInvalidOperand, word_buffer().view());
        fill = word[0];
        expect_end();
    }
    // The loop goes through the current view, hence the demand for a block in the current file.
    const BlockMark b = require_block(kBlockInCurrentFile | kBlockNotLine | kBlockNotStream);
    ViewRecord& v = current_view();
    const LineNumber keep = v.current;
    // Both edge columns belong to the box: columns 4 to 6 take three characters.
    const std::string with(static_cast<size_t>(b.last_col - b.first_col + 1), fill);
    {
        ScopeAll all(v);
        for (LineNumber n = b.first; n <= b.last; ++n) {
            poll_break();
            goto_line(n);
            const std::string before = current_line_text();
            std::string after = before;
            put_columns(after, b.first_col, with, false, v.settings.trunc - 1);
            if (after != before) raise_if_error(replace_line(after, true));
        }
    }
    goto_line(keep);
}

// DUPLICATE [n [target]]: the target's lines copied n times after them.
void cmd_duplicate() {
    const int32_t times = next_number(1, kLargestNumber, 0, 1, kNumberDefault);
    TargetRequest source;
    source.flags = kTargetLast | kTargetBoxBlockOk | kTargetStreamBlockOk;
    resolve_target_or_current_line(source);
    refuse_block_kinds(source);
    const RangeLines lines = range_lines(source);
    if (lines.count() == 0) return;
    ViewRecord& v = current_view();
    ScopeAll all(v);
    const LineNode* first_node = line_node_at(lines.first);
    goto_line(lines.last);
    for (int32_t i = 0; i < times; ++i) {
        poll_break();
        raise_if_error(copy_lines_after(first_node, lines.count(), kLineNew));
    }
    goto_line(lines.last + 1);
}

}  // namespace virno
