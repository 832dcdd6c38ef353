// Bench driver: the memory the UNDO level of a CHANGE of every line takes.
// Loads FILE, sets UNDOING ON 100 1000000, changes the first "e" of every line
// to "E" in one action (by CHANGE when the editor has it, else line by line
// through the line store, as CHANGE does), and prints the undo log's bytes, the
// heap it grew by, the bytes of the lines changed and the file's size. Then it
// undoes the level and checks that the file is as loaded.
#include <malloc.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "editor/app/wiring.hh"
#include "editor/command/executor.hh"
#include "editor/core/file_load.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/undo_log.hh"

namespace {

size_t heap_in_use() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

std::string whole_file() {
    std::string s;
    for (virno::LineNode* n = virno::current_file().tof->next(); n != virno::current_file().eof; n = n->next()) {
        s.append(n->text());
        s.push_back('\n');
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace virno;
    if (argc != 2) {
        std::fprintf(stderr, "usage: undo_memory FILE\n");
        return 2;
    }
    wire_editor();
    set_noscreen(true);
    if (add_file_to_ring(argv[1], false) != 0) return 1;
    if (load_current_file().error) return 1;
    struct stat st{};
    stat(argv[1], &st);
    execute_command("set undoing on 100 1000000");
    const std::string before = whole_file();

    size_t changed_bytes = 0;
    for (LineNode* n = current_file().tof->next(); n != current_file().eof; n = n->next())
        if (n->text().find('e') != std::string::npos) changed_bytes += static_cast<size_t>(n->length());

    const size_t heap0 = heap_in_use();
    auto t0 = std::chrono::steady_clock::now();
    undo_begin_action();
    goto_line(0);
    const char* how = "CHANGE";
    if (execute_command("change /e/E/ * 1") != 0) {
        how = "the line store, as CHANGE";
        LineBuffer b = make_line_buffer();
        goto_line(1);
        for (LineNumber i = 1; i <= current_file().lines; ++i, move_forward_plain(1)) {
            fetch_line(b);
            std::string t(b.view());
            size_t at = t.find('e');
            if (at == std::string::npos) continue;
            t[at] = 'E';
            replace_line(t, true);
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const size_t log = undo_bytes(current_file());
    const size_t heap = heap_in_use() - heap0;
    UndoOutcome undone = undo_current_file();
    const bool restored = undone.error == 0 && whole_file() == before;
    std::printf("result|%s|%zu|%zu|%zu|%lld|%.3f|%s\n", how, log, heap, changed_bytes, static_cast<long long>(st.st_size),
                seconds, restored ? "undone to the file as loaded" : "UNDO DID NOT RESTORE THE FILE");
    clear_ring();
    return restored ? 0 : 1;
}
