// The display's own work, measured whole: a file loaded into the ring, then
// either N full refreshes of a 200x60 screen, or paging through the file a
// screenful at a time (what PgDn does) with a refresh after each page. A full
// refresh may name the character set (UTF8 draws UTF-8 sequences as characters).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/core/file_load.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "platform/virtual_console.hh"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: refresh_bench refresh N FILE [utf8|cp437] | page FILE\n");
        return 2;
    }
    using namespace virno;
    const bool paging = std::strcmp(argv[1], "page") == 0;
    const int n = paging ? 0 : std::atoi(argv[2]);
    const char* file = paging ? argv[2] : argv[3];
    set_max_line_length(kDefaultMaxLineLength);
    editor_settings() = editor_settings_image();
    // The character set the text is drawn by: the locale's unless named.
    if (!paging && argc > 4) editor_settings().charset_utf8 = std::strcmp(argv[4], "utf8") == 0;
    platform::VirtualConsole console({60, 200});
    display().attach(&console);
    if (add_file_to_ring(file, false)) return 1;
    if (load_current_file().error) return 1;
    goto_line(1);
    display().refresh();
    long refreshes = 0;
    if (paging) {
        const int page = std::max(display().layout(0).file_rows - 1, 1);
        while (!at_range_bottom()) {
            move_forward(page);
            ring().windows[0].contents_changed = true;
            display().refresh();
            ++refreshes;
        }
    } else {
        for (int i = 0; i < n; ++i) {
            display().mark_all();
            display().refresh();
            ++refreshes;
        }
    }
    std::printf("%ld refreshes, last row: %.20s\n", refreshes, console.row_text(59).c_str());
    clear_ring();
    return 0;
}
