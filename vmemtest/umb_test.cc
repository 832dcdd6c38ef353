// The upper memory test, through the DOS allocation calls with upper memory linked in.
#include "vmemtest/umb_test.hh"

namespace vmemtest {

namespace {

constexpr uint16_t kKilobyte = 64;      // paragraphs
constexpr uint16_t kMaxBlock = 4096;    // paragraphs: 64 KB
constexpr int kMaxBlocks = 50;
constexpr uint8_t kPattern = 0x4B;

}  // namespace

Regs UmbTest::dos(uint16_t ax, Regs r) {
  r.ax = ax;
  m_ctx.machine.int21(r);
  return r;
}

void UmbTest::dos_error(const char* what, uint16_t ax) {
  m_ctx.out.print("UMB error: %s hex code %x\n", what, ax);
  throw TestEnded{};
}

Regs UmbTest::dos_checked(uint16_t ax, Regs r, const char* what) {
  r = dos(ax, r);
  if (r.carry) dos_error(what, r.ax);
  return r;
}

// Puts back what the test took and changed, whatever ended it.
void UmbTest::restore() {
  for (uint16_t segment : m_blocks) dos_free(m_ctx.machine, segment);
  m_blocks.clear();
  if (m_linked && m_link_saved) {
    Regs r;
    r.bx = m_link;
    dos(0x5803, r);
  }
  if (m_strategy_saved) {
    Regs r;
    r.bx = m_strategy;
    dos(0x5801, r);
  }
  m_linked = m_link_saved = m_strategy_saved = false;
}

bool UmbTest::write_checked(uint16_t segment, uint32_t offset, uint32_t length) {
  Machine& m = m_ctx.machine;
  uint16_t seg = static_cast<uint16_t>(segment + offset / 16);
  uint16_t off = static_cast<uint16_t>(offset % 16);
  m.fill(seg, off, length, kPattern);
  long bad = m.check(seg, off, length, kPattern);
  if (bad < 0) return true;
  uint32_t at = offset + static_cast<uint32_t>(bad);
  m_ctx.out.print("\nCould not write to byte at %04X:%04X\n", segment, static_cast<unsigned>(at));
  m_ctx.out.print("Probable cause: memory management configuration error");
  return false;
}

// Grows one block to 64 KB or as far as it goes; false when a byte did not read back.
bool UmbTest::grow_block(uint16_t segment) {
  const char* what = "allocating or extending upper memory block";
  uint16_t size = kKilobyte;
  if (!write_checked(segment, 0, kKilobyte * 16)) return false;
  ++m_kilobytes;
  m_ctx.out.print(".");
  while (size < kMaxBlock) {
    Regs r;
    r.es = segment;
    r.bx = static_cast<uint16_t>(size + kKilobyte);
    r = dos(0x4A00, r);
    if (!r.carry) {
      if (!write_checked(segment, uint32_t(size) * 16, kKilobyte * 16)) return false;
      size = static_cast<uint16_t>(size + kKilobyte);
      ++m_kilobytes;
      m_ctx.out.print(".");
      continue;
    }
    if (r.ax != kDosNoMemory) dos_error(what, r.ax);
    // The last kilobyte did not fit: go back to the last good size and creep up by paragraphs.
    Regs back;
    back.es = segment;
    back.bx = size;
    dos_checked(0x4A00, back, what);
    while (size < kMaxBlock) {
      Regs step;
      step.es = segment;
      step.bx = static_cast<uint16_t>(size + 1);
      step = dos(0x4A00, step);
      if (step.carry) {
        if (step.ax != kDosNoMemory) dos_error(what, step.ax);
        break;
      }
      if (!write_checked(segment, uint32_t(size) * 16, 16)) return false;
      ++size;
      m_bytes += 16;
    }
    m_ctx.out.print(".");
    break;
  }
  return true;
}

void UmbTest::body() {
  Console& out = m_ctx.out;
  Regs v = dos(0x3000);
  uint8_t major = v.al();
  bool supported = (major >= 5 && major <= 9) || major >= 20;
  Regs link;
  if (supported) {
    link = dos(0x5802);
    supported = !link.carry;
  }
  if (!supported) {
    out.print("Supported upper memory area not found\n");
    out.print("Upper memory area tests not run\n");
    throw TestEnded{};
  }
  m_link = link.al();
  m_link_saved = true;

  m_strategy = dos_checked(0x5800, Regs{}, "get DOS allocation strategy").ax;
  m_strategy_saved = true;
  Regs on;
  on.bx = 1;
  on = dos(0x5803, on);
  m_linked = true;  // even a failed call may have changed the link: put it back at the end
  if (on.carry) {
    if (on.ax == kDosInvalidFunction) {
      restore();
      out.print("Upper memory area not available\n");
      out.print("Upper memory area tests not run\n");
      throw TestEnded{};
    }
    dos_error("linking upper memory", on.ax);
  }

  Regs best;
  best.bx = 0x41;  // best fit, upper memory only
  dos_checked(0x5801, best, "set DOS allocation strategy");
  Regs ask;
  ask.bx = 0xFFFF;
  ask = dos(0x4800, ask);
  uint16_t largest;
  if (!ask.carry) {
    m_blocks.push_back(ask.ax);  // a whole megabyte free: give it back below
    largest = 0xFFFF;
  } else if (ask.ax == kDosNoMemory) {
    largest = ask.bx;
  } else {
    dos_error("checking free upper memory", ask.ax);
  }
  // In bytes: a block over 64 KB would overflow a 16-bit count.
  out.print("Largest free upper memory block: %lu bytes\n", static_cast<unsigned long>(largest) * 16);
  if (largest == 0) {
    out.print("No upper memory blocks available to test\n");
    out.print("Upper memory area tests not run\n");
    throw TestEnded{};
  }
  for (uint16_t segment : m_blocks) dos_free(m_ctx.machine, segment);
  m_blocks.clear();

  out.print("Running upper memory area tests\n");
  out.print("Working ");
  for (int n = 0; n < kMaxBlocks; ++n) {
    Regs r;
    r.bx = kKilobyte;
    r = dos(0x4800, r);
    if (r.carry) {
      if (r.ax == kDosNoMemory) break;
      dos_error("allocating or extending upper memory block", r.ax);
    }
    m_blocks.push_back(r.ax);
    if (!grow_block(r.ax)) throw TestEnded{};
  }

  out.print("\n");
  for (uint16_t segment : m_blocks) dos_free(m_ctx.machine, segment);
  m_blocks.clear();
  Regs back;
  back.bx = m_link;
  dos_checked(0x5803, back, "resetting upper memory link");
  m_linked = false;
  back.bx = m_strategy;
  dos_checked(0x5801, back, "resetting DOS allocation strategy");
  m_strategy_saved = false;
  out.print("Tested %lu bytes of upper memory\n", static_cast<unsigned long>(m_kilobytes) * 1024 + m_bytes);
  out.print("Upper memory area tests completed successfully\n");
}

int UmbTest::run() {
  m_kilobytes = m_bytes = 0;
  try {
    body();
    restore();
    return 1;
  } catch (const TestEnded&) {
    restore();
    return 0;
  }
}

}  // namespace vmemtest
