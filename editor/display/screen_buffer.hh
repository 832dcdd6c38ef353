// The full-screen cell buffer that mirrors what is shown, and the row
// staging buffer rows are composed in.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/console.hh"

namespace virno {

using platform::ScreenCell;

class ScreenBuffer {
public:
    // console may be null: rows are then composed but shown nowhere (NOSCREEN).
    ScreenBuffer(int rows, int cols, platform::Console* console);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void resize(int rows, int cols);
    void set_console(platform::Console* console) { console_ = console; }
    platform::Console* console() const { return console_; }

    // Copies cells into the buffer at (row, col), clipped, and hands exactly
    // that row's cells to the console in one call.
    void show(int row, int col, std::span<const ScreenCell> cells);
    ScreenCell at(int row, int col) const { return cells_[static_cast<size_t>(row) * cols_ + col]; }
    // Makes the console show what was handed to it.
    void flush();
    // The buffer as text, one row a line (for tests and diagnostics).
    std::string text() const;
    // The characters of one row.
    std::string row_text(int row) const;
    uint64_t cells_shown() const { return cells_shown_; }

private:
    int rows_, cols_;
    std::vector<ScreenCell> cells_;
    platform::Console* console_;
    uint64_t cells_shown_ = 0;
};

// A row being composed: cells, each written with its attribute.
class RowStage {
public:
    void reset(int width, uint8_t attribute);
    int width() const { return static_cast<int>(cells_.size()); }
    void put(int col, uint8_t ch, uint8_t attribute) {
        if (col >= 0 && col < width()) cells_[col] = {ch, attribute};
    }
    void text(int col, std::string_view s, uint8_t attribute);
    // The same, with UTF-8 sequences drawn as characters when utf8 is set.
    void text(int col, std::string_view s, uint8_t attribute, bool utf8);
    // Bytes first .. first+count-1 of text into cells col .., one byte one
    // cell (a blank past the text's end), each in its column's colour
    // (colors[byte], base beyond them). Under utf8 a valid sequence is drawn
    // as its character over its bytes' cells (the rest dim fillers, or the
    // covered half of a wide one); a wide character without a second cell, or
    // a sequence begun left of first, shows fillers; invalid and control bytes
    // show as code page 437 glyphs in the reverse colours.
    void bytes(int col, std::string_view text, size_t first, int count, uint8_t base, bool utf8,
               std::span<const uint8_t> colors = {});
    void paint(int col, int count, uint8_t attribute);
    std::span<const ScreenCell> cells() const { return cells_; }
    ScreenCell& at(int col) { return cells_[col]; }

private:
    std::vector<ScreenCell> cells_;
};

}  // namespace virno
