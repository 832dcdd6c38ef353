// Lines of standard input as commands, and what happens when the input ends.
#include "editor/app/batch.hh"

#include <unistd.h>

#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/core/file_save.hh"
#include "editor/app/main_loop.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/run_state.hh"
#include "editor/core/settings.hh"
#include "platform/signals.hh"

namespace virno {

// Runs input lines as commands and copies changed files when the run ends. run_one_event reads a
// line and passes it here, returning false at the end of input or on a termination request;
// input_ended then empties the ring. The crash path shares none of that: it writes each copy
// directly and leaves the ring as it is.
void run_batch_line(std::string_view line) { execute_command_line(std::string(line)); }

bool BatchInput::run_one_event() {
    std::string line;
    int c;
    bool any = false;
    while ((c = std::fgetc(m_in)) != EOF) {
        any = true;
        if (c == '\n') break;
        // Tested at each character, so a request in mid-line drops the partial line instead of
        // running it.
        if (termination_requested()) return false;
        line.push_back(static_cast<char>(c));
    }
    // An empty line sets any through its newline and still counts as an event. A last line without
    // a newline is run too.
    if (!any || termination_requested()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    run_batch_line(line);
    return true;
}

int BatchInput::input_ended() { return keep_changes_and_quit_all(); }

void keep_changes_after_crash() {
    for_each_file([](FileRecord& f) {
        if (f.kind != FileKind::Ordinary || !(f.save_alterations > 0 || f.changed)) return;
        WriteRequest rq;
        rq.file = &f;
        rq.path = with_extension(f.fileid, "aus");
        std::vector<ExtendedAttribute> none;
        rq.attrs = &none;
        const bool kept = !write_file_safely(rq);
        std::string line = "virno: the editor failed - the changes to " + f.fileid +
                           (kept ? " are kept in " + rq.path : std::string(" could not be kept")) + "\n";
        // Goes straight to the descriptor, past the stdio buffers; a failed write has nowhere to
        // be reported.
        [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
    });
}

int keep_changes_and_quit_all() {
    // Nothing stops the copies once they are begun: a break now would lose them.
    platform::signals::begin_final_work();
    const std::string cause = end_of_input_cause();
    bool kept = false;
    while (!ring_empty()) {
        FileRecord& f = current_file();
        if (f.kind == FileKind::Ordinary && (f.save_alterations > 0 || f.changed)) {
            // Set before the copy is tried, so a failed copy also gives the exit code for changes.
            kept = true;
            std::string copy = with_extension(f.fileid, "aus");
            FileError e = autosave_current_file();
            if (e) {
                word_buffer().assign(e.operand);
                show_error(e.number);
                show_message(cause + " - the changes to " + f.fileid + " could not be kept");
            } else {
                show_message(cause + " - the changes to " + f.fileid + " are kept in " + copy);
            }
        }
        // f refers to the current file, so its messages come before this. Removing it even after a
        // failed copy lets the loop end.
        remove_current_file();
    }
    return kept ? kExitInputEndedWithChanges : editor_settings().exit_code;
}

}  // namespace virno
