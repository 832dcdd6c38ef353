// The machine model under the tester: descriptions, DOS memory, and the XMS and EMS drivers.
#include <gtest/gtest.h>

#include "vmemtest/machine.hh"

namespace vmemtest {
namespace {

// Drives the machine model the way a DOS program would: registers are loaded, an interrupt or the
// XMS entry point is called, and the returned registers are compared. Descriptions, memory regions
// and the DOS arena are also tested directly, without a machine. The call helpers take their
// registers by value, so one set can be reused for several calls. Inside the driver tests later
// calls rely on blocks, handles and mappings left by earlier ones, so the order of the lines
// matters.
Machine make(const std::string& description) {
  MachineConfig config = default_machine();
  std::string error = apply_description("xms_kb=256 ems_pages=16 " + description, config);
  EXPECT_EQ(error, "");
  return Machine(config);
}

TEST(Description, SettingsAndFaultsAreRead) {
  MachineConfig c = default_machine();
  // An empty return means the whole text was accepted, here with spaces, a comma and newlines as
  // separators and a # line in the middle.
  ASSERT_EQ(apply_description("dos=20.30, xms=2.0 xms_driver=2.77\n# comment=ignored\n"
                              "ems=3.2 ems_frame=E000 umb=C800-CBFF:D000-D7FF bad=ems:0x10/5A "
                              "bad=C800:0010 fail=ems:4F01:A3@2 fail=dos:48",
                              c),
            "");
  EXPECT_EQ(c.dos_major, 20);
  EXPECT_EQ(c.dos_minor, 30);
  // XMS versions fill a word with two digits of minor version, so 2.77 becomes 0x0277, while the
  // EMS version is packed into one byte, 3.2 becoming 0x32.
  EXPECT_EQ(c.xms_version, 0x0200);
  EXPECT_EQ(c.xms_driver, 0x0277);
  EXPECT_EQ(c.ems_version, 0x32);
  EXPECT_EQ(*c.ems_frame, 0xE000);
  ASSERT_EQ(c.umbs.size(), 2u);
  EXPECT_EQ(c.umbs[1].first, 0xD000);
  ASSERT_EQ(c.memory_faults.size(), 2u);
  EXPECT_FALSE(c.memory_faults[0].inverts);
  EXPECT_EQ(c.memory_faults[0].stuck_value, 0x5A);
  // A segment:offset address is stored as a linear one: 0xC800 * 16 + 0x10 = 0xC8010.
  EXPECT_EQ(c.memory_faults[1].offset, 0xC8010u);
  ASSERT_EQ(c.call_faults.size(), 2u);
  // Four digits name a function by all of AX, here 4F01; the @2 after the code selects the second
  // such call.
  EXPECT_TRUE(c.call_faults[0].whole_ax);
  EXPECT_EQ(c.call_faults[0].function, 0x4F01);
  EXPECT_EQ(c.call_faults[0].occurrence, 2u);
  EXPECT_EQ(c.call_faults[1].code, 5);  // DOS default: access denied
}

TEST(Description, MistakesAreRefusedWithAReason) {
  // Several entries sit just past a limit: 0x100000 is the first address after the first megabyte,
  // and 100 hex is one more than a byte can hold.
  for (const char* bad : {"xms_kb=lots", "colour=blue", "novalue", "dos=six", "xms=3.000", "ems=10.0",
                          "ems_frame=D100", "umb=0800-0FFF", "umb=D000-D3FF", "ems_map=C000:C000",
                          "bad=xms:zz", "bad=0x100000", "bad=ems:10/100", "fail=bios:10", "fail=xms:0B0C",
                          "fail=ems:44:0", "fail=ems:44@0", "conv=700", "ems_handles=1"}) {
    // Each text gets a fresh configuration, so an earlier mistake cannot influence the next one.
    MachineConfig c = default_machine();
    EXPECT_NE(apply_description(bad, c), "") << bad;
  }
}

TEST(Memory, DefectiveBytesNeverHoldWhatWasStored) {
  MemoryTraffic traffic;
  MemoryRegion region(64, &traffic);
  // Offset 10 returns the complement of what was stored, offset 20 returns 0x00 whatever is
  // written.
  region.add_fault({10, true, 0});
  region.add_fault({20, false, 0x00});
  region.fill(0, 64, 0x55);
  EXPECT_EQ(region.first_mismatch(0, 64, 0x55), 10);
  EXPECT_EQ(region.load_byte(10), 0xAA);
  EXPECT_EQ(region.load_byte(20), 0x00);
  region.fill(0, 64, 0x00);
  // The 53 bytes from 11 to 63 leave out the inverting byte, which still fails in the check of the
  // full range.
  EXPECT_EQ(region.first_mismatch(11, 53, 0x00), -1);  // stuck at the value written
  EXPECT_EQ(region.first_mismatch(0, 64, 0x00), 10);
  // Two fills of 64 bytes make 128; loads and comparisons add nothing to the written count.
  EXPECT_EQ(traffic.written, 128u);
}

TEST(DosMemory, StrategiesPlaceBlocksAndResizeReportsTheRoom) {
  DosArena arena(0x9000, {{0xC800, 0xC8FF}, {0xE000, 0xE0FF}});
  uint16_t seg = 0, largest = 0;
  ASSERT_EQ(arena.set_link(1), 0);
  // 0x41 is best fit in upper memory only, and it needs the upper areas linked first.
  ASSERT_EQ(arena.set_strategy(0x41), 0);
  ASSERT_EQ(arena.allocate(0x80, seg, largest), 0);
  // Each area has 0x100 paragraphs and its first one holds the control block, so data starts at
  // C801.
  EXPECT_EQ(seg, 0xC801);
  uint16_t second = 0;
  ASSERT_EQ(arena.allocate(0xC0, second, largest), 0);
  EXPECT_EQ(second, 0xE001);  // best fit: the first area no longer has room
  EXPECT_EQ(arena.resize(seg, 0x100, largest), kDosNoMemory);
  // 0x80 of its own + 0x7E free behind it + 1 control block = 0xFF.
  EXPECT_EQ(largest, 0xFF);  // its own paragraphs, the next block's and its control block
  EXPECT_EQ(arena.resize(seg, 0xFE, largest), 0);
  EXPECT_EQ(arena.allocate(0x10, second, largest), 0);  // in the second area's tail
  EXPECT_EQ(arena.allocate(0x40, second, largest), kDosNoMemory);
  EXPECT_EQ(arena.release(0x1234), kDosBadBlock);
  // The last part works on low memory, so the upper areas are unlinked again.
  ASSERT_EQ(arena.set_link(0), 0);
  ASSERT_EQ(arena.set_strategy(0x02), 0);  // last fit, low memory
  ASSERT_EQ(arena.allocate(0x10, seg, largest), 0);
  // Last fit takes the top of the free space, so the 0x10 paragraphs end exactly at A000.
  EXPECT_EQ(seg, 0xA000 - 0x10);
  EXPECT_EQ(arena.set_strategy(0x03), kDosInvalidFunction);
}

TEST(DosMemory, NoFreeConventionalMemoryMeansNone) {
  Machine m = make("conv=0");
  Regs r;
  r.ax = 0x4800;
  r.bx = 1;
  m.int21(r);
  EXPECT_TRUE(r.carry);
  EXPECT_EQ(r.ax, kDosNoMemory);
  // BX held the request of 1 and must come back as 0, the largest block available.
  EXPECT_EQ(r.bx, 0);
}

// The driver is reached by a far call with the function in AH, not by an interrupt.
Regs xms_call(Machine& m, uint8_t fn, Regs r = {}) {
  r.set_ah(fn);
  m.call_far(kXmsEntrySegment, kXmsEntryOffset, r);
  return r;
}

// Writes the 16-byte move structure at the start of the program segment: length, source handle and
// offset, destination handle and offset. With handle 0 the offset is a segment:offset pointer into
// conventional memory, so 0x50000000 means 5000:0000.
void put_move(Machine& m, uint32_t length, uint16_t sh, uint32_t so, uint16_t dh, uint32_t d) {
  m.poke_dword(kProgramSegment, 0, length);
  m.poke_word(kProgramSegment, 4, sh);
  m.poke_dword(kProgramSegment, 6, so);
  m.poke_word(kProgramSegment, 10, dh);
  m.poke_dword(kProgramSegment, 12, d);
}

// DS:SI points at the structure, so put_move has to run before this.
Regs xms_move(Machine& m) {
  Regs r;
  r.ds = kProgramSegment;
  r.si = 0;
  return xms_call(m, 0x0B, r);
}

TEST(XmsDriver, LocksMovesAndResizesKeepBlocksSound) {
  Machine m = make("");
  Regs r;
  r.dx = 16;
  Regs a = xms_call(m, 0x09, r);
  ASSERT_EQ(a.ax, 1);
  Regs b = xms_call(m, 0x09, r);
  ASSERT_EQ(b.ax, 1);
  // Data moved into A survives A's growth past B, which makes the driver move the block.
  m.fill(0x5000, 0, 16384, 0x3C);
  put_move(m, 16384, 0, 0x50000000, a.dx, 0);
  ASSERT_EQ(xms_move(m).ax, 1);
  Regs grow;
  grow.dx = a.dx;
  grow.bx = 64;
  ASSERT_EQ(xms_call(m, 0x0F, grow).ax, 1);
  // Clearing the buffer first makes sure the check below sees data copied back from A and not the
  // original fill.
  m.fill(0x5000, 0, 16384, 0);
  put_move(m, 16384, a.dx, 0, 0, 0x50000000);
  ASSERT_EQ(xms_move(m).ax, 1);
  EXPECT_EQ(m.check(0x5000, 0, 16384, 0x3C), -1);

  // The rows rely on A now having 64 KB and B 16 KB. Offset 70000 is past A's 65536 bytes and
  // 17000 past B's 16384, while offset 8 lies inside B but 8 + 16384 runs over its end, which
  // counts as a bad length.
  struct Row {
    uint32_t length;
    uint16_t sh;
    uint32_t so;
    uint16_t dh;
    uint32_t d;
    uint8_t error;
  } rows[] = {
      {3, 0, 0x50000000, a.dx, 0, kXmsBadLength},
      {16, 99, 0, 0, 0x50000000, kXmsBadSourceHandle},
      {16, a.dx, 70000, 0, 0x50000000, kXmsBadSourceOffset},
      {16, 0, 0x50000000, 99, 0, kXmsBadDestHandle},
      {16, 0, 0x50000000, b.dx, 17000, kXmsBadDestOffset},
      {16384, 0, 0x50000000, b.dx, 8, kXmsBadLength},
      {1024, a.dx, 0, a.dx, 512, kXmsBadOverlap},
  };
  for (const Row& row : rows) {
    put_move(m, row.length, row.sh, row.so, row.dh, row.d);
    Regs res = xms_move(m);
    EXPECT_EQ(res.ax, 0) << int(row.error);
    EXPECT_EQ(res.bl(), row.error);
  }

  Regs h;
  h.dx = a.dx;
  Regs lock = xms_call(m, 0x0C, h);
  ASSERT_EQ(lock.ax, 1);
  // The lock returns the block's linear address in DX:BX. Until it is unlocked, the block can be
  // neither freed nor resized.
  EXPECT_GE((uint32_t(lock.dx) << 16) | lock.bx, kXmsPoolBase);
  EXPECT_EQ(xms_call(m, 0x0A, h).bl(), kXmsLocked);
  grow.bx = 128;
  EXPECT_EQ(xms_call(m, 0x0F, grow).bl(), kXmsLocked);
  EXPECT_EQ(xms_call(m, 0x0E, h).bh(), 1);
  EXPECT_EQ(xms_call(m, 0x0D, h).ax, 1);
  EXPECT_EQ(xms_call(m, 0x0D, h).bl(), kXmsNotLocked);
  EXPECT_EQ(xms_call(m, 0x0A, h).ax, 1);
  EXPECT_EQ(xms_call(m, 0x0A, h).bl(), kXmsBadHandle);

  Regs want;
  // 0xFFFF asks for the whole high memory area.
  want.dx = 0xFFFF;
  EXPECT_EQ(xms_call(m, 0x01, want).ax, 1);
  EXPECT_EQ(xms_call(m, 0x01, want).bl(), kXmsHmaInUse);
  EXPECT_EQ(xms_call(m, 0x02).ax, 1);
  EXPECT_EQ(xms_call(m, 0x02).bl(), kXmsHmaNotAllocated);
  EXPECT_EQ(xms_call(m, 0x88).bl(), kXmsNotImplemented);
}

TEST(XmsDriver, FreeMemoryAndHandlesRunOut) {
  Machine m = make("xms_handles=2");
  Regs r;
  r.dx = 200;
  ASSERT_EQ(xms_call(m, 0x09, r).ax, 1);
  Regs q = xms_call(m, 0x08);
  // 256 - 200 = 56 KB remain in one piece, so the total in DX equals the largest block in AX.
  EXPECT_EQ(q.dx, 56);
  EXPECT_EQ(q.ax, 56);
  r.dx = 57;
  EXPECT_EQ(xms_call(m, 0x09, r).bl(), kXmsNoMemory);
  r.dx = 56;
  ASSERT_EQ(xms_call(m, 0x09, r).ax, 1);
  EXPECT_EQ(xms_call(m, 0x08).bl(), kXmsNoMemory);
  r.dx = 0;
  // A block of size 0 needs no memory, so the error can only come from both handles being in use.
  EXPECT_EQ(xms_call(m, 0x09, r).bl(), kXmsNoHandles);
}

Regs ems_call(Machine& m, uint16_t ax, Regs r = {}) {
  r.ax = ax;
  m.int67(r);
  return r;
}

TEST(EmsDriver, HandlesMappingSaveAndRestoreFollowTheRules) {
  Machine m = make("ems_handles=4");
  Regs n;
  n.bx = 0;
  EXPECT_EQ(ems_call(m, 0x4300, n).ah(), kEmsZeroPages);
  n.bx = 17;
  EXPECT_EQ(ems_call(m, 0x4300, n).ah(), kEmsTooManyTotal);
  n.bx = 10;
  Regs a = ems_call(m, 0x4300, n);
  ASSERT_EQ(a.ah(), 0);
  n.bx = 7;
  EXPECT_EQ(ems_call(m, 0x4300, n).ah(), kEmsTooManyFree);
  n.bx = 1;
  Regs b = ems_call(m, 0x4300, n);
  Regs c = ems_call(m, 0x4300, n);
  ASSERT_EQ(c.ah(), 0);
  // Three allocations exhaust four handles, because one belongs to the system from the start. Four
  // of the 16 pages are still free, so memory is not the cause.
  EXPECT_EQ(ems_call(m, 0x4300, n).ah(), kEmsNoHandles);

  Regs map;
  map.dx = a.dx;
  map.bx = 10;
  EXPECT_EQ(ems_call(m, 0x4400, map).ah(), kEmsBadLogical);
  map.bx = 0;
  // AL is the physical page, and 4 is one past the last of the frame's pages 0 to 3.
  EXPECT_EQ(ems_call(m, 0x4404, map).ah(), kEmsBadPhysical);
  map.dx = 77;
  EXPECT_EQ(ems_call(m, 0x4400, map).ah(), kEmsBadHandle);

  Regs h;
  h.dx = b.dx;
  EXPECT_EQ(ems_call(m, 0x4800, h).ah(), kEmsNoSave);
  EXPECT_EQ(ems_call(m, 0x4700, h).ah(), 0);
  EXPECT_EQ(ems_call(m, 0x4700, h).ah(), kEmsSaveFull);
  // A handle with a saved context cannot be released until that context is restored.
  EXPECT_EQ(ems_call(m, 0x4500, h).ah(), kEmsContext);
  EXPECT_EQ(ems_call(m, 0x4800, h).ah(), 0);
  EXPECT_EQ(ems_call(m, 0x4500, h).ah(), 0);

  for (int i = 0; i < 8; ++i) m.poke(kProgramSegment, static_cast<uint16_t>(0x40 + i), "SAMENAME"[i]);
  Regs name;
  name.ds = kProgramSegment;
  name.si = 0x40;
  name.dx = a.dx;
  EXPECT_EQ(ems_call(m, 0x5301, name).ah(), 0);
  name.dx = c.dx;
  EXPECT_EQ(ems_call(m, 0x5301, name).ah(), kEmsDuplicateName);
}

TEST(EmsDriver, SwitchedPagesAliasAndCopiedPagesDoNot) {
  for (bool soft : {false, true}) {
    Machine m = make(soft ? "ems_soft=1" : "");
    Regs n;
    n.bx = 2;
    Regs h = ems_call(m, 0x4300, n);
    Regs map;
    map.dx = h.dx;
    map.bx = 0;
    ASSERT_EQ(ems_call(m, 0x4400, map).ah(), 0);
    ASSERT_EQ(ems_call(m, 0x4401, map).ah(), 0);
    m.fill(0xD400, 0, 16384, 0x77);  // through physical page 1
    // Physical pages 0 and 1 both show logical page 0. Switched hardware makes a write through one
    // visible in the other; a copying driver gives each window its own data.
    EXPECT_EQ(m.peek(0xD000, 0), soft ? 0x00 : 0x77) << soft;
    // Either way the data belongs to logical page 0 and comes back when it is mapped again.
    map.bx = 1;
    // Mapping another page here makes the copying driver store the window's contents back into
    // logical page 0, which is then read through physical page 2 at D800.
    ASSERT_EQ(ems_call(m, 0x4401, map).ah(), 0);
    map.bx = 0;
    ASSERT_EQ(ems_call(m, 0x4402, map).ah(), 0);
    EXPECT_EQ(m.check(0xD800, 0, 16384, 0x77), -1) << soft;
  }
}

TEST(EmsDriver, VersionThreeLacksTheFourPointZeroFunctions) {
  Machine m = make("ems=3.2");
  for (uint16_t ax : {0x4F02, 0x5301, 0x5801}) EXPECT_EQ(ems_call(m, ax).ah(), kEmsUndefined) << ax;
  Machine none = make("ems=none");
  Regs r;
  r.ax = 0x3567;
  none.int21(r);
  // The driver's device name starts at offset 0x0A of the interrupt's segment, so without a driver
  // no E of EMMXXXX0 may be there.
  EXPECT_NE(none.peek(r.es, 0x0A), 'E');
}

}  // namespace
}  // namespace vmemtest
