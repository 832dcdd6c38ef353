// The in-process tester runner shared by the tests.
#include "tests/vmemtest/harness.hh"

#include <gtest/gtest.h>

#include "vmemtest/memtest.hh"

namespace vmemtest::harness {

// Builds a machine from the small defaults plus the caller's settings, runs the tester on it, and
// hands back exit code, output and the machine itself for later inspection.
TesterRun run_tester(const std::string& description, const std::vector<std::string>& args, int break_at) {
  TesterRun run;
  MachineConfig config = default_machine();
  std::string error = apply_description("xms_kb=64 ems_pages=8 umb=C800-C8FF " + description, config);
  EXPECT_EQ(error, "") << description;
  run.machine = std::make_unique<Machine>(config);
  Console out([&](std::string_view s) { run.output += s; });
  int polls = 0;
  // The comparison is >=, so once raised the flag stays up at later polls.
  run.code = run_memtest(*run.machine, args, out, [&] { return break_at && ++polls >= break_at; });
  return run;
}

}  // namespace vmemtest::harness
