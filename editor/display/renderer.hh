// Drawing windows into the screen buffer: rows of every kind, the prefix
// area, messages, scroll bars, the divider and the status line.
#pragma once

#include <string>
#include <vector>

#include "editor/core/messages.hh"
#include "editor/display/display_source.hh"
#include "editor/display/screen_buffer.hh"
#include "editor/display/window_layout.hh"

namespace virno {

// The cursor as the renderer needs it: where it is, and the field's
// working copy so that a row being edited shows what was typed.
struct CursorPaint {
    bool in_window = false;
    int row = -1;
    enum Field : uint8_t { prefix = 0, text = 1, command = 2 } field = command;
    bool loaded = false;
    std::string_view buffer;     // the cursor-field buffer
    bool modified = false;
};

struct StatusInfo {
    int files = 0;
    bool clock = true;
    bool clock_24h = true;
    int hour = 0, minute = 0;
    bool hexdisplay = false;
    bool has_char = false;       // a character is under the cursor
    uint8_t character = ' ';
    bool shiftstate = false;
    bool caps = false, num = false, scroll = false, insert = false;
    char block = 0;              // 'B' 'L' 'S', lower case in another file, 0 none
    uint8_t attribute = 0x1E;
};

// Scroll-bar settings of the screen.
struct ScrollBars {
    bool vertical = false, horizontal = false;
};

class Renderer {
public:
    explicit Renderer(ScreenBuffer& screen) : screen_(screen) {}

    // Draws one row of a window.
    void draw_row(const WindowLayout& w, int row, DisplaySource& src, const CursorPaint& cursor);
    // The refresh of one window (what changed, or all of it when marked).
    void refresh_window(WindowLayout& w, DisplaySource& src, const CursorPaint& cursor, MessageQueue& messages,
                        ScrollBars bars);
    // Writes the queued messages of a view and frees the queue (the
    // message module beeps when it queues them).
    void show_messages(WindowLayout& w, const DisplaySource& src, MessageQueue& messages);
    // The status line on screen row `row`; with changed_only it returns
    // without drawing when the clock and shift-state texts are those drawn last.
    void draw_status(int row, const StatusInfo& s, bool changed_only);
    void draw_scroll_bars(const WindowLayout& w, const DisplaySource& src, ScrollBars bars, int longest_line);
    void draw_divider(const WindowLayout& w, uint8_t attribute);

    // The id line text of a window of `width` columns.
    static std::string id_line_text(const DisplayInfo& d, int width);
    // The scale or tab line text for file columns from `first` on, `count` of them.
    static std::string scale_text(const DisplayInfo& d, int first, int count, bool scale, bool tabs);

private:
    void draw_text_row(const WindowLayout& w, const RowDesc& d, bool current, DisplaySource& src,
                       const CursorPaint& cursor, bool being_edited);
    void draw_prefix(const WindowLayout& w, const RowDesc& d, DisplaySource& src, const CursorPaint& cursor,
                     bool cursor_here);
    void through_segments(const WindowLayout& w, std::string_view text, const std::vector<uint8_t>* colors,
                          uint8_t base);

    ScreenBuffer& screen_;
    RowStage stage_;
    std::vector<uint8_t> column_colors_;
    std::string last_clock_, last_shift_;
};

}  // namespace virno
