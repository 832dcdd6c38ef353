// One bank of real memory (conventional, extended or expanded) with the defects a machine may have.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vmemtest {

// A defective byte: after any store it holds `stuck_value`, or, when `inverts` is set, the
// complement of what was stored, so it never reads back.
struct ByteFault {
  size_t offset = 0;
  bool inverts = true;
  uint8_t stuck_value = 0;
};

// Bytes stored and compared by everything that touches the machine's memory.
struct MemoryTraffic {
  uint64_t written = 0;
  uint64_t verified = 0;
};

class MemoryRegion {
 public:
  MemoryRegion(size_t size, MemoryTraffic* traffic);

  size_t size() const { return m_size; }
  void add_fault(const ByteFault& fault);

  // Stores go through these so that defective bytes show.
  void fill(size_t offset, size_t length, uint8_t value);
  void store(size_t offset, const uint8_t* source, size_t length);
  void store_byte(size_t offset, uint8_t value) { store(offset, &value, 1); }
  // Copies within or between regions, like a block move of the memory controller.
  void copy_from(size_t offset, const MemoryRegion& source, size_t source_offset, size_t length);

  uint8_t load_byte(size_t offset) const { return m_data.get()[offset]; }
  const uint8_t* data(size_t offset) const { return m_data.get() + offset; }
  // Offset of the first byte in the range that does not hold `value`, or -1.
  long first_mismatch(size_t offset, size_t length, uint8_t value) const;

 private:
  void apply_faults(size_t offset, size_t length);

  struct FreeDeleter { void operator()(uint8_t* p) const; };
  std::unique_ptr<uint8_t, FreeDeleter> m_data;
  size_t m_size;
  std::vector<ByteFault> m_faults;  // sorted by offset
  MemoryTraffic* m_traffic;
};

// Where a real-mode address lands: a region, an offset in it, and how many bytes from there on
// stay in that region.
struct Place {
  MemoryRegion* region = nullptr;
  size_t offset = 0;
  size_t run = 0;
};

// The first megabyte as the processor sees it, expanded memory windows included.
class AddressSpace {
 public:
  virtual ~AddressSpace() = default;
  virtual Place resolve(uint32_t linear) = 0;

  // One byte at a linear address; where no memory answers, reads give 0xFF and
  // writes are lost, as on an open bus.
  uint8_t load_byte(uint32_t linear) {
    Place p = resolve(linear);
    return p.region ? p.region->load_byte(p.offset) : 0xFF;
  }
  void store_byte(uint32_t linear, uint8_t value) {
    Place p = resolve(linear);
    if (p.region) p.region->store_byte(p.offset, value);
  }
};

}  // namespace vmemtest
