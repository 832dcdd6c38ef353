// The upper memory test: link the upper memory blocks, take them 1 KB at a time and check them.
#pragma once

#include <cstdint>
#include <vector>

#include "vmemtest/test_context.hh"

namespace vmemtest {

class UmbTest {
 public:
  explicit UmbTest(TestContext context) : m_ctx(context) {}
  // 1 when the tests passed, 0 when they failed or could not run.
  int run();

 private:
  void body();
  Regs dos(uint16_t ax, Regs r = {});
  Regs dos_checked(uint16_t ax, Regs r, const char* what);
  [[noreturn]] void dos_error(const char* what, uint16_t ax);
  bool write_checked(uint16_t segment, uint32_t offset, uint32_t length);
  bool grow_block(uint16_t segment);
  void restore();

  TestContext m_ctx;
  std::vector<uint16_t> m_blocks;
  uint16_t m_link = 0, m_strategy = 0;
  bool m_link_saved = false, m_strategy_saved = false, m_linked = false;
  uint32_t m_kilobytes = 0, m_bytes = 0;
};

}  // namespace vmemtest
