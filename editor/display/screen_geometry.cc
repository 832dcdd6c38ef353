// Window placement on the screen.
#include "editor/display/screen_geometry.hh"

#include <algorithm>
#include <charconv>

#include "editor/core/keyword_lookup.hh"
#include "editor/display/color_areas.hh"

namespace virno {

// Works out which screen rows windows may use, turns command operands into a plan of window rows,
// and turns a plan into rectangles. usable_first() and usable_end() bound the band that the other
// steps share. plan_screen() fills that band exactly or returns an error, and place_windows()
// stacks the plan from the top of the band without checking that it fits. After a change of
// settings, refit_plan() has to adapt the old plan before it is placed again.
int usable_first(const ScreenSettings& s) { return s.statusline == StatusPlace::top ? 1 : 0; }

int usable_end(const ScreenSettings& s) {
    int end = s.rows;
    if (s.mousebar) end -= 1;
    end -= std::max(s.debugging_rows, 0);
    if (s.statusline == StatusPlace::bottom) end -= 1;
    // The clamp keeps the number of usable rows from going negative on a very small screen.
    return std::max(end, usable_first(s));
}

int status_row(const ScreenSettings& s) {
    switch (s.statusline) {
    case StatusPlace::off: return -1;
    case StatusPlace::top: return 0;
    // The row just below the windows: with 25 rows and a mouse bar this is row 23, and row 24 is
    // left for the bar.
    case StatusPlace::bottom: return usable_end(s);
    }
    return -1;
}

int window_count(std::span<const WindowRowSpec> rows) {
    int n = 0;
    for (const WindowRowSpec& r : rows) n += r.split ? 2 : 1;
    return n;
}

namespace {

bool read_int(std::string_view w, int& out) {
    // Nine digits fit an int, even when doubled for split windows. The whole word must be a
    // number, so "8x" fails; "-5" is read and left to the callers' range tests.
    if (w.empty() || w.size() > 9) return false;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size();
}

ScreenPlan fail(int error, std::string_view operand = {}) {
    ScreenPlan p;
    p.error = error;
    p.operand = std::string(operand);
    return p;
}

}  // namespace

ScreenPlan plan_screen(std::string_view operands, const ScreenSettings& s) {
    auto words = split_words(operands);
    return plan_screen(std::span<const std::string_view>(words), s);
}

// On success the heights add up to the usable rows, in both forms of the command. On failure rows
// is empty and operand holds its own copy of the word at fault.
ScreenPlan plan_screen(std::span<const std::string_view> words, const ScreenSettings& s) {
    const int usable = usable_end(s) - usable_first(s);
    if (words.empty()) return fail(3);
    ScreenPlan plan;
    if (keyword_matches(words[0], "size", 1)) {
        int free = usable;
        size_t i = 1;
        if (i == words.size()) return fail(3);
        while (i < words.size()) {
            int n = 0;
            if (!read_int(words[i], n)) return fail(4, words[i]);
            if (n < min_window_rows) return fail(5, words[i]);
            if (n > free) return fail(6, words[i]);
            ++i;
            bool split = false;
            if (i < words.size() && keyword_matches(words[i], "split", 1)) {
                split = true;
                ++i;
            }
            plan.rows.push_back({n, split});
            free -= n;
            if (window_count(plan.rows) > max_windows) return fail(26);
            // What is left is too small for another window, so further words are an error and the
            // last row takes it: "size 10 10" on 24 rows gives 10 and 14.
            if (free < min_window_rows) {
                if (i < words.size()) return fail(2);
                plan.rows.back().height += free;
                free = 0;
                break;
            }
        }
        // The words ran out with room for another window, so the rest becomes one unsplit row:
        // "size 8" on 24 rows gives 8 and 16. That row can exceed the window limit, hence the
        // second count.
        if (free > 0) plan.rows.push_back({free, false});
        if (window_count(plan.rows) > max_windows) return fail(26);
        return plan;
    }
    int n = 0;
    if (!read_int(words[0], n)) return fail(1, words[0]);
    if (n < 1) return fail(1, words[0]);
    enum { horizontal, vertical, split } mode = horizontal;
    if (words.size() > 1) {
        if (keyword_matches(words[1], "horizontal", 1)) mode = horizontal;
        else if (keyword_matches(words[1], "vertical", 1)) mode = vertical;
        else if (keyword_matches(words[1], "split", 1)) mode = split;
        else return fail(1, words[1]);
        if (words.size() > 2) return fail(2);
    }
    int window_rows = mode == vertical ? 1 : n;
    if (mode == vertical && n > 2) return fail(1, words[0]);
    if ((mode == split ? 2 * n : n) > max_windows) return fail(26);
    // n is at least 1 here, so the division is defined. On 24 rows, 4 window rows of 6 pass and 5
    // fail.
    if (usable / window_rows < min_window_rows) return fail(1, words[0]);
    const int each = usable / window_rows;
    for (int r = 0; r < window_rows; ++r) {
        // The last row takes the remainder: 23 rows in 3 give 7, 7 and 9.
        int h = r == window_rows - 1 ? usable - each * (window_rows - 1) : each;
        plan.rows.push_back({h, mode == split || (mode == vertical && n == 2)});
    }
    return plan;
}

std::vector<WindowGeometry> place_windows(std::span<const WindowRowSpec> rows, const ScreenSettings& s) {
    std::vector<WindowGeometry> out;
    int top = usable_first(s);
    const int half = s.cols / 2;
    // Without a scroll bar the left window gets one column more, because two are taken from its
    // text below. On 80 columns that is 41 and 39 wide, with 39 text columns each.
    const int left_width = s.vertical_bar ? half : half + 1;
    for (const WindowRowSpec& r : rows) {
        auto make = [&](int left, int width, bool left_of_pair) {
            WindowGeometry g;
            g.top = top;
            g.bottom = top + r.height - 1;
            g.left = left;
            g.right = left + width - 1;
            g.nrows = r.height - (s.horizontal_bar ? 1 : 0);
            g.ncols = width - (s.vertical_bar ? 1 : (left_of_pair ? 2 : 0));
            g.left_of_pair = left_of_pair;
            out.push_back(g);
        };
        if (r.split) {
            make(0, left_width, true);
            make(left_width, s.cols - left_width, false);
        } else {
            make(0, s.cols, false);
        }
        top += r.height;
    }
    return out;
}

std::string describe_screen(std::span<const WindowRowSpec> rows) {
    // For a plan from plan_screen(), this text gives the same plan again when the usable rows are
    // unchanged.
    std::string out = "size";
    for (const WindowRowSpec& r : rows) {
        out += ' ';
        out += std::to_string(r.height);
        if (r.split) out += " split";
    }
    return out;
}

std::vector<WindowRowSpec> refit_plan(std::span<const WindowRowSpec> rows, const ScreenSettings& after) {
    std::vector<WindowRowSpec> out;
    const int first = usable_first(after), end = usable_end(after);
    int top = first;
    for (const WindowRowSpec& r : rows) {
        int h = std::min(r.height, end - top);
        // Heights 8 8 8 on 20 usable rows keep 8 and 8; the third would have 4, so it is dropped
        // and the second grows to 12.
        if (h < min_window_rows) break;
        out.push_back({h, r.split});
        top += h;
    }
    // If not even the first row fits, one unsplit row remains, at least 1 high even with no usable
    // rows.
    if (out.empty()) out.push_back({std::max(end - first, 1), false});
    else out.back().height += end - top;
    return out;
}

}  // namespace virno
