// The extended memory driver: blocks and handles, locks, block moves, the HMA and the A20 line.
#pragma once

#include <cstdint>
#include <vector>

#include "vmemtest/machine_config.hh"
#include "vmemtest/memory_region.hh"
#include "vmemtest/regs.hh"

namespace vmemtest {

// Error codes the driver returns in BL.
enum XmsError : uint8_t {
  kXmsNotImplemented = 0x80,
  kXmsNoHma = 0x90,
  kXmsHmaInUse = 0x91,
  kXmsHmaMin = 0x92,
  kXmsHmaNotAllocated = 0x93,
  kXmsA20StillEnabled = 0x94,
  kXmsNoMemory = 0xA0,
  kXmsNoHandles = 0xA1,
  kXmsBadHandle = 0xA2,
  kXmsBadSourceHandle = 0xA3,
  kXmsBadSourceOffset = 0xA4,
  kXmsBadDestHandle = 0xA5,
  kXmsBadDestOffset = 0xA6,
  kXmsBadLength = 0xA7,
  kXmsBadOverlap = 0xA8,
  kXmsNotLocked = 0xAA,
  kXmsLocked = 0xAB,
  kXmsLockOverflow = 0xAC,
  kXmsNoUmbs = 0xB1,
};

// Extended memory starts above the high memory area.
constexpr uint32_t kXmsPoolBase = 0x110000;

class XmsDriver {
 public:
  XmsDriver(const MachineConfig& config, AddressSpace& low, MemoryTraffic* traffic);

  // One call through the driver's entry point: AH is the function.
  void call(Regs& r);

  MemoryRegion& pool() { return m_pool; }
  unsigned handles_in_use() const;

 private:
  struct Handle {
    bool used = false;
    uint32_t offset_kb = 0;
    uint32_t size_kb = 0;
    unsigned locks = 0;
  };
  bool fail(Regs& r, uint8_t code);
  Handle* handle(uint16_t number);
  std::vector<const Handle*> blocks_in_order(const Handle* except) const;
  bool find_room(uint32_t size_kb, const Handle* except, uint32_t& offset_kb) const;
  uint32_t free_kb(bool largest) const;
  uint8_t check_move_end(uint16_t number, uint32_t offset, uint32_t length, uint8_t bad_handle,
                         uint8_t bad_offset, Handle*& block);
  void move(Regs& r);

  const MachineConfig& m_config;
  AddressSpace& m_low;
  MemoryRegion m_pool;
  std::vector<Handle> m_handles;
  bool m_hma_used = false;
  unsigned m_local_a20 = 0;
  bool m_global_a20 = false;
};

}  // namespace vmemtest
