// The tester's main sequence: banner, options, break handling, and the rounds of tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vmemtest/console.hh"
#include "vmemtest/machine.hh"

namespace vmemtest {

// Asked after each test; true once the user pressed Ctrl-Break or Ctrl-C.
using BreakPoll = std::function<bool()>;

// Runs the tester over `machine` with the program's arguments; returns the exit code.
int run_memtest(Machine& machine, const std::vector<std::string>& args, Console& out, const BreakPoll& poll);

}  // namespace vmemtest
