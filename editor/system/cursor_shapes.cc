// Default cursor scan lines and their terminal shapes.
#include "editor/system/cursor_shapes.hh"

namespace virno {

// Picks default scan-line ranges by cell height and reduces a given range to a hidden, underline
// or block cursor.
CursorShapes default_cursor_shapes(int h) {
    if (h == 14) return {{11, 13}, {5, 13}};
    if (h == 16) return {{13, 14}, {7, 14}};
    return {{h - 2, h - 1}, {h / 2 - 2, h - 1}};
}

platform::CursorShape terminal_cursor_shape(CursorLines lines, int h) {
    if (lines.first > lines.last || lines.first < 0 || lines.first >= h) return platform::CursorShape::hidden;
    const int last = lines.last >= h ? h - 1 : lines.last;
    return (last - lines.first + 1) * 2 >= h ? platform::CursorShape::block : platform::CursorShape::underline;
}

}  // namespace virno
