// JOIN, SPLIT and SPLTJOIN: the current line joined with the next one, or cut in
// two, at the cursor's column from a key, else at the column pointer.
#include <algorithm>
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/block_mark.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

// The cursor's file column (from 0) when the cursor is in the file text.
bool cursor_text_column(int& column) {
    if (!display().attached()) return false;
    const CursorState& c = display().cursor().state();
    const WindowLayout& w = display().layout(ring().current_window);
    if (c.row < 0 || c.row == w.command_row || c.kind != FieldKind::text || c.field_col < 0) return false;
    column = c.field_col;
    return true;
}

// The optional ALIGNED operand (minimum 1).
bool read_aligned() {
    if (!next_word_lower()) return false;
    if (!keyword_matches(word_buffer().view(), "aligned", 1)) raise_error(kErrInvalidOperand);
    expect_end();
    return true;
}

size_t indentation(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? text.size() : first;
}

std::string_view without_trailing_blanks(std::string_view text) {
    const size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The current line and the next joined at `column`; false when the result would
// pass the truncation column (nothing changes then).
bool join_at(int column, bool aligned) {
    LineBuffer buf = make_line_buffer();
    fetch_line(buf);
    std::string current(buf.view());
    const LineNumber line = current_view().current;
    goto_line(line + 1);
    fetch_line(buf);
    std::string next(buf.view());
    goto_line(line);
    if (aligned) {
        const size_t keep = std::min(indentation(current), indentation(next));
        next = std::string(keep, ' ') + next.substr(indentation(next));
    }
    current.resize(static_cast<size_t>(std::max(column, 0)), ' ');
    std::string joined = current + next;
    joined.resize(without_trailing_blanks(joined).size());
    if (joined.size() > static_cast<size_t>(current_view().settings.trunc)) return false;
    // The next line's names go with its text.
    for (const std::string& name : line_names_at(line + 1)) {
        remove_line_name(name);
        add_line_name(name, line);
    }
    raise_if_error(replace_line(joined, true));
    goto_line(line + 1);
    raise_if_error(delete_line());
    goto_line(line);
    return true;
}

// Where the next line joins: the cursor column from a key. From the command line
// the column pointer is used, but never inside the line's text: the text there
// would be lost, so the next line then follows it after one blank.
int join_column() {
    int column = 0;
    if (cursor_text_column(column)) return column;
    LineBuffer buf = make_line_buffer();
    fetch_line(buf);
    const int end = static_cast<int>(without_trailing_blanks(buf.view()).size());
    column = view_column(current_view());
    return column < end ? end + 1 : column;
}

bool on_marker_line() {
    return at_tof_or_eof() || current_view().current + 1 >= current_view().range_bottom;
}

void split_at(int column, bool aligned) {
    LineBuffer buf = make_line_buffer();
    fetch_line(buf);
    const std::string text(buf.view());
    const size_t cut = std::min(text.size(), static_cast<size_t>(std::max(column, 0)));
    std::string first(without_trailing_blanks(std::string_view(text).substr(0, cut)));
    std::string rest = text.substr(cut);
    size_t skipped = 0, indent = 0;
    if (aligned) {
        indent = std::min(indentation(text), cut);
        skipped = indentation(rest);
        rest = std::string(indent, ' ') + rest.substr(skipped);
    }
    const LineNumber line = current_view().current;
    const int level = get_level();
    raise_if_error(replace_line(first, true));
    raise_if_error(insert_line(rest, level, kLineChanged));
    block_line_split(current_file(), line, static_cast<int>(cut), static_cast<int>(skipped), static_cast<int>(indent));
    goto_line(line);
}

}  // namespace

// JOIN [Aligned]
void cmd_join() {
    const bool aligned = read_aligned();
    if (on_marker_line()) {
        set_command_return_code(1);
        return;
    }
    if (!join_at(join_column(), aligned)) raise_error(kErrNoLinesChanged);
}

// SPLIT [Aligned]
void cmd_split() {
    const bool aligned = read_aligned();
    if (at_tof_or_eof()) {
        set_command_return_code(1);
        return;
    }
    int column = 0;
    if (!cursor_text_column(column)) column = view_column(current_view());
    split_at(column, aligned);
}

// SPLTJOIN: with the cursor right of the line's last non-blank the next line
// joins there, otherwise the line splits at the cursor; both aligned.
void cmd_spltjoin() {
    expect_end();
    int column = 0;
    if (!cursor_text_column(column) || column > current_view().settings.trunc || at_tof_or_eof())
        raise_error(kErrImproperCursorPosition);
    LineBuffer buf = make_line_buffer();
    fetch_line(buf);
    if (column >= static_cast<int>(without_trailing_blanks(buf.view()).size())) {
        if (on_marker_line()) {
            set_command_return_code(1);
            return;
        }
        if (!join_at(column, true)) raise_error(kErrNoLinesChanged);
    } else {
        split_at(column, true);
    }
}

}  // namespace virno
