// Column operations on one line for the block commands.
#include "editor/commands/block_text.hh"

#include <algorithm>
#include <cstdio>

#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"

namespace virno {

// Columns 1 to 4 of "abc" give "bc" and two blanks; a start past the line's end gives blanks only.
std::string take_columns(std::string_view line, int from, int to) {
    std::string out;
    if (to < from) return out;
    const size_t width = static_cast<size_t>(to - from + 1);
    if (static_cast<size_t>(from) < line.size()) out = line.substr(static_cast<size_t>(from), width);
    out.resize(width, ' ');
    return out;
}

// A range running past the end removes what is there: 4 to 9 of "abcdef" leaves "abcd".
void remove_columns(std::string& line, int from, int to) {
    if (to < from || static_cast<size_t>(from) >= line.size()) return;
    line.erase(static_cast<size_t>(from), static_cast<size_t>(to - from + 1));
}

// With `trunc_col` 4 five characters stay; if only blanks followed them, the line is still cut but
// the result is false.
bool cut_at(std::string& line, int trunc_col) {
    const size_t keep = static_cast<size_t>(std::max(trunc_col + 1, 0));
    if (line.size() <= keep) return false;
    const bool lost = line.find_first_not_of(' ', keep) != std::string::npos;
    line.resize(keep);
    return lost;
}

// "XY" at column 2 of "abcdef" gives "abXYcdef" with a gap and "abXYef" without. `col` must not be
// negative.
bool put_columns(std::string& line, int col, std::string_view text, bool open_gap, int trunc_col) {
    const size_t at = static_cast<size_t>(col);
    if (line.size() < at) line.resize(at, ' ');
    if (open_gap) {
        line.insert(at, text);
    } else {
        if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
        line.replace(at, text.size(), text);
    }
    return cut_at(line, trunc_col);
}

std::string read_line_of(FileRecord& file, ViewRecord& view, LineNumber n) {
    CurrentSwitch sw(file, view);
    // The view's current line is kept and put back, so reading does not move the user's position.
    const LineNumber keep = view.current;
    goto_line(n);
    LineBuffer b = make_line_buffer();
    fetch_line(b);
    goto_line(keep);
    return std::string(b.view());
}

void write_line_of(FileRecord& file, ViewRecord& view, LineNumber n, const std::string& text) {
    CurrentSwitch sw(file, view);
    const LineNumber keep = view.current;
    goto_line(n);
    // The line is replaced only if goto_line really arrived at n; otherwise nothing is written and
    // no error is raised.
    const int err = view.current == n ? replace_line(text, true) : 0;
    // The position is restored before the error is raised, so a failed replacement does not leave
    // the view on line n.
    goto_line(keep);
    raise_if_error(err);
}

void report_truncated(long count) {
    // A zero count leaves the message and the return code as they were.
    if (count == 0) return;
    char text[64];
    std::snprintf(text, sizeof text, "%ld lines truncated", count);
    show_message(text);
    set_command_return_code(3);
}

}  // namespace virno
