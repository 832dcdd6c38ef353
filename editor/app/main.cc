// virno: the editor's entry point.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/app/batch.hh"
#include "editor/app/console_input.hh"
#include "editor/app/startup.hh"
#include "editor/app/virno_usage.hh"
#include "editor/app/wiring.hh"
#include "editor/command/executor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/input/key_dispatch.hh"
#include "platform/console.hh"
#include "platform/signals.hh"
#include "platform/terminal_console.hh"

namespace {

// SIGTERM and SIGHUP in the line loop: stop what runs and end as at the end
// of the input (no restart, so a read waiting for input returns).
void on_terminate(int sig) {
    if (virno::platform::signals::final_work_started()) return;
    virno::request_termination(sig);
    virno::break_flag().store(true);
}

// Batch input is keys through the key table, exactly as typing; VIRNO_INPUT=lines
// asks instead for the plain line loop, one command per line, which is much
// faster for long generated scripts that only run commands.
bool batch_reads_keys() {
    const char* mode = std::getenv("VIRNO_INPUT");
    return mode == nullptr || std::string_view(mode) != "lines";
}

// The line loop: one command per line, then the keys HIT queued, as the
// console loop runs them before its next wait.
class LineInput final : public virno::BatchInput {
public:
    using BatchInput::BatchInput;
    bool run_one_event() override {
        const bool more = BatchInput::run_one_event();
        if (more) virno::run_hit_queue();
        return more;
    }
};

// A standard descriptor the caller closed is opened on /dev/null, before any file
// or pipe of ours could take its number and be read or written as that stream.
void open_closed_standard_descriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int got = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (got >= 0 && got != fd) {
            dup2(got, fd);
            close(got);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    open_closed_standard_descriptors();
    // Only the first argument can be --help or --version; "--" there ends the
    // options, and everything else is the initial command's operands.
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "--version") {
        if (first == "--help") std::fputs(virno::kUsageText, stdout);
        else std::printf("virno %s\n", virno::kVersion);
        return 0;
    }
    const int skip = std::min(argc, first == "--" ? 2 : 1);

    // Ctrl-Break (SIGINT) sets the one break flag that long operations poll;
    // the console's handlers restore the terminal on every way out.
    virno::platform::signals::install();
    virno::platform::signals::set_crash_hook(virno::keep_changes_after_crash);
    // A reader of our messages that goes away must not end the editor (and lose
    // its files) before the commands still to come have run.
    signal(SIGPIPE, SIG_IGN);

    virno::wire_editor();
    virno::StartupInput input;
    input.arguments.assign(argv + skip, argv + argc);
    if (const char* env = std::getenv("VIRNO")) input.environment = env;

    std::optional<int> code;
    try {
        if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && !virno::noscreen_requested(input)) {
            // On a terminal the editor takes the full screen; the file prompt is
            // asked before, while the terminal still reads whole lines.
            if (virno::needs_file_prompt(input.arguments)) input.prompt_answer = virno::ask_for_file(stdin);
            std::unique_ptr<virno::platform::Console> console;
            try {
                console = virno::platform::open_console();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "virno: cannot use the terminal: %s\n", e.what());
                return 2;
            }
            int status = virno::run_on_console(input, *console);
            console.reset();
            // An error that ended the start-up was written to the screen just given
            // back: it is written again where the user sees it.
            std::vector<std::string> lines = virno::take_lines_written_while_down();
            if (status == 2 && virno::fatal_error_before_up())
                for (const std::string& line : lines) std::fprintf(stdout, "%s\n", line.c_str());
            return status;
        }
        if (!isatty(STDIN_FILENO) && batch_reads_keys()) {
            // Batch: the bytes of standard input are keys, decoded and run through
            // the key table as typing would be (a line feed is Enter), with no
            // screen, so messages go to standard output. The prompt's answer is
            // read a byte at a time, leaving the keys after it to the console.
            std::setvbuf(stdin, nullptr, _IONBF, 0);
            if (virno::needs_file_prompt(input.arguments)) input.prompt_answer = virno::ask_for_file(stdin);
            std::unique_ptr<virno::platform::Console> console = virno::platform::open_stream_console(STDIN_FILENO);
            return virno::run_on_console(input, *console);
        }
        // NOSCREEN on a terminal: every line typed is a command and messages go
        // to standard output.
        virno::set_noscreen(true);
        struct sigaction term{};
        term.sa_handler = on_terminate;
        sigemptyset(&term.sa_mask);
        term.sa_flags = 0;
        sigaction(SIGTERM, &term, nullptr);
        sigaction(SIGHUP, &term, nullptr);
        virno::ExecutorHooks hooks;  // no screen: only the autosave step
        hooks.autosave = virno::autosave_after_command;
        virno::set_executor_hooks(hooks);
        code = virno::startup(input);
        if (!code) {
            LineInput lines(stdin);
            code = virno::run_main_loop(lines);
        }
    } catch (const std::exception& e) {
        // Nothing should get here; if something does, the changes are kept.
        std::fprintf(stderr, "virno: internal error: %s\n", e.what());
        virno::keep_changes_and_quit_all();
        code = virno::kExitInputEndedWithChanges;
    }
    virno::editor_exit_cleanup();
    virno::clear_ring();
    return *code;
}
