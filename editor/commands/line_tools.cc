// EXPAND and COMPRESS (tab characters and the TABS stops), HEXTYPE (the codes of
// the current line's characters) and CMATCH (the bracket that matches).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/column_commands.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/range_walk.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/display/cursor_field.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

// The view's TABS as one flag per column (from 0) over the maximum line length;
// with `past_last` every column from the last stop on is a stop too.
std::vector<bool> tab_stop_flags(const ViewSettings& s, bool past_last) {
    const int width = static_cast<int>(max_line_length());
    std::vector<bool> stop(static_cast<size_t>(width) + 1, false);
    int last = -1;
    if (s.tabs_incr > 0) {
        for (int c = 0; c <= width; c += s.tabs_incr) stop[static_cast<size_t>(c)] = true;
        last = width;
    } else {
        for (int c : s.tabs)
            if (c >= 1 && c - 1 <= width) {
                stop[static_cast<size_t>(c - 1)] = true;
                last = std::max(last, c - 1);
            }
    }
    if (past_last && last >= 0)
        for (int c = last; c <= width; ++c) stop[static_cast<size_t>(c)] = true;
    return stop;
}

// The next stop after column c, or c + 1 when there is none.
int next_stop(const std::vector<bool>& stop, int c) {
    for (int k = c + 1; k < static_cast<int>(stop.size()); ++k)
        if (stop[static_cast<size_t>(k)]) return k;
    return c + 1;
}

void expand_line(std::string_view in, const std::vector<bool>& stop, std::string& out) {
    out.clear();
    for (char ch : in) {
        if (ch != '\t') {
            out += ch;
            continue;
        }
        const int col = static_cast<int>(out.size());
        out.append(static_cast<size_t>(std::max(1, next_stop(stop, col) - col)), ' ');
    }
}

// Every run of blanks that ends just before a stop becomes one tab.
void compress_line(std::string_view in, const std::vector<bool>& stop, std::string& out) {
    out.clear();
    const int n = static_cast<int>(in.size());
    int col = 0;
    for (int i = 0; i < n;) {
        if (in[i] != ' ') {
            out += in[i++];
            ++col;
            continue;
        }
        int j = i;
        while (j < n && in[j] == ' ') ++j;
        // Tabs for each stop the run reaches; the blanks after the last stop stay.
        int at = i;
        while (at < j) {
            int s = next_stop(stop, at);
            if (s > j || s >= static_cast<int>(stop.size()) || !stop[static_cast<size_t>(s)]) break;
            out += '\t';
            at = s;
        }
        out.append(static_cast<size_t>(j - at), ' ');
        col = j;
        i = j;
    }
    (void)col;
}

// EXPAND or COMPRESS over the target range (the current line by default).
void tab_command(bool expand) {
    TargetRequest req;
    // Tabs are a matter of whole lines: a box or stream block gives its lines.
    req.flags = kTargetLast | kTargetBoxBlockOk | kTargetStreamBlockOk;
    resolve_target(req);
    const ViewSettings& s = current_view().settings;
    const std::vector<bool> stop = tab_stop_flags(s, expand);
    const size_t trunc = static_cast<size_t>(s.trunc);
    LineBuffer buf = make_line_buffer();
    std::string out;
    long truncated = 0;
    RangeWalk walk = walk_range(req, [&] {
        fetch_line(buf);
        if (expand) expand_line(buf.view(), stop, out);
        else compress_line(buf.view(), stop, out);
        if (out.size() > trunc) {
            if (out.find_first_not_of(' ', trunc) != std::string::npos) ++truncated;
            out.resize(trunc);
        }
        if (out != buf.view()) raise_if_error(replace_line(out, true));
        return true;
    });
    finish_walk(req, walk);
    if (truncated > 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%ld line(s) truncated", truncated);
        show_message(text);
        set_command_return_code(3);
    }
}

// The part of the current line the window shows: from its shift to the last shown
// column, or the whole line without a screen.
std::string_view shown_part(std::string_view line) {
    int first = 0, width = static_cast<int>(line.size());
    if (display().attached()) {
        const WindowLayout& w = display().layout(ring().current_window);
        if (w.text_width > 0) {
            first = display().view_state(&current_view()).vershift;
            width = w.text_width;
        }
    }
    if (first >= static_cast<int>(line.size())) return {};
    return line.substr(static_cast<size_t>(first), static_cast<size_t>(width));
}

// The brackets: the one at position i matches the one at 7 - i.
constexpr std::string_view kBrackets = "({[<>]})";

// True when the cursor is in the file text of the current line.
bool cursor_in_current_text() {
    if (!display().attached()) return false;
    const CursorState& c = display().cursor().state();
    const WindowLayout& w = display().layout(ring().current_window);
    return c.row >= 0 && c.row != w.command_row && c.kind == FieldKind::text && c.field_col >= 0 &&
           c.line == current_view().current;
}

// The column CMATCH starts from: the cursor's in the file text, else the pointer.
int match_column() {
    return cursor_in_current_text() ? display().cursor().state().field_col : view_column(current_view());
}

// The cursor to file column c on its row; the row follows the line afterwards.
void cursor_to_column(int c) {
    const WindowLayout& w = display().layout(ring().current_window);
    const int cell = cell_of_column(w, c);
    if (cell >= 0) display().set_cursor(display().cursor().state().row, w.text_start + cell);
}

}  // namespace

void cmd_expand() { tab_command(true); }
void cmd_compress() { tab_command(false); }

void cmd_hextype() {
    expect_end();
    if (at_tof_or_eof()) {
        set_command_return_code(1);
        return;
    }
    LineBuffer buf = make_line_buffer();
    fetch_line(buf);
    const std::string_view part = shown_part(buf.view());
    std::string rows[7];
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : part) {
        const unsigned code = static_cast<unsigned char>(ch);
        rows[0] += static_cast<char>('0' + code / 100);
        rows[1] += static_cast<char>('0' + code / 10 % 10);
        rows[2] += static_cast<char>('0' + code % 10);
        rows[4] += kHex[code >> 4];
        rows[5] += kHex[code & 15];
        rows[6] += code == 0 ? ' ' : ch;
    }
    for (const std::string& r : rows) show_message(r);
}

void cmd_cmatch() {
    expect_end();
    ViewRecord& v = current_view();
    const bool from_cursor = cursor_in_current_text();
    const int col = match_column();
    if (col < 0 || col >= v.settings.trunc || at_tof_or_eof() || !current_line_visible())
        raise_error(kErrInvalidMatchPosition);
    LineBuffer buf = make_line_buffer();
    fetch_line(buf);
    const char start = col < buf.length ? buf.text[static_cast<size_t>(col)] : ' ';
    const size_t at = kBrackets.find(start);
    if (at == std::string_view::npos) raise_error(kErrInvalidMatchCharacter);
    const char partner = kBrackets[7 - at];
    const bool forward = at < 4;
    const TargetLine origin{v.current, v.current_node};
    const int last_col = v.settings.trunc - 1;
    int depth = 1;
    int c = col;
    while (true) {
        // The next column to look at, moving on to the next line in scope.
        if (forward) {
            ++c;
            while (c > std::min(buf.length - 1, last_col)) {
                poll_break();
                move_forward(1);
                if (at_tof_or_eof()) {
                    put_current_line(origin);
                    raise_error(kErrMatchNotFound);
                }
                fetch_line(buf);
                c = 0;
            }
        } else {
            --c;
            while (c < 0) {
                poll_break();
                move_backward(1);
                if (at_tof_or_eof()) {
                    put_current_line(origin);
                    raise_error(kErrMatchNotFound);
                }
                fetch_line(buf);
                c = std::min(buf.length - 1, last_col);
            }
        }
        const char ch = buf.text[static_cast<size_t>(c)];
        if (ch == start) ++depth;
        else if (ch == partner && --depth == 0) break;
    }
    set_view_column(v, clamp_to_zone(v, c));
    if (from_cursor) cursor_to_column(c);
}

}  // namespace virno
