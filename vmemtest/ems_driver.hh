// The expanded memory driver: logical pages, handles, the page frame, mapping, save and restore.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "vmemtest/machine_config.hh"
#include "vmemtest/memory_region.hh"
#include "vmemtest/regs.hh"

namespace vmemtest {

// Statuses the driver returns in AH.
enum EmsStatus : uint8_t {
  kEmsOk = 0x00,
  kEmsSoftware = 0x80,
  kEmsBadHandle = 0x83,
  kEmsUndefined = 0x84,
  kEmsNoHandles = 0x85,
  kEmsContext = 0x86,
  kEmsTooManyTotal = 0x87,
  kEmsTooManyFree = 0x88,
  kEmsZeroPages = 0x89,
  kEmsBadLogical = 0x8A,
  kEmsBadPhysical = 0x8B,
  kEmsSaveFull = 0x8D,
  kEmsNoSave = 0x8E,
  kEmsBadSubfunction = 0x8F,
  kEmsDuplicateName = 0xA1,
  kEmsBadPointer = 0xA3,
};

constexpr size_t kEmsPageSize = 16384;

class EmsDriver {
 public:
  EmsDriver(const MachineConfig& config, AddressSpace& space, MemoryRegion& low, MemoryTraffic* traffic);

  // One INT 67h call.
  void call(Regs& r);

  // With switched pages, an address inside a mapped window lands in expanded memory.
  bool resolve_window(uint32_t address, Place& place);

  MemoryRegion& pages() { return m_pages; }
  unsigned handles_in_use() const;
  unsigned free_pages() const;

 private:
  struct Handle {
    bool used = false;
    std::vector<uint16_t> pages;  // logical page -> page of the store
    std::array<char, 8> name{};
    std::optional<std::vector<int32_t>> saved;  // saved mapping, one entry per window
  };
  struct Window {
    uint16_t segment;
    int32_t mapped = -1;  // page of the store, or -1
  };
  Handle* handle(uint16_t number);
  void map(size_t window, int32_t store_page);
  std::vector<int32_t> mapping() const;
  void set_mapping(const std::vector<int32_t>& pages);
  void unmap_pages_of(const Handle& h);
  uint8_t read_byte(uint32_t address) { return m_space.load_byte(address); }
  void write_byte(uint32_t address, uint8_t value) { m_space.store_byte(address, value); }
  uint16_t read_word(uint32_t address) { return read_byte(address) | (read_byte(address + 1) << 8); }
  void write_word(uint32_t address, uint16_t v) {
    write_byte(address, static_cast<uint8_t>(v));
    write_byte(address + 1, static_cast<uint8_t>(v >> 8));
  }
  int window_of(uint16_t segment) const;
  void partial_map(Regs& r);

  const MachineConfig& m_config;
  AddressSpace& m_space;
  MemoryRegion& m_low;
  MemoryRegion m_pages;
  std::vector<bool> m_page_used;
  std::vector<Handle> m_handles;
  std::vector<Window> m_windows;  // in physical page order, sorted by segment
  bool m_frame_windows = false;    // the first four windows form the page frame
};

}  // namespace vmemtest
