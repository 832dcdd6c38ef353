// The extended memory driver: a pool of real memory handed out in kilobyte blocks.
#include "vmemtest/xms_driver.hh"

#include <algorithm>
#include <cstring>

namespace vmemtest {

namespace {

// Builds a little-endian dword from the highest byte down. Each byte is loaded on its own, so the
// address needs no alignment.
uint32_t read_dword(AddressSpace& space, uint32_t address) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | space.load_byte(address + i);
  return v;
}

// The high word is the segment and the low word the offset, as a real-mode far pointer is stored.
uint32_t far_to_linear(uint32_t far_pointer) {
  return linear(static_cast<uint16_t>(far_pointer >> 16), static_cast<uint16_t>(far_pointer));
}

}  // namespace

// The handle table gets its full size here and is never resized, so pointers to its entries stay
// valid. The configuration and the low address space are held by reference and must outlive the
// driver.
XmsDriver::XmsDriver(const MachineConfig& config, AddressSpace& low, MemoryTraffic* traffic)
    : m_config(config), m_low(low), m_pool(size_t(config.xms_kb) * 1024, traffic),
      m_handles(config.xms_handles) {}

// AX = 0 marks the failure and BL says why. Callers must still return by themselves, since this
// only fills the registers.
bool XmsDriver::fail(Regs& r, uint8_t code) {
  r.ax = 0;
  r.set_bl(code);
  return false;
}

// Handle numbers are table indexes plus one, which keeps 0 free to mean conventional memory in a
// move. Null for 0, for a number past the table and for a slot not in use.
XmsDriver::Handle* XmsDriver::handle(uint16_t number) {
  if (number == 0 || number > m_handles.size() || !m_handles[number - 1].used) return nullptr;
  return &m_handles[number - 1];
}

unsigned XmsDriver::handles_in_use() const {
  return static_cast<unsigned>(std::count_if(m_handles.begin(), m_handles.end(), [](auto& h) { return h.used; }));
}

// Blocks sit at kilobyte offsets in the pool; the gaps between them are free.
std::vector<const XmsDriver::Handle*> XmsDriver::blocks_in_order(const Handle* except) const {
  std::vector<const Handle*> used;
  // A resize passes its own block as the exception, so that the space it occupies counts as free.
  for (const auto& h : m_handles)
    if (h.used && &h != except) used.push_back(&h);
  std::sort(used.begin(), used.end(), [](auto a, auto b) { return a->offset_kb < b->offset_kb; });
  return used;
}

// First fit: walks the blocks by offset and takes the lowest gap that is large enough. With 100 KB
// and blocks at 0-16 and 32-48, a request for 16 gets offset 16, while 20 skips that gap and gets
// 48. The output is left unset on failure.
bool XmsDriver::find_room(uint32_t size_kb, const Handle* except, uint32_t& offset_kb) const {
  uint32_t at = 0;
  for (const Handle* h : blocks_in_order(except)) {
    if (h->offset_kb - at >= size_kb) { offset_kb = at; return true; }
    at = h->offset_kb + h->size_kb;
  }
  if (m_config.xms_kb - at >= size_kb) { offset_kb = at; return true; }
  return false;
}

// Walks the same gaps as find_room. With 100 KB and blocks at 0-16 and 32-48 the gaps are 16 and
// 52, so the total is 68 and the largest is 52.
uint32_t XmsDriver::free_kb(bool largest) const {
  uint32_t at = 0, total = 0, big = 0;
  for (const Handle* h : blocks_in_order(nullptr)) {
    total += h->offset_kb - at;
    big = std::max(big, h->offset_kb - at);
    at = h->offset_kb + h->size_kb;
  }
  total += m_config.xms_kb - at;
  big = std::max(big, m_config.xms_kb - at);
  return largest ? big : total;
}

// One end of a move: inside a block (a handle and an offset into it), or with
// handle 0 a real-mode address below the top of the high memory area. 0 when it
// holds the length, else the error code.
uint8_t XmsDriver::check_move_end(uint16_t number, uint32_t offset, uint32_t length, uint8_t bad_handle,
                                  uint8_t bad_offset, Handle*& block) {
  block = nullptr;
  // The sum is made in 64 bits so that a huge length cannot wrap around and pass the limit.
  if (number == 0) return far_to_linear(offset) + uint64_t(length) > 0x110000 ? kXmsBadLength : 0;
  if (!(block = handle(number))) return bad_handle;
  // An offset equal to the block size passes, so a zero-length move at the very end is valid. It
  // also keeps the subtraction in the next check from going below zero.
  if (offset > block->size_kb * 1024u) return bad_offset;
  if (length > block->size_kb * 1024u - offset) return kXmsBadLength;
  return 0;
}

void XmsDriver::move(Regs& r) {
  uint32_t s = linear(r.ds, r.si);
  uint32_t length = read_dword(m_low, s);
  // The handle is only a word: the cast drops the upper two bytes read, which already belong to
  // the offset at s + 6.
  uint16_t src_handle = static_cast<uint16_t>(read_dword(m_low, s + 4));
  uint32_t src_offset = read_dword(m_low, s + 6);
  uint16_t dst_handle = static_cast<uint16_t>(read_dword(m_low, s + 10));
  uint32_t dst_offset = read_dword(m_low, s + 12);
  // Tested before the handles, so an odd length is reported even when a handle is bad too.
  if (length & 1) { fail(r, kXmsBadLength); return; }

  Handle* src = nullptr;
  Handle* dst = nullptr;
  if (uint8_t e = check_move_end(src_handle, src_offset, length, kXmsBadSourceHandle, kXmsBadSourceOffset, src)) {
    fail(r, e);
    return;
  }
  if (uint8_t e = check_move_end(dst_handle, dst_offset, length, kXmsBadDestHandle, kXmsBadDestOffset, dst)) {
    fail(r, e);
    return;
  }
  // Within one block, source 0, destination 2 and length 4 is refused because 2 < 4; destination 4
  // is accepted. Moving to a lower offset is accepted even when the ranges overlap.
  if (src && src == dst && src_offset < dst_offset && dst_offset < src_offset + length) {
    fail(r, kXmsBadOverlap);  // a forward move over itself would copy its own copies
    return;
  }

  if (src && dst) {
    m_pool.copy_from(dst->offset_kb * 1024 + dst_offset, m_pool, src->offset_kb * 1024 + src_offset, length);
  } else {
    // One side is conventional memory, which may be split by expanded memory windows.
    uint32_t done = 0;
    // The loop walks the conventional side; when both sides are conventional, it walks the source.
    uint32_t conv = far_to_linear(src ? dst_offset : src_offset);
    while (done < length) {
      Place p = m_low.resolve(conv + done);
      if (!p.region) { fail(r, src ? kXmsBadDestOffset : kXmsBadSourceOffset); return; }
      // A run ends where the resolved stretch ends or the move is complete, whichever comes first.
      uint32_t run = static_cast<uint32_t>(std::min<size_t>(p.run, length - done));
      if (src && !dst) {
        p.region->copy_from(p.offset, m_pool, src->offset_kb * 1024 + src_offset + done, run);
      } else if (dst && !src) {
        m_pool.copy_from(dst->offset_kb * 1024 + dst_offset + done, *p.region, p.offset, run);
      } else {
        // The destination may be split at other places than the source, so it is resolved afresh
        // for each byte.
        uint32_t to = far_to_linear(dst_offset) + done;
        for (uint32_t i = 0; i < run; ++i) {
          Place q = m_low.resolve(to + i);
          if (q.region) q.region->store_byte(q.offset, p.region->load_byte(p.offset + i));
        }
      }
      done += run;
    }
  }
  r.ax = 1;
}

void XmsDriver::call(Regs& r) {
  uint8_t fn = r.ah();
  switch (fn) {
    case 0x00:
      r.ax = m_config.xms_version;
      r.bx = m_config.xms_driver;
      r.dx = m_config.hma ? 1 : 0;
      return;
    case 0x01:
      if (!m_config.hma) { fail(r, kXmsNoHma); return; }
      if (m_hma_used) { fail(r, kXmsHmaInUse); return; }
      m_hma_used = true;
      r.ax = 1;
      return;
    case 0x02:
      if (!m_config.hma) { fail(r, kXmsNoHma); return; }
      if (!m_hma_used) { fail(r, kXmsHmaNotAllocated); return; }
      m_hma_used = false;
      r.ax = 1;
      return;
    case 0x03: m_global_a20 = true; r.ax = 1; return;
    case 0x04:
      // The global enable is dropped even when local enables keep the line on and the call reports
      // failure.
      m_global_a20 = false;
      if (m_local_a20) { fail(r, kXmsA20StillEnabled); return; }
      r.ax = 1;
      return;
    case 0x05: ++m_local_a20; r.ax = 1; return;
    case 0x06:
      // Stopping at zero keeps an unmatched disable from wrapping the count.
      if (m_local_a20) --m_local_a20;
      if (m_local_a20 || m_global_a20) { fail(r, kXmsA20StillEnabled); return; }
      r.ax = 1;
      return;
    case 0x07:
      r.ax = (m_global_a20 || m_local_a20) ? 1 : 0;
      r.set_bl(0);
      return;
    case 0x08: {
      uint32_t total = free_kb(false);
      // AX gets the largest free block and DX the total, both in KB and capped at what 16 bits can
      // hold.
      r.ax = static_cast<uint16_t>(std::min<uint32_t>(free_kb(true), 0xFFFF));
      r.dx = static_cast<uint16_t>(std::min<uint32_t>(total, 0xFFFF));
      r.set_bl(total ? 0 : kXmsNoMemory);
      return;
    }
    case 0x09: {
      auto slot = std::find_if(m_handles.begin(), m_handles.end(), [](auto& h) { return !h.used; });
      if (slot == m_handles.end()) { fail(r, kXmsNoHandles); return; }
      uint32_t at;
      if (!find_room(r.dx, nullptr, at)) { fail(r, kXmsNoMemory); return; }
      *slot = Handle{true, at, r.dx, 0};
      r.ax = 1;
      r.dx = static_cast<uint16_t>(slot - m_handles.begin() + 1);
      return;
    }
    case 0x0A: {
      Handle* h = handle(r.dx);
      if (!h) { fail(r, kXmsBadHandle); return; }
      // A locked block's linear address has been handed out, so it can be neither freed nor
      // resized until the count is back at zero.
      if (h->locks) { fail(r, kXmsLocked); return; }
      *h = Handle{};
      r.ax = 1;
      return;
    }
    case 0x0B: move(r); return;
    case 0x0C: {
      Handle* h = handle(r.dx);
      if (!h) { fail(r, kXmsBadHandle); return; }
      // The count stops at 255 so that it fits the byte in which function 0x0E reports it.
      if (h->locks == 255) { fail(r, kXmsLockOverflow); return; }
      ++h->locks;
      // A block at 16 KB gives 0x110000 + 0x4000 = 0x114000, returned as DX = 0x0011 and BX =
      // 0x4000.
      uint32_t address = kXmsPoolBase + h->offset_kb * 1024;
      r.ax = 1;
      r.dx = static_cast<uint16_t>(address >> 16);
      r.bx = static_cast<uint16_t>(address);
      return;
    }
    case 0x0D: {
      Handle* h = handle(r.dx);
      if (!h) { fail(r, kXmsBadHandle); return; }
      if (!h->locks) { fail(r, kXmsNotLocked); return; }
      --h->locks;
      r.ax = 1;
      return;
    }
    case 0x0E: {
      Handle* h = handle(r.dx);
      if (!h) { fail(r, kXmsBadHandle); return; }
      r.ax = 1;
      r.set_bh(static_cast<uint8_t>(h->locks));
      r.set_bl(static_cast<uint8_t>(m_handles.size() - handles_in_use()));
      r.dx = static_cast<uint16_t>(std::min<uint32_t>(h->size_kb, 0xFFFF));
      return;
    }
    case 0x0F: {
      Handle* h = handle(r.dx);
      if (!h) { fail(r, kXmsBadHandle); return; }
      if (h->locks) { fail(r, kXmsLocked); return; }
      uint32_t want = r.bx;
      // Shrinking leaves the block where it is, and its tail becomes part of the following gap.
      if (want <= h->size_kb) { h->size_kb = want; r.ax = 1; return; }
      // Grow in place when the space after the block is free, else move the block.
      uint32_t at;
      Handle saved = *h;
      // Nothing has been changed yet, so a failed resize leaves the block and its contents as they
      // were.
      if (!find_room(want, h, at)) { fail(r, kXmsNoMemory); return; }
      uint32_t in_place_end = saved.offset_kb + want;
      bool in_place = in_place_end <= m_config.xms_kb;
      // Any other block that overlaps the grown range rules out growing in place. For a block at 0
      // and a neighbour at 32, growing to 32 KB stays in place, but 40 KB does not.
      for (const auto& other : m_handles)
        if (other.used && &other != h && other.offset_kb < in_place_end &&
            saved.offset_kb < other.offset_kb + other.size_kb)
          in_place = false;
      if (!in_place) {
        // Only the old size is copied; the added kilobytes keep whatever the pool held there.
        m_pool.copy_from(size_t(at) * 1024, m_pool, size_t(saved.offset_kb) * 1024, size_t(saved.size_kb) * 1024);
        h->offset_kb = at;
      }
      h->size_kb = want;
      r.ax = 1;
      return;
    }
    case 0x10:
      r.dx = 0;
      fail(r, kXmsNoUmbs);  // upper memory belongs to DOS on this machine
      return;
    case 0x11: fail(r, kXmsNoUmbs); return;
    default: fail(r, kXmsNotImplemented); return;
  }
}

}  // namespace vmemtest
