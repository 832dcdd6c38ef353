// DOS memory allocation with first, best and last fit, in low and in upper memory.
#include "vmemtest/dos_arena.hh"

#include <algorithm>

namespace vmemtest {

// Models memory as a list of areas, low memory first, each a run of blocks in address order, and
// allocates, resizes and releases blocks in it. At the start each area is one free block, less the
// paragraph of its control block. The strategy and link state, set beforehand, steer where an
// allocation looks, and it splits the block it picks. Resizing and release find a used block by
// its data segment and join neighbouring free blocks, which later growth relies on.
DosArena::DosArena(uint16_t low_first, const std::vector<SegmentRange>& upper) {
  // Every block is preceded by a one-paragraph control block.
  if (low_first > 0x9FFF) low_first = 0x9FFF;  // no free conventional memory: a control block only
  m_areas.push_back({false, {{static_cast<uint16_t>(low_first + 1), uint32_t(0xA000 - low_first - 1), false}}});
  auto sorted = upper;
  std::sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a.first < b.first; });
  for (const auto& r : sorted)
    m_areas.push_back({true, {{static_cast<uint16_t>(r.first + 1), uint32_t(r.last - r.first), false}}});
}

uint16_t DosArena::set_strategy(uint16_t strategy) {
  // Fit 0-2 (first, best, last), searched low only, upper only (40h) or upper first (80h).
  uint16_t fit = strategy & 0x3F, where = strategy & 0xC0;
  // A refused value leaves the old strategy in force. 41h passes as best fit (1) in upper memory
  // only (40h); C0h sets both placement bits and fails.
  if (fit > 2 || where == 0xC0 || (strategy & 0xFF00)) return kDosInvalidFunction;
  m_strategy = strategy;
  return 0;
}

uint16_t DosArena::set_link(uint16_t state) {
  if (state > 1) return kDosInvalidFunction;
  if (state == 1 && !has_upper()) return kDosInvalidFunction;
  m_linked = state == 1;
  return 0;
}

uint16_t DosArena::allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest) {
  uint16_t fit = m_strategy & 0x3F;
  // The placement bits count only while upper memory is linked; otherwise a request goes to low
  // memory alone, whatever the strategy.
  bool upper_first = m_linked && (m_strategy & 0xC0);
  bool upper_only = m_linked && (m_strategy & 0x40);
  uint32_t best_size = 0;
  // Search order: upper areas when asked for, then (unless upper only) low memory.
  std::vector<size_t> order;
  if (upper_first)
    for (size_t a = 1; a < m_areas.size(); ++a) order.push_back(a);
  auto search = [&](const std::vector<size_t>& areas) -> bool {
    size_t ba = 0, bb = 0;
    bool found = false;
    for (size_t a : areas) {
      auto& blocks = m_areas[a].blocks;
      for (size_t b = 0; b < blocks.size(); ++b) {
        const Block& blk = blocks[b];
        if (blk.used) continue;
        best_size = std::max(best_size, blk.paragraphs);
        if (blk.paragraphs < paragraphs) continue;
        // With free blocks of 30, 12 and 20 paragraphs and a request for 10, first fit takes 30,
        // best fit 12 and last fit 20. Best fit keeps the earlier of two equal blocks.
        bool take = !found || fit == 2 ||
                    (fit == 1 && blk.paragraphs < m_areas[ba].blocks[bb].paragraphs);
        if (fit == 0 && found) take = false;
        if (take) { ba = a; bb = b; found = true; }
      }
    }
    if (!found) return false;
    auto& blocks = m_areas[ba].blocks;
    Block& blk = blocks[bb];
    uint32_t rest = blk.paragraphs - paragraphs;
    if (rest == 0) {
      blk.used = true;
      segment = blk.segment;
    } else if (fit == 2) {
      // Last fit takes the top of the block.
      Block top{static_cast<uint16_t>(blk.segment + rest), paragraphs, true};
      blk.paragraphs = rest - 1;
      blocks.insert(blocks.begin() + bb + 1, top);
      segment = top.segment;
    } else {
      // The new control block costs a paragraph: taking 40 from 100 leaves a tail of 59 that
      // starts 41 paragraphs on. A rest of 1 leaves a free block of 0 paragraphs, just its control
      // block.
      Block tail{static_cast<uint16_t>(blk.segment + paragraphs + 1), rest - 1, false};
      blk.paragraphs = paragraphs;
      blk.used = true;
      segment = blk.segment;
      blocks.insert(blocks.begin() + bb + 1, tail);
    }
    return true;
  };
  if (!order.empty() && search(order)) return 0;
  if (!upper_only) {
    std::vector<size_t> rest;
    rest.push_back(0);
    // Linked upper areas join low memory in one search here, so best and last fit choose across
    // both.
    if (!upper_first && m_linked)
      for (size_t a = 1; a < m_areas.size(); ++a) rest.push_back(a);
    if (search(rest)) return 0;
  }
  largest = static_cast<uint16_t>(std::min<uint32_t>(best_size, 0xFFFF));
  return kDosNoMemory;
}

bool DosArena::find(uint16_t segment, size_t& area, size_t& block) const {
  for (size_t a = 0; a < m_areas.size(); ++a)
    for (size_t b = 0; b < m_areas[a].blocks.size(); ++b)
      if (m_areas[a].blocks[b].segment == segment && m_areas[a].blocks[b].used) {
        area = a;
        block = b;
        return true;
      }
  return false;
}

void DosArena::merge_free(Area& area) {
  auto& blocks = area.blocks;
  // b stays put after a join, so a run of free blocks folds into one, which also gains the
  // paragraph of each control block that vanishes.
  for (size_t b = 0; b + 1 < blocks.size();) {
    if (!blocks[b].used && !blocks[b + 1].used) {
      blocks[b].paragraphs += 1 + blocks[b + 1].paragraphs;
      blocks.erase(blocks.begin() + b + 1);
    } else {
      ++b;
    }
  }
}

uint16_t DosArena::resize(uint16_t segment, uint16_t paragraphs, uint16_t& largest) {
  size_t a, b;
  if (!find(segment, a, b)) return kDosBadBlock;
  auto& blocks = m_areas[a].blocks;
  Block& blk = blocks[b];
  if (paragraphs <= blk.paragraphs) {
    if (paragraphs < blk.paragraphs) {
      Block tail{static_cast<uint16_t>(blk.segment + paragraphs + 1), blk.paragraphs - paragraphs - 1, false};
      blk.paragraphs = paragraphs;
      blocks.insert(blocks.begin() + b + 1, tail);
      merge_free(m_areas[a]);
    }
    return 0;
  }
  uint32_t room = blk.paragraphs;
  // Looking one block ahead is enough, because release and shrinking leave no two free blocks side
  // by side. A block of 10 with 5 free behind it can reach 16, as the control block between them
  // is gained too.
  if (b + 1 < blocks.size() && !blocks[b + 1].used) room += 1 + blocks[b + 1].paragraphs;
  if (paragraphs > room) {
    largest = static_cast<uint16_t>(std::min<uint32_t>(room, 0xFFFF));
    return kDosNoMemory;
  }
  // Take over the free block behind; what is left of it keeps a control block of its own.
  blocks.erase(blocks.begin() + b + 1);
  Block& grown = blocks[b];
  uint32_t spare = room - paragraphs;
  grown.paragraphs = paragraphs;
  if (spare > 0)
    blocks.insert(blocks.begin() + b + 1,
                  Block{static_cast<uint16_t>(grown.segment + paragraphs + 1), spare - 1, false});
  return 0;
}

uint16_t DosArena::release(uint16_t segment) {
  size_t a, b;
  if (!find(segment, a, b)) return kDosBadBlock;
  m_areas[a].blocks[b].used = false;
  merge_free(m_areas[a]);
  return 0;
}

unsigned DosArena::used_paragraphs(bool upper) const {
  unsigned total = 0;
  for (const auto& area : m_areas)
    if (area.upper == upper)
      for (const auto& blk : area.blocks)
        if (blk.used) total += blk.paragraphs;
  return total;
}

}  // namespace vmemtest
