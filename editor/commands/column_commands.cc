// CAPPEND, CINSERT, COVERLAY, CREPLACE, OVERLAY and CDELETE on the current line.
#include "editor/commands/column_commands.hh"

#include <algorithm>

#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {


// Edits text at columns of the current line. The five commands that write text share
// column_command, which reads the operand, picks a start column, lets apply_column_text build the
// new line and stores it only when it differs. cmd_cdelete resolves a column target instead and
// removes what lies between it and the column pointer, taking out whole lines when the target is
// on another one. apply_column_text and delete_columns work on strings alone, counting columns
// from 0, while the zone and truncation settings count from 1, hence the ones subtracted.
std::string current_text() {
    LineBuffer b = make_line_buffer();
    fetch_line(b);
    return std::string(b.view());
}

// The cursor column when the cursor is in the file text of the current line's
// window, else -1.
int cursor_text_column() {
    const CursorState& c = display().cursor().state();
    const WindowLayout& w = display().layout(ring().current_window);
    if (c.row < 0 || c.row == w.command_row || c.kind != FieldKind::text || c.field_col < 0) return -1;
    if (c.line != current_view().current) return -1;
    return c.field_col;
}

// One column command: the start column, the write, the store, the report.
void column_command(ColumnOp op, bool overlay_from_column_1) {
    std::string text = text_operand();
    // CAPPEND may come without text: it then leaves the line alone and just moves the column
    // pointer behind the text.
    if (text.empty() && op != ColumnOp::append) raise_error(kErrTooFewOperands);
    if (at_tof_or_eof()) raise_error(kErrNoLinesChanged);
    const ViewSettings& v = current_view().settings;
    const std::string line = current_text();
    int start;
    if (op == ColumnOp::append) {
        // Blanks at the end do not count as text: "ab  " gives last 1 and start 2, a blank line
        // gives start 0.
        const std::string_view within = std::string_view(line).substr(0, std::min<size_t>(line.size(), v.trunc));
        const size_t last = within.find_last_not_of(' ');
        start = last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
    } else if (overlay_from_column_1) {
        start = 0;
    } else {
        const int at_cursor = cursor_text_column();
        start = at_cursor >= 0 ? at_cursor : view_column(current_view());
    }
    if (start < v.zone_left - 1 || start > v.zone_right - 1) raise_error(kErrNoLinesChanged);
    ColumnEdit edit = apply_column_text(line, op, start, text, v.trunc);
    // The line is stored before truncation is reported, so that error leaves the shortened result
    // in the file.
    if (edit.text != line) raise_if_error(replace_line(edit.text, true));
    if (op == ColumnOp::append) set_view_column(current_view(), std::min(start, v.zone_right));
    if (edit.truncated) raise_error(kErrTruncated);
}

}  // namespace

ColumnEdit apply_column_text(std::string_view line, ColumnOp op, int start, std::string_view text, int trunc_end) {
    ColumnEdit r;
    std::string s(line);
    // The padding also keeps the substr at start below within the string.
    if (static_cast<int>(s.size()) < start) s.resize(static_cast<size_t>(start), ' ');
    const size_t n = text.size();
    if (op == ColumnOp::insert && start < trunc_end && n > 0) {
        // Only the text within the truncation column moves.
        const size_t end = std::min(s.size(), static_cast<size_t>(trunc_end));
        std::string moving = s.substr(static_cast<size_t>(start), end - static_cast<size_t>(start));
        std::string tail = s.substr(end);
        // With "abcdef", start 2, text "XY" and trunc_end 5, "cde" moves and "f" is the tail. Room
        // is 3, so "  cde" is cut to "  c", "de" is lost and the line ends as "abXYcf".
        std::string shifted = std::string(n, ' ') + moving;
        const size_t room = static_cast<size_t>(trunc_end - start);
        if (shifted.size() > room) {
            if (shifted.find_first_not_of(' ', room) != std::string::npos) r.truncated = true;
            shifted.resize(room);
        }
        // With no tail the trailing blanks go; an all-blank part becomes empty, as npos + 1 wraps
        // to 0. With a tail the part must fill the room exactly, or the tail would change column.
        if (tail.empty()) shifted.erase(shifted.find_last_not_of(' ') + 1);
        else shifted.resize(room, ' ');
        s = s.substr(0, static_cast<size_t>(start)) + shifted + tail;
    }
    const bool overlay = op == ColumnOp::overlay;
    for (size_t i = 0; i < n; ++i) {
        const int col = start + static_cast<int>(i);
        char ch = text[i];
        if (col >= trunc_end) {
            // The loop goes on past the truncation column because a later character may be the
            // first non-blank one lost.
            if (ch != ' ' && !(overlay && ch == '_')) r.truncated = true;
            continue;
        }
        if (overlay) {
            // Skipping before the resize keeps blanks at the end of the overlay from lengthening a
            // short line.
            if (ch == ' ') continue;       // a blank leaves the character there
            if (ch == '_') ch = ' ';
        }
        if (static_cast<int>(s.size()) <= col) s.resize(static_cast<size_t>(col) + 1, ' ');
        s[static_cast<size_t>(col)] = ch;
    }
    r.text = std::move(s);
    return r;
}

bool delete_columns(std::string& line, int from, int to) {
    from = std::max(from, 0);
    if (to <= from || from >= static_cast<int>(line.size())) return false;
    line.erase(static_cast<size_t>(from), static_cast<size_t>(std::min<int>(to, static_cast<int>(line.size())) - from));
    return true;
}

std::string text_operand(bool hex) {
    const ParseCursor& pc = parse_cursor();
    // Starting at the end of the command word brings back blanks the parse position has passed, so
    // two blanks before "x" yield " x".
    const char* from = pc.word_end && pc.word_end <= pc.pos ? pc.word_end : pc.pos;
    std::string text(from, static_cast<size_t>(pc.end - from));
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    set_parse_position(pc.end);
    if (hex && !ring_empty() && current_view().settings.hex) convert_hex_string(text);
    return text;
}

void cmd_cappend() { column_command(ColumnOp::append, false); }
void cmd_cinsert() { column_command(ColumnOp::insert, false); }
void cmd_coverlay() { column_command(ColumnOp::overlay, false); }
void cmd_creplace() { column_command(ColumnOp::replace, false); }
// Column 1 must lie in the zone: with a left zone of 5, start 0 is below 4 and the command is
// refused.
void cmd_overlay() { column_command(ColumnOp::overlay, true); }

void cmd_cdelete() {
    if (at_tof_or_eof()) raise_error(kErrNoLinesChanged);
    const ViewSettings& v = current_view().settings;
    const int pointer = view_column(current_view());
    TargetRequest req;
    req.flags = kTargetColumn | kTargetLast;
    resolve_target(req);
    const int target = req.match_start;
    const LineNumber here = current_view().current;
    const LineNumber there = req.target.number;
    bool deleted = false;
    auto cut = [&](int from, int to) {
        std::string line = current_text();
        if (!delete_columns(line, from, to)) return;
        raise_if_error(replace_line(line, true));
        deleted = true;
    };
    if (there == here) {
        // The target character itself stays: pointer 3 and target 7 cut columns 3 to 6, pointer 7
        // and target 3 cut 4 to 7.
        if (target > pointer) cut(std::max(pointer, v.zone_left - 1), target);
        else if (target < pointer) cut(target + 1, std::min(pointer, v.zone_right - 1) + 1);
    } else {
        // Across lines: the current line is cut on the pointer's side, the lines
        // in between go, and the target line loses the part on the other side.
        const bool forward = there > here;
        ScopedAnchor first;
        if (forward) cut(std::max(pointer, v.zone_left - 1), v.trunc);
        else cut(0, std::min(pointer, v.zone_right - 1) + 1);
        const LineNumber low = std::min(here, there) + 1, high = std::max(here, there) - 1;
        for (LineNumber n = low; n <= high; ++n) {
            if (break_requested()) {
                goto_line(first.anchor.number);
                raise_break();
            }
            goto_line(low);
            if (current_view().current != low) break;
            if (int error = delete_line()) {
                goto_line(first.anchor.number);
                raise_error(error);
            }
            deleted = true;
        }
        // Going forward, the target line has moved up to low; going backward, it still stands just
        // above it.
        goto_line(forward ? low : low - 1);
        if (forward) cut(0, target);
        else cut(target + 1, v.trunc);
        goto_line(first.anchor.number);
    }
    // Also reached when the target is at the pointer, or when the columns to cut lie past the end
    // of the text.
    if (!deleted) raise_error(kErrNoLinesChanged);
}

}  // namespace virno
