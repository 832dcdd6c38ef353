// The debugging window's lines.
#include "editor/core/debug_window.hh"

#include <new>

#include "editor/core/error_numbers.hh"
#include "editor/core/settings.hh"

namespace virno {

namespace {
// Keeps the debugging window's text as a scrolling list of fixed-width lines in one shared record.
// Opening builds the blank lines, writing recycles the oldest of them, and closing frees them.
// Writing and clearing end by calling the installed redraw function, if there is one.
DebugWindow g_debug_window;

void redraw() {
    if (g_debug_window.redraw) g_debug_window.redraw();
}
}  // namespace

DebugWindow& debug_window() { return g_debug_window; }

// The redraw pointer is part of the record, so it is lost here too and must be installed again.
void reset_debug_window() { g_debug_window = DebugWindow{}; }

int open_debug_window(int rows, int width) {
    DebugWindow& w = g_debug_window;
    if (w.open && w.rows == rows && w.width == width) return 0;
    try {
        // One row is kept for the prompt, so 15 rows give 14 lines. Building them in a local
        // vector leaves the old lines whole until every allocation has succeeded.
        std::vector<DebugWindowLine> lines(static_cast<size_t>(rows > 1 ? rows - 1 : 0));
        for (DebugWindowLine& l : lines) l.text.assign(static_cast<size_t>(width), ' ');
        w.lines = std::move(lines);
    } catch (const std::bad_alloc&) {
        close_debug_window();
        return kErrNoMemory;
    }
    w.open = true;
    w.rows = rows;
    w.width = width;
    return 0;
}

void close_debug_window() {
    DebugWindow& w = g_debug_window;
    w.open = false;
    w.prompt = false;
    w.typed.clear();
    // Swapping with an empty vector releases the storage, which clear() would keep.
    std::vector<DebugWindowLine>().swap(w.lines);
}

void debug_write(std::string_view text, int attribute) {
    DebugWindow& w = g_debug_window;
    if (!w.open || w.lines.empty()) return;
    // The oldest line's buffer is reused for the new one.
    DebugWindowLine line = std::move(w.lines.front());
    w.lines.erase(w.lines.begin());
    line.text.assign(text.substr(0, static_cast<size_t>(w.width)));
    line.text.resize(static_cast<size_t>(w.width), ' ');
    line.attribute = editor_settings().monitor_color ? static_cast<uint8_t>(attribute) : uint8_t{7};
    w.lines.push_back(std::move(line));
    redraw();
}

void debug_clear() {
    DebugWindow& w = g_debug_window;
    for (DebugWindowLine& l : w.lines) {
        l.text.assign(static_cast<size_t>(w.width), ' ');
        l.attribute = 7;
    }
    redraw();
}

}  // namespace virno
