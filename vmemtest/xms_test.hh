// The extended memory test: fill, check, rewrite and recheck every 16 KB page the driver gives.
#pragma once

#include <cstdint>

#include "vmemtest/test_context.hh"

namespace vmemtest {

class XmsTest {
 public:
  explicit XmsTest(TestContext context) : m_ctx(context) {}
  // 1 when the tests passed, 0 when they failed or could not run.
  int run();

 private:
  bool detect();
  void body();
  Regs call(uint8_t function, Regs r, bool check);
  void move_page(uint16_t src_handle, uint32_t src, uint16_t dst_handle, uint32_t dst);
  void to_block(uint32_t page);
  void from_block(uint32_t page);
  void fill_buffer(uint8_t value);
  void expect_buffer(uint32_t page, uint8_t value);
  void check_pages(bool rewritten);
  [[noreturn]] void fail(const char* text = nullptr);
  void release();

  TestContext m_ctx;
  bool m_detected = false;
  uint16_t m_entry_segment = 0, m_entry_offset = 0;
  uint16_t m_handle = 0;
  uint32_t m_pages = 0;
  uint32_t m_last_page = 0;
  bool m_block_held = false;
  uint16_t m_buffer = 0;  // segment of the 16 KB conventional buffer
};

}  // namespace vmemtest
