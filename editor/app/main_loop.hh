// The main loop: one input event at a time until the ring is empty.
#pragma once

#include <optional>

#include "editor/core/run_state.hh"

namespace virno {

// Where the loop's input comes from: the console (full screen) or, in batch mode,
// the lines of standard input.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Waits for and runs one input event; false when the input has ended.
    virtual bool run_one_event() = 0;
    // Called before each wait (the screen is brought up to date here).
    virtual void before_wait() {}
    // The input ended while files are still in the ring: the exit code.
    virtual int input_ended() = 0;
};

// One pass of the main loop. Returns the process's exit code once the editor ends.
std::optional<int> main_loop_step(InputSource& input);

// Runs passes until the editor ends; returns the exit code.
int run_main_loop(InputSource& input);

}  // namespace virno
