// Scrolling the current window by display rows and shifting its text sideways,
// for FORWARD, BACKWARD, LEFT, RIGHT, RGTLEFT, CURSOR and the scroll bars.
#pragma once

#include <cstdint>

namespace virno {

struct RowMove {
    bool hit_end = false;    // the range top or bottom stopped the move
    bool overshoot = false;  // the last step took two rows (a shadow row) where one was left
};

// Moves the current line by n display rows: a run of lines not in scope counts as
// one shadow row with SHADOW ON and as nothing with SHADOW OFF.
RowMove move_rows(int32_t n, bool forward);

// The file rows and the file-text width of the current window (laid out now when
// no screen has drawn it).
int window_file_rows();
struct WindowLayout;
const WindowLayout& window_layout_now();
int window_text_width();

// The current view's VERSHIFT; setting it checks its size (error 65), lays the
// verify segments out again and keeps the cursor on its file column when shown.
int vershift();
void set_vershift(int64_t value);

}  // namespace virno
