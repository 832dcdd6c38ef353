// The SOS operations that set a view setting from the cursor column: the
// column pointer, the left margin and a tab stop.
#include <algorithm>
#include <vector>

#include "editor/command/target.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/input/field_cursor.hh"
#include "editor/input/sos_operations.hh"

namespace virno {
using namespace input;

namespace {

// A TABS list holds this many stops at most.
constexpr size_t kMaxTabStops = 32;

// The cursor column counted from 1; "Improper cursor position" unless the
// cursor is on the file text.
int text_cursor_column() {
    const CursorState& c = cur();
    if (on_command_line() || c.kind != FieldKind::text || c.field_col < 0) raise_error(kErrImproperCursorPosition);
    return c.field_col + 1;
}

void repaint_window() { ring().windows[ring().current_window].full_repaint = true; }

}  // namespace

void sos_setcolptr() {
    text_cursor_column();
    set_view_column(current_view(), clamp_to_zone(current_view(), cur().field_col));
    repaint_window();
}

// Not past the truncation column; the right margin is raised to it.
void sos_setleftm() {
    const int col = text_cursor_column();
    ViewSettings& v = current_view().settings;
    v.margin_left = std::min(col, v.trunc);
    if (v.margin_right < v.margin_left) v.margin_right = v.margin_left;
    repaint_window();
}

void sos_settab() {
    const int col = text_cursor_column();
    ViewSettings& v = current_view().settings;
    if (v.tabs_incr > 0) {
        // TABS INCR becomes a list: its stops up to the right margin (a list
        // holds 32 at most, an INCR runs to the maximum line length).
        std::vector<int> stops;
        for (int s : tab_stops())
            if (s + 1 <= v.margin_right && stops.size() < kMaxTabStops) stops.push_back(s + 1);
        v.tabs = stops;
        v.tabs_incr = 0;
    }
    if (std::find(v.tabs.begin(), v.tabs.end(), col) == v.tabs.end()) {
        if (v.tabs.size() >= kMaxTabStops) raise_error(kErrTooManyOperands);
        v.tabs.push_back(col);
        std::sort(v.tabs.begin(), v.tabs.end());
    }
    repaint_window();
}

}  // namespace virno
