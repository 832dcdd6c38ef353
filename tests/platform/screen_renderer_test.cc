// The terminal renderer: its output, read back by a small terminal model,
// shows exactly the grid; colours map PC order to ANSI order.
#include "platform/screen_renderer.hh"

#include <gtest/gtest.h>

#include <random>

#include "platform/cp437.hh"

namespace virno::platform {
namespace {

// Just enough of a terminal to read what the renderer writes: cursor
// addressing, SGR, DECSCUSR, DECTCEM and UTF-8 text. Anything else fails.
struct TerminalModel {
    CellGrid grid;
    int row = 0, col = 0;
    int attribute = 0x07;
    bool cursor_visible = true;
    int cursor_style = 0;
    bool blink_mode = true;

    TerminalModel(int rows, int cols) { grid.resize(rows, cols, ScreenCell{'?', 0x00}); }

    static int pc_colour(int ansi) { return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2); }

    void sgr(const std::vector<int>& params) {
        for (int p : params) {
            if (p == 0) attribute = 0x07;
            else if (p >= 30 && p <= 37) attribute = (attribute & 0xF0) | pc_colour(p - 30);
            else if (p >= 90 && p <= 97) attribute = (attribute & 0xF0) | 0x08 | pc_colour(p - 90);
            else if (p >= 40 && p <= 47) attribute = (attribute & 0x0F) | (pc_colour(p - 40) << 4);
            else if (p >= 100 && p <= 107) attribute = (attribute & 0x0F) | 0x80 | (pc_colour(p - 100) << 4);
            else if (p == 5) attribute |= 0x80;
            else ADD_FAILURE() << "SGR " << p;
        }
    }

    void feed(std::string_view out) {
        size_t i = 0;
        while (i < out.size()) {
            const auto b = static_cast<uint8_t>(out[i]);
            if (b == 0x1b) {
                ASSERT_LT(i + 1, out.size());
                ASSERT_EQ(out[i + 1], '[');
                size_t j = i + 2;
                bool private_mode = false;
                if (out[j] == '?') { private_mode = true; ++j; }
                std::vector<int> params;
                int value = -1;
                while (j < out.size() && (std::isdigit(static_cast<unsigned char>(out[j])) || out[j] == ';')) {
                    if (out[j] == ';') { params.push_back(value < 0 ? 0 : value); value = -1; }
                    else value = (value < 0 ? 0 : value * 10) + (out[j] - '0');
                    ++j;
                }
                if (value >= 0) params.push_back(value);
                std::string tail;
                while (j < out.size() && !(out[j] >= 0x40 && out[j] <= 0x7e)) tail += out[j++];
                ASSERT_LT(j, out.size());
                const char final = out[j];
                if (private_mode && params == std::vector<int>{25}) cursor_visible = final == 'h';
                else if (final == 'H') {
                    row = (params.size() > 0 ? params[0] : 1) - 1;
                    col = (params.size() > 1 ? params[1] : 1) - 1;
                } else if (final == 'm') sgr(params.empty() ? std::vector<int>{0} : params);
                else if (final == 'q' && tail == " ") cursor_style = params.empty() ? 0 : params[0];
                else ADD_FAILURE() << "unknown sequence ending " << final;
                i = j + 1;
                continue;
            }
            size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
            char32_t cp = b < 0x80 ? b : b < 0xE0 ? (b & 0x1F) : (b & 0x0F);
            for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<uint8_t>(out[i + k]) & 0x3F);
            int byte = unicode_to_cp437(cp);
            if (cp == 0x20) byte = ' ';
            EXPECT_GE(byte, 0) << "glyph U+" << std::hex << static_cast<int>(cp);
            EXPECT_GE(b, 0x20) << "a control byte reached the terminal";
            ASSERT_LT(row, grid.rows);
            ASSERT_LT(col, grid.cols) << "drawing past the last column";
            grid.at(row, col) = ScreenCell{static_cast<uint8_t>(byte), static_cast<uint8_t>(attribute)};
            ++col;
            i += length;
        }
    }
};

TEST(ScreenRenderer, AttributesMapToAnsiColours) {
    struct Case {
        uint8_t attribute;
        bool blink;
        const char* sgr;
    };
    const Case cases[] = {
        {0x07, true, "\x1b[0;37;40m"},     // light grey on black
        {0x14, true, "\x1b[0;31;44m"},     // PC red on PC blue: ANSI red (1), blue (4)
        {0x1E, true, "\x1b[0;93;44m"},     // yellow (bright brown) on blue
        {0x36, true, "\x1b[0;33;46m"},     // brown on cyan: cyan keeps bits 0 and 1 swapped
        {0x9F, true, "\x1b[0;97;44;5m"},   // bit 7 blinks
        {0x9F, false, "\x1b[0;97;104m"},   // bit 7 as bright background
    };
    for (const Case& c : cases) {
        std::string out;
        append_sgr(c.attribute, c.blink, out);
        EXPECT_EQ(out, c.sgr) << std::hex << int(c.attribute);
    }
}

TEST(ScreenRenderer, RandomEditsAlwaysShowTheGrid) {
    const int rows = 12, cols = 30;
    ScreenRenderer renderer;
    renderer.resize(rows, cols);
    TerminalModel terminal(rows, cols);
    CellGrid grid;
    grid.resize(rows, cols);
    std::mt19937 random(7);
    RenderOptions options;
    for (int frame = 0; frame < 60; ++frame) {
        const int edits = frame == 0 ? 0 : frame % 7 == 0 ? 300 : 1 + static_cast<int>(random() % 5);
        for (int e = 0; e < edits; ++e) {
            auto& cell = grid.at(static_cast<int>(random() % rows), static_cast<int>(random() % cols));
            cell.character = static_cast<uint8_t>(random() % 256);  // every byte, controls too
            cell.attribute = static_cast<uint8_t>(random() % 256);
        }
        if (frame == 30) options.blink = false;  // bit 7 changes meaning: all redrawn
        if (frame == 31) options.blink = true;
        terminal.blink_mode = options.blink;
        std::string out;
        CursorView cursor{static_cast<int>(random() % rows), static_cast<int>(random() % cols), CursorShape::block};
        renderer.render(grid, cursor, options, out);
        terminal.feed(out);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                ScreenCell want = grid.at(r, c);
                if (want.character == 0) want.character = ' ';  // 0 shows as a blank
                ASSERT_EQ(terminal.grid.at(r, c), want) << "frame " << frame << " at " << r << "," << c;
            }
        EXPECT_EQ(terminal.row, cursor.row);
        EXPECT_EQ(terminal.col, cursor.col);
        EXPECT_TRUE(terminal.cursor_visible);
        EXPECT_EQ(terminal.cursor_style, 2);
        if (frame > 0 && frame % 7 != 0 && frame != 30 && frame != 31) {
            EXPECT_LT(out.size(), 200u) << "a small change redrew too much";
        }
    }
}

TEST(ScreenRenderer, UnchangedFrameWritesNothingAndInvalidateRedrawsAll) {
    ScreenRenderer renderer;
    renderer.resize(3, 4);
    CellGrid grid;
    grid.resize(3, 4, ScreenCell{'x', 0x1E});
    RenderOptions options;
    CursorView cursor{1, 1, CursorShape::underline};
    std::string out;
    renderer.render(grid, cursor, options, out);
    out.clear();
    renderer.render(grid, cursor, options, out);
    EXPECT_EQ(out, "");
    cursor.shape = CursorShape::hidden;
    renderer.render(grid, cursor, options, out);
    EXPECT_EQ(out, "\x1b[?25l");
    renderer.invalidate();
    out.clear();
    renderer.render(grid, cursor, options, out);
    TerminalModel terminal(3, 4);
    terminal.feed(out);
    for (const auto& cell : terminal.grid.cells) EXPECT_EQ(cell, (ScreenCell{'x', 0x1E}));
}

TEST(ScreenRenderer, AsciiStandInsWithoutUtf8) {
    ScreenRenderer renderer;
    renderer.resize(1, 4);
    CellGrid grid;
    grid.resize(1, 4);
    grid.at(0, 0).character = 0xC4;  // horizontal line
    grid.at(0, 1).character = 0xB3;  // vertical line
    grid.at(0, 2).character = 0x1B;  // ESC must never reach the terminal
    grid.at(0, 3).character = 0xDA;  // corner
    std::string out;
    renderer.render(grid, {0, 0, CursorShape::hidden}, RenderOptions{false, true}, out);
    EXPECT_NE(out.find("-|.+"), std::string::npos) << out;
}

}  // namespace
}  // namespace virno::platform

namespace virno::platform {
namespace {

// UTF-8 cells: a wide character and its covered half, a filler drawn faint, the
// cursor placed after the wide character, and a control code point never sent.
TEST(ScreenRenderer, Utf8CellForms) {
    CellGrid grid;
    grid.resize(1, 8);
    grid.at(0, 0) = {0xE4, 0x07, CellForm::wide, 0, U'\u4e00'};
    grid.at(0, 1) = {0xB8, 0x07, CellForm::covered, 0, U'\u4e00'};
    grid.at(0, 2) = {0x80, 0x07, CellForm::filler};
    grid.at(0, 3) = {'a', 0x07};
    grid.at(0, 4) = {0xC2, 0x07, CellForm::text, 0, U'\u0085'};   // C1 control
    grid.at(0, 5) = {0xE4, 0x07, CellForm::wide, 0, U'\u4e00'};   // no covered half after it
    ScreenRenderer r;
    std::string out;
    r.render(grid, {}, {}, out);
    EXPECT_NE(out.find("\xe4\xb8\x80\x1b[1;3H"), std::string::npos);       // placed after the wide one
    EXPECT_NE(out.find(";2m\xc2\xb7"), std::string::npos);                // faint filler
    EXPECT_EQ(out.find("\xc2\x85"), std::string::npos);                    // the control is not sent
    EXPECT_EQ(out.find("\xe4\xb8\x80", out.find("\xe4\xb8\x80") + 1), std::string::npos);  // no room: not drawn wide
    // Only the wide character changes: its covered half is not drawn on its own.
    grid.at(0, 0).code_point = grid.at(0, 1).code_point = U'\u4e8c';
    out.clear();
    r.render(grid, {}, {}, out);
    EXPECT_NE(out.find("\xe4\xba\x8c\x1b[1;3H"), std::string::npos) << testing::PrintToString(out);
    EXPECT_EQ(out.find("\xc2\xb7"), std::string::npos);   // nothing else redrawn
}

}  // namespace
}  // namespace virno::platform
