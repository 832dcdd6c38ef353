// The description of the DOS machine the tester runs on: sizes, driver versions and faults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vmemtest {

// Which service a call fault applies to.
enum class Service { Dos, Xms, Ems };

// A service call that fails: `function` is AH (when `whole_ax` is off) or AX; `code` is the
// DOS error, XMS error (BL) or EMS status (AH) it returns. `occurrence` 0 fails every such call,
// N fails only the Nth.
struct CallFault {
  Service service = Service::Dos;
  uint16_t function = 0;
  bool whole_ax = false;
  uint16_t code = 0;
  unsigned occurrence = 0;
};

enum class Bank { Xms, Ems, Low };

struct MemoryFault {
  Bank bank = Bank::Low;
  uint32_t offset = 0;  // into the XMS pool, the EMS pages, or a real-mode linear address
  bool inverts = true;
  uint8_t stuck_value = 0;
};

struct SegmentRange {
  uint16_t first = 0;  // first paragraph
  uint16_t last = 0;   // last paragraph, inclusive
};

struct MachineConfig {
  uint8_t dos_major = 6, dos_minor = 22;
  unsigned conventional_kb = 560;  // free for programs

  bool xms_present = true;
  uint16_t xms_version = 0x0300;  // BCD
  uint16_t xms_driver = 0x0395;   // BCD
  unsigned xms_kb = 32768;
  unsigned xms_handles = 32;
  bool hma = true;

  bool ems_present = true;
  uint8_t ems_version = 0x40;  // BCD
  unsigned ems_pages = 512;    // 16 KB logical pages
  unsigned ems_handles = 64;
  std::optional<uint16_t> ems_frame = 0xD000;  // none: function 41h fails
  std::vector<uint16_t> ems_mappable;  // empty: the frame's four pages
  bool ems_soft = false;  // mapping copies pages instead of switching them, so no aliasing

  std::vector<SegmentRange> umbs = {{0xC800, 0xCFFF}, {0xE000, 0xEFFF}};

  std::vector<MemoryFault> memory_faults;
  std::vector<CallFault> call_faults;
};

// The configuration a plain run tests: DOS 6.22, XMS 3.0 with 32 MB, EMS 4.0 with 8 MB and a
// page frame at D000h, and 96 KB of upper memory.
MachineConfig default_machine();

// Applies "key=value" settings separated by commas, blanks or new lines ("#" starts a comment)
// on top of `config`. Returns an empty string, or what was wrong.
std::string apply_description(const std::string& text, MachineConfig& config);

// The text of the settings and faults, for README and --help.
const char* machine_description_help();

}  // namespace vmemtest
