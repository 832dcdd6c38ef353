// What the program keeps about its own run, beside the layers' records.
#pragma once

#include <string>
#include <vector>

namespace virno {

struct AppState {
    bool in_startup_command = false;             // the initial command is running
    bool exit_cleanup_done = false;              // editor_exit_cleanup ran
    // Console lines written while the screen was up: shown once it is gone.
    std::vector<std::string> deferred_console;
    // The last key typed a character: batch input whose last line has no line
    // end still runs that line, as if Enter followed it.
    bool typed_last = false;
};
AppState& app_state();

}  // namespace virno
