// Paging and shifting the window: FORWARD, BACKWARD, LEFT, RIGHT and RGTLEFT.
#include "editor/commands/scroll_commands.hh"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "editor/core/keyword_lookup.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/cursor_field.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {



enum ScrollWord : int { kHalf = 1, kLines = 2 };

// The words FORWARD, BACKWARD, LEFT and RIGHT take besides numbers.
constexpr ValueKeyword kScrollWords[] = {
    {"half", 1, kHalf},    // half a page, or half the text width
    {"lines", 1, kLines},  // scroll by rows instead of pages
};

bool word_is(ScrollWord which, std::string_view word) {
    int i = lookup_keyword(kScrollWords, word);
    return i != kNoKeyword && kScrollWords[i].value == which;
}

// Every line shows, so a row is a line.
bool every_line_shown() {
    const ViewRecord& v = current_view();
    return v.settings.scope == ScopeMode::All ||
           (v.settings.display_low == 0 &&
            (v.settings.display_high >= kMaxLevel || current_file().no_selection_levels));
}

// After paging: a cursor on a file row that will show no line goes to the
// current-line row. Rows count lines one for one only while every line shows;
// otherwise the display's own placement after the next assignment stands.
void keep_cursor_on_a_line() {
    WindowLayout& w = display().layout(ring().current_window);
    CursorState& c = display().cursor().state();
    if (!display().attached() || w.rows.empty() || c.row < 0 || c.row >= static_cast<int>(w.rows.size()) ||
        c.row == w.command_row || w.current_row < 0 || w.rows[c.row].kind != RowKind::file_area ||
        !every_line_shown())
        return;
    int delta = 0;
    const int step = c.row > w.current_row ? 1 : -1;
    for (int r = w.current_row; r != c.row; r += step)
        if (w.rows[r + step].kind == RowKind::file_area) delta += step;
    const int64_t line = static_cast<int64_t>(current_view().current) + delta;
    if (line < 0 || line > current_file().eof_number()) {
        // The refresh at the end of the page move loads the field of the line
        // the row then shows; loading it now would take the line the row
        // showed before the page moved, and typing would go there unseen.
        display().write_back_cursor_field();
        c.row = w.current_row;
    }
}

void mark_window_moved() {
    WindowRecord& w = current_window();
    w.contents_changed = true;
    display().layout(ring().current_window).assign_needed = true;
}

// FORWARD and BACKWARD: [n | * | Half] [Lines].
void scroll(bool forward) {
    next_word_lower();
    bool half = false, lines = false;
    int32_t n = 1;
    std::string_view w = word_buffer().view();
    if (!w.empty() && std::isalpha(static_cast<unsigned char>(w[0]))) {
        if (word_is(kHalf, w)) half = true;
        else if (word_is(kLines, w)) lines = true;
        else raise_error(kErrInvalidOperand);
    } else {
        n = parse_number(1, kLargestNumber, kLargestNumber, 1, kNumberDefault | kNumberStar);
    }
    if (!lines && next_word_lower()) {
        if (!word_is(kLines, word_buffer().view())) raise_error(kErrInvalidOperand);
        lines = true;
    }
    expect_end();
    if (forward ? at_range_bottom() : at_range_top()) {
        set_command_return_code(1);
        return;
    }
    // The typed text goes to its own line before the rows show other lines;
    // the display then loads the field of whatever line comes under the cursor.
    display().write_back_cursor_field();
    const int page = std::max(window_file_rows() - 1, 1);
    if (lines) {
        move_rows(half ? std::max(page / 2, 1) : n, forward);
    } else if (half) {
        if (move_rows(std::max(page / 2, 1), forward).overshoot) move_rows(1, !forward);
    } else {
        for (int32_t i = 0; i < n; ++i) {
            if (forward ? at_range_bottom() : at_range_top()) break;
            poll_break();
            if (move_rows(page, forward).overshoot) move_rows(1, !forward);
        }
    }
    keep_cursor_on_a_line();
    mark_window_moved();
    // The rows show the new lines before the next command of a macro loads
    // the field under the cursor.
    display().refresh();
}

// LEFT and RIGHT: [n | Half], default 1; 0 puts the text back unshifted.
void shift(int sign) {
    if (ring_empty()) return;
    next_word_lower();
    int32_t n;
    std::string_view w = word_buffer().view();
    if (!w.empty() && std::isalpha(static_cast<unsigned char>(w[0])) && word_is(kHalf, w)) {
        n = std::max(window_text_width() / 2, 1);
        expect_end();
    } else {
        n = parse_number(0, kLargestNumber, kLargestNumber, 1, kNumberDefault | kNumberLast);
    }
    if (n == 0) {
        set_vershift(0);
        return;
    }
    set_vershift(static_cast<int64_t>(vershift()) + static_cast<int64_t>(sign) * n);
}

// The rows of the current window as the display has laid them out, or laid out now
// for a window the screen has not drawn (no screen).
const WindowLayout& layout_now_impl() {
    WindowLayout& w = display().layout(ring().current_window);
    if (w.nrows > 0 && !w.rows.empty() && !w.layout_needed) return w;
    static WindowLayout scratch;
    scratch = WindowLayout{};
    const EditorSettings& es = editor_settings();
    const int rows = es.screen_rows > 1 ? es.screen_rows : 25;
    const int cols = es.screen_columns > 0 ? es.screen_columns : 80;
    const WindowRecord& wr = current_window();
    scratch.nrows = wr.rows > 0 ? wr.rows : rows - (es.statusline ? 1 : 0);
    scratch.ncols = wr.columns > 0 ? wr.columns : cols;
    lay_out_rows(scratch, display().layout_settings(current_view()));
    return scratch;
}

}  // namespace

const WindowLayout& window_layout_now() { return layout_now_impl(); }

int window_file_rows() { return window_layout_now().file_rows; }

int window_text_width() { return window_layout_now().text_width; }

RowMove move_rows(int32_t n, bool forward) {
    RowMove result;
    if (n <= 0) return result;
    if (every_line_shown()) {
        result.hit_end = (forward ? move_forward(n) : move_backward(n)) != 0;
        return result;
    }
    const bool shadow = current_view().settings.shadow;
    int64_t left = n;
    while (left > 0) {
        if (forward ? at_range_bottom() : at_range_top()) {
            result.hit_end = true;
            break;
        }
        poll_break();
        if (forward) move_forward_plain(1);
        else move_backward_plain(1);
        int rows = 1;
        if (!in_scope()) {
            // A run of lines not displayed takes one shadow row, or none without SHADOW.
            while (!in_scope()) {
                if (forward) move_forward_plain(1);
                else move_backward_plain(1);
            }
            if (shadow) rows = 2;
        }
        if (rows > left) result.overshoot = true;
        left -= rows;
    }
    return result;
}

int vershift() {
    if (ring_empty()) return 0;
    return display().view_state(&current_view()).vershift;
}

void set_vershift(int64_t value) {
    if (std::llabs(value) > max_line_length()) raise_error(kErrVershiftTooLarge);
    ViewDisplay& vd = display().view_state(&current_view());
    if (vd.vershift == value) return;
    // The cursor keeps its file column when the column is still shown.
    CursorState& c = display().cursor().state();
    const int file_col = c.kind == FieldKind::text && c.row >= 0 ? c.field_col : outside_text;
    vd.vershift = static_cast<int>(value);
    WindowLayout& w = display().layout(ring().current_window);
    if (w.nrows > 0 && !w.rows.empty()) {
        lay_out_columns(w, display().layout_settings(current_view()));
        if (file_col >= 0) {
            int cell = cell_of_column(w, file_col);
            if (cell >= 0) display().set_cursor(c.row, w.text_start + cell);
        }
    }
    current_window().full_repaint = true;
    current_window().contents_changed = true;
}

void cmd_forward() { scroll(true); }
void cmd_backward() { scroll(false); }
void cmd_left() { shift(-1); }
void cmd_right() { shift(+1); }

void cmd_rgtleft() {
    if (ring_empty()) return;
    const WindowLayout& w = window_layout_now();
    int shown = w.segments.empty() ? w.text_width : w.segments[0].cells;
    if (!w.segments.empty() && w.segments[0].hex) shown /= 2;
    const int32_t by_default = std::max((3 * (shown - 1) + 3) / 4, 1);
    int32_t n = next_number(0, kLargestNumber, kLargestNumber, by_default, kNumberDefault | kNumberLast);
    int64_t now = vershift();
    set_vershift(now > 0 ? std::max<int64_t>(now - n, 0) : now + n);
}

}  // namespace virno
