// What the display reads of a file and its view: line texts and flags by
// number, the scope, and one record of the values a refresh shows. The line
// store's adapter fills it; the tests use a small in-memory one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/display/color_areas.hh"

namespace virno {

enum class HighlightMode : uint8_t { off, altered, tagged, select };

struct BlockInfo {
    enum Type : uint8_t { none, line, box, stream };
    Type type = none;
    bool in_this_file = true;
    int32_t first_line = 0, last_line = 0;
    int first_col = 0, last_col = 0;        // from 0, for box and stream blocks
};

struct ReservedLine {
    std::string text;
    uint8_t attribute = 0x1E;
};

// One value per thing a refresh of a window shows.
struct DisplayInfo {
    // File.
    std::string fileid;
    char lock_marker = 0;          // '*' locked, '+' read-only on disk, 0 none
    int32_t size = 0;              // number of lines
    int longest_line = 0;          // for the horizontal scroll bar
    int alt_autosave = 0, alt_save = 0;
    int undo_levels = 0;
    bool redo_available = false;
    std::string pending_prefix;    // a prefix command waiting for its pair, or empty
    ColorSet colors = default_colors(true);
    std::vector<ReservedLine> reserved;   // in the order of the layout's reserved rows

    // View.
    int32_t current_line = 0;
    int column_pointer = 0;        // from 0
    bool has_range = false;
    int32_t range_first = 1, range_last = 0;   // lines of the range (with has_range)
    bool number = false, prefix_nulls = false, tofeof = true, shadow = true, thighlight = true;
    HighlightMode highlight = HighlightMode::off;
    int highlight_low = 0, highlight_high = 0;
    int trunc = 511, zone_left = 0, zone_right = 511;
    int margin_left = 0, margin_right = 71, margin_indent = 0;
    std::vector<int> tabs;          // tab stops, from 0
    bool input_mode = false;
    std::string command_text;       // the command line's text
    int command_offset = 0;         // first command-line character shown
    BlockInfo block;
    int32_t found_line = -1;        // the last found string's line, for THIGHLIGHT
    std::vector<std::pair<int, int>> found_spans;   // [first, last] columns from 0

    // What the id line shows for line and column (the cursor's or the
    // current line's, chosen by the cursor code) and the column marker.
    int32_t id_line = 0;
    int id_column = 1;
    char id_marker = ' ';
};

class DisplaySource {
public:
    virtual ~DisplaySource() = default;
    virtual const DisplayInfo& info() const = 0;
    // Text of line n (1 .. size).
    virtual std::string_view line_text(int32_t n) = 0;
    // Line flag bits (changed 0x01, new 0x02, tagged 0x04) and selection level.
    virtual uint8_t line_flags(int32_t n) = 0;
    virtual int line_level(int32_t n) = 0;
    // Whether line n is displayed under the view's scope and display levels.
    virtual bool displayed(int32_t n) = 0;
    // The pending prefix command of line n (at most 5 characters), or empty.
    virtual std::string_view pending_prefix(int32_t n) { (void)n; return {}; }
};

// The line before the range (the Top of File or Top of Range marker line)
// and the one after it.
inline int32_t range_top_line(const DisplayInfo& d) { return d.has_range ? d.range_first - 1 : 0; }
inline int32_t range_end_line(const DisplayInfo& d) { return d.has_range ? d.range_last + 1 : d.size + 1; }

}  // namespace virno
