// The topic window's logic.
#include "vhelp/ui/topic_window.hh"

#include <algorithm>

namespace vhelp {
namespace {

// Turns keys, clicks and scroll bar positions into changes of a TopicRecord: its top line, cursor,
// selection and highlight. Nothing is drawn here. window_key and window_click update the record
// and return a request; following a hotspot, looking up a word or opening a selected line is left
// to the caller, and kNone from window_key means the key was not used. Positions come in two
// kinds, window rows and topic lines, converted by line_at_row and row_of_line. The fixed lines at
// the head of a topic stay in place while the rest scrolls.
constexpr uint8_t kScanUp = 0x48, kScanDown = 0x50, kScanLeft = 0x4B, kScanRight = 0x4D, kScanEnd = 0x4F,
                  kScanCtrlLeft = 0x73, kScanCtrlRight = 0x74;
// Key values hold the scan code in the high byte and the character in the low byte.
constexpr uint16_t kTab = 0x0F09, kShiftTab = 0x0F00, kEnter = 0x1C0D, kPadEnter = 0xE00D;

// Extended keys carry 0 or 0xE0 as their character. The test keeps out keypad digits typed with
// Num Lock on: 0x4838 has the scan code of Up but is the character 8.
bool is_key(uint16_t key, uint8_t scan) {
    return (key >> 8) == scan && ((key & 0xFF) == 0 || (key & 0xFF) == 0xE0);
}

int line_count(const TopicRecord& r) { return static_cast<int>(r.lines.size()); }

int trimmed_length(const std::string& text) {
    size_t n = text.find_last_not_of(' ');
    return n == std::string::npos ? 0 : static_cast<int>(n + 1);
}

// Where the cursor stands in the topic: its line (-1 past the text) and column.
int cursor_line(const TopicRecord& r, const Layout& layout) { return line_at_row(r, layout, r.cursor_row); }

// Scrolling has to come first, because row_of_line gives -1 for a line outside the window and the
// cursor row would then stay where it was.
void set_cursor_to_line(TopicRecord& r, const Layout& layout, int line, int column) {
    bring_into_view(r, layout, line);
    int row = row_of_line(r, layout, line);
    if (row >= 0) r.cursor_row = row;
    r.cursor_col = std::clamp(column, 0, std::max(0, layout.text_cols() - 1));
}

bool word_start(const std::string& text, int p) {
    if (p < 0 || p >= static_cast<int>(text.size())) return false;
    if (is_word_separator(static_cast<uint8_t>(text[static_cast<size_t>(p)]))) return false;
    return p == 0 || is_word_separator(static_cast<uint8_t>(text[static_cast<size_t>(p - 1)]));
}

// Ctrl+Left and Ctrl+Right: the start of the previous or next word, over lines.
void move_by_word(TopicRecord& r, const Layout& layout, bool forward) {
    int line = cursor_line(r, layout);
    if (line < 0) return;
    int col = r.cursor_col;
    const int count = line_count(r);
    for (int l = line; l >= 0 && l < count; l += forward ? 1 : -1) {
        const std::string& text = r.lines[static_cast<size_t>(l)].text;
        if (forward) {
            // On the starting line the search begins after the cursor, so a cursor already on a
            // word start moves on; on later lines it begins at column 0. If no word follows, the
            // cursor stays put.
            for (int p = (l == line ? col + 1 : 0); p < static_cast<int>(text.size()); ++p)
                if (word_start(text, p)) return set_cursor_to_line(r, layout, l, p);
        } else {
            // The cursor may stand beyond the end of the text, hence the min. In "one two", column
            // 5 goes back to 4, the start of the same word, and column 4 goes to 0.
            for (int p = (l == line ? std::min(col, static_cast<int>(text.size())) - 1 : static_cast<int>(text.size()) - 1);
                 p >= 0; --p)
                if (word_start(text, p)) return set_cursor_to_line(r, layout, l, p);
        }
    }
}

void cursor_up(TopicRecord& r, const Layout& layout) {
    const int fixed = window_fixed(r, layout);
    // At the first scrolling row the topic scrolls before the cursor moves, so the cursor enters
    // the fixed lines only once top is 0.
    if (r.cursor_row == fixed && r.top > 0) scroll_topic(r, layout, -1);
    else if (r.cursor_row > 0) --r.cursor_row;
}

void cursor_down(TopicRecord& r, const Layout& layout) {
    const int rows = layout.text_rows();
    if (r.cursor_row >= rows - 1) {
        if (r.top < max_top(r, layout)) scroll_topic(r, layout, 1);
    } else if (line_at_row(r, layout, r.cursor_row + 1) >= 0) {
        ++r.cursor_row;
    }
}

// A hotspot takes precedence over the word beneath it. word_at gives an inclusive end, hence the +
// 1 in the length.
WindowRequest follow_or_lookup(const TopicRecord& r, int line, int column) {
    if (const TopicHotspot* spot = hotspot_at(r, line, column)) return {WindowRequest::kFollow, spot->target, line};
    int start, end;
    if (line >= 0 && line < line_count(r) && word_at(r.lines[static_cast<size_t>(line)], column, start, end))
        return {WindowRequest::kLookup,
                r.lines[static_cast<size_t>(line)].text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start + 1)),
                line};
    return {};
}

// A list topic's selection moves by one line among the lines below the fixed ones.
void move_selection(TopicRecord& r, const Layout& layout, int step) {
    const int fixed = window_fixed(r, layout);
    const int count = line_count(r);
    if (count <= fixed) return;
    // With no selection yet, or one in the fixed lines, either direction goes to the first
    // selectable line. The early return above keeps the clamp bounds in order. With 2 fixed lines
    // of 10, -1 becomes 2, and 9 stays 9 on a step down.
    int s = r.selected < fixed ? fixed : std::clamp(r.selected + step, fixed, count - 1);
    r.selected = s;
    set_cursor_to_line(r, layout, s, 0);
}

}  // namespace

int window_fixed(const TopicRecord& r, const Layout& layout) { return r.fixed_lines(layout.text_rows()); }

int max_top(const TopicRecord& r, const Layout& layout) { return std::max(0, line_count(r) - layout.text_rows()); }

bool has_scroll_bar(const TopicRecord& r, const Layout& layout) { return line_count(r) > layout.text_rows(); }

int line_at_row(const TopicRecord& r, const Layout& layout, int row) {
    if (row < 0 || row >= layout.text_rows()) return -1;
    const int line = row < window_fixed(r, layout) ? row : r.top + row;
    return line < line_count(r) ? line : -1;
}

int row_of_line(const TopicRecord& r, const Layout& layout, int line) {
    const int fixed = window_fixed(r, layout);
    if (line < 0 || line >= line_count(r)) return -1;
    if (line < fixed) return line;
    const int row = line - r.top;
    return row >= fixed && row < layout.text_rows() ? row : -1;
}

void scroll_topic(TopicRecord& r, const Layout& layout, int n) {
    if (!has_scroll_bar(r, layout)) return;
    const int limit = max_top(r, layout);
    const long moved = static_cast<long>(r.top) + n;
    if (moved >= 0 && moved <= limit) r.top = static_cast<int>(moved);
    else r.top = n > 0 ? limit : 0;
}

// One line of the old page stays in view as an overlap: 20 rows with 2 fixed lines move by 17. The
// minimum of 1 keeps paging from stalling in a tiny window.
int page_lines(const TopicRecord& r, const Layout& layout) {
    return std::max(1, layout.text_rows() - window_fixed(r, layout) - 1);
}

int half_page_lines(const TopicRecord& r, const Layout& layout) {
    return std::max(1, (layout.text_rows() - window_fixed(r, layout) + 1) / 2);
}

void bring_into_view(TopicRecord& r, const Layout& layout, int line) {
    const int fixed = window_fixed(r, layout);
    if (line < fixed || line >= line_count(r)) return;
    const int rows = layout.text_rows();
    if (line < r.top + fixed) r.top = line - fixed;
    else if (line > r.top + rows - 1) r.top = line - rows + 1;
    r.top = std::clamp(r.top, 0, max_top(r, layout));
}

void clamp_window(TopicRecord& r, const Layout& layout) {
    r.top = std::clamp(r.top, 0, max_top(r, layout));
    // A negative row marks a cursor that has not been placed yet and is kept; window_key turns it
    // into row 0.
    if (r.cursor_row >= 0) r.cursor_row = std::clamp(r.cursor_row, 0, std::max(0, layout.text_rows() - 1));
    r.cursor_col = std::clamp(r.cursor_col, 0, std::max(0, layout.text_cols() - 1));
    if (r.selected >= line_count(r)) r.selected = line_count(r) - 1;
}

// Hyphen and underscore are not separators, so names containing them count as one word. The range
// at the end takes in the line-drawing bytes of code page 437, which keeps table borders out of
// words.
bool is_word_separator(uint8_t c) {
    switch (c) {
        case 0: case ' ': case '~': case '!': case '#': case '$': case '%': case '^': case '&': case '*':
        case '(': case ')': case '+': case '`': case '=': case '{': case '}': case '[': case ']': case '|':
        case '\\': case ':': case ';': case '"': case '\'': case '<': case '>': case ',': case '.': case '?':
        case '/': case '@': case 0x10: case 0x11: case 0x04:
            return true;
        default:
            return c >= 0xB3 && c <= 0xDA;
    }
}

// start and end are both inclusive and are left unset when the result is false. In "see COPY-FILE
// now", column 6 gives 4 and 12.
bool word_at(const TopicLine& line, int column, int& start, int& end) {
    const int n = static_cast<int>(line.text.size());
    if (column < 0 || column >= n || is_word_separator(static_cast<uint8_t>(line.text[static_cast<size_t>(column)])))
        return false;
    start = end = column;
    while (start > 0 && !is_word_separator(static_cast<uint8_t>(line.text[static_cast<size_t>(start - 1)]))) --start;
    while (end + 1 < n && !is_word_separator(static_cast<uint8_t>(line.text[static_cast<size_t>(end + 1)]))) ++end;
    return true;
}

const TopicHotspot* hotspot_at(const TopicRecord& r, int line, int column) {
    for (const TopicHotspot& s : r.hotspots)
        if (s.line == line && s.start <= column && column <= s.end) return &s;
    return nullptr;
}

// Relies on the hotspots being sorted by line and column, since the first one past the position is
// taken. Comparison is strict, so a cursor on a hotspot's start leaves it. Past the last or first
// one the search wraps round; the result is null just for a topic without hotspots.
const TopicHotspot* step_hotspot(const TopicRecord& r, int line, int column, bool forward) {
    if (r.hotspots.empty()) return nullptr;
    if (forward) {
        for (const TopicHotspot& s : r.hotspots)
            if (s.line > line || (s.line == line && s.start > column)) return &s;
        return &r.hotspots.front();
    }
    for (auto it = r.hotspots.rbegin(); it != r.hotspots.rend(); ++it)
        if (it->line < line || (it->line == line && it->start < column)) return &*it;
    return &r.hotspots.back();
}

void choose_hotspot(TopicRecord& r, const Layout& layout, const TopicHotspot& spot) {
    r.highlight = {spot.line, spot.start, spot.end - spot.start + 1, true};
    set_cursor_to_line(r, layout, spot.line, spot.start);
}

WindowRequest window_key(TopicRecord& r, const Layout& layout, uint16_t key) {
    if (r.cursor_row < 0) r.cursor_row = 0;
    const int line = cursor_line(r, layout);
    if (key == kTab || key == kShiftTab) {
        // Below the end of the text there is no line to start from, so Tab takes the first hotspot
        // and Shift+Tab the last.
        const int from = line < 0 ? (key == kTab ? -1 : line_count(r)) : line;
        if (const TopicHotspot* s = step_hotspot(r, from, r.cursor_col, key == kTab)) choose_hotspot(r, layout, *s);
        return {WindowRequest::kHandled, {}, 0};
    }
    if (r.controls.list || r.special()) {
        if (is_key(key, kScanUp)) move_selection(r, layout, -1);
        else if (is_key(key, kScanDown)) move_selection(r, layout, +1);
        else if (key == kEnter || key == kPadEnter) {
            if (r.selected >= 0) return {WindowRequest::kSelect, {}, r.selected};
        } else return {};
        return {WindowRequest::kHandled, {}, 0};
    }
    if (is_key(key, kScanUp)) cursor_up(r, layout);
    else if (is_key(key, kScanDown)) cursor_down(r, layout);
    else if (is_key(key, kScanLeft)) r.cursor_col = std::max(0, r.cursor_col - 1);
    else if (is_key(key, kScanRight)) r.cursor_col = std::min(std::max(0, layout.text_cols() - 1), r.cursor_col + 1);
    else if (is_key(key, kScanEnd)) {
        if (line >= 0) {
            const std::string& text = r.lines[static_cast<size_t>(line)].text;
            const int after = std::min(trimmed_length(text), std::max(0, layout.text_cols() - 1));
            // End alternates between two places. In "  abc  " it goes to column 5, just after the
            // text, and when pressed again there, to column 2, the first character.
            if (r.cursor_col != after) {
                r.cursor_col = after;
            } else {
                size_t first = text.find_first_not_of(' ');
                r.cursor_col = first == std::string::npos ? 0 : static_cast<int>(first);
            }
        }
    } else if (is_key(key, kScanCtrlLeft)) move_by_word(r, layout, false);
    else if (is_key(key, kScanCtrlRight)) move_by_word(r, layout, true);
    else if (key == kEnter || key == kPadEnter) {
        // Enter moves the cursor down when there is neither a hotspot nor a word beneath it.
        WindowRequest q = follow_or_lookup(r, line, r.cursor_col);
        if (q.kind != WindowRequest::kNone) return q;
        cursor_down(r, layout);
    } else {
        return {};
    }
    return {WindowRequest::kHandled, {}, 0};
}

WindowRequest under_cursor(const TopicRecord& r, const Layout& layout) {
    return follow_or_lookup(r, line_at_row(r, layout, r.cursor_row), r.cursor_col);
}

WindowRequest window_click(TopicRecord& r, const Layout& layout, int row, int column, int button) {
    const int line = line_at_row(r, layout, row);
    if (r.controls.list || r.special()) {
        // This also catches -1, a click below the last line, so such a click cannot change the
        // selection.
        if (line < window_fixed(r, layout)) return {WindowRequest::kHandled, {}, 0};
        r.cursor_row = row;
        // The first press of button 1 on a line just selects it, and a press on the line already
        // selected opens it. Other buttons do both at once.
        if (button == 1 && line != r.selected) {
            r.selected = line;
            return {WindowRequest::kHandled, {}, 0};
        }
        r.selected = line;
        return {WindowRequest::kSelect, {}, line};
    }
    if (button == 2) {
        r.cursor_row = row;
        r.cursor_col = column;
        WindowRequest q = follow_or_lookup(r, line, column);
        return q.kind == WindowRequest::kNone ? WindowRequest{WindowRequest::kHandled, {}, 0} : q;
    }
    const Highlight& h = r.highlight;
    if (h.shown && line >= 0 && h.line == line && column >= h.column && column < h.column + h.length) {
        const TopicHotspot* spot = hotspot_at(r, line, column);
        // The hotspot is followed if the highlight covers it exactly. A highlight of any other
        // extent is looked up as the text it covers.
        if (spot && spot->start == h.column && spot->end - spot->start + 1 == h.length)
            return {WindowRequest::kFollow, spot->target, line};
        const std::string& text = r.lines[static_cast<size_t>(line)].text;
        if (static_cast<size_t>(h.column) < text.size())
            return {WindowRequest::kLookup, text.substr(static_cast<size_t>(h.column), static_cast<size_t>(h.length)), line};
    }
    r.cursor_row = row;
    r.cursor_col = column;
    // Clearing first means that a click on a blank or a separator outside a hotspot removes the
    // old highlight.
    r.highlight = Highlight();
    if (const TopicHotspot* spot = hotspot_at(r, line, column)) {
        r.highlight = {line, spot->start, spot->end - spot->start + 1, true};
    } else if (line >= 0) {
        int start, end;
        if (word_at(r.lines[static_cast<size_t>(line)], column, start, end)) r.highlight = {line, start, end - start + 1, true};
    }
    return {WindowRequest::kHandled, {}, 0};
}

// Gives a track cell from 0 to rows - 3, not counting the arrows. With 100 lines in 20 rows, top
// 40 gives 40 * 17 / 80 = 8. Top 3 would round down to 0 and is raised to 1, so that the slider
// leaves the upper end as soon as text is hidden there.
int slider_cell(int top, int lines, int rows) {
    if (rows < 3 || lines <= rows) return 0;
    int p = top * (rows - 3) / (lines - rows);
    if (p == 0 && top != 0) p = 1;
    return std::clamp(p, 0, rows - 3);
}

ScrollPart scroll_part(const TopicRecord& r, const Layout& layout, int screen_row) {
    if (!has_scroll_bar(r, layout)) return ScrollPart::kNone;
    const int rows = layout.text_rows();
    const int first = Layout::kTextTop, last = Layout::kTextTop + rows - 1;
    if (screen_row == first) return ScrollPart::kUpArrow;
    if (screen_row == last) return ScrollPart::kDownArrow;
    if (screen_row < first || screen_row > last) return ScrollPart::kNone;
    // The arrow takes the first row, so track cells start one below it, matching how
    // draw_topic_window places the slider.
    const int cell = screen_row - first - 1;
    const int p = slider_cell(r.top, line_count(r), rows);
    if (cell < p) return ScrollPart::kTrackAbove;
    if (cell > p) return ScrollPart::kTrackBelow;
    return ScrollPart::kSlider;
}

int top_for_slider_row(const TopicRecord& r, const Layout& layout, int screen_row) {
    const int rows = layout.text_rows();
    const int limit = max_top(r, layout);
    const int cell = screen_row - Layout::kTextTop - 1;
    const int cells = rows - 3;   // the last cell index
    if (cell <= 0 || cells <= 0) return cell <= 0 ? 0 : limit;
    if (cell >= cells) return limit;
    // Reverses slider_cell, rounded to the nearest line. With 20 rows and a limit of 80, cell 8
    // gives (640 + 8) / 17 = 38, which slider_cell maps back to 8.
    return (cell * limit + cells / 2) / cells;
}

}  // namespace vhelp
