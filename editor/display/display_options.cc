// The display's SET and QUERY options.
#include "editor/display/display_options.hh"

#include <algorithm>
#include <charconv>

#include "editor/command/parse_cursor.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

// Applies and reports the display settings of the current file, the current view and the screen.
// Apart from the screen layout, which Display checks itself, a setter reads words from the shared
// parse cursor, builds local values and stores them after the last check that can raise an error,
// so a bad operand leaves the old settings in place. Colours and reserved lines are kept per file,
// so a change marks each window showing it; verify columns are kept per view, and only the current
// window is marked. The query functions turn the same state back into words.
std::string_view rest_of_operands() {
    const ParseCursor& p = parse_cursor();
    return std::string_view(p.pos, static_cast<size_t>(p.end - p.pos));
}

// Every window that shows the file is drawn again (or laid out again).
void repaint_file(const FileRecord* file, bool layout) {
    RingState& r = ring();
    for (int i = 0; i < r.window_count; ++i) {
        if (r.windows[i].file != file) continue;
        r.windows[i].full_repaint = true;
        // A reserved line takes a row of the window, so adding or removing one needs a new layout;
        // a colour change needs only the repaint.
        if (layout) r.windows[i].layout_changed = true;
    }
}

void raise_color_error(const ColorParse& p) {
    if (p.operand.empty()) raise_error(p.error);
    raise_error(p.error, p.operand);
}

// A PositionSpec as CURLINE reads it: n, -n, M, M+n, M-n.
PositionSpec read_position(std::string_view w) {
    PositionSpec p;
    auto number = [&](std::string_view digits, int& out) {
        // Nine digits at most keep the value within int (999999999 is below 2147483647), and the
        // pointer test refuses a word with something left after the number, such as 12x.
        if (digits.empty() || digits.size() > 9) return false;
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return ec == std::errc() && ptr == digits.data() + digits.size();
    };
    if (!w.empty() && (w[0] == 'm' || w[0] == 'M')) {
        p.middle = true;
        if (w.size() == 1) return p;
        const char sign = w[1];
        int n = 0;
        if ((sign != '+' && sign != '-') || !number(w.substr(2), n)) raise_error(kErrInvalidOperand, w);
        p.offset = sign == '-' ? -n : n;
        return p;
    }
    int n = 0;
    const bool negative = !w.empty() && w[0] == '-';
    // Zero is an error here, although M+0 is accepted above. So "-2" gives offset -2 with middle
    // false, "M-3" gives -3 with middle true, and "0" raises.
    if (!number(negative ? w.substr(1) : w, n) || n == 0) raise_error(kErrInvalidOperand, w);
    p.offset = negative ? -n : n;
    return p;
}

// Gives back a word that read_position accepts: %+d writes the sign of positive offsets too, so 3
// becomes "m+3". The longest result, "m-999999999", fits the 16 bytes.
std::string describe_position(PositionSpec p) {
    if (!p.middle) return std::to_string(p.offset);
    if (p.offset == 0) return "m";
    char buf[16];
    std::snprintf(buf, sizeof buf, "m%+d", p.offset);
    return buf;
}

}  // namespace


void set_color_option() {
    if (!next_word()) raise_error(kErrTooFewOperands);
    std::string area_word(word_buffer().view());
    const bool all = area_word == "*";
    const int area = all ? -1 : find_color_area(area_word);
    if (!all && area < 0) raise_error(kErrInvalidOperand, area_word);
    std::vector<std::string_view> words = split_words(rest_of_operands());
    FileRecord& f = current_file();
    // Changes go into this copy. With "*" the description is parsed once per area, against that
    // area's own present colour, and an error at a later area must not leave earlier ones changed.
    ColorSet colors = display().file_state(&f).colors;
    for (int a = 0; a < color_area_count; ++a) {
        if (!all && a != area) continue;
        ColorParse p = parse_color(std::span<const std::string_view>(words), colors[a], static_cast<ColorArea>(a),
                                   editor_settings().monitor_color);
        if (p.error) raise_color_error(p);
        colors[a] = p.pair;
    }
    // The description was split straight from the operand string, so the cursor still stands
    // before it; moving it to the end marks the words as read.
    set_parse_position(parse_cursor().end);
    display().file_state(&f).colors = colors;
    repaint_file(&f, false);
}

std::vector<std::string> query_color_lines() {
    std::vector<std::string> lines;
    const ColorSet& colors = display().file_state(&current_file()).colors;
    auto rows = color_area_table();
    for (int a = 0; a < color_area_count; ++a)
        lines.push_back(std::string("color ") + rows[a].name + " " +
                        describe_color(colors[a], editor_settings().monitor_color, editor_settings().blink));
    return lines;
}

void set_attributes_option() {
    FileRecord& f = current_file();
    ColorSet colors = display().file_state(&f).colors;
    auto order = attributes_order();
    size_t i = 0;
    while (next_word()) {
        // Words pair with areas by position, and this test comes before order[i] is used. "*"
        // keeps an area, and areas after the last word keep theirs too: "* 31" changes only the
        // second area.
        if (i == order.size()) raise_error(kErrTooManyOperands);
        if (word_buffer().view() != "*") {
            const int32_t n = parse_number(0, 255, 0, 0, 0);
            colors[static_cast<int>(order[i])] = {static_cast<uint8_t>(n), ColorKind::number};
        }
        ++i;
    }
    if (i == 0) raise_error(kErrTooFewOperands);
    display().file_state(&f).colors = colors;
    repaint_file(&f, false);
}

std::vector<std::string> query_attributes_items() {
    std::vector<std::string> items;
    const ColorSet& colors = display().file_state(&current_file()).colors;
    for (ColorArea a : attributes_order()) items.push_back(std::to_string(at(colors, a).attribute));
    return items;
}

void set_screen_option() {
    // Copied before the cursor moves: taken after it, the remaining operands would be empty.
    std::string operands(rest_of_operands());
    set_parse_position(parse_cursor().end);
    std::string operand;
    if (int e = display().set_screen(operands, operand)) {
        if (operand.empty()) raise_error(e);
        raise_error(e, operand);
    }
}

std::vector<std::string> query_screen_items() {
    std::vector<std::string> items;
    const std::string text = display().query_screen();  // the words below point into it
    for (std::string_view w : split_words(text)) items.emplace_back(w);
    return items;
}

// The vectors reserved_positions and reserved run in parallel: entry i of one belongs to entry i
// of the other, so both are erased, replaced or extended together.
void set_reserved_option() {
    if (!next_word()) raise_error(kErrTooFewOperands);
    const PositionSpec pos = read_position(word_buffer().view());
    FileRecord& f = current_file();
    FileDisplay& fd = display().file_state(&f);
    std::string_view rest = rest_of_operands();
    std::vector<std::string_view> words = split_words(rest);
    auto same = std::find(fd.reserved_positions.begin(), fd.reserved_positions.end(), pos);
    // OFF counts only as the sole word after the position; with more words behind it, it is read
    // as description or text.
    if (words.size() == 1 && keyword_matches(words[0], "off", 3)) {
        if (same == fd.reserved_positions.end()) raise_error(kErrLineNotReserved);
        const size_t i = static_cast<size_t>(same - fd.reserved_positions.begin());
        fd.reserved_positions.erase(same);
        fd.reserved.erase(fd.reserved.begin() + static_cast<ptrdiff_t>(i));
        set_parse_position(parse_cursor().end);
        repaint_file(&f, true);
        return;
    }
    // The longest leading run of words that reads as a colour description.
    ReservedLine line;
    line.attribute = at(fd.colors, ColorArea::idline).attribute;
    size_t used = 0;
    // Tries at most six words, longest run first, so that a shorter run that also parses does not
    // win. If three of five words form a colour, the tries with five and four fail, and the text
    // begins after the third word.
    for (size_t k = std::min<size_t>(words.size(), 6); k >= 1; --k) {
        ColorParse p = parse_color(std::span<const std::string_view>(words.data(), k),
                                   at(fd.colors, ColorArea::idline), ColorArea::idline, editor_settings().monitor_color);
        if (p.error == 0) {
            line.attribute = p.pair.attribute;
            used = k;
            break;
        }
    }
    std::string_view text = rest;
    if (used > 0) {
        // The words are views into rest, so the end of the last colour word also marks where the
        // text starts in it; cutting there keeps the blanks within the text.
        const char* after = words[used - 1].data() + words[used - 1].size();
        text = std::string_view(after, static_cast<size_t>(rest.data() + rest.size() - after));
    }
    // The text starts after exactly one blank.
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    std::string stored(text.substr(0, 200));
    // With only blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
    // is erased and an empty line is stored.
    stored.erase(stored.find_last_not_of(' ') + 1);
    line.text = stored;
    set_parse_position(parse_cursor().end);
    if (same != fd.reserved_positions.end()) {
        fd.reserved[static_cast<size_t>(same - fd.reserved_positions.begin())] = line;
    } else {
        fd.reserved_positions.push_back(pos);
        fd.reserved.push_back(line);
    }
    repaint_file(&f, true);
}

std::vector<std::string> query_reserved_items() {
    std::vector<std::string> items;
    for (PositionSpec p : display().file_state(&current_file()).reserved_positions)
        items.push_back(describe_position(p));
    return items;
}

void set_verify_option() {
    const int max_len = static_cast<int>(max_line_length());
    std::vector<VerifyGroup> groups;
    bool more = next_word();
    if (!more) raise_error(kErrTooFewOperands);
    // One word is read ahead: at the top of the loop the buffer holds the first word of a group.
    // "5 hex 1 8" gives column 5 to the maximum as text, because HEX starts a new group, then
    // columns 1 to 8 in hex.
    while (more) {
        if (groups.size() == 10) raise_error(kErrTooManyOperands);
        VerifyGroup g;
        if (keyword_matches(word_buffer().view(), "hex", 1)) {
            g.hex = true;
            if (!next_word()) raise_error(kErrTooFewOperands);
        }
        const int32_t first = parse_number(1, max_len, 0, 0, 0);
        int32_t last = max_len;
        more = next_word();
        if (more && !keyword_matches(word_buffer().view(), "hex", 1)) {
            last = parse_number(first, max_len, 0, 0, 0);
            more = next_word();
        }
        g.first = first - 1;
        g.last = last - 1;
        groups.push_back(g);
    }
    ViewDisplay& vd = display().view_state(&current_view());
    vd.verify = groups;
    // A shift made for the former columns does not carry over to the new ones.
    vd.vershift = 0;
    ring().windows[ring().current_window].layout_changed = true;
}

std::vector<std::string> query_verify_items() {
    std::vector<std::string> items;
    const ViewDisplay& vd = display().view_state(&current_view());
    const int max_len = static_cast<int>(max_line_length());
    // An empty list stands for the whole line, reported as one text group from 1 to the maximum
    // length.
    std::vector<VerifyGroup> groups = vd.verify.empty() ? std::vector<VerifyGroup>{{false, 0, max_len - 1}} : vd.verify;
    for (const VerifyGroup& g : groups) {
        if (g.hex) items.push_back("hex");
        items.push_back(std::to_string(g.first + 1));
        items.push_back(std::to_string(g.last + 1));
    }
    return items;
}

std::vector<std::string> query_cursor_items() {
    Display& d = display();
    const CursorState& c = d.cursor().state();
    const WindowLayout& w = d.layout(ring().current_window);
    // Window rows count from 0 and are reported as screen rows from 1: top 2 and row 3 give 6. A
    // negative row is reported as 0, and the focus line then falls back to the current line, as it
    // does on the command row.
    const bool on_file = c.row >= 0 && c.row != w.command_row && c.kind == FieldKind::text;
    const int32_t focus = c.row >= 0 && c.row != w.command_row ? c.line : current_view().current;
    auto n = [](long v) { return std::to_string(v); };
    return {n(c.row >= 0 ? w.top + c.row + 1 : 0), n(c.row >= 0 ? w.left + c.col + 1 : 0), n(focus),
            n(on_file && c.field_col >= 0 ? c.field_col + 1 : -1), n(c.last_file_line),
            n(c.last_file_col >= 0 ? c.last_file_col + 1 : -1), n(c.view_line), n(c.view_col + 1)};
}

}  // namespace virno
