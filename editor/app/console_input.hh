// The main loop's input on the terminal: one console event at a time, keys
// through the key table, the screen brought up to date before each wait.
#pragma once

#include "editor/app/main_loop.hh"
#include "editor/system/services.hh"
#include "platform/console.hh"

namespace virno {

class ConsoleInput final : public InputSource {
public:
    explicit ConsoleInput(Services& services) : services_(services), console_(services.console()) {}
    bool run_one_event() override;
    void before_wait() override;
    // SIGTERM, SIGHUP or the end of input: changed files are kept in their
    // autosave copies, as at the end of batch input.
    int input_ended() override;

private:
    Services& services_;
    platform::Console& console_;
};

// Points the executor's and the message module's hooks at the display.
void install_console_hooks();

}  // namespace virno

namespace virno {
struct StartupInput;

// The whole editor run on a console: start-up, the main loop on console
// events, the end. Returns the process's exit code. The console is restored
// before this returns.
int run_on_console(const StartupInput& input, platform::Console& console);
}  // namespace virno
