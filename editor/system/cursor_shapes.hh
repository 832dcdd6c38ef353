// Cursor shapes given as scan lines of a character cell, as SET CURSORSHAPE
// and QUERY speak of them, and the terminal shape that shows each.
#pragma once

#include "platform/console_types.hh"

namespace virno {

struct CursorLines {
    int first = 0;
    int last = 0;
    friend bool operator==(CursorLines, CursorLines) = default;
};

struct CursorShapes {
    CursorLines overtype;
    CursorLines insert;
    friend bool operator==(const CursorShapes&, const CursorShapes&) = default;
};

// The default shapes for a cell of the given height in scan lines. A
// terminal has no display adapter to ask: its cells count as 16 lines high,
// which gives 13-14 for overtype and 7-14 for insert.
CursorShapes default_cursor_shapes(int cell_height = 16);

// The terminal shape for scan lines: hidden when first is past last or
// outside the cell, a block when the cursor covers at least half of the
// cell, else an underline.
platform::CursorShape terminal_cursor_shape(CursorLines lines, int cell_height = 16);

}  // namespace virno
