// Runs of lines handled for the prefix commands, one line store operation at a time.
#include "editor/commands/prefix_lines.hh"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

// Works on runs of lines by going to one line at a time and calling the line store's single-line
// operations, so a line number holds only until the next insert or delete. copy_lines and
// move_lines therefore read the whole run into memory before they change anything. A failing store
// call raises an error and leaves the lines already handled as they are; nothing here rolls back.
struct SavedLine {
    std::string text;
    int level = 0;
    uint8_t flags = 0;
};

// Lines first..last as they are now.
std::vector<SavedLine> read_lines(LineNumber first, LineNumber last) {
    std::vector<SavedLine> lines;
    LineBuffer buf = make_line_buffer();
    for (LineNumber k = first; k <= last; ++k) {
        poll_break();
        goto_line(k);
        fetch_line(buf);
        lines.push_back({std::string(buf.view()), buf.level, buf.flags});
    }
    return lines;
}

bool has_non_blank(std::string_view s) { return s.find_first_not_of(' ') != std::string_view::npos; }

}  // namespace

LineNumber clip_run(LineNumber first, int64_t count) {
    const LineNumber last_line = current_view().range_bottom - 1;
    // With first 10, count 5 and range_bottom 13 this gives min(14, 12) = 12. A count of 0 or less
    // gives a last line before first, an empty run for the loops here, and the 64-bit sum keeps a
    // large count from overflowing.
    return static_cast<LineNumber>(std::min<int64_t>(int64_t{first} + std::max<int64_t>(count, 0) - 1, last_line));
}

bool line_displayed(LineNumber line) {
    const ViewSettings& s = current_view().settings;
    const int level = line_node_at(line)->level();
    return level >= s.display_low && level <= s.display_high;
}

// The line `first` itself is not tested: with 6 and 7 hidden and 8 displayed, a call with 5 or 6
// returns 7.
LineNumber end_of_excluded_run(LineNumber first) {
    const LineNumber last_line = current_view().range_bottom - 1;
    LineNumber k = first;
    while (k < last_line && !line_displayed(k + 1)) {
        poll_break();
        ++k;
    }
    return k;
}

void delete_lines(LineNumber first, LineNumber last) {
    for (LineNumber k = first; k <= last; ++k) {
        poll_break();
        // The rest of the run moves up after each delete, so the next line to go is again at
        // `first`.
        goto_line(first);
        raise_if_error(delete_line());
    }
}

void add_blank_lines(LineNumber after, int64_t count) {
    goto_line(after);
    const int level = current_view().settings.display_low;
    for (int64_t i = 0; i < count; ++i) {
        poll_break();
        raise_if_error(insert_line("", level, kLineNew));
    }
}

void copy_lines(LineNumber first, LineNumber last, LineNumber after, int64_t times) {
    const std::vector<SavedLine> lines = read_lines(first, last);
    // One goto_line serves all the copies: their order holds because each insert is expected to
    // leave its new line current.
    goto_line(after);
    for (int64_t t = 0; t < times; ++t)
        for (const SavedLine& l : lines) {
            poll_break();
            raise_if_error(insert_line(l.text, l.level, kLineNew));
        }
}

LineNumber move_lines(LineNumber first, LineNumber last, LineNumber after) {
    const std::vector<SavedLine> lines = read_lines(first, last);
    const LineNumber count = last - first + 1;
    goto_line(after);
    for (const SavedLine& l : lines) {
        poll_break();
        raise_if_error(insert_line(l.text, l.level, l.flags));
    }
    // The old lines, moved down by the new ones when those went above them.
    const LineNumber old_first = after < first ? first + count : first;
    // Moving 10..12 after 4 puts the new lines at 5..7 and the old ones at 13..15, and returns 5;
    // moving them after 20 deletes 10..12 and returns 18. Deleting last means that an error while
    // inserting leaves the old lines in place.
    delete_lines(old_first, old_first + count - 1);
    return after < first ? after + 1 : after + 1 - count;
}

long shift_lines(LineNumber first, LineNumber last, int64_t n, bool right) {
    const ViewSettings& s = current_view().settings;
    const size_t zone = static_cast<size_t>(s.zone_left - 1);
    const size_t trunc = static_cast<size_t>(s.trunc);
    const size_t width = trunc > zone ? trunc - zone : 0;
    const size_t cols = static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(width)));
    LineBuffer buf = make_line_buffer();
    long truncated = 0;
    for (LineNumber k = first; k <= last; ++k) {
        poll_break();
        goto_line(k);
        fetch_line(buf);
        const std::string_view text = buf.view();
        if (text.size() <= zone || cols == 0) continue;
        // The part between the zone start and the truncation column moves; what
        // lies beyond the truncation column stays where it is.
        const std::string_view head = text.substr(0, zone);
        // cols is above 0 here, so trunc lies beyond zone and the subtraction cannot wrap.
        const std::string_view part = text.substr(zone, std::min(text.size(), trunc) - zone);
        const std::string_view tail = text.size() > trunc ? text.substr(trunc) : std::string_view();
        std::string moved;
        bool lost = false;
        if (right) {
            moved.assign(cols, ' ');
            moved += part;
            if (moved.size() > width) {
                lost = has_non_blank(std::string_view(moved).substr(width));
                moved.resize(width);
            }
        } else {
            lost = has_non_blank(part.substr(0, std::min(cols, part.size())));
            moved = std::string(part.substr(std::min(cols, part.size())));
        }
        // Padding keeps the tail in its columns: with zone_left 1 and trunc 5, abcdefg shifted
        // left by 2 becomes cde, two blanks and fg, and counts as truncated because ab was lost.
        if (!tail.empty()) moved.resize(width, ' ');
        std::string out = std::string(head) + moved + std::string(tail);
        if (lost) ++truncated;
        if (out != text) raise_if_error(replace_line(out, true));
    }
    return truncated;
}

void exclude_lines(LineNumber first, LineNumber last) {
    const ViewSettings& s = current_view().settings;
    if (s.display_high >= kMaxLevel) return;
    for (LineNumber k = first; k <= last; ++k) {
        poll_break();
        // A hidden line keeps its level; raising one from just below display_low would bring it
        // into view.
        if (!line_displayed(k)) continue;
        goto_line(k);
        raise_if_error(set_level(std::min(get_level() + 1, kMaxLevel)));
    }
}

void show_lines(LineNumber first, LineNumber last) {
    const int level = current_view().settings.display_high;
    for (LineNumber k = first; k <= last; ++k) {
        poll_break();
        goto_line(k);
        // The former level is not restored: whatever it was, the line gets the highest level still
        // displayed.
        raise_if_error(set_level(level));
    }
}

}  // namespace virno
