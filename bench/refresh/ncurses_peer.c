/* The same screens drawn with ncurses: the file's lines on a 200x60 screen,
   N full redraws of the first page, or every page of the file in turn. */
#include <curses.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* read_file fills lines and count once, and draw only reads them, so the file must be loaded
   before the first draw. Output goes to standard output on a screen whose size resizeterm fixes. */
static char** lines;
static long count;

static void read_file(const char* name) {
    FILE* f = fopen(name, "r");
    if (!f) exit(1);
    long cap = 1024;
    lines = malloc(sizeof(char*) * cap);
    char buf[1024];
    while (fgets(buf, sizeof buf, f)) {
        size_t n = strlen(buf);
        if (n && buf[n - 1] == '\n') buf[--n] = 0;
        if (count == cap) lines = realloc(lines, sizeof(char*) * (cap *= 2));
        lines[count++] = strdup(buf);
    }
    fclose(f);
}

static void draw(long first, int rows, int cols) {
    for (int r = 0; r < rows - 2; ++r) {
        move(r, 0);
        clrtoeol();
        long i = first + r;
        if (i < count) addnstr(lines[i], cols);
    }
    mvaddstr(rows - 2, 0, "====>");
    clrtoeol();
    move(rows - 2, 6);
    refresh();
}

int main(int argc, char** argv) {
    int paging = argc > 1 && strcmp(argv[1], "page") == 0;
    int n = paging ? 0 : atoi(argv[2]);
    read_file(paging ? argv[2] : argv[3]);
    const int rows = 60, cols = 200;
    FILE* in = fopen("/dev/null", "r");
    SCREEN* screen = newterm("xterm-256color", stdout, in);
    if (!screen) return 1;
    resizeterm(rows, cols);
    if (paging) {
        /* A page moves on by rows - 3 = 57 lines while draw shows rows - 2 = 58, so the last line
           of one page is the first of the next. */
        for (long first = 0; first < count; first += rows - 3) draw(first, rows, cols);
    } else {
        for (int i = 0; i < n; ++i) {
            /* Without this, curses would find the screen unchanged after the first pass and send
               almost nothing; it forces a repaint of the whole screen. */
            clearok(stdscr, TRUE);
            draw(0, rows, cols);
        }
    }
    endwin();
    delscreen(screen);
    return 0;
}
