// Where the parts of the viewer's screen lie for a screen size (rows and columns
// counted from 0): the menu bar, the topic window's frame and text, the bottom frame
// line with the push buttons, and the command line.
#pragma once

#include <algorithm>

#include "platform/console_types.hh"

namespace vhelp {

struct Layout {
    int rows = 25;
    int cols = 80;

    static Layout of(virno::platform::ScreenSize size) { return {std::max(size.rows, 1), std::max(size.cols, 1)}; }

    static constexpr int kMenuRow = 0;
    static constexpr int kTitleRow = 1;
    static constexpr int kTextTop = 2;
    static constexpr int kTextLeft = 1;
    static constexpr int kPromptWidth = 6;   // "====> "

    int text_rows() const { return std::max(0, rows - 4); }
    int text_cols() const { return std::max(0, cols - 2); }
    int scroll_column() const { return cols - 1; }
    int bottom_row() const { return rows - 2; }
    int command_row() const { return rows - 1; }
    int field_width() const { return std::max(1, cols - kPromptWidth); }
};

}  // namespace vhelp
