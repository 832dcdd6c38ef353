// The DOS machine: interrupt dispatch, the vector table, memory access and injected faults.
#include "vmemtest/machine.hh"

#include <algorithm>
#include <cstring>

namespace vmemtest {

namespace {

// Plays a real-mode PC with DOS, routing interrupts and far calls to the DOS arena, the EMS driver
// or the XMS driver. DOS, EMS and XMS calls that reach their service first pass injected(), which
// may answer with a configured failure instead. Memory access turns segment and offset into a
// linear address, and resolve() decides whether a mapped EMS window or low memory stands behind
// it. The vector table lies in that same memory, so a program that moves the INT 67h vector
// changes where int67() goes.
constexpr uint32_t kLowSize = 0x110000;

// A kilobyte is 64 paragraphs and conventional memory ends at A000h, so 560 KB starts at A000h -
// 8C00h = 1400h. With 620 KB the start is 0500h, just after the program's own 0400h to 04FFh.
uint16_t arena_start(unsigned conventional_kb) {
  return static_cast<uint16_t>(0xA000 - conventional_kb * 64);
}

}  // namespace

Machine::Machine(const MachineConfig& config)
    : m_config(config), m_low(kLowSize, &m_traffic),
      m_arena(arena_start(config.conventional_kb), config.umbs), m_fault_calls(config.call_faults.size(), 0) {
  // ROM, the page frame and unfilled upper memory read as all ones.
  m_low.fill(0xA0000, kLowSize - 0xA0000, 0xFF);
  m_low.store_byte(linear(kBiosSegment, kBiosIretOffset), 0xCF);  // IRET
  auto set_vector = [&](int n, uint16_t seg, uint16_t off) {
    poke_word(0, static_cast<uint16_t>(n * 4), off);
    poke_word(0, static_cast<uint16_t>(n * 4 + 2), seg);
  };
  // Vectors start out at the IRET, so an interrupt that nobody hooks returns with its registers
  // unchanged. The EMS vector must be set after this loop.
  for (int n = 0; n < 256; ++n) set_vector(n, kBiosSegment, kBiosIretOffset);
  // The drivers get m_config and not the parameter, since they keep references and the parameter
  // need not outlive the constructor.
  if (config.xms_present) m_xms = std::make_unique<XmsDriver>(m_config, *this, &m_traffic);
  if (config.ems_present) {
    m_ems = std::make_unique<EmsDriver>(m_config, *this, m_low, &m_traffic);
    const char* name = "EMMXXXX0";
    for (int i = 0; i < 8; ++i) poke(kEmsDriverSegment, static_cast<uint16_t>(0x0A + i), static_cast<uint8_t>(name[i]));
    set_vector(0x67, kEmsDriverSegment, kEmsHandlerOffset);
  }
  // A fault for an absent driver, or past the end of its memory, is dropped without a message.
  for (const auto& f : config.memory_faults) {
    ByteFault fault{f.offset, f.inverts, f.stuck_value};
    if (f.bank == Bank::Low) m_low.add_fault(fault);
    if (f.bank == Bank::Xms && m_xms && f.offset < m_xms->pool().size()) m_xms->pool().add_fault(fault);
    if (f.bank == Bank::Ems && m_ems && f.offset < m_ems->pages().size()) m_ems->pages().add_fault(fault);
  }
  m_traffic = MemoryTraffic{};  // count only what programs do
}

// Returns true when a configured fault has answered the call. An entry counts the calls that match
// it: with occurrence 3, the first two go on to the service, the third fails and later ones go on
// again, while occurrence 0 fails each match. The search stops at the first entry that fires, so
// those after it do not count that call.
bool Machine::injected(Service service, Regs& r) {
  for (size_t i = 0; i < m_config.call_faults.size(); ++i) {
    const CallFault& f = m_config.call_faults[i];
    if (f.service != service) continue;
    if (f.whole_ax ? r.ax != f.function : r.ah() != f.function) continue;
    ++m_fault_calls[i];
    if (f.occurrence == 0 || f.occurrence == m_fault_calls[i]) {
      Regs& out = r;
      switch (service) {
        case Service::Dos: out.carry = true; out.ax = f.code; break;
        case Service::Xms:
          out.ax = 0;
          if (r.ah() == 0x08) out.dx = 0;
          out.set_bl(static_cast<uint8_t>(f.code));
          break;
        case Service::Ems: out.set_ah(static_cast<uint8_t>(f.code)); break;
      }
      return true;
    }
  }
  return false;
}

void Machine::dos_memory(Regs& r) {
  uint16_t error = 0;
  uint16_t largest = 0;
  switch (r.ah()) {
    case 0x48: {
      uint16_t seg = 0;
      error = m_arena.allocate(r.bx, seg, largest);
      if (!error) r.ax = seg;
      break;
    }
    case 0x49: error = m_arena.release(r.es); break;
    case 0x4A: error = m_arena.resize(r.es, r.bx, largest); break;
  }
  if (error) {
    r.carry = true;
    r.ax = error;
    // The largest free block is reported for lack of memory only, so a program can ask for FFFFh
    // paragraphs and learn what it may have.
    if (error == kDosNoMemory) r.bx = largest;
  }
}

void Machine::int21(Regs& r) {
  // Cleared first, so that the paths below touch the flag only on failure.
  r.carry = false;
  if (injected(Service::Dos, r)) return;
  switch (r.ah()) {
    case 0x25:
      poke_word(0, static_cast<uint16_t>(r.al() * 4), r.dx);
      poke_word(0, static_cast<uint16_t>(r.al() * 4 + 2), r.ds);
      return;
    case 0x30:
      // The major number goes in AL and the minor in AH: 6.22 gives 1606h.
      r.ax = static_cast<uint16_t>(m_config.dos_major | (m_config.dos_minor << 8));
      r.bx = 0;
      r.cx = 0;
      return;
    case 0x35:
      r.bx = peek_word(0, static_cast<uint16_t>(r.al() * 4));
      r.es = peek_word(0, static_cast<uint16_t>(r.al() * 4 + 2));
      return;
    case 0x48:
    case 0x49:
    case 0x4A: dos_memory(r); return;
    case 0x58: {
      bool v5 = m_config.dos_major >= 5;
      uint16_t error = 0;
      switch (r.al()) {
        case 0x00: r.ax = m_arena.strategy(); return;
        case 0x01: error = m_arena.set_strategy(r.bx); break;
        case 0x02:
          if (!v5) { error = kDosInvalidFunction; break; }
          r.ax = m_arena.linked() ? 1 : 0;
          return;
        case 0x03:
          error = v5 ? m_arena.set_link(r.bx) : uint16_t(kDosInvalidFunction);
          break;
        default: error = kDosInvalidFunction;
      }
      if (error) { r.carry = true; r.ax = error; }
      return;
    }
    default:
      r.carry = true;
      r.ax = kDosInvalidFunction;
  }
}

void Machine::int2f(Regs& r) {
  if (r.ax == 0x4300) {
    r.set_al(m_xms ? 0x80 : 0x00);
  } else if (r.ax == 0x4310 && m_xms) {
    r.es = kXmsEntrySegment;
    r.bx = kXmsEntryOffset;
  }
}

void Machine::int67(Regs& r) {
  uint16_t off = peek_word(0, 0x67 * 4), seg = peek_word(0, 0x67 * 4 + 2);
  if (!m_ems || seg != kEmsDriverSegment || off != kEmsHandlerOffset) return;  // lands on an IRET
  if (injected(Service::Ems, r)) return;
  m_ems->call(r);
}

void Machine::call_far(uint16_t segment, uint16_t offset, Regs& r) {
  if (!m_xms || segment != kXmsEntrySegment || offset != kXmsEntryOffset) {
    // Nothing answers at that address: report the call as not implemented.
    r.ax = 0;
    r.set_bl(kXmsNotImplemented);
    return;
  }
  if (injected(Service::Xms, r)) return;
  m_xms->call(r);
}

Place Machine::resolve(uint32_t address) {
  Place p;
  if (address >= kLowSize) return p;
  if (m_ems && m_ems->resolve_window(address, p)) return p;
  p.region = &m_low;
  p.offset = address;
  // Stop a run at the next possible window boundary so that callers re-resolve there.
  uint32_t next_window = (address / kEmsPageSize + 1) * kEmsPageSize;
  // With 16 KB pages, C3FF0h has its next boundary at C4000h, so the run is 10h bytes.
  p.run = std::min<uint32_t>(next_window, kLowSize) - address;
  return p;
}

void Machine::fill(uint16_t segment, uint16_t offset, size_t length, uint8_t value) {
  uint32_t at = linear(segment, offset);
  while (length) {
    Place p = resolve(at);
    if (!p.region) return;
    size_t run = std::min(p.run, length);
    p.region->fill(p.offset, run, value);
    at += static_cast<uint32_t>(run);
    length -= run;
  }
}

long Machine::check(uint16_t segment, uint16_t offset, size_t length, uint8_t value) {
  uint32_t at = linear(segment, offset);
  size_t done = 0;
  while (done < length) {
    Place p = resolve(at + static_cast<uint32_t>(done));
    // Where memory ends, the first byte out of reach counts as the mismatch, so a range that runs
    // off the end does not pass.
    if (!p.region) return static_cast<long>(done);
    size_t run = std::min(p.run, length - done);
    long bad = p.region->first_mismatch(p.offset, run, value);
    if (bad >= 0) return static_cast<long>(done) + bad;
    done += run;
  }
  return -1;
}

uint8_t Machine::peek(uint16_t segment, uint16_t offset) { return load_byte(linear(segment, offset)); }

void Machine::poke(uint16_t segment, uint16_t offset, uint8_t value) { store_byte(linear(segment, offset), value); }

void Machine::poke_word(uint16_t segment, uint16_t offset, uint16_t value) {
  poke(segment, offset, static_cast<uint8_t>(value));
  // The offset wraps inside the segment: a word at FFFFh has its high byte at offset 0. fill() and
  // check() walk linear addresses and do not wrap.
  poke(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

void Machine::poke_dword(uint16_t segment, uint16_t offset, uint32_t value) {
  poke_word(segment, offset, static_cast<uint16_t>(value));
  poke_word(segment, static_cast<uint16_t>(offset + 2), static_cast<uint16_t>(value >> 16));
}

uint16_t Machine::peek_word(uint16_t segment, uint16_t offset) {
  return static_cast<uint16_t>(peek(segment, offset) | (peek(segment, static_cast<uint16_t>(offset + 1)) << 8));
}

}  // namespace vmemtest
