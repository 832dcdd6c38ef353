// DOS memory allocation: conventional and upper memory blocks, link state and strategy.
#pragma once

#include <cstdint>
#include <vector>

#include "vmemtest/machine_config.hh"

namespace vmemtest {

// DOS error numbers the arena returns.
enum DosError : uint16_t {
  kDosInvalidFunction = 1,
  kDosArenaTrashed = 7,
  kDosNoMemory = 8,
  kDosBadBlock = 9,
};

class DosArena {
 public:
  // Conventional memory runs from `low_first` up to A000h; each range of `upper` is one area.
  DosArena(uint16_t low_first, const std::vector<SegmentRange>& upper);

  // Each returns 0 or a DOS error. On error 8, `largest` is the biggest block that would do.
  uint16_t allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest);
  uint16_t resize(uint16_t segment, uint16_t paragraphs, uint16_t& largest);
  uint16_t release(uint16_t segment);

  uint16_t strategy() const { return m_strategy; }
  uint16_t set_strategy(uint16_t strategy);
  bool linked() const { return m_linked; }
  uint16_t set_link(uint16_t state);
  bool has_upper() const { return m_areas.size() > 1; }

  // Paragraphs in blocks that are not free, for tests that look for leaks.
  unsigned used_paragraphs(bool upper) const;

 private:
  struct Block {
    uint16_t segment;     // first data paragraph; its control block is the paragraph before
    uint32_t paragraphs;  // data paragraphs
    bool used;
  };
  struct Area {
    bool upper;
    std::vector<Block> blocks;  // in address order, covering the area
  };
  bool find(uint16_t segment, size_t& area, size_t& block) const;
  void merge_free(Area& area);

  std::vector<Area> m_areas;  // conventional first
  uint16_t m_strategy = 0;
  bool m_linked = false;
};

}  // namespace vmemtest
