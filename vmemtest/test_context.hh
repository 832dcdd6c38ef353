// What each memory test works with: the machine, the report, the options, and its way out.
#pragma once

#include "vmemtest/console.hh"
#include "vmemtest/machine.hh"
#include "vmemtest/options.hh"

namespace vmemtest {

// Thrown when a test has reported its failure; the test's entry catches it and returns 0.
struct TestEnded {};

struct TestContext {
  Machine& machine;
  Console& out;
  const MemTestOptions& options;
};

// The tester's own data segment: the XMS move structure, EMS lists and names live here.
constexpr uint16_t kMoveStructOffset = 0x0000;
constexpr uint16_t kSegmentListOffset = 0x0020;
constexpr uint16_t kHandleNameOffset = 0x0040;
constexpr uint16_t kBreakHandlerOffset = 0x0100;

// DOS allocation of conventional memory for a buffer; 0 when there is not enough.
uint16_t dos_allocate(Machine& machine, uint32_t bytes);
void dos_free(Machine& machine, uint16_t segment);

}  // namespace vmemtest
