// The tester's command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vmemtest/console.hh"

namespace vmemtest {

struct MemTestOptions {
  bool verbose = false;
  bool repeat = false;
  uint32_t max_xms_pages = 32767;  // 16 KB pages
  bool all_ems_pages = false;
  bool test_ems = true, test_xms = true, test_umb = true;
};

enum class ParseOutcome { Run, Help, Invalid };

// Reads the arguments in order; for help and invalid arguments prints what the user sees.
ParseOutcome parse_arguments(const std::vector<std::string>& args, MemTestOptions& options, Console& out);

}  // namespace vmemtest
