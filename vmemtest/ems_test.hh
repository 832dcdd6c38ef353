// The expanded memory test: page frame, mapping, save and restore, aliasing, and every free page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vmemtest/test_context.hh"

namespace vmemtest {

// The words printed for an EMS status.
std::string ems_status_text(uint8_t status);

class EmsTest {
 public:
  explicit EmsTest(TestContext context) : m_ctx(context) {}
  // 1 when the tests passed, 0 when they failed or could not run.
  int run();
  // Gives back the conventional memory kept between rounds.
  void finish();

 private:
  struct FramePage {
    uint16_t segment;
    uint8_t physical;
  };
  // Finds the driver and its windows; false when the test cannot run (already reported).
  bool detect();
  bool find_frame();
  void body();
  Regs call(uint16_t ax, Regs r, const std::string& error_text);
  Regs call_unchecked(uint16_t ax, Regs r);
  uint16_t allocate(uint16_t pages, const std::string& error_text);
  void map(uint8_t physical, uint16_t logical, uint16_t handle);
  void release(uint16_t& handle);
  void write_page(uint16_t segment, uint8_t value, const char* cause);
  [[noreturn]] void data_failure(const std::string& text);
  [[noreturn]] void ended();
  void give_back();

  TestContext m_ctx;
  bool m_detected = false;
  uint8_t m_version = 0;
  std::vector<FramePage> m_frame;
  uint16_t m_partial_map = 0;  // segment of the partial page map buffer, 0 when not used
  uint16_t m_a = 0, m_b = 0, m_c = 0, m_d = 0;
  bool m_b_saved = false;
  bool m_emulated = false;
};

}  // namespace vmemtest
