// The debugging window on the screen: its rows above the mouse bar, its
// lines, and the "TRACE> " prompt on its last row.
#pragma once

namespace virno {

class Display;

// The screen row of the window's first line, -1 while it is closed.
int debug_pane_top(Display& d);

// Draws the window's rows into the screen buffer (nothing while closed, or
// without a screen); `now` also shows them at once, with the cursor on the
// prompt while a line is typed there.
void draw_debug_pane(Display& d, bool now);

}  // namespace virno
