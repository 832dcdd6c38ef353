// Bench driver: loads a file into the line store and saves it, as the editor's
// FILE command would, until the editor program itself can be driven in batch.
#include <cstdio>

#include "editor/core/file_load.hh"
#include "editor/core/file_save.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_driver FILE\n");
        return 2;
    }
    using namespace virno;
    if (add_file_to_ring(argv[1], false) != 0) return 1;
    LoadOutcome load = load_current_file();
    if (load.error) {
        std::fprintf(stderr, "load: error %d %s\n", load.error.number, load.error.operand.c_str());
        return 1;
    }
    // One change, so that the save is a real one.
    goto_line(1);
    LineBuffer b = make_line_buffer();
    fetch_line(b);
    replace_line(b.view(), true);
    FileError e = save_file(SaveMode::Force);
    if (e) {
        std::fprintf(stderr, "save: error %d %s\n", e.number, e.operand.c_str());
        return 1;
    }
    clear_ring();
    return 0;
}
