// The cell grid, cursor and render options every console backend keeps, and
// the Console operations that only read or write them.
#pragma once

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
        for (size_t i = 0; i < cells.size(); ++i) {
            const long c = col + static_cast<long>(i);
            if (c < 0) continue;
            if (c >= m_grid.cols) break;
            m_grid.at(row, static_cast<int>(c)) = cells[i];
        }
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
    mutable std::mutex m_mutex;  // the grid, cursor and renderer: main thread and input thread
    CellGrid m_grid;
    CursorView m_cursor;
    RenderOptions m_options;
};

}  // namespace virno::platform
