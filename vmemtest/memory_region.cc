// One bank of real memory with defective bytes that show after every store.
#include "vmemtest/memory_region.hh"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vmemtest {

void MemoryRegion::FreeDeleter::operator()(uint8_t* p) const { std::free(p); }

MemoryRegion::MemoryRegion(size_t size, MemoryTraffic* traffic)
    // calloc leaves large banks to the kernel's zero pages until a test touches them.
    : m_data(static_cast<uint8_t*>(std::calloc(size ? size : 1, 1))), m_size(size), m_traffic(traffic) {
  if (!m_data) throw std::bad_alloc();
}

void MemoryRegion::add_fault(const ByteFault& fault) {
  auto at = std::lower_bound(m_faults.begin(), m_faults.end(), fault.offset,
                             [](const ByteFault& f, size_t off) { return f.offset < off; });
  if (at != m_faults.end() && at->offset == fault.offset) {
    *at = fault;
  } else {
    m_faults.insert(at, fault);
  }
}

// Called after a store: each defective byte in the range shows its defect.
void MemoryRegion::apply_faults(size_t offset, size_t length) {
  if (m_faults.empty()) return;
  auto at = std::lower_bound(m_faults.begin(), m_faults.end(), offset,
                             [](const ByteFault& f, size_t off) { return f.offset < off; });
  for (; at != m_faults.end() && at->offset < offset + length; ++at) {
    uint8_t wanted = m_data.get()[at->offset];
    m_data.get()[at->offset] = at->inverts ? static_cast<uint8_t>(~wanted) : at->stuck_value;
  }
}

void MemoryRegion::fill(size_t offset, size_t length, uint8_t value) {
  std::memset(m_data.get() + offset, value, length);
  if (m_traffic) m_traffic->written += length;
  apply_faults(offset, length);
}

void MemoryRegion::store(size_t offset, const uint8_t* source, size_t length) {
  std::memmove(m_data.get() + offset, source, length);
  if (m_traffic) m_traffic->written += length;
  apply_faults(offset, length);
}

void MemoryRegion::copy_from(size_t offset, const MemoryRegion& source, size_t source_offset,
                             size_t length) {
  store(offset, source.m_data.get() + source_offset, length);
}

long MemoryRegion::first_mismatch(size_t offset, size_t length, uint8_t value) const {
  if (m_traffic) m_traffic->verified += length;
  const uint8_t* p = m_data.get() + offset;
  const uint64_t pattern = 0x0101010101010101ULL * value;
  size_t i = 0;
  // Wide blocks first: the compiler turns the inner loop into vector compares.
  constexpr size_t kBlock = 64;
  for (; i + kBlock <= length; i += kBlock) {
    uint64_t diff = 0;
    for (size_t w = 0; w < kBlock; w += 8) {
      uint64_t word;
      std::memcpy(&word, p + i + w, 8);
      diff |= word ^ pattern;
    }
    if (diff) break;
  }
  for (; i < length; ++i) {
    if (p[i] != value) return static_cast<long>(i);
  }
  return -1;
}

}  // namespace vmemtest
