// The editor on the terminal, as the program's entry point runs it once it
// takes the console: the end-to-end tests drive this binary.
#include <unistd.h>

#include <cstdlib>
#include <cstdio>

#include "editor/core/batch.hh"
#include "editor/core/ring.hh"
#include "editor/core/startup.hh"
#include "editor/input/console_input.hh"
#include "platform/console.hh"

int main(int argc, char** argv) {
    virno::StartupInput input;
    input.arguments.assign(argv + 1, argv + argc);
    if (const char* env = std::getenv("VIRNO")) input.environment = env;
    std::unique_ptr<virno::platform::Console> console;
    try {
        console = virno::platform::open_console();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "virno: %s\n", e.what());
        return 2;
    }
    return virno::run_on_console(input, *console);
}
