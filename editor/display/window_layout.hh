// The rows of one window: which row is the id line, scale, tab line, reserved
// line, message line, command line and file area, the prefix geometry and the
// verify segments. A pure computation from the window's size and settings.
#pragma once

#include <cstdint>
#include <vector>

namespace virno {

class LineNode;

// A row position: from the top (1 = first row), from the bottom (0 or
// negative, -1 = last row) or relative to the middle (M, M+n, M-n).
struct PositionSpec {
    bool middle = false;
    int offset = 0;
    friend bool operator==(PositionSpec, PositionSpec) = default;
};

enum class RowKind : uint8_t { id_line = 0, scale = 1, tab_line = 2, reserved = 3, message = 4, command = 5, file_area = 6 };

namespace row_flags {
constexpr uint8_t message = 0x01;     // a message is shown on the row (redraw it next time)
constexpr uint8_t shadow = 0x02;      // stands for lines not displayed
constexpr uint8_t blank = 0x04;       // beyond Top or End of File
constexpr uint8_t marker = 0x08;      // Top/End of File (or Range) line
constexpr uint8_t scale_tabs = 0x10;  // the scale row also shows tab stops
constexpr uint8_t redraw = 0x20;      // must be redrawn
}  // namespace row_flags

struct RowDesc {
    int32_t line = -1;               // -1 when the row shows no file line
    const LineNode* node = nullptr;
    RowKind kind = RowKind::file_area;
    uint8_t flags = 0;
    int32_t shadow_count = 0;        // lines not displayed that a shadow row stands for
};

enum class CmdLinePlace : uint8_t { off, on, top, bottom };
enum class PrefixPlace : uint8_t { none = 0, left = 2, right = 3 };

// One VERIFY group as SET VERIFY gives it (file columns from 0).
struct VerifyGroup {
    bool hex = false;
    int first = 0;
    int last = 0;
};

// A verify group as laid out in the file-text area.
struct VerifySegment {
    bool hex = false;
    int first = 0;         // the group's first column
    int last = 0;          // the group's last column
    int cell_offset = 0;   // first cell, relative to the file-text start
    int shown_first = 0;   // first column actually shown (first + VERSHIFT)
    int cells = 0;         // cells it takes (two per column when hex)
};

// The per-view settings the layout reads.
struct LayoutSettings {
    bool idline = true;
    bool arrow = true;
    CmdLinePlace cmdline = CmdLinePlace::bottom;
    PositionSpec curline{true, 0};
    bool msgline = true;
    PositionSpec msgline_pos{false, 2};
    int msgline_lines = 5;
    bool msgline_overlay = true;
    bool scale = false;
    PositionSpec scale_pos{true, 1};
    bool tabline = false;
    PositionSpec tabline_pos{false, -2};
    std::vector<PositionSpec> reserved;
    PrefixPlace prefix = PrefixPlace::none;   // none when PREFIX is OFF
    bool full_input = false;                  // FULL input mode hides the prefix area
    std::vector<VerifyGroup> verify{{false, 0, 511}};
    int vershift = 0;
};

// The built-in positions an out-of-range setting falls back to.
namespace default_position {
constexpr PositionSpec curline{true, 0};
constexpr PositionSpec msgline{false, 2};
constexpr PositionSpec scale{true, 1};
constexpr PositionSpec tabline{false, -2};
}  // namespace default_position

struct WindowLayout {
    // Geometry in screen cells, set by the screen geometry.
    int top = 0, bottom = 0, left = 0, right = 0;
    int nrows = 0;   // rows available to the window
    bool left_of_pair = false;   // left of two side-by-side windows: draws the divider
    int ncols = 0;   // columns available to the window

    std::vector<RowDesc> rows;
    int current_row = -1, command_row = -1, scale_row = -1, message_row = -1, tab_row = -1, id_row = -1;
    int message_first = -1;   // first row of the message area
    int message_rows = 0;     // rows of the message area, the command line excluded
    std::vector<int> reserved_rows;   // row of each reserved line, -1 when it has none

    int cmd_start = 0, cmd_width = 0;
    PrefixPlace prefix = PrefixPlace::none;
    int prefix_start = 0, text_start = 0, text_width = 0;
    std::vector<VerifySegment> segments;
    int widest_column = 0;    // last file column shown
    int file_rows = 0;

    bool layout_needed = true, assign_needed = true, full_redraw = true;
};

// Row of a position in a window of n rows, or -1 when outside 0..n-1.
int resolve_position(PositionSpec spec, int n);
// Resolves spec, falling back to the option's built-in default.
int resolve_position(PositionSpec spec, PositionSpec fallback, int n);

// Rebuilds the row kinds, the special rows, the prefix geometry and the
// verify segments of a window whose geometry (nrows, ncols) is set.
void lay_out_rows(WindowLayout& w, const LayoutSettings& s);

// Recomputes only the prefix geometry and the verify segments.
void lay_out_columns(WindowLayout& w, const LayoutSettings& s);

}  // namespace virno
