// Helpers shared by every console backend.
#include "platform/console.hh"

#include <algorithm>
#include <vector>

namespace virno::platform {

// Resizing a grid discards its old cells and takes negative sizes as zero. The drawing helpers
// build one row of cells and pass it to write_cells, so nothing shows until the caller flushes.
void CellGrid::resize(int r, int c, ScreenCell fill_cell) {
    rows = std::max(r, 0);
    cols = std::max(c, 0);
    cells.assign(static_cast<size_t>(rows) * cols, fill_cell);
}

void fill(Console& console, int row, int col, int rows, int cols, ScreenCell cell) {
    if (rows <= 0 || cols <= 0) return;
    std::vector<ScreenCell> line(static_cast<size_t>(cols), cell);
    for (int r = row; r < row + rows; ++r) console.write_cells(r, col, line);
}

void write_text(Console& console, int row, int col, std::string_view text, uint8_t attribute) {
    std::vector<ScreenCell> line;
    line.reserve(text.size());
    // Each byte becomes one glyph cell, so a two-byte UTF-8 character fills two.
    for (char ch : text) line.push_back(ScreenCell{static_cast<uint8_t>(ch), attribute});
    console.write_cells(row, col, line);
}

}  // namespace virno::platform
