// virno: the editor's entry point.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "editor/core/batch.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/startup.hh"

namespace {

// Ctrl-Break: only the flag; long operations poll it.
void on_interrupt(int) { virno::break_flag().store(true); }

}  // namespace

int main(int argc, char** argv) {
    struct sigaction sa{};
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);

    virno::StartupInput input;
    input.arguments.assign(argv + 1, argv + argc);
    if (const char* env = std::getenv("VIRNO")) input.environment = env;

    // Without the console every input line is a command and messages go to
    // standard output.
    virno::set_noscreen(true);
    std::optional<int> code = virno::startup(input);
    if (!code) {
        virno::BatchInput lines(stdin);
        code = virno::run_main_loop(lines);
    }
    virno::editor_exit_cleanup();
    virno::clear_ring();
    return *code;
}
