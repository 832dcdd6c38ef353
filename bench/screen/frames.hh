// The two screens both benchmark programs draw: every cell differs between
// them, with a change of colour every few cells as an editor's screen has.
#pragma once

inline unsigned char frame_char(int frame, int row, int col) {
    return static_cast<unsigned char>(33 + (row * 7 + col * 3 + frame * 11) % 90);
}
inline int frame_colour(int frame, int row, int col) { return (row + col / 8 + frame) % 8; }
