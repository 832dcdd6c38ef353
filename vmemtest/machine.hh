// The DOS machine the tester runs on: the first megabyte, DOS, and the XMS and EMS drivers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vmemtest/dos_arena.hh"
#include "vmemtest/ems_driver.hh"
#include "vmemtest/machine_config.hh"
#include "vmemtest/memory_region.hh"
#include "vmemtest/regs.hh"
#include "vmemtest/xms_driver.hh"

namespace vmemtest {

// Where the machine keeps its residents in the first megabyte.
constexpr uint16_t kEmsDriverSegment = 0x0100;  // device header, "EMMXXXX0" at offset 000Ah
constexpr uint16_t kEmsHandlerOffset = 0x0040;
constexpr uint16_t kXmsEntrySegment = 0x0110;
constexpr uint16_t kXmsEntryOffset = 0x0000;
constexpr uint16_t kBiosSegment = 0xF000;
constexpr uint16_t kBiosIretOffset = 0xFF53;
constexpr uint16_t kProgramSegment = 0x0400;     // the running program's data, 4 KB
constexpr uint16_t kProgramParagraphs = 0x0100;

class Machine final : public AddressSpace {
 public:
  explicit Machine(const MachineConfig& config);
  // The drivers keep references into the machine, so it stays where it was made.
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  const MachineConfig& config() const { return m_config; }

  // Software interrupts and far calls, as a program issues them.
  void int21(Regs& r);
  void int2f(Regs& r);
  void int67(Regs& r);
  void call_far(uint16_t segment, uint16_t offset, Regs& r);

  // Memory as the program touches it: every address goes through the expanded memory windows.
  Place resolve(uint32_t address) override;
  void fill(uint16_t segment, uint16_t offset, size_t length, uint8_t value);
  // Offset of the first byte that does not hold `value`, or -1.
  long check(uint16_t segment, uint16_t offset, size_t length, uint8_t value);
  uint8_t peek(uint16_t segment, uint16_t offset);
  void poke(uint16_t segment, uint16_t offset, uint8_t value);
  void poke_word(uint16_t segment, uint16_t offset, uint16_t value);
  void poke_dword(uint16_t segment, uint16_t offset, uint32_t value);
  uint16_t peek_word(uint16_t segment, uint16_t offset);

  const MemoryTraffic& traffic() const { return m_traffic; }
  DosArena& arena() { return m_arena; }
  XmsDriver* xms() { return m_xms.get(); }
  EmsDriver* ems() { return m_ems.get(); }

 private:
  bool injected(Service service, Regs& r);
  void dos_memory(Regs& r);

  MachineConfig m_config;
  MemoryTraffic m_traffic;
  MemoryRegion m_low;  // the first megabyte and the high memory area
  DosArena m_arena;
  std::unique_ptr<XmsDriver> m_xms;
  std::unique_ptr<EmsDriver> m_ems;
  std::vector<unsigned> m_fault_calls;  // calls seen so far, per call fault
};

}  // namespace vmemtest
