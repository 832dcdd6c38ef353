// The cell grid, cursor and render options every console backend keeps, and
// the Console operations that only read or write them.
#pragma once

#include <algorithm>
#include <mutex>
#include <span>

#include "platform/console.hh"
#include "platform/screen_renderer.hh"

namespace virno::platform {

class GridConsole : public Console {
public:
    ScreenSize size() const override {
        std::lock_guard lock(m_mutex);
        return {m_grid.rows, m_grid.cols};
    }
    void write_cells(int row, int col, std::span<const ScreenCell> cells) override {
        std::lock_guard lock(m_mutex);
        if (row < 0 || row >= m_grid.rows) return;
        // Clipped to the row once, then copied whole.
        long from = 0;
        long to = static_cast<long>(cells.size());
        if (col < 0) from = -static_cast<long>(col);
        if (col + to > m_grid.cols) to = m_grid.cols - static_cast<long>(col);
        if (from >= to) return;
        std::copy(cells.begin() + from, cells.begin() + to, m_grid.cells.begin() + static_cast<long>(row) * m_grid.cols + col + from);
        rows_written(row);
    }
    ScreenCell read_cell(int row, int col) const override {
        std::lock_guard lock(m_mutex);
        if (row < 0 || row >= m_grid.rows || col < 0 || col >= m_grid.cols) return {};
        return m_grid.at(row, col);
    }
    void set_cursor(int row, int col) override {
        std::lock_guard lock(m_mutex);
        m_cursor.row = row;
        m_cursor.col = col;
    }
    void cursor(int& row, int& col) const override {
        std::lock_guard lock(m_mutex);
        row = m_cursor.row;
        col = m_cursor.col;
    }
    void set_cursor_shape(CursorShape shape) override {
        std::lock_guard lock(m_mutex);
        m_cursor.shape = shape;
    }
    void set_blink(bool blink) override {
        std::lock_guard lock(m_mutex);
        m_options.blink = blink;
    }

protected:
    // Told of each row write_cells changed, under m_mutex.
    virtual void rows_written(int) {}

    mutable std::mutex m_mutex;  // the grid, cursor and renderer: main thread and input thread
    CellGrid m_grid;
    CursorView m_cursor;
    RenderOptions m_options;
};

}  // namespace virno::platform
