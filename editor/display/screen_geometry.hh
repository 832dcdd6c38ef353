// Where the windows lie on the screen: SET SCREEN, QUERY SCREEN and the
// re-fit after the status line, mouse bar, debugging window or size change.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace virno {

enum class StatusPlace : uint8_t { off, top, bottom };

struct ScreenSettings {
    int rows = 25;
    int cols = 80;
    StatusPlace statusline = StatusPlace::bottom;
    bool mousebar = false;
    int debugging_rows = 0;   // rows of the macro-debugging window, 0 when off
    bool vertical_bar = false;
    bool horizontal_bar = false;
};

constexpr int max_windows = 8;
constexpr int min_window_rows = 6;

// One row of windows: its height and whether it holds two side by side.
struct WindowRowSpec {
    int height = 0;
    bool split = false;
    friend bool operator==(WindowRowSpec, WindowRowSpec) = default;
};

struct WindowGeometry {
    int top = 0, bottom = 0, left = 0, right = 0;   // screen rows and columns, inclusive
    int nrows = 0, ncols = 0;
    bool left_of_pair = false;                      // draws the divider
};

// First usable row and one past the last.
int usable_first(const ScreenSettings& s);
int usable_end(const ScreenSettings& s);
// The status line's row, -1 when it is off.
int status_row(const ScreenSettings& s);

struct ScreenPlan {
    int error = 0;             // 0, or the error number
    std::string operand;
    std::vector<WindowRowSpec> rows;
};

// SET SCREEN's operands: "n [Horizontal|Vertical|Split]" or
// "Size s1 [Split] s2 [Split] ...".
ScreenPlan plan_screen(std::span<const std::string_view> words, const ScreenSettings& s);
ScreenPlan plan_screen(std::string_view operands, const ScreenSettings& s);

int window_count(std::span<const WindowRowSpec> rows);

// The windows of a plan, top to bottom and left to right.
std::vector<WindowGeometry> place_windows(std::span<const WindowRowSpec> rows, const ScreenSettings& s);

// "size 8 8 8", "size 12 split 12".
std::string describe_screen(std::span<const WindowRowSpec> rows);

// The plan after the usable rows changed from `before` to `after`: rows
// clipped, those that would keep fewer than 6 rows dropped with those
// below, the last extended to the usable end.
std::vector<WindowRowSpec> refit_plan(std::span<const WindowRowSpec> rows, const ScreenSettings& after);

}  // namespace virno
