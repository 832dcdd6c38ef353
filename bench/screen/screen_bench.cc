// Renders full-screen and one-cell refreshes of a 200x60 grid through the
// terminal renderer, writing to standard output.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "frames.hh"
#include "platform/screen_renderer.hh"

using namespace virno::platform;

// Paints a grid, renders it into one reused string and writes that string once per refresh. Frame
// 0 is rendered before the loop and its bytes go with the first clear, so the output holds only
// the refreshes.
int main(int argc, char** argv) {
    const bool one_cell = argc > 1 && std::strcmp(argv[1], "one") == 0;
    const int refreshes = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int rows = 60, cols = 200;
    CellGrid grid;
    grid.resize(rows, cols);
    ScreenRenderer renderer;
    renderer.resize(rows, cols);
    RenderOptions options;
    std::string out;
    auto paint = [&](int frame) {
        // The colour goes in the high half of the attribute: colour 3 gives 0x10 * 3 + 7 = 0x37.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid.at(r, c) = {frame_char(frame, r, c), static_cast<uint8_t>(0x10 * frame_colour(frame, r, c) + 7)};
    };
    paint(0);
    renderer.render(grid, {0, 0, CursorShape::block}, options, out);
    for (int i = 1; i <= refreshes; ++i) {
        // Only the character is assigned, so the cell keeps its attribute from frame 0.
        if (one_cell) grid.at(i % rows, i % cols).character = frame_char(i, 0, 0);
        else paint(i);
        out.clear();
        renderer.render(grid, {i % rows, i % cols, CursorShape::block}, options, out);
        if (::write(1, out.data(), out.size()) < 0) return 1;
    }
    return 0;
}
