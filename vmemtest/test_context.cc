// Conventional memory for the tests' buffers, from DOS.
#include "vmemtest/test_context.hh"

namespace vmemtest {

uint16_t dos_allocate(Machine& machine, uint32_t bytes) {
  uint32_t paragraphs = (bytes + 15) / 16;
  if (paragraphs > 0xFFFF) return 0;
  Regs r;
  r.set_ah(0x48);
  r.bx = static_cast<uint16_t>(paragraphs);
  machine.int21(r);
  return r.carry ? 0 : r.ax;
}

void dos_free(Machine& machine, uint16_t segment) {
  Regs r;
  r.set_ah(0x49);
  r.es = segment;
  machine.int21(r);
}

}  // namespace vmemtest
