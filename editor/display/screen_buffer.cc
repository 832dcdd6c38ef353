// Screen buffer and row staging.
#include "editor/display/screen_buffer.hh"

#include <algorithm>

namespace virno {

ScreenBuffer::ScreenBuffer(int rows, int cols, platform::Console* console)
    : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows) * cols, ScreenCell{' ', 0x07}),
      console_(console) {}

void ScreenBuffer::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    cells_.assign(static_cast<size_t>(rows) * cols, ScreenCell{' ', 0x07});
}

void ScreenBuffer::show(int row, int col, std::span<const ScreenCell> cells) {
    if (row < 0 || row >= rows_ || col >= cols_ || col < 0) return;
    const size_t n = std::min(cells.size(), static_cast<size_t>(cols_ - col));
    std::copy_n(cells.begin(), n, cells_.begin() + static_cast<ptrdiff_t>(row) * cols_ + col);
    cells_shown_ += n;
    if (console_) console_->write_cells(row, col, cells.first(n));
}

void ScreenBuffer::flush() {
    if (console_) console_->flush();
}

std::string ScreenBuffer::row_text(int row) const {
    std::string s;
    for (int c = 0; c < cols_; ++c) s += static_cast<char>(at(row, c).character);
    return s;
}

std::string ScreenBuffer::text() const {
    std::string s;
    for (int r = 0; r < rows_; ++r) {
        s += row_text(r);
        s += '\n';
    }
    return s;
}

void RowStage::reset(int width, uint8_t attribute) {
    cells_.assign(static_cast<size_t>(std::max(width, 0)), ScreenCell{' ', attribute});
}

void RowStage::text(int col, std::string_view s, uint8_t attribute) {
    for (size_t i = 0; i < s.size(); ++i) put(col + static_cast<int>(i), static_cast<uint8_t>(s[i]), attribute);
}

void RowStage::paint(int col, int count, uint8_t attribute) {
    for (int i = 0; i < count; ++i)
        if (col + i >= 0 && col + i < width()) cells_[col + i].attribute = attribute;
}

}  // namespace virno
