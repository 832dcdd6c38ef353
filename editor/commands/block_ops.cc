// Copying, moving and removing line, box and stream blocks.
#include "editor/commands/block_ops.hh"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/command/target.hh"
#include "editor/commands/block_support.hh"
#include "editor/commands/block_text.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/line_range_ops.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

// The TRUNC setting counts columns from 1 while block columns count from 0, so a setting of 80
// gives 79, the last column that may hold text.
int trunc_col() { return current_view().settings.trunc - 1; }

// The lines of the block's file from `first`, `count` of them, as texts.
std::vector<std::string> block_lines(const BlockMark& b) {
    // The block may be in another file, so its file and view are made current for the length of
    // this function. Walking the nodes leaves that view's current line alone, and the returned
    // strings are copies that outlast later changes to the lines.
    ViewRecord& v = block_view();
    CurrentSwitch sw(*b.file, v);
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(b.last - b.first + 1));
    const LineNode* node = line_node_at(b.first);
    for (LineNumber n = b.first; n <= b.last && node; ++n, node = node->next()) {
        poll_break();
        out.push_back(node->text());
    }
    return out;
}

// Replaces the current line when its text changed.
void store(const std::string& before, const std::string& after) {
    // Lines that come out the same are not replaced, so they do not count as changed.
    if (before != after) raise_if_error(replace_line(after, true));
}

// Line n made current, added as empty lines at the end of the file when the
// file is shorter.
void reach_line(LineNumber n) {
    FileRecord& f = current_file();
    while (f.lines < n) {
        goto_line(f.lines);
        raise_if_error(insert_line("", current_view().settings.display_low, kLineNew));
    }
    goto_line(n);
}

void mark_result(BlockType type, LineNumber first, LineNumber last, int first_col, int last_col) {
    BlockMark& b = block_mark();
    // The old file is read before the mark is overwritten, because a mark that moves to another
    // file must disappear from the first one's display as well.
    const FileRecord* old = block_exists() ? b.file : nullptr;
    b = BlockMark{};
    b.type = type;
    b.file = &current_file();
    b.first = first;
    b.last = last;
    b.first_col = first_col;
    b.last_col = last_col;
    b.moved = false;
    if (old) redraw_file(old);
    redraw_file(b.file);
}

// The place is one in the current file, so a box in another file cannot contain it. All four edges
// count as inside.
bool inside_box(const BlockMark& b, const BlockPlace& d) {
    return b.file == &current_file() && d.line >= b.first && d.line <= b.last && d.col >= b.first_col &&
           d.col <= b.last_col;
}

// Line numbers decide first and columns only on the same line. Equal points are not before each
// other, so inside_stream counts both ends of the stream as inside.
bool before_point(LineNumber l1, int c1, LineNumber l2, int c2) { return l1 < l2 || (l1 == l2 && c1 < c2); }

bool inside_stream(const BlockMark& b, const BlockPlace& d) {
    return b.file == &current_file() && !before_point(d.line, d.col, b.first, b.first_col) &&
           !before_point(b.last, b.last_col, d.line, d.col);
}

// The one-line stream or the box as texts of the block's width.
std::vector<std::string> box_texts(const BlockMark& b) {
    std::vector<std::string> lines = block_lines(b);
    for (std::string& s : lines) s = take_columns(s, b.first_col, b.last_col);
    return lines;
}

// The box's columns out of each of its lines (MOVE).
void remove_box_columns(const BlockMark& b) {
    ViewRecord& v = block_view();
    CurrentSwitch sw(*b.file, v);
    // Only columns are taken out and no lines, so the saved line number still names the same line
    // afterwards.
    const LineNumber keep = v.current;
    for (LineNumber n = b.first; n <= b.last; ++n) {
        poll_break();
        goto_line(n);
        const std::string before = current_line_text();
        std::string after = before;
        remove_columns(after, b.first_col, b.last_col);
        store(before, after);
    }
    goto_line(keep);
}

// The texts written at the place, one line each, in a gap or over the text.
long write_box(const std::vector<std::string>& texts, const BlockPlace& d, bool open_gap) {
    // Counts the lines on which put_columns had to cut text, for report_truncated.
    long truncated = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        poll_break();
        reach_line(d.line + static_cast<LineNumber>(i));
        const std::string before = current_line_text();
        std::string after = before;
        if (put_columns(after, d.col, texts[i], open_gap, trunc_col())) ++truncated;
        store(before, after);
    }
    return truncated;
}

// Serves boxes and one-line streams; `result_type` only sets how the result is marked. The texts
// are read before anything is removed or written, so source and destination may overlap.
void box_like_to(BlockOp op, BlockType result_type) {
    const BlockMark b = block_mark();
    BlockPlace d = block_destination();
    if (inside_box(b, d) && op != BlockOp::Overlay) {
        if (op == BlockOp::Move) raise_error(kErrInvalidMoveLocation);
        // A copy aimed into its own box goes in at the box's left edge, on the line asked for:
        // with a box in columns 5-9, column 7 becomes 5.
        d.col = b.first_col;
    }
    const int width = b.last_col - b.first_col + 1;
    // Tested before any change is made. Width 11 at column 70 would end in column 80 and is
    // refused when TRUNC is 80. Text pushed right by the gap is not part of this test; its loss is
    // counted in `truncated`.
    if (d.col + width - 1 > trunc_col()) raise_error(kErrWouldTruncateBox);
    const std::vector<std::string> texts = box_texts(b);
    if (op == BlockOp::Move) remove_box_columns(b);
    const LineNumber keep = current_view().current;
    const long truncated = write_box(texts, d, op != BlockOp::Overlay);
    goto_line(keep);
    mark_result(result_type, d.line, d.line + static_cast<LineNumber>(texts.size()) - 1, d.col, d.col + width - 1);
    report_truncated(truncated);
}

// A stream's text by lines: its first line from the start column, the lines
// between whole, its last line up to the end column.
std::vector<std::string> stream_texts(const BlockMark& b) {
    std::vector<std::string> lines = block_lines(b);
    // With start and end on one line both cuts apply to the same text, so the general case below
    // cannot be used.
    if (lines.size() == 1) {
        lines[0] = take_columns(lines[0], b.first_col, b.last_col);
        return lines;
    }
    std::string& first = lines.front();
    // A first line that ends before the start column gives an empty text; substr would throw for a
    // start beyond the end.
    first = static_cast<size_t>(b.first_col) < first.size() ? first.substr(static_cast<size_t>(b.first_col)) : "";
    lines.back() = take_columns(lines.back(), 0, b.last_col);
    return lines;
}

// A one-line stream that fits on the destination line is copied as a box.
bool stream_fits(const BlockMark& b, const BlockPlace& d) {
    // A place outside the file's lines counts as an empty line, and trailing blanks are not
    // counted. With 60 columns used, a block of 15 fits a limit of 80. The place's column plays no
    // part here; box_like_to tests it.
    if (b.first != b.last) return false;
    const ViewSettings& s = current_view().settings;
    std::string line;
    if (d.line >= 1 && d.line <= current_file().lines) {
        const LineNumber keep = current_view().current;
        goto_line(d.line);
        line = current_line_text();
        goto_line(keep);
    }
    const size_t last = line.find_last_not_of(' ');
    const int used = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
    const int limit = s.wordwrap ? s.margin_right : s.trunc;
    return used + (b.last_col - b.first_col + 1) <= limit;
}

// Where the place is once the stream's text was taken out of its file.
BlockPlace after_removal(const BlockMark& b, BlockPlace d, LineNumber removed_before_last) {
    // Places before the block, or in another file, are unaffected by the removal.
    if (b.file != &current_file()) return d;
    if (b.first == b.last) {
        // The rest of the line closes up: with columns 3-6 removed, column 10 becomes 6.
        if (d.line == b.first && d.col > b.last_col) d.col -= b.last_col - b.first_col + 1;
        return d;
    }
    if (d.line > b.last) return {d.line - removed_before_last, d.col};
    if (d.line == b.last && d.col > b.last_col) return {d.line - removed_before_last, d.col - (b.last_col + 1)};
    return d;
}

}  // namespace

// The line is that of the view, at least 1 and at most one past the file's end. The column is
// taken from the cursor when it is on the screen outside the command row, otherwise from the view.
BlockPlace block_destination() {
    ViewRecord& v = current_view();
    BlockPlace d{std::max<LineNumber>(v.current, 1), std::max(view_column(v), 0)};
    if (display().attached()) {
        const CursorState& c = display().cursor().state();
        const WindowLayout& w = display().layout(ring().current_window);
        if (c.row >= 0 && c.row != w.command_row) {
            int col = 0;
            if (!cursor_text_column(col) || col > v.settings.trunc) raise_error(kErrImproperCursorPosition);
            d.col = col;
        }
    }
    if (d.line > current_file().lines + 1) d.line = current_file().lines + 1;
    return d;
}

void line_block_to(BlockOp op) {
    // A copy, because the mark itself shifts as lines are inserted and is replaced by mark_result.
    const BlockMark b = block_mark();
    ViewRecord& v = current_view();
    LineNumber dest = v.current;
    const bool same = b.file == &current_file();
    if (same && dest >= b.first && dest <= b.last) {
        if (op == BlockOp::Move) raise_error(kErrInvalidMoveLocation);
        dest = b.last;
    }
    const LineNumber count = b.last - b.first + 1;
    const LineNode* first_node;
    {
        // The switch ends with these braces, so that the goto_line after them acts on the
        // destination file again.
        CurrentSwitch sw(*b.file, block_view());
        first_node = line_node_at(b.first);
    }
    goto_line(dest);
    if (at_range_bottom()) move_backward_plain(1);
    const LineNumber first_new = v.current + 1;
    {
        ScopeAll all(v);
        raise_if_error(copy_lines_after(first_node, count, kLineNew));
    }
    if (op == BlockOp::Move) {
        // The block followed the lines inserted before it.
        const BlockMark& src = block_mark();
        ViewRecord& sv = block_view();
        CurrentSwitch sw(*src.file, sv);
        const LineNumber keep = sv.current;
        const bool keep_after = keep > src.last;
        ScopeAll all(sv);
        goto_line(src.first);
        raise_if_error(delete_lines(count));
        goto_line(keep_after ? keep - count : std::min(keep, src.first));
    }
    // Moving lines down takes them out above their new place first.
    const LineNumber first_line = op == BlockOp::Move && same && b.first < first_new ? first_new - count : first_new;
    mark_result(BlockType::Line, first_line, first_line + count - 1, 0, 0);
    goto_line(first_line);
}

void box_block_to(BlockOp op) { box_like_to(op, BlockType::Box); }

void stream_block_to(BlockOp op) {
    const BlockMark b = block_mark();
    BlockPlace d = block_destination();
    // A one-line stream that fits takes the box path, which makes its own test for a place inside
    // the block. The rest of this function handles streams that need lines of their own or split
    // the destination line.
    if (stream_fits(b, d)) {
        box_like_to(op, BlockType::Stream);
        return;
    }
    if (inside_stream(b, d)) {
        if (op == BlockOp::Move) raise_error(kErrInvalidMoveLocation);
        d = {b.first, b.first_col};
    }
    // The texts must be read before remove_block_text takes them out, and the place corrected
    // after it, since both lines and columns may have shifted.
    const std::vector<std::string> texts = stream_texts(b);
    if (op == BlockOp::Move) {
        const LineNumber removed = remove_block_text(b);
        d = after_removal(b, d, removed);
    }
    ViewRecord& v = current_view();
    const int level = v.settings.display_low;
    long truncated = 0;
    std::string line;
    if (d.line <= current_file().lines) {
        goto_line(d.line);
        line = current_line_text();
    }
    const size_t lead = line.find_first_not_of(' ');
    const size_t k = texts.size();
    ScopeAll all(v);
    LineNumber first_line = d.line;
    int first_col = d.col, last_col;
    // A blank line, or a place not beyond the first nonblank character, has no text to the left
    // that must stay in front of the block, so the line need not be split.
    if (lead == std::string::npos || d.col <= static_cast<int>(lead) || d.line > current_file().lines) {
        // The block goes before the line, as lines of its own.
        goto_line(d.line - 1);
        // insert_line adds after the current line, and the loop relies on each new line becoming
        // current; otherwise the texts would end up in reverse order.
        for (const std::string& t : texts) {
            std::string s = t;
            if (cut_at(s, trunc_col())) ++truncated;
            raise_if_error(insert_line(s, level, kLineNew));
        }
        first_col = 0;
        last_col = static_cast<int>(texts.back().size()) - 1;
    } else {
        // The line is split at the place, padded with blanks if it is shorter. "one two" split at
        // column 4 for the texts "A" and "B" becomes "one A" and "Btwo".
        std::string before = line.substr(0, std::min(line.size(), static_cast<size_t>(d.col)));
        before.resize(static_cast<size_t>(d.col), ' ');
        const std::string after = static_cast<size_t>(d.col) < line.size() ? line.substr(static_cast<size_t>(d.col)) : "";
        std::string head = before + texts[0] + (k == 1 ? after : "");
        if (cut_at(head, trunc_col())) ++truncated;
        goto_line(d.line);
        store(line, head);
        for (size_t i = 1; i < k; ++i) {
            std::string s = texts[i] + (i + 1 == k ? after : "");
            if (cut_at(s, trunc_col())) ++truncated;
            raise_if_error(insert_line(s, level, kLineNew));
        }
        // A single text starts at the place's column, so 3 characters at column 4 end in column 6.
        // With more texts the last one starts at column 0.
        last_col = k == 1 ? d.col + static_cast<int>(texts[0].size()) - 1 : static_cast<int>(texts.back().size()) - 1;
    }
    const LineNumber last_line = first_line + static_cast<LineNumber>(k) - 1;
    goto_line(first_line);
    // An empty last text would give column -1, hence the lower bound of 0.
    mark_result(BlockType::Stream, first_line, last_line, first_col, std::max(last_col, 0));
    report_truncated(truncated);
}

LineNumber remove_block_text(const BlockMark& block) {
    // Copied because the argument may be the mark itself, which the edits below can shift.
    const BlockMark b = block;
    ViewRecord& v = block_view();
    CurrentSwitch sw(*b.file, v);
    ScopeAll all(v);
    if (b.type == BlockType::Line) {
        goto_line(b.first);
        raise_if_error(delete_lines(b.last - b.first + 1));
        return b.last - b.first + 1;
    }
    // No line disappears here, so the result is 0. For a longer stream the result is the number of
    // lines deleted before its last line, which after_removal subtracts.
    if (b.type == BlockType::Box || b.first == b.last) {
        remove_box_columns(b);
        return 0;
    }
    // The last line first, so that the numbers above it stay.
    goto_line(b.last);
    std::string before = current_line_text();
    std::string after = before;
    remove_columns(after, 0, b.last_col);
    store(before, after);
    const LineNumber inner = b.last - b.first - 1;
    if (inner > 0) {
        goto_line(b.first + 1);
        raise_if_error(delete_lines(inner));
    }
    goto_line(b.first);
    // A stream from column 0 leaves nothing on its first line, so the whole line goes and is
    // counted. Otherwise the text before the start column stays, and the remainder of the last
    // line is not joined to it.
    if (b.first_col == 0) {
        raise_if_error(delete_line());
        return inner + 1;
    }
    before = current_line_text();
    after = before.substr(0, std::min(before.size(), static_cast<size_t>(b.first_col)));
    store(before, after);
    return inner;
}

}  // namespace virno
