// The terminal renderer: the bytes that bring a terminal from what it shows
// to a new cell grid, cursor and cursor shape.
#pragma once

#include <string>

#include "platform/console_types.hh"

namespace virno::platform {

struct RenderOptions {
    bool utf8 = true;   // bytes 128-255 and controls as code page 437 glyphs; else ASCII stand-ins
    bool blink = true;  // attribute bit 7 blinks; false: bright background
};

struct CursorView {
    int row = 0;
    int col = 0;
    CursorShape shape = CursorShape::underline;
};

class ScreenRenderer {
public:
    // A new screen size: nothing shown is known.
    void resize(int rows, int cols);
    // The terminal lost what was shown (resume, mode change): redraw all.
    void invalidate();
    // Appends to out the bytes that make the terminal show grid and cursor.
    // The grid must have the size given to resize().
    void render(const CellGrid& grid, const CursorView& cursor, const RenderOptions& options, std::string& out);

private:
    void move_to(int row, int col, std::string& out);
    void set_attribute(uint8_t attribute, bool faint, const RenderOptions& options, std::string& out);

    CellGrid m_shown;
    bool m_valid = false;
    int m_attribute = -1;  // the SGR state of the terminal (0x100: faint), -1 unknown
    bool m_blink = true;
    int m_row = -1, m_col = -1;  // where the terminal's cursor is, -1 unknown
    int m_shape = -1;            // the shape shown, -1 unknown
};

// The SGR parameters of an attribute byte ("\x1b[0;34;41m" for 0x14), dim
// (faint) when asked.
void append_sgr(uint8_t attribute, bool blink, std::string& out, bool faint = false);

// What a cell shows, as UTF-8 (utf8) or as ASCII stand-ins: nothing for the
// covered half of a wide character.
void append_cell_glyph(const ScreenCell& cell, bool utf8, std::string& out);

}  // namespace virno::platform
