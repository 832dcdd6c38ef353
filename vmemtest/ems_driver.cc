// The expanded memory driver over a store of real 16 KB pages.
#include "vmemtest/ems_driver.hh"

#include <algorithm>
#include <cstring>

namespace vmemtest {

// Answers expanded memory calls by handing out pages of a private store to handles and mapping
// them into windows of the address space. A call picks its function from AH, works on the handle
// and window tables, and puts a status back in AH. With switched pages a mapping is only a number
// that resolve_window consults on access; with software EMS, map copies the bytes in and out of
// low memory. The configuration, address space and low memory are held by reference and must
// outlive the driver. Handle 0 is set up here, so ems_handles must be at least 1.
EmsDriver::EmsDriver(const MachineConfig& config, AddressSpace& space, MemoryRegion& low, MemoryTraffic* traffic)
    : m_config(config), m_space(space), m_low(low), m_pages(size_t(config.ems_pages) * kEmsPageSize, traffic),
      m_page_used(config.ems_pages, false), m_handles(config.ems_handles) {
  m_handles[0].used = true;  // the system handle, with no pages of its own
  std::vector<uint16_t> others = config.ems_mappable;
  if (config.ems_frame) {
    m_frame_windows = true;
    for (int i = 0; i < 4; ++i) m_windows.push_back({static_cast<uint16_t>(*config.ems_frame + i * 0x400)});
    std::erase_if(others, [&](uint16_t s) { return s >= *config.ems_frame && s < *config.ems_frame + 0x1000; });
  }
  // Pages outside the frame follow it in address order.
  std::sort(others.begin(), others.end());
  for (uint16_t s : others) m_windows.push_back({s});
}

unsigned EmsDriver::handles_in_use() const {
  return static_cast<unsigned>(std::count_if(m_handles.begin() + 1, m_handles.end(), [](auto& h) { return h.used; }));
}

unsigned EmsDriver::free_pages() const {
  return static_cast<unsigned>(std::count(m_page_used.begin(), m_page_used.end(), false));
}

EmsDriver::Handle* EmsDriver::handle(uint16_t number) {
  if (number >= m_handles.size() || !m_handles[number].used) return nullptr;
  return &m_handles[number];
}

int EmsDriver::window_of(uint16_t segment) const {
  for (size_t i = 0; i < m_windows.size(); ++i)
    if (m_windows[i].segment == segment) return static_cast<int>(i);
  return -1;
}

// Gives the place in the store and, in run, the bytes left before the window ends. An address 16
// bytes into a window that maps page 3 gives offset 3 * 16384 + 16 = 49168 and run 16368. Unmapped
// windows do not match.
bool EmsDriver::resolve_window(uint32_t address, Place& place) {
  if (m_config.ems_soft) return false;  // software EMS copies pages into real windows
  for (const Window& w : m_windows) {
    uint32_t start = linear(w.segment, 0);
    if (w.mapped >= 0 && address >= start && address < start + kEmsPageSize) {
      place.region = &m_pages;
      place.offset = size_t(w.mapped) * kEmsPageSize + (address - start);
      place.run = start + kEmsPageSize - address;
      return true;
    }
  }
  return false;
}

// A store_page of -1 unmaps the window. Under software EMS an unmapped window keeps the bytes it
// last showed, since nothing is fetched over them.
void EmsDriver::map(size_t window, int32_t store_page) {
  Window& w = m_windows[window];
  if (m_config.ems_soft) {
    // Emulation: the window is ordinary memory; save its contents to the page leaving it and
    // fetch the page coming in.
    size_t at = linear(w.segment, 0);
    if (w.mapped >= 0) m_pages.copy_from(size_t(w.mapped) * kEmsPageSize, m_low, at, kEmsPageSize);
    if (store_page >= 0) m_low.copy_from(at, m_pages, size_t(store_page) * kEmsPageSize, kEmsPageSize);
  }
  w.mapped = store_page;
}

std::vector<int32_t> EmsDriver::mapping() const {
  std::vector<int32_t> pages;
  for (const Window& w : m_windows) pages.push_back(w.mapped);
  return pages;
}

void EmsDriver::set_mapping(const std::vector<int32_t>& pages) {
  for (size_t i = 0; i < pages.size() && i < m_windows.size(); ++i) map(i, pages[i]);
}

// Clears the windows directly instead of through map, so software EMS does not copy their contents
// back to pages that are about to be freed.
void EmsDriver::unmap_pages_of(const Handle& h) {
  for (Window& w : m_windows)
    if (w.mapped >= 0 && std::find(h.pages.begin(), h.pages.end(), w.mapped) != h.pages.end()) w.mapped = -1;
}

// Function 4Fh: the mapping of chosen windows, kept in the caller's buffer as
// a count and {segment, page} words.
void EmsDriver::partial_map(Regs& r) {
  switch (r.al()) {
    case 0x00: {
      uint32_t list = linear(r.ds, r.si), out = linear(r.es, r.di);
      uint16_t count = read_word(list);
      if (count > m_windows.size()) { r.set_ah(kEmsBadPhysical); return; }
      write_word(out, count);
      for (uint16_t i = 0; i < count; ++i) {
        uint16_t seg = read_word(list + 2 + 2 * i);
        int w = window_of(seg);
        if (w < 0) { r.set_ah(kEmsBadPhysical); return; }
        write_word(out + 2 + 4 * i, seg);
        // The -1 of an unmapped window is stored as FFFFh, which subfunction 01h turns back into
        // -1.
        write_word(out + 4 + 4 * i, static_cast<uint16_t>(m_windows[w].mapped));
      }
      r.set_ah(kEmsOk);
      return;
    }
    case 0x01: {
      uint32_t in = linear(r.ds, r.si);
      uint16_t count = read_word(in);
      if (count > m_windows.size()) { r.set_ah(kEmsBadPointer); return; }
      // The whole list is checked into plan before the first window changes, so a bad entry leaves
      // the mapping as it was. The page words are store pages, not logical pages of a handle, and
      // must be allocated or FFFFh.
      std::vector<std::pair<int, int32_t>> plan;
      for (uint16_t i = 0; i < count; ++i) {
        int w = window_of(read_word(in + 2 + 4 * i));
        uint16_t page = read_word(in + 4 + 4 * i);
        bool page_ok = page == 0xFFFF || (page < m_page_used.size() && m_page_used[page]);
        if (w < 0 || !page_ok) { r.set_ah(kEmsBadPointer); return; }
        plan.emplace_back(w, page == 0xFFFF ? -1 : page);
      }
      for (auto [w, page] : plan) map(w, page);
      r.set_ah(kEmsOk);
      return;
    }
    case 0x02:
      if (r.bx > m_windows.size()) { r.set_ah(kEmsBadPhysical); return; }
      r.set_ah(kEmsOk);
      // A count word and two words for each window: 4 windows need 2 + 16 = 18 bytes.
      r.set_al(static_cast<uint8_t>(2 + 4 * r.bx));
      return;
    default: r.set_ah(kEmsBadSubfunction); return;
  }
}

void EmsDriver::call(Regs& r) {
  // AH is read once up front because the status overwrites it. Functions 4Fh, 53h and 58h need
  // version 40h or later and otherwise answer kEmsUndefined.
  uint8_t fn = r.ah();
  bool v4 = m_config.ems_version >= 0x40;
  switch (fn) {
    case 0x40: r.set_ah(kEmsOk); return;
    case 0x41:
      if (!m_frame_windows) { r.set_ah(kEmsSoftware); return; }
      r.set_ah(kEmsOk);
      r.bx = m_windows[0].segment;
      return;
    case 0x42:
      r.set_ah(kEmsOk);
      r.bx = static_cast<uint16_t>(free_pages());
      r.dx = static_cast<uint16_t>(m_config.ems_pages);
      return;
    case 0x43: {
      uint16_t count = r.bx;
      if (count == 0) { r.set_ah(kEmsZeroPages); return; }
      // The order of the checks decides the status: with 64 pages and 10 of them free, a request
      // for 70 gives kEmsTooManyTotal and one for 20 gives kEmsTooManyFree.
      if (count > m_config.ems_pages) { r.set_ah(kEmsTooManyTotal); return; }
      if (count > free_pages()) { r.set_ah(kEmsTooManyFree); return; }
      auto slot = std::find_if(m_handles.begin() + 1, m_handles.end(), [](auto& h) { return !h.used; });
      if (slot == m_handles.end()) { r.set_ah(kEmsNoHandles); return; }
      *slot = Handle{};
      slot->used = true;
      // Takes the lowest free pages, which need not adjoin; their order in the vector becomes the
      // logical page order. The check against free_pages ensures that count is reached.
      for (uint16_t p = 0; p < m_page_used.size() && slot->pages.size() < count; ++p)
        if (!m_page_used[p]) {
          m_page_used[p] = true;
          slot->pages.push_back(p);
        }
      r.set_ah(kEmsOk);
      r.dx = static_cast<uint16_t>(slot - m_handles.begin());
      return;
    }
    case 0x44: {
      Handle* h = handle(r.dx);
      if (!h) { r.set_ah(kEmsBadHandle); return; }
      if (r.al() >= m_windows.size() || (!v4 && r.al() >= 4)) { r.set_ah(kEmsBadPhysical); return; }
      // FFFFh unmaps only from version 40h on. Earlier versions treat it as a logical page number,
      // which goes through the range check below.
      if (r.bx == 0xFFFF && v4) {
        map(r.al(), -1);
      } else {
        if (r.bx >= h->pages.size()) { r.set_ah(kEmsBadLogical); return; }
        map(r.al(), h->pages[r.bx]);
      }
      r.set_ah(kEmsOk);
      return;
    }
    case 0x45: {
      Handle* h = handle(r.dx);
      if (!h) { r.set_ah(kEmsBadHandle); return; }
      if (h->saved) { r.set_ah(kEmsContext); return; }
      // The windows must be cleared while h still lists its pages, before the handle is reset.
      // Handle 0 gives up its pages and name too but stays in use.
      unmap_pages_of(*h);
      for (uint16_t p : h->pages) m_page_used[p] = false;
      bool system = r.dx == 0;
      *h = Handle{};
      h->used = system;
      r.set_ah(kEmsOk);
      return;
    }
    case 0x46:
      r.set_ah(kEmsOk);
      r.set_al(m_config.ems_version);
      return;
    case 0x47: {
      Handle* h = handle(r.dx);
      if (!h) { r.set_ah(kEmsBadHandle); return; }
      // A handle holds one saved mapping, covering every window. Until function 48h restores and
      // drops it, another save fails and function 45h refuses to release the handle.
      if (h->saved) { r.set_ah(kEmsSaveFull); return; }
      h->saved = mapping();
      r.set_ah(kEmsOk);
      return;
    }
    case 0x48: {
      Handle* h = handle(r.dx);
      if (!h) { r.set_ah(kEmsBadHandle); return; }
      if (!h->saved) { r.set_ah(kEmsNoSave); return; }
      set_mapping(*h->saved);
      h->saved.reset();
      r.set_ah(kEmsOk);
      return;
    }
    case 0x4B:
      r.set_ah(kEmsOk);
      // The added 1 is the system handle, which handles_in_use leaves out.
      r.bx = static_cast<uint16_t>(handles_in_use() + 1);
      return;
    case 0x4C: {
      Handle* h = handle(r.dx);
      if (!h) { r.set_ah(kEmsBadHandle); return; }
      r.set_ah(kEmsOk);
      r.bx = static_cast<uint16_t>(h->pages.size());
      return;
    }
    case 0x4F:
      if (!v4) { r.set_ah(kEmsUndefined); return; }
      partial_map(r);
      return;
    case 0x53: {
      if (!v4) { r.set_ah(kEmsUndefined); return; }
      Handle* h = handle(r.dx);
      if (!h) { r.set_ah(kEmsBadHandle); return; }
      if (r.al() == 0x00) {
        for (int i = 0; i < 8; ++i) write_byte(linear(r.es, r.di) + i, static_cast<uint8_t>(h->name[i]));
      } else if (r.al() == 0x01) {
        std::array<char, 8> name{};
        for (int i = 0; i < 8; ++i) name[i] = static_cast<char>(read_byte(linear(r.ds, r.si) + i));
        // An all-zero name means no name, so several handles may have it. The handle itself is
        // left out of the comparison and can be given its present name again.
        bool blank = std::all_of(name.begin(), name.end(), [](char c) { return c == 0; });
        for (const auto& other : m_handles)
          if (!blank && &other != h && other.used && other.name == name) { r.set_ah(kEmsDuplicateName); return; }
        h->name = name;
      } else {
        r.set_ah(kEmsBadSubfunction);
        return;
      }
      r.set_ah(kEmsOk);
      return;
    }
    case 0x58: {
      if (!v4) { r.set_ah(kEmsUndefined); return; }
      if (r.al() > 1) { r.set_ah(kEmsBadSubfunction); return; }
      if (r.al() == 0x00) {
        // Window numbers put the page frame first, but this table goes by segment. With a frame at
        // E000h and one more window at D000h, the first entry is D000h with number 4, followed by
        // E000h with number 0.
        std::vector<std::pair<uint16_t, uint16_t>> entries;
        for (size_t i = 0; i < m_windows.size(); ++i)
          entries.emplace_back(m_windows[i].segment, static_cast<uint16_t>(i));
        std::sort(entries.begin(), entries.end());
        uint32_t out = linear(r.es, r.di);
        for (size_t i = 0; i < entries.size(); ++i) {
          write_word(out + 4 * i, entries[i].first);
          write_word(out + 4 * i + 2, entries[i].second);
        }
      }
      r.set_ah(kEmsOk);
      r.cx = static_cast<uint16_t>(m_windows.size());
      return;
    }
    default: r.set_ah(kEmsUndefined); return;
  }
}

}  // namespace vmemtest
