// The expanded memory test, through INT 67h.
#include "vmemtest/ems_test.hh"

#include <algorithm>
#include <cstring>

namespace vmemtest {

namespace {

// Exercises an expanded memory driver through INT 67h and judges it by the status it returns and
// by the bytes seen in its windows. run() finds the driver and its windows once, then body()
// allocates pages, maps them, writes and checks patterns, saves and restores the mapping, and
// releases what it took. The handles sit in m_a to m_d, with zero for none held, so a failure can
// give them back from wherever it happens. A failure throws TestEnded after its report, and run()
// turns that into 0. The window list and the partial map buffer outlast a round.
constexpr uint32_t kPage = 16384;

// A text has up to three pieces that are joined when printed. Pieces not given are null pointers,
// which ems_status_text() skips.
struct StatusText {
  uint8_t status;
  const char* lines[3];
};

// Sorted by status.
constexpr StatusText kStatusTexts[] = {
    {0x80, {"Internal error in the expanded memory manager software\n",
            "This may indicate a corrupted memory image of the driver"}},
    {0x81, {"Malfunction in the expanded memory hardware\n",
            "Diagnostics should be run on the expanded memory system to\n",
            "determine the source of the problem\n"}},
    {0x82, {"Memory manager busy"}},
    {0x83, {"Invalid handle"}},
    {0x84, {"Function not defined"}},
    {0x85, {"Handles exhausted - all assignable handles are in use"}},
    {0x86, {"Error in save or restore of the mapping context"}},
    {0x87, {"Allocation request specified more pages than are physically\n",
            "available in the system; no pages were allocated"}},
    {0x88, {"Allocation request specified more pages than are currently\n",
            "available; no pages were allocated"}},
    {0x89, {"Zero pages cannot be allocated"}},
    {0x8A, {"Requested logical page is outside the range owned by the handle"}},
    {0x8B, {"Illegal physical page number in mapping request"}},
    {0x8C, {"Page mapping hardware-state save area is full"}},
    {0x8D, {"Mapping context save failed; save area already contains\n",
            "context associated with specified handle"}},
    {0x8E, {"Mapping context restore failed; save area does not contain\n",
            "context for specified handle"}},
    {0x8F, {"Subfunction parameter not defined"}},
    {0x90, {"Attribute type not defined"}},
    {0x91, {"Feature not supported"}},
    {0x92, {"Source and destination memory regions have same handle and\n",
            "overlap; requested move was performed, but part of the\n",
            "source region was overwritten"}},
    {0x93, {"Specified length of source or destination memory region is\n",
            "longer than actual allocated length"}},
    {0x94, {"Conventional memory region and expanded memory region overlap"}},
    {0x95, {"Specified offset is outside logical page"}},
    {0x96, {"Region length exceeds 1 megabyte"}},
    {0x97, {"Source and destination memory regions have same handle and\n",
            "overlap; exchange cannot be performed"}},
    {0x98, {"Memory source and destination type are undefined"}},
    {0x9A, {"Alternate map or DMA register sets are supported, but\n",
            "specified alternate register set is not supported"}},
    {0x9B, {"Alternate map or DMA register sets are supported, but\n",
            "all alternate register sets are currently allocated"}},
    {0x9C, {"Alternate map or DMA register sets are not supported, and\n",
            "specified alternate register set is not zero"}},
    {0x9D, {"Alternate map or DMA register sets are supported, but\n",
            "the alternate register set specified is not defined or\n",
            "not allocated"}},
    {0x9E, {"Dedicated DMA channels are not supported"}},
    {0x9F, {"Dedicated DMA channels are supported, but specified DMA\n",
            "channel is not supported"}},
    {0xA0, {"No handle found for specified name"}},
    {0xA1, {"Handle with same name already exists"}},
    {0xA3, {"Invalid pointer passed to function, or contents of\n",
            "source array corrupted"}},
    {0xA4, {"Access to function denied by operating system"}},
};

// ems_status_text() uses a binary search, which would miss entries in an unsorted table. A new
// status put in the wrong place stops the build here.
static_assert(std::is_sorted(std::begin(kStatusTexts), std::end(kStatusTexts),
                             [](const StatusText& a, const StatusText& b) { return a.status < b.status; }));

}  // namespace

std::string ems_status_text(uint8_t status) {
  auto at = std::lower_bound(std::begin(kStatusTexts), std::end(kStatusTexts), status,
                             [](const StatusText& s, uint8_t v) { return s.status < v; });
  // lower_bound gives the first entry not below the status, so a gap in the table lands on a
  // neighbour: 99h stops at 9Ah, differs, and is printed as a number. The end test must come
  // first, because a status above A4h has no entry to look at.
  if (at == std::end(kStatusTexts) || at->status != status) return format_text("EMS error code %X", status);
  std::string text;
  for (const char* line : at->lines)
    if (line) text += line;
  return text;
}

// The registers are passed by value and the result comes back as a copy, so a caller can use the
// same set for a second call. The status in AH is left for the caller to judge.
Regs EmsTest::call_unchecked(uint16_t ax, Regs r) {
  r.ax = ax;
  m_ctx.machine.int67(r);
  return r;
}

// Returns only when AH is zero; otherwise it reports, gives the handles back and throws. Callers
// can therefore use the returned registers without a test of their own.
Regs EmsTest::call(uint16_t ax, Regs r, const std::string& error_text) {
  r = call_unchecked(ax, r);
  if (r.ah() != 0) {
    Console& out = m_ctx.out;
    out.print("\nERROR: %s.\n", error_text.c_str());
    out.print("%s", ems_status_text(r.ah()).c_str());
    out.print("\n\nEMS tests failed\n");
    if (!out.verbose()) out.print("Use the -V (Verbose) switch for progress messages\n");
    ended();
  }
  return r;
}

// The ending for failures found by the test itself, where there is no driver status to translate.
void EmsTest::data_failure(const std::string& text) {
  Console& out = m_ctx.out;
  out.print("\nERROR: %s\n\nEMS tests failed\n", text.c_str());
  if (!out.verbose()) out.print("Use the -V (Verbose) switch for progress messages\n");
  ended();
}

void EmsTest::ended() {
  // The handles go back before the throw. The handler in run() calls give_back() again, which then
  // finds zeros and does nothing.
  give_back();
  throw TestEnded{};
}

// Handles still held after a failure go back to the driver, so that the expanded memory is
// not lost until the next restart.
void EmsTest::give_back() {
  // The restore must come before the release: by the EMS specification a handle cannot be released
  // while a page map is still saved under it.
  if (m_b && m_b_saved) {
    Regs r;
    r.dx = m_b;
    call_unchecked(0x4800, r);
    m_b_saved = false;
  }
  // The loop goes through pointers so that each handle can be set to zero once it is handed in,
  // which keeps a second pass from releasing it twice.
  for (uint16_t* h : {&m_a, &m_b, &m_c, &m_d}) {
    if (*h) {
      Regs r;
      r.dx = *h;
      // The unchecked call matters here: call() would answer a failure with ended(), which comes
      // back to this function. One refused release also does not stop the others.
      call_unchecked(0x4500, r);
      *h = 0;
    }
  }
}

uint16_t EmsTest::allocate(uint16_t pages, const std::string& error_text) {
  Regs r;
  r.bx = pages;
  return call(0x4300, r, error_text).dx;
}

void EmsTest::map(uint8_t physical, uint16_t logical, uint16_t handle) {
  Regs r;
  r.bx = logical;
  r.dx = handle;
  // The physical page number travels in AL, so window 2 makes AX = 4402h.
  call(static_cast<uint16_t>(0x4400 | physical), r, "Map handle page failed");
}

// The handle is cleared only after the driver accepts it. If the call fails, it is still set when
// give_back() runs, which then tries once more.
void EmsTest::release(uint16_t& handle) {
  Regs r;
  r.dx = handle;
  call(0x4500, r, "Could not release EMS handle");
  handle = 0;
}

void EmsTest::write_page(uint16_t segment, uint8_t value, const char* cause) {
  Machine& m = m_ctx.machine;
  m.fill(segment, 0, kPage, value);
  // The whole page is written before it is read back, so a byte disturbed by a later write in the
  // same page is caught too. check() gives the offset of the first wrong byte, or -1.
  long bad = m.check(segment, 0, kPage, value);
  if (bad >= 0) {
    m_ctx.out.print("\nCould not write to byte at %04X:%04X\n", segment, static_cast<unsigned>(bad));
    m_ctx.out.print("ERROR: Could not write to EMS page ");
    m_ctx.out.print("at segment %X", segment);
    data_failure(cause);
  }
}

bool EmsTest::detect() {
  Console& out = m_ctx.out;
  Machine& m = m_ctx.machine;
  Regs r;
  // DOS function 35h returns the INT 67h vector in ES:BX. The driver's device header starts at
  // offset 0 of that segment with its name at 0Ah, so the name can be compared before INT 67h is
  // called at all.
  r.ax = 0x3567;
  m.int21(r);
  const char* name = "EMMXXXX0";
  for (uint16_t i = 0; i < 8; ++i) {
    if (m.peek(r.es, static_cast<uint16_t>(0x0A + i)) != static_cast<uint8_t>(name[i])) {
      out.print("Expanded Memory Manager not found\n");
      out.print("EMS tests not run\n");
      return false;
    }
  }
  out.print("Found Expanded Memory Manager ");
  call(0x4000, Regs{}, "EMM Not functional");
  m_version = call(0x4600, Regs{}, "Could not get EMS version").al();
  out.print("version %x.%x\n", m_version >> 4, m_version & 0x0F);
  // The version is BCD with one digit in each half: 3.2 is 32h and 4.0 is 40h, so a plain
  // comparison orders them.
  if (m_version < 0x32) {
    out.print("EMS version is prior to 3.2. VIRNO 5.0 requires 3.2 or later.\n");
    out.print("EMS tests not run\n");
    return false;
  }
  if (!find_frame()) return false;
  // Set only after everything was found, so a failed detection is tried again by the next run(),
  // while a successful one is reused with its windows and buffer.
  m_detected = true;
  return true;
}

// Fills m_frame with the windows to test. A regular page frame gives four adjacent ones; without
// it, a 4.0 driver is asked for its mappable pages and three or four of them are used, together
// with a partial map buffer.
bool EmsTest::find_frame() {
  Console& out = m_ctx.out;
  Machine& m = m_ctx.machine;
  auto not_run = [&](const char* why) {
    out.print("%s", why);
    out.print("EMS tests not run\n");
    return false;
  };
  // An earlier detection may have stopped after adding windows.
  m_frame.clear();
  Regs r = call_unchecked(0x4100, Regs{});
  if (r.ah() == 0) {
    // Windows are 400h paragraphs, or 16 KB, apart: a frame at D000h gives D000h, D400h, D800h and
    // DC00h as physical pages 0 to 3.
    for (uint8_t i = 0; i < 4; ++i) m_frame.push_back({static_cast<uint16_t>(r.bx + i * 0x400), i});
    out.print("Page frame segment: %X\n", r.bx);
    return true;
  }
  // Functions 58h and 4Fh, used from here on, came with EMS 4.0.
  if (m_version < 0x40) return not_run("Could not locate an EMS page frame\n");

  r = call_unchecked(0x5801, Regs{});
  if (r.ah() != 0) return not_run("Could not locate an EMS page frame\n");
  uint16_t count = r.cx;
  // Each entry of the array is two words, the segment and then the physical page number, hence
  // four bytes per page.
  uint16_t array = dos_allocate(m, uint32_t(count) * 4);
  if (!array) {
    out.print("Insufficient conventional memory for EMS tests to run\n");
    return false;
  }
  Regs get;
  get.es = array;
  get.di = 0;
  r = call_unchecked(0x5800, get);
  if (r.ah() != 0) {
    dos_free(m, array);
    return not_run("Could not locate an EMS page frame\n");
  }
  for (uint16_t i = 0; i < count && m_frame.size() < 4; ++i) {
    uint16_t segment = m.peek_word(array, static_cast<uint16_t>(i * 4));
    uint16_t physical = m.peek_word(array, static_cast<uint16_t>(i * 4 + 2));
    // Mappable pages can also lie in conventional memory, where test patterns would overwrite what
    // DOS and programs keep there.
    if (segment < 0xC000) continue;
    m_frame.push_back({segment, static_cast<uint8_t>(physical)});
    out.print("Discontiguous EMS page frame %u at %X\n", physical, segment);
  }
  // Freed before the checks below, so that their early returns need not do it.
  dos_free(m, array);
  if (m_frame.size() < 3) {
    out.print("%d EMS page frame(s) are not sufficient for VIRNO\n", static_cast<int>(m_frame.size()));
    out.print("EMS tests not run\n");
    return false;
  }
  Regs size;
  size.bx = static_cast<uint16_t>(m_frame.size());
  r = call_unchecked(0x4F02, size);
  if (r.ah() != 0) return not_run("Unable to determine partial page map size\n");
  // Kept until finish(). A nonzero segment also tells body() to save the mapping with function 4Fh
  // instead of 47h and 48h.
  m_partial_map = dos_allocate(m, r.al());
  if (!m_partial_map) {
    out.print("Insufficient conventional memory for VMEMCHK to run\n");
    return false;
  }
  return true;
}

// One round of the test. The steps depend on each other: the patterns written through m_a are what
// proves the later save and restore, and m_b must stay allocated while a map is saved under it.
void EmsTest::body() {
  Console& out = m_ctx.out;
  Machine& m = m_ctx.machine;
  const int pages = static_cast<int>(m_frame.size());

  Regs r = call(0x4200, Regs{}, "Could not get unallocated page count");
  out.print("Unallocated pages: %d Total pages: %d\n", r.bx, r.dx);
  // One page for each window goes to m_a and one more to m_b, so four windows need five free
  // pages.
  if (r.bx < pages + 1) {
    out.print("VMEMTEST requires a minimum of %d unallocated EMS pages\n", pages + 1);
    out.print("EMS tests not run\n");
    throw TestEnded{};
  }

  out.print("Running EMS tests\n");
  if (!out.verbose()) out.print("Working ");
  m_a = allocate(static_cast<uint16_t>(pages), format_text("Could not allocate %u EMS pages\n", static_cast<unsigned>(pages)));
  out.progress("Allocated %d pages to handle %u\n", pages, m_a);
  m_b = allocate(1, "Could not allocate 1 EMS page\n");
  out.progress("Allocated 1 page to handle %u\n", m_b);

  out.progress("Processing handle %u: ", m_a);
  for (int i = 0; i < pages; ++i) {
    map(m_frame[i].physical, static_cast<uint16_t>(i), m_a);
    out.progress("page %d ... ", m_frame[i].physical);
    // Each window gets its own digit, '0' for the first and '3' for the fourth, so the check after
    // the restore also notices pages that came back in the wrong window.
    write_page(m_frame[i].segment, static_cast<uint8_t>('0' + i), "Possible cause: EMS was configured to overlay ROM");
  }
  out.progress("Writes OK\n");

  if (m_partial_map) {
    // Function 4F00h reads a count word followed by the segments. Windows at C000h, C400h and
    // C800h are stored as 3, C000h, C400h, C800h.
    m.poke_word(kProgramSegment, kSegmentListOffset, static_cast<uint16_t>(pages));
    for (int i = 0; i < pages; ++i)
      m.poke_word(kProgramSegment, static_cast<uint16_t>(kSegmentListOffset + 2 + 2 * i), m_frame[i].segment);
    Regs save;
    save.ds = kProgramSegment;
    save.si = kSegmentListOffset;
    save.es = m_partial_map;
    save.di = 0;
    call(0x4F00, save, "Unable to obtain partial page map");
    out.progress("Saved partial page map\n");
  } else {
    Regs save;
    save.dx = m_b;
    call(0x4700, save, "Could not save page map");
    // Set after the save has succeeded, so give_back() does not restore a map that was never
    // stored.
    m_b_saved = true;
    out.progress("Saved page map using handle %u\n", m_b);
  }

  out.progress("Processing handle %u: ", m_b);
  for (int i = 0; i < pages; ++i) {
    // The same logical page goes into each window in turn, replacing the pages of m_a. Their
    // digits must survive this unseen.
    map(m_frame[i].physical, 0, m_b);
    out.progress("page %d ... ", m_frame[i].physical);
    write_page(m_frame[i].segment, static_cast<uint8_t>('a' + i), "Possible cause: defective memory chip");
  }
  out.progress("Writes OK\n");
  // One logical page shows through every window unless the driver copies pages about.
  m_emulated = false;
  // With four windows the last write is 'd'. If the windows truly share one page, each now reads
  // 'd'; a driver that copies leaves 'a', 'b' and 'c' in the first three.
  for (int i = 0; i < pages; ++i)
    if (m.peek(m_frame[i].segment, 0) != static_cast<uint8_t>('a' + pages - 1)) m_emulated = true;

  if (m_partial_map) {
    Regs restore;
    restore.ds = m_partial_map;
    restore.si = 0;
    call(0x4F01, restore, "Could not restore partial page map");
    out.progress("Restored partial page map\nChecking data ...");
  } else {
    Regs restore;
    restore.dx = m_b;
    call(0x4800, restore, "Could not restore page map");
    m_b_saved = false;
    out.progress("Restored page map using handle %u\nChecking data ...", m_b);
  }
  // The restore has put the pages of m_a back, so the digits written at the start must show again
  // over the full 16 KB.
  for (int i = 0; i < pages; ++i)
    if (m.check(m_frame[i].segment, 0, kPage, static_cast<uint8_t>('0' + i)) >= 0)
      data_failure("Data does not match\nPossible cause: EMS was configured to overlay ROM");
  out.progress("data is intact\n");

  if (m_version >= 0x40) {
    const char* name = "VMEMTEST";
    for (uint16_t i = 0; i < 8; ++i)
      m.poke(kProgramSegment, static_cast<uint16_t>(kHandleNameOffset + i), static_cast<uint8_t>(name[i]));
    Regs set;
    set.dx = m_a;
    set.ds = kProgramSegment;
    set.si = kHandleNameOffset;
    call(0x5301, set, "Could not set handle name");
    out.progress("Set handle name\n");
  }
  // release() sets the member to zero, so the number is copied for the message.
  uint16_t a = m_a;
  release(m_a);
  out.progress("Released handle %u\n", a);

  if (!m_emulated || m_ctx.options.all_ems_pages) {
    // The count is asked for again because the pages of m_a have just returned to the pool.
    Regs free_count = call(0x4200, Regs{}, "Could not get unallocated page count");
    uint16_t count = free_count.bx;
    m_c = allocate(count, "Could not allocate memory");
    out.progress("Allocated %d pages for handle %u\n", count, m_c);
    out.progress("Writing to the pages for handle %u\n", m_c);
    // One window is enough here, as the aim is to reach each free page and not each window.
    // Writing 00h and then FFh drives each bit both ways.
    for (uint16_t n = 0; n < count; ++n) {
      map(m_frame[0].physical, n, m_c);
      out.progress("%3d ", n);
      write_page(m_frame[0].segment, 0x00, "Possible cause: bad memory chip");
      write_page(m_frame[0].segment, 0xFF, "Possible cause: bad memory chip");
    }
    out.progress("\nWrites OK\n");
    uint16_t c = m_c;
    release(m_c);
    out.progress("Released handle %u\n", c);
  } else {
    out.print("Software implementation of EMS detected\n");
    out.print("All free expanded memory pages will NOT be tested\n");
    out.print("Use the -A option to test all expanded memory pages\n");
  }

  // Shows that the driver can still allocate and map a page after the large handle was released or
  // the full pass was skipped.
  Regs one;
  one.bx = 1;
  Regs got = call_unchecked(0x4300, one);
  if (got.ah() != 0) data_failure("Could not allocate 1 page");
  m_d = got.dx;
  out.progress("Allocated 1 page to handle %u\n", m_d);
  out.progress("Mapping in page for handle %u\n", m_d);
  map(m_frame[0].physical, 0, m_d);
  uint16_t d = m_d;
  release(m_d);
  out.progress("Released handle %u\n", d);

  // Saves and restores once more after the other handles have come and gone, to see that the save
  // area of m_b still works.
  if (!m_partial_map) {
    Regs save;
    save.dx = m_b;
    call(0x4700, save, "Could not save page map");
    m_b_saved = true;
    out.progress("Saved page map using handle %u\n", m_b);
    call(0x4800, save,
         "Could not restore page map\nProbable cause: errors in the PC-DOS 4.00 or 4.01 XMA2EMS.SYS driver");
    m_b_saved = false;
    out.progress("Restored page map using handle %u\n", m_b);
  }

  uint16_t b = m_b;
  release(m_b);
  out.progress("Released handle %u\n", b);
  out.print("\nEMS tests completed successfully\n");
}

int EmsTest::run() {
  try {
    if (!m_detected && !detect()) return 0;
    body();
    return 1;
  } catch (const TestEnded&) {
    // Covers the exceptions that did not pass through ended(), such as the one for too few free
    // pages.
    give_back();
    return 0;
  }
}

// Belongs after the last run(): m_detected stays set, so a later round would not allocate the
// buffer again. A repeated call does nothing.
void EmsTest::finish() {
  if (m_partial_map) {
    dos_free(m_ctx.machine, m_partial_map);
    m_partial_map = 0;
  }
}

}  // namespace vmemtest
