// Runs the tester in-process over a described machine and keeps what it printed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vmemtest/machine.hh"

namespace vmemtest::harness {

struct TesterRun {
  int code = -1;
  std::string output;
  std::unique_ptr<Machine> machine;
};

// `description` is applied on top of a small machine (64 KB XMS, 8 EMS pages, 4 KB of upper
// memory), so that transcripts stay short. The break flag rises at poll number `break_at`
// (0: never).
TesterRun run_tester(const std::string& description, const std::vector<std::string>& args, int break_at = 0);

}  // namespace vmemtest::harness
