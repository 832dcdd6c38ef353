// Drawing the debugging window.
#include "editor/display/debug_pane.hh"

#include <algorithm>

#include "editor/core/debug_window.hh"
#include "editor/core/messages.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "editor/display/screen_buffer.hh"

namespace virno {

namespace {
// Composes the open debugging window into the display's screen buffer, as trace lines followed by
// one prompt row. Both functions read the same debug window record and the display's buffer, and
// the drawing takes its first row from debug_pane_top, so the two agree on the place.
constexpr std::string_view kPrompt = "TRACE> ";
constexpr uint8_t kPromptAttribute = 15;
}  // namespace

int debug_pane_top(Display& d) {
    const DebugWindow& w = debug_window();
    const ScreenBuffer* b = d.buffer();
    if (!w.open || !b) return -1;
    const int end = b->rows() - (editor_settings().mousebar ? 1 : 0);
    // With 25 rows, a mouse bar and w.rows of 8, end is 24 and the pane starts at row 16; a pane
    // taller than the screen starts at row 0.
    return std::max(end - w.rows, 0);
}

void draw_debug_pane(Display& d, bool now) {
    ScreenBuffer* b = d.buffer();
    const DebugWindow& w = debug_window();
    if (!b || !w.open || !d.console() || noscreen()) return;
    const int top = debug_pane_top(d);
    const int cols = b->cols();
    const bool utf8 = editor_settings().charset_utf8;
    RowStage row;
    for (size_t i = 0; i < w.lines.size() && top + static_cast<int>(i) < b->rows(); ++i) {
        const DebugWindowLine& l = w.lines[i];
        row.reset(cols, l.attribute);
        row.text(0, l.text, l.attribute, utf8);
        b->show(top + static_cast<int>(i), 0, row.cells());
    }
    const int prompt_row = top + static_cast<int>(w.lines.size());
    if (prompt_row < b->rows()) {
        row.reset(cols, 7);
        if (w.prompt) {
            row.text(0, kPrompt, kPromptAttribute);
            row.text(static_cast<int>(kPrompt.size()), w.typed, kPromptAttribute, utf8);
        }
        b->show(prompt_row, 0, row.cells());
    }
    // Display::refresh passes false and flushes after placing its own cursor, so the rows wait in
    // the buffer until then.
    if (!now) return;
    if (w.prompt) {
        const int col = std::min(static_cast<int>(kPrompt.size() + w.typed.size()), cols - 1);
        d.console()->set_cursor(prompt_row, col);
    }
    b->flush();
}

}  // namespace virno
