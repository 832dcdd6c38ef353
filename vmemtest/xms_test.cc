// The extended memory test, driven through the XMS entry point and its block moves.
#include "vmemtest/xms_test.hh"

#include <algorithm>

namespace vmemtest {

namespace {

// One page is 16 KB, which is why the driver calls below count 16 for each page.
constexpr uint32_t kPage = 16384;

// Null for a function without a name here; the caller then prints its number.
const char* function_name(uint8_t fn) {
  switch (fn) {
    case 0x00: return "Get XMS version";
    case 0x01: return "Allocate High Memory Area (HMA)";
    case 0x02: return "Free High Memory Area (HMA)";
    case 0x03: return "Global enable A20 line";
    case 0x04: return "Global disable A20 line";
    case 0x05: return "Local enable A20 line";
    case 0x06: return "Local disable A20 line";
    case 0x07: return "Query A20 address line status";
    case 0x09: return "Allocate extended memory block";
    case 0x0A: return "Free extended memory block";
    case 0x0B: return "Move extended memory block";
    case 0x0C: return "Lock extended memory block";
    case 0x0D: return "Unlock extended memory block";
    case 0x0E: return "Get handle information";
    case 0x0F: return "Resize extended memory block";
    case 0x10: return "Allocate Upper Memory Block";
    case 0x11: return "Free Upper Memory Block";
    default: return nullptr;
  }
}

struct XmsErrorText {
  uint8_t code;
  const char* text;
};

// Sorted by code.
constexpr XmsErrorText kXmsErrors[] = {
    {0x80, "Function not implemented."},
    {0x81, "VDISK device driver was detected."},
    {0x82, "A20 error occurred."},
    {0x8E, "General driver error."},
    {0x8F, "Unrecoverable driver error."},
    {0x90, "High memory area does not exist."},
    {0x91, "High memory area already in use."},
    {0x92, "DX is less than /HMAMIN= parameter."},
    {0x93, "High memory area not allocated."},
    {0x94, "A20 line still enabled."},
    {0xA0, "All extended memory is allocated."},
    {0xA1, "Extended memory handles exhausted."},
    {0xA2, "Invalid handle."},
    {0xA3, "Invalid source handle."},
    {0xA4, "Invalid source offset."},
    {0xA5, "Invalid destination handle."},
    {0xA6, "Invalid destination offset."},
    {0xA7, "Invalid length."},
    {0xA8, "Invalid overlap in move request."},
    {0xA9, "Parity error detected."},
    {0xAA, "Block is not locked."},
    {0xAB, "Block is locked."},
    {0xAC, "Lock count overflowed."},
    {0xAD, "Lock failed."},
    {0xB0, "Smaller UMB is available."},
    {0xB1, "No UMBs are available."},
    {0xB2, "Invalid UMB segment number."},
};

// The binary search in xms_error_text relies on this order, so a misplaced entry stops the build.
static_assert(std::is_sorted(std::begin(kXmsErrors), std::end(kXmsErrors),
                             [](const XmsErrorText& a, const XmsErrorText& b) { return a.code < b.code; }));

std::string xms_error_text(uint8_t code) {
  // Finds the first code not below the one wanted, which may be a different one: 0x95 lands on
  // 0xA0, so equality is tested next.
  auto at = std::lower_bound(std::begin(kXmsErrors), std::end(kXmsErrors), code,
                             [](const XmsErrorText& e, uint8_t c) { return e.code < c; });
  if (at != std::end(kXmsErrors) && at->code == code) return at->text;
  return format_text("Unrecognized XMS error code: %X.", code);
}

}  // namespace

// Needs the entry point that detect stores. With check set, AX = 0 prints the error and ends the
// test by an exception; without it the caller judges AX itself. Function 0x08 is exempt because
// zero there is an amount of free memory, which body tests.
Regs XmsTest::call(uint8_t function, Regs r, bool check) {
  r.set_ah(function);
  m_ctx.machine.call_far(m_entry_segment, m_entry_offset, r);
  if (check && function != 0x08 && r.ax == 0) {
    m_ctx.out.print("\n\nERROR during XMS Memory Manager function: ");
    if (const char* name = function_name(function))
      m_ctx.out.print("%s", name);
    else
      m_ctx.out.print("Unrecognized XMS function: %XH", function);
    m_ctx.out.print("\n%s", xms_error_text(r.bl()).c_str());
    fail();
  }
  return r;
}

// Buffer and block meet through the driver's move structure in our data segment:
// one page from the source to the destination, handle 0 meaning a real-mode address.
void XmsTest::move_page(uint16_t src_handle, uint32_t src, uint16_t dst_handle, uint32_t dst) {
  Machine& m = m_ctx.machine;
  // The layout must match what the driver reads: length at 0, source handle at 4, source offset at
  // 6, destination handle at 10 and destination offset at 12.
  m.poke_dword(kProgramSegment, kMoveStructOffset + 0, kPage);
  m.poke_word(kProgramSegment, kMoveStructOffset + 4, src_handle);
  m.poke_dword(kProgramSegment, kMoveStructOffset + 6, src);
  m.poke_word(kProgramSegment, kMoveStructOffset + 10, dst_handle);
  m.poke_dword(kProgramSegment, kMoveStructOffset + 12, dst);
  Regs r;
  r.ds = kProgramSegment;
  r.si = kMoveStructOffset;
  call(0x0B, r, true);
}

// The buffer's segment goes in the high word with offset 0, forming a far pointer. Page 2 lies at
// byte 32768 of the block.
void XmsTest::to_block(uint32_t page) { move_page(0, uint32_t(m_buffer) << 16, m_handle, page * kPage); }

void XmsTest::from_block(uint32_t page) {
  move_page(m_handle, page * kPage, 0, uint32_t(m_buffer) << 16);
  // Records which page the buffer now stands for, so that it can be written back before another
  // page is loaded.
  m_last_page = page;
}

void XmsTest::fill_buffer(uint8_t value) { m_ctx.machine.fill(m_buffer, 0, kPage, value); }

void XmsTest::expect_buffer(uint32_t page, uint8_t value) {
  // A negative result means that the whole page matched; otherwise it is the offset of a mismatch.
  long bad = m_ctx.machine.check(m_buffer, 0, kPage, value);
  if (bad >= 0) {
    m_ctx.out.print("\n\nERROR: Data in XMS page %u does not match at byte %ld", page, bad);
    fail();
  }
}

// May run more than once: fail calls it, and run calls it again when it catches the exception. The
// flag and the zeroed segment make the second call do nothing.
void XmsTest::release() {
  if (m_block_held) {
    Regs r;
    r.dx = m_handle;
    // Unchecked, because a checked failure would call fail, which calls release again.
    call(0x0A, r, false);
    m_block_held = false;
  }
  if (m_buffer) {
    dos_free(m_ctx.machine, m_buffer);
    m_buffer = 0;
  }
}

// The text is left out when the caller has already printed its own message. Releases before
// throwing, and never returns.
void XmsTest::fail(const char* text) {
  if (text) m_ctx.out.print("\n\nERROR: %s", text);
  release();
  m_ctx.out.print("\n\nXMS tests failed\n");
  if (!m_ctx.out.verbose()) m_ctx.out.print("Use the -V (Verbose) switch for progress messages\n");
  throw TestEnded{};
}

bool XmsTest::detect() {
  Console& out = m_ctx.out;
  Regs r;
  r.ax = 0x4300;
  m_ctx.machine.int2f(r);
  // AL = 0x80 is the installed answer to multiplex function 0x4300; 0x4310 then returns the entry
  // point in ES:BX.
  if (r.al() != 0x80) {
    out.print("Unable to locate the Extended Memory Manager\n");
    out.print("XMS tests not run\n");
    return false;
  }
  out.print("Found Extended Memory Manager\n");
  r = Regs{};
  r.ax = 0x4310;
  m_ctx.machine.int2f(r);
  m_entry_segment = r.es;
  m_entry_offset = r.bx;
  // The stored entry point must be in place before this first driver call.
  r = call(0x00, Regs{}, true);
  out.print("  XMS version: %X.%X\n", r.ah(), r.al());
  out.print("  Driver version: %X.%X\n", r.bh(), r.bl());
  if (r.ax < 0x0200) {
    out.print("XMS version is prior to 2.0. VIRNO 5.0 requires 2.0 or later.\n");
    out.print("XMS tests not run\n");
    return false;
  }
  // Set only after the version check, so a later run on the same object skips detection after
  // success but repeats it after failure.
  m_detected = true;
  return true;
}

// Reads every page back into the buffer, first cleared to 0xFF, and checks it:
// 0xAA as first filled, or after the rewrite its pass number (page modulo 3).
void XmsTest::check_pages(bool rewritten) {
  for (uint32_t n = 0; n < m_pages; ++n) {
    m_ctx.out.progress("%u ", n);
    // The buffer still holds the last page, possibly with changes not yet in the block, so it is
    // written back before being overwritten.
    to_block(m_last_page);
    // Without this, a move that copied nothing could pass on the preceding page's data, since
    // neighbours hold the same 0xAA in the first check.
    fill_buffer(0xFF);
    from_block(n);
    expect_buffer(n, rewritten ? static_cast<uint8_t>(n % 3) : 0xAA);
  }
}

void XmsTest::body() {
  Console& out = m_ctx.out;
  Regs r = call(0x08, Regs{}, true);
  out.print("Currently unallocated extended memory: %uK\n", r.dx);
  if (r.dx < 16) {
    out.print("VMEMTEST requires a minimum of %uK of extended memory for it's tests\n", 16u);
    out.print("XMS tests not run\n");
    throw TestEnded{};
  }
  out.print("Running XMS tests\n");
  // Zero means that no memory was given; otherwise this is the buffer's segment.
  m_buffer = dos_allocate(m_ctx.machine, kPage);
  if (!m_buffer) fail("Unable to allocate enough conventional memory for a buffer");
  if (!out.verbose()) out.print("Working ");

  out.progress("\nAllocating XMS Pages: ");
  r = Regs{};
  r.dx = 16;
  r = call(0x09, r, true);
  m_handle = r.dx;
  m_block_held = true;
  m_pages = 1;
  // Fills page n, then asks for one more page, so each page is written before the block grows and
  // the contents have to survive every resize. The size limit stops at 4095 pages, since 4096 * 16
  // = 65536 no longer fits.
  for (uint32_t n = 0;; ++n) {
    out.progress("%u ", n);
    fill_buffer(0xAA);
    to_block(n);
    m_last_page = n;
    // The block's size in KB must fit the driver's 16-bit register.
    if (m_pages >= m_ctx.options.max_xms_pages || (m_pages + 1) * 16 > 0xFFFF) break;
    Regs grow;
    grow.bx = static_cast<uint16_t>((m_pages + 1) * 16);
    grow.dx = m_handle;
    // A refusal here is the normal end of memory, not an error, so the call is unchecked.
    if (call(0x0F, grow, false).ax == 0) break;
    ++m_pages;
  }

  out.progress("\nChecking XMS pages: ");
  check_pages(false);

  out.progress("\nRewriting XMS pages: ");
  // Visits the pages in steps of three, so each is rewritten once with its number modulo 3. Five
  // pages go in the order 0, 3, 1, 4, 2.
  for (uint32_t pass = 0; pass < 3; ++pass) {
    for (uint32_t n = pass; n < m_pages; n += 3) {
      out.progress("%u ", n);
      to_block(m_last_page);
      from_block(n);
      // The new value is only in the buffer for now. The next write-back stores it, and for the
      // last page that is the first step of check_pages.
      fill_buffer(static_cast<uint8_t>(pass));
    }
  }

  out.progress("\nRetesting XMS pages: ");
  check_pages(true);

  out.progress("\nReleasing XMS memory\n");
  r = Regs{};
  r.dx = m_handle;
  call(0x0A, r, true);
  // Cleared once the checked free has succeeded, so that release gives back just the buffer.
  m_block_held = false;
  release();
  out.print("\nXMS tests completed successfully\n");
}

// Every early end of body arrives here as TestEnded and becomes 0. Releasing again also covers
// ends that did not pass through fail.
int XmsTest::run() {
  try {
    if (!m_detected && !detect()) return 0;
    body();
    return 1;
  } catch (const TestEnded&) {
    release();
    return 0;
  }
}

}  // namespace vmemtest
