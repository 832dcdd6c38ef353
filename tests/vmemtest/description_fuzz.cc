// Fuzz target: machine descriptions come from the environment and from files, so any text must
// either build a machine or be refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vmemtest/machine.hh"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vmemtest::MachineConfig config = vmemtest::default_machine();
  config.xms_kb = 64;
  config.ems_pages = 8;
  std::string text(reinterpret_cast<const char*>(data), size);
  if (!vmemtest::apply_description(text, config).empty()) return 0;
  if (config.xms_kb > 1024 || config.ems_pages > 64) return 0;  // keep each run small
  vmemtest::Machine machine(config);
  vmemtest::Regs r;
  r.ax = 0x3567;
  machine.int21(r);
  return 0;
}
