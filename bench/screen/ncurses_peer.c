/* The same refreshes drawn with ncurses, the standard terminal library. */
#include <curses.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Draws refreshes + 1 frames, the first one in full, and leaves curses to work out what changed
   between them. Later frames write one cell in one-cell mode and the whole screen otherwise. */
static unsigned char frame_char(int frame, int row, int col) {
    return (unsigned char)(33 + (row * 7 + col * 3 + frame * 11) % 90);
}
static int frame_colour(int frame, int row, int col) { return (row + col / 8 + frame) % 8; }

int main(int argc, char** argv) {
    int one_cell = argc > 1 && strcmp(argv[1], "one") == 0;
    int refreshes = argc > 2 ? atoi(argv[2]) : 1000;
    const int rows = 60, cols = 200;
    FILE* in = fopen("/dev/null", "r");
    SCREEN* screen = newterm("xterm-256color", stdout, in);
    if (screen == NULL) return 1;
    resizeterm(rows, cols);
    start_color();
    /* Pair 0 is reserved for the default colours, so background bg gets pair bg + 1, and the
       drawing below adds the same 1. */
    for (int bg = 0; bg < 8; ++bg) init_pair((short)(bg + 1), COLOR_WHITE, (short)bg);
    for (int i = 0; i <= refreshes; ++i) {
        if (one_cell && i > 0) {
            /* Frame 0 in the colour keeps the one this cell got at first, so only its character
               changes. */
            mvaddch(i % rows, i % cols, frame_char(i, 0, 0) | COLOR_PAIR(frame_colour(0, i % rows, i % cols) + 1));
        } else {
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    mvaddch(r, c, frame_char(i, r, c) | COLOR_PAIR(frame_colour(i, r, c) + 1));
        }
        move(i % rows, i % cols);
        refresh();
    }
    endwin();
    delscreen(screen);
    return 0;
}
