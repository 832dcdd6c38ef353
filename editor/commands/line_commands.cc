// ADD, DELETE, RECOVER, REPEAT and MERGE: lines added, deleted, brought back,
// a command run again over lines, and one range of lines overlaid on another.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/block_ops.hh"
#include "editor/commands/block_support.hh"
#include "editor/commands/block_text.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/range_walk.hh"
#include "editor/commands/input_mode.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/line_range_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/recover_stack.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

// DELETE BLOCK: the block's text goes, then the block; the line after it is current.
void delete_block() {
    const BlockMark b = require_block(kBlockInCurrentFile);
    const LineNumber removed = remove_block_text(b);
    unmark_block();
    redraw_file(&current_file());
    LineNumber next = b.type == BlockType::Line ? b.first : b.last + 1 - removed;
    if (b.type == BlockType::Stream && b.first != b.last) next = b.last - removed + 1;
    goto_line(next);
    if (!current_line_visible()) move_forward(1);
    keep_cursor_row();
}

}  // namespace

// ADD [n]: n empty lines after the current line, the first of them current.
void cmd_add() {
    const int32_t n = next_number(1, kLargestNumber, 0, 1, kNumberDefault | kNumberLast);
    ViewRecord& v = current_view();
    if (at_range_bottom()) move_backward_plain(1);
    const LineNumber first = v.current + 1;
    for (int32_t i = 0; i < n; ++i) {
        poll_break();
        raise_if_error(insert_line("", v.settings.display_low, kLineNew));
    }
    goto_line(first);
    if (display().attached()) cursor_to_new_line();
}

// DELETE [target]: the lines of the target in scope, or the marked block.
void cmd_delete() {
    TargetRequest req;
    req.flags = kTargetLast | kTargetBoxBlockOk | kTargetStreamBlockOk;
    resolve_target_or_current_line(req);
    if (req.kind == TargetKind::Block) {
        delete_block();
        return;
    }
    const RangeLines lines = range_lines(req);
    if (lines.count() > 0) {
        ViewRecord& v = current_view();
        goto_line(lines.last + 1);
        ScopedAnchor end;                // the line after the deleted ones
        goto_line(lines.first);
        if (!current_line_visible()) move_forward(1);
        while (v.current < end.anchor.number && !at_range_bottom()) {
            poll_break();
            raise_if_error(delete_line());
        }
    }
    if (req.hit_end) set_command_return_code(1);
}

// RECOVER [n | *]: the newest deleted or replaced lines back above the current
// line, in their former order.
void cmd_recover() {
    const int32_t n = next_number(1, kLargestNumber, kLargestNumber, 1, kNumberDefault | kNumberStar | kNumberLast);
    ViewRecord& v = current_view();
    RecoverStack& stack = recover_stack();
    int done = 0;
    RecoveredLine line;
    while (done < n && stack.size() > 0) {
        // Each goes above the one brought back before it.
        goto_line(v.current - 1);
        if (at_range_bottom()) move_backward_plain(1);
        stack.pop(line);
        raise_if_error(insert_line(line.text, line.level, line.flags & kLineOwnFlags));
        ++done;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d line(s) recovered", done);
    show_message(text);
    if (done == 0) set_command_return_code(3);
}

// REPEAT [target]: the view's last command run again, once on each line the
// target covers after the current one.
void cmd_repeat() {
    TargetRequest req;
    req.flags = kTargetLast;
    resolve_target_or_current_line(req);
    FileRecord& f = current_file();
    ViewRecord& v = current_view();
    const std::string command = v.last_command;
    const int window = ring().current_window;
    const int autosave_before = f.autosave_alterations, save_before = f.save_alterations;
    const bool backward = req.target.number < req.start.number;
    int rc = 0;
    for (LineNumber i = 0; i < req.line_count() && !command.empty(); ++i) {
        poll_break();
        if ((backward ? move_backward(1) : move_forward(1)) != 0) break;
        rc = execute_command_text(command, false);
        if (rc != 0 || ring_empty() || &current_file() != &f || &current_view() != &v ||
            ring().current_window != window)
            break;
    }
    set_dont_remember();
    // The whole REPEAT is one alteration, counted when it ends.
    if (file_view_exists(&f, &v) &&
        (f.autosave_alterations != autosave_before || f.save_alterations != save_before)) {
        f.autosave_alterations = autosave_before;
        f.save_alterations = save_before;
        f.changed = true;
        ring().file_changed = true;
    }
    set_command_return_code(rc);
}

// MERGE target1 target2 [column]: each source line laid over the destination
// line paired with it (its blanks let the destination show) and deleted.
void cmd_merge() {
    TargetRequest source;
    source.flags = kTargetBoxBlockOk | kTargetStreamBlockOk;
    resolve_target(source);
    if (source.kind == TargetKind::Block) {
        if (source.block_type == kBlockBox) raise_error(kErrInvalidForBoxBlock);
        if (source.block_type == kBlockStream) raise_error(kErrInvalidForStreamBlock);
    }
    if (at_operands_end()) raise_error(kErrTooFewOperands);
    TargetRequest to;
    resolve_target(to);
    ViewRecord& v = current_view();
    const int trunc = v.settings.trunc;
    const int32_t column = next_number(1, trunc + 1, 0, 1, kNumberDefault | kNumberLast);
    const RangeLines src = range_lines(source);
    const LineNumber dest = std::max<LineNumber>(to.target.number, 1);
    const LineNumber pairs = std::max<LineNumber>(0, std::min(src.count(), current_file().lines - dest + 1));
    if (pairs == 0) {
        set_command_return_code(4);
        return;
    }
    if (dest <= src.last && src.first <= dest + src.count() - 1) raise_error(kErrOverlappingAreas);
    long truncated = 0;
    ScopeAll all(v);
    std::vector<std::string> over;
    over.reserve(static_cast<size_t>(pairs));
    for (LineNumber i = 0; i < pairs; ++i) {
        poll_break();
        goto_line(src.first + i);
        std::string shifted(static_cast<size_t>(column - 1), ' ');
        shifted += current_line_text();
        if (cut_at(shifted, trunc - 1)) ++truncated;
        over.push_back(std::move(shifted));
    }
    for (LineNumber i = 0; i < pairs; ++i) {
        poll_break();
        goto_line(dest + i);
        const std::string before = current_line_text();
        std::string after = before;
        const std::string& s = over[static_cast<size_t>(i)];
        if (after.size() < s.size()) after.resize(s.size(), ' ');
        for (size_t j = 0; j < s.size(); ++j)
            if (s[j] != ' ') after[j] = s[j];
        if (after != before) raise_if_error(replace_line(after, true));
    }
    goto_line(src.first);
    raise_if_error(delete_lines(pairs));
    goto_line(dest + pairs - 1 - (src.first < dest ? pairs : 0));
    char text[96];
    std::snprintf(text, sizeof text, "%ld lines merged", static_cast<long>(pairs) * 2);
    std::string message = text;
    if (truncated > 0) {
        std::snprintf(text, sizeof text, "; %ld line(s) truncated", truncated);
        message += text;
        set_command_return_code(3);
    }
    show_message(message);
}

}  // namespace virno
