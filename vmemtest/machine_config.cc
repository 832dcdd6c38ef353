// Reads machine descriptions: "key=value" settings that size the machine and place its faults.
#include "vmemtest/machine_config.hh"

#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>

namespace vmemtest {

// Turns a text of settings into a MachineConfig, starting from whatever values the caller passes
// in, such as these defaults. apply_description() blanks out comments and separators, cuts the
// text into items and hands each value to the setter listed for its key. The setters rest on small
// parsers that return false for malformed input, and they answer with a message, where an empty
// string means success. Settings may come in any order, so clashes in upper memory are looked for
// after the last one.
MachineConfig default_machine() { return MachineConfig{}; }

namespace {

std::string lower(std::string s) {
  // tolower() is undefined for negative values other than EOF, which a plain char may hold, hence
  // the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Takes digits alone, with no sign or blanks, and hex letters in lower case only, so the text must
// be lowered first. The output is written on success only. Testing max after each digit keeps v
// from wrapping: callers pass at most FFFFFFFFh, and one more digit on top of that still fits in
// 64 bits.
bool parse_radix(const std::string& s, int base, uint64_t max, uint64_t& out) {
  if (s.empty() || s.size() > 20) return false;
  uint64_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return false;
    if (d >= base) return false;
    v = v * base + d;
    if (v > max) return false;
  }
  out = v;
  return true;
}

// Decimal, or hexadecimal with a "0x" prefix or an "h" suffix.
bool parse_number(std::string s, uint64_t max, uint64_t& out) {
  // "10" is ten, while "0x10" and "10h" are both sixteen. The size tests send a bare "0x" or "h"
  // to the decimal parser, which refuses the letter.
  s = lower(s);
  if (s.size() > 2 && s.compare(0, 2, "0x") == 0) return parse_radix(s.substr(2), 16, max, out);
  if (s.size() > 1 && s.back() == 'h') return parse_radix(s.substr(0, s.size() - 1), 16, max, out);
  return parse_radix(s, 10, max, out);
}

// Segments, function numbers and status codes are hexadecimal, as DOS people write them.
bool parse_hex(std::string s, uint64_t max, uint64_t& out) {
  // Here a plain "10" is already sixteen. Prefix and suffix are stripped separately, so "0x10h" is
  // accepted too, which parse_number() refuses.
  s = lower(s);
  if (s.size() > 2 && s.compare(0, 2, "0x") == 0) s = s.substr(2);
  if (s.size() > 1 && s.back() == 'h') s.pop_back();
  return parse_radix(s, 16, max, out);
}

// Other words are refused and leave the output as it was.
bool parse_flag(const std::string& s, bool& out) {
  std::string v = lower(s);
  if (v == "1" || v == "yes" || v == "on" || v == "true") { out = true; return true; }
  if (v == "0" || v == "no" || v == "off" || v == "false") { out = false; return true; }
  return false;
}

// "6.22" -> major 6, minor 22 (DOS reports both in binary).
bool parse_dos_version(const std::string& s, uint8_t& major, uint8_t& minor) {
  // Without a dot, find() gives npos and substr() takes the whole text, so "5" is 5.0. "5." fails,
  // because the part after the dot is empty. Both parts must parse before either output is
  // written.
  auto dot = s.find('.');
  uint64_t a, b = 0;
  if (!parse_radix(s.substr(0, dot), 10, 255, a)) return false;
  if (dot != std::string::npos && !parse_radix(s.substr(dot + 1), 10, 99, b)) return false;
  major = static_cast<uint8_t>(a);
  minor = static_cast<uint8_t>(b);
  return true;
}

// "3.95" -> 0395h; "2.0" -> 0200h: the minor part is two BCD digits, padded on the right.
bool parse_bcd_version(const std::string& s, unsigned major_digits, uint16_t& out) {
  auto dot = s.find('.');
  std::string major = s.substr(0, dot);
  std::string minor = dot == std::string::npos ? "0" : s.substr(dot + 1);
  // Two layouts share this code. With two major digits, as for XMS, "2.1" is padded to "10" and
  // gives 0210h. With one, as for EMS, "3.2" gives 32h and "3.20" is refused as too long.
  unsigned minor_digits = major_digits == 2 ? 2 : 1;
  if (major.empty() || major.size() > major_digits || minor.empty() || minor.size() > minor_digits)
    return false;
  while (minor.size() < minor_digits) minor += '0';
  uint64_t a, b;
  // Reading decimal digits as hexadecimal puts each in its own four bits, so "95" becomes 95h. The
  // letters a to f would pass as well, which is why the loop below turns them away.
  if (!parse_radix(major, 16, 0xFF, a) || !parse_radix(minor, 16, 0xFF, b)) return false;
  for (char c : major + minor)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  out = static_cast<uint16_t>((a << (4 * minor_digits)) | b);
  return true;
}

bool parse_segment(const std::string& s, uint16_t& out) {
  uint64_t v;
  if (!parse_hex(s, 0xFFFF, v)) return false;
  out = static_cast<uint16_t>(v);
  return true;
}

// Empty parts are kept: "a::b" gives three parts and an empty text gives one. Callers rely on
// their parsers to refuse the empty ones.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    auto at = s.find(sep, start);
    // For the last part, npos - start is a count beyond the end, which substr() cuts to the rest
    // of the text.
    parts.push_back(s.substr(start, at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// The fault is built in a local and appended at the end, so malformed text adds nothing. The stuck
// value is cut off first and the bank prefix next: "ems:0x4000/ff" is offset 4000h of expanded
// memory, stuck at FFh.
std::string parse_bad(const std::string& value, MachineConfig& c) {
  MemoryFault f;
  std::string place = value;
  auto slash = value.find('/');
  if (slash != std::string::npos) {
    uint64_t stuck;
    if (!parse_hex(value.substr(slash + 1), 0xFF, stuck)) return "bad stuck value in \"" + value + "\"";
    f.inverts = false;
    f.stuck_value = static_cast<uint8_t>(stuck);
    place = value.substr(0, slash);
  }
  uint64_t off;
  if (place.compare(0, 4, "xms:") == 0) {
    f.bank = Bank::Xms;
    place = place.substr(4);
  } else if (place.compare(0, 4, "ems:") == 0) {
    f.bank = Bank::Ems;
    place = place.substr(4);
  } else {
    f.bank = Bank::Low;
  }
  // A colon left after the bank prefix has been handled means SEGMENT:OFFSET, and only for low
  // memory. Both halves are hexadecimal, whereas a single number is decimal unless marked:
  // "b800:10" gives B8000h + 10h = B8010h.
  if (f.bank == Bank::Low && place.find(':') != std::string::npos) {
    auto parts = split(place, ':');
    uint16_t seg, o;
    if (parts.size() != 2 || !parse_segment(parts[0], seg) || !parse_segment(parts[1], o))
      return "bad address \"" + value + "\"";
    off = (static_cast<uint64_t>(seg) << 4) + o;
  } else if (!parse_number(place, 0xFFFFFFFF, off)) {
    return "bad address \"" + value + "\"";
  }
  // Segment arithmetic can step past the first megabyte: FFFF:0010 is 100000h and is refused.
  if (f.bank == Bank::Low && off >= 0x100000) return "address beyond the first megabyte: \"" + value + "\"";
  f.offset = static_cast<uint32_t>(off);
  c.memory_faults.push_back(f);
  return "";
}

// Cuts off the occurrence first, then splits the rest at its colons. "ems:4800:8e@2" makes the
// second call with AX = 4800h return status 8Eh.
std::string parse_fail(const std::string& value, MachineConfig& c) {
  CallFault f;
  std::string rest = value;
  auto at = rest.find('@');
  if (at != std::string::npos) {
    uint64_t n;
    // Zero is refused because Machine::injected() takes occurrence 0 to mean each matching call.
    if (!parse_radix(rest.substr(at + 1), 10, 1000000000, n) || n == 0)
      return "bad occurrence in \"" + value + "\"";
    f.occurrence = static_cast<unsigned>(n);
    rest = rest.substr(0, at);
  }
  auto parts = split(rest, ':');
  if (parts.size() < 2 || parts.size() > 3) return "fail wants SERVICE:FUNCTION[:CODE][@N]: \"" + value + "\"";
  // The code set here holds when the text gives none: "dos:48" fails with error 5, "ems:44" with
  // status 80h.
  if (parts[0] == "dos") { f.service = Service::Dos; f.code = 5; }
  else if (parts[0] == "xms") { f.service = Service::Xms; f.code = 0x8E; }
  else if (parts[0] == "ems") { f.service = Service::Ems; f.code = 0x80; }
  else return "unknown service in \"" + value + "\"";
  std::string fn = parts[1];
  if (fn.size() > 2 && fn.compare(0, 2, "0x") == 0) fn = fn.substr(2);
  // The number of digits chooses the comparison, so leading zeros count. "44" matches AH whatever
  // AL holds, while "4402" matches the whole of AX.
  if (fn.size() != 2 && fn.size() != 4) return "function must be 2 (AH) or 4 (AX) hex digits: \"" + value + "\"";
  // The XMS entry point takes its function number in AH alone.
  if (f.service == Service::Xms && fn.size() != 2) return "XMS functions are 2 hex digits: \"" + value + "\"";
  uint64_t n;
  if (!parse_radix(fn, 16, 0xFFFF, n)) return "bad function in \"" + value + "\"";
  f.function = static_cast<uint16_t>(n);
  f.whole_ax = fn.size() == 4;
  if (parts.size() == 3) {
    // The code has to fit where injected() puts it, AX for DOS and a single byte for XMS and EMS.
    // Zero is refused since, as an EMS status, it would read as success.
    if (!parse_hex(parts[2], f.service == Service::Dos ? 0xFFFF : 0xFF, n) || n == 0)
      return "bad code in \"" + value + "\"";
    f.code = static_cast<uint16_t>(n);
  }
  c.call_faults.push_back(f);
  return "";
}

using Setter = std::function<std::string(const std::string&, MachineConfig&)>;

std::string want(bool ok, const std::string& key, const std::string& value) {
  return ok ? "" : "bad value for " + key + ": \"" + value + "\"";
}

// Makes the setter for a numeric field. The parser enforces max and the lambda min, and the field
// changes only when both hold. max must fit the field's type, because the cast would cut a larger
// value silently. The captures are copies, as the setter stays in the table after this function
// returns; key is copied as a pointer, so it needs a string that lasts, such as a literal.
template <typename T>
Setter number_setter(T MachineConfig::*field, uint64_t min, uint64_t max, const char* key) {
  return [=](const std::string& v, MachineConfig& c) {
    uint64_t n;
    bool ok = parse_number(v, max, n) && n >= min;
    if (ok) c.*field = static_cast<T>(n);
    return want(ok, key, v);
  };
}

const std::map<std::string, Setter>& setters() {
  // Built on first use and shared by later calls, so the setters keep nothing about one machine
  // and get it as an argument. Values arrive in lower case, so a comparison with "none" also
  // covers "NONE".
  static const std::map<std::string, Setter> table = {
      {"bad", parse_bad},
      {"conv", number_setter(&MachineConfig::conventional_kb, 0, 620, "conv")},
      {"dos", [](const std::string& v, MachineConfig& c) {
         return want(parse_dos_version(v, c.dos_major, c.dos_minor), "dos", v);
       }},
      {"ems", [](const std::string& v, MachineConfig& c) {
         // The empty string is written as std::string() because the return statements of a lambda
         // must agree on one type.
         if (v == "none") { c.ems_present = false; return std::string(); }
         uint16_t ver;
         bool ok = parse_bcd_version(v, 1, ver);
         // One digit on each side of the dot gives at most 99h, so the cast to a byte loses
         // nothing.
         if (ok) { c.ems_present = true; c.ems_version = static_cast<uint8_t>(ver); }
         return want(ok, "ems", v);
       }},
      {"ems_frame", [](const std::string& v, MachineConfig& c) {
         if (v == "none") { c.ems_frame.reset(); return std::string(); }
         uint16_t seg;
         // 400h paragraphs make 16 KB. The frame covers four pages, so F000h is the highest start:
         // its fourth page runs from FC00h to FFFFh.
         bool ok = parse_segment(v, seg) && seg % 0x400 == 0 && seg <= 0xF000;
         if (ok) c.ems_frame = seg;
         return want(ok, "ems_frame (a 16 KB boundary)", v);
       }},
      {"ems_handles", number_setter(&MachineConfig::ems_handles, 2, 255, "ems_handles")},
      {"ems_map", [](const std::string& v, MachineConfig& c) {
         // A new list replaces the earlier one. Since these are single pages, a start as high as
         // FC00h still fits, unlike for a whole frame.
         c.ems_mappable.clear();
         for (const auto& part : split(v, ':')) {
           uint16_t seg;
           if (!parse_segment(part, seg) || seg % 0x400 != 0 || seg > 0xFC00)
             return want(false, "ems_map (segments on 16 KB boundaries)", v);
           c.ems_mappable.push_back(seg);
         }
         return std::string();
       }},
      {"ems_pages", number_setter(&MachineConfig::ems_pages, 0, 2048, "ems_pages")},
      {"ems_soft", [](const std::string& v, MachineConfig& c) {
         return want(parse_flag(v, c.ems_soft), "ems_soft", v);
       }},
      {"fail", parse_fail},
      {"hma", [](const std::string& v, MachineConfig& c) { return want(parse_flag(v, c.hma), "hma", v); }},
      {"umb", [](const std::string& v, MachineConfig& c) {
         // Both ends of a range belong to it: "c800-cfff" is 800h paragraphs, or 32 KB. As with
         // ems_map, a second setting replaces the first.
         c.umbs.clear();
         if (v == "none") return std::string();
         for (const auto& part : split(v, ':')) {
           auto dash = part.find('-');
           SegmentRange r;
           if (dash == std::string::npos || !parse_segment(part.substr(0, dash), r.first) ||
               !parse_segment(part.substr(dash + 1), r.last) || r.first < 0xA000 || r.last < r.first)
             return want(false, "umb (FIRST-LAST paragraphs from A000)", v);
           c.umbs.push_back(r);
         }
         return std::string();
       }},
      {"xms", [](const std::string& v, MachineConfig& c) {
         if (v == "none") { c.xms_present = false; return std::string(); }
         bool ok = parse_bcd_version(v, 2, c.xms_version);
         if (ok) c.xms_present = true;
         return want(ok, "xms", v);
       }},
      {"xms_driver", [](const std::string& v, MachineConfig& c) {
         return want(parse_bcd_version(v, 2, c.xms_driver), "xms_driver", v);
       }},
      {"xms_handles", number_setter(&MachineConfig::xms_handles, 1, 255, "xms_handles")},
      {"xms_kb", number_setter(&MachineConfig::xms_kb, 0, 4 * 1024 * 1024 - 1, "xms_kb")},
  };
  return table;
}

std::string check_layout(const MachineConfig& c) {
  // Upper memory blocks, the page frame and the mappable pages must not share paragraphs.
  std::vector<SegmentRange> used;
  // Records a range unless it meets one already recorded. The ends are inclusive, so C800h to
  // CFFFh and a page at CC00h clash, while a page at D000h just touches and is accepted.
  auto claim = [&](SegmentRange r, const char* what) -> std::string {
    for (const auto& u : used)
      if (r.first <= u.last && u.first <= r.last) return std::string(what) + " overlaps other upper memory";
    used.push_back(r);
    return "";
  };
  for (const auto& u : c.umbs)
    if (auto e = claim(u, "an upper memory block"); !e.empty()) return e;
  if (c.ems_present) {
    // An explicit list stands in place of the frame's pages. Without one, a frame at D000h claims
    // D000h, D400h, D800h and DC00h.
    std::vector<uint16_t> pages = c.ems_mappable;
    if (pages.empty() && c.ems_frame)
      for (int i = 0; i < 4; ++i) pages.push_back(static_cast<uint16_t>(*c.ems_frame + i * 0x400));
    // Duplicates get their own pass, because pages below A000h are never claimed and a repeat
    // among them would go unnoticed.
    for (size_t i = 0; i < pages.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (pages[i] == pages[j]) return "a mappable EMS page is listed twice";
    for (uint16_t p : pages)
      if (p >= 0xA000)
        if (auto e = claim({p, static_cast<uint16_t>(p + 0x3FF)}, "an EMS page"); !e.empty()) return e;
  }
  return "";
}

}  // namespace

// Returns an empty string on success, otherwise the message for the first item that failed.
// Settings go straight into config, so those before the failing item stay applied. A repeated key
// overrides its earlier value, except that "bad" and "fail" add one more fault each time.
std::string apply_description(const std::string& text, MachineConfig& config) {
  std::string cleaned;
  bool comment = false;
  for (char ch : text) {
    if (ch == '#') comment = true;
    // Tested after the '#', so a line end closes the comment and is then itself turned into a
    // blank.
    if (ch == '\n') comment = false;
    // Commas become blanks here, which is why lists inside a value are separated by colons.
    cleaned += comment || ch == ',' || ch == '\n' || ch == '\t' || ch == '\r' ? ' ' : ch;
  }
  size_t pos = 0;
  while (pos < cleaned.size()) {
    while (pos < cleaned.size() && cleaned[pos] == ' ') ++pos;
    if (pos >= cleaned.size()) break;
    auto end = cleaned.find(' ', pos);
    std::string item = cleaned.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? cleaned.size() : end;
    // The first equals sign divides the item; a later one would stay in the value and be left to
    // the setter.
    auto eq = item.find('=');
    if (eq == std::string::npos) return "setting without \"=\": \"" + item + "\"";
    std::string key = lower(item.substr(0, eq));
    std::string value = lower(item.substr(eq + 1));
    auto setter = setters().find(key);
    if (setter == setters().end()) return "unknown setting \"" + key + "\"";
    if (auto error = setter->second(value, config); !error.empty()) return error;
  }
  return check_layout(config);
}

// The text is written by hand beside the table in setters() and nothing ties the two together, so
// a new key or a changed limit has to be entered in both. It is a literal, which the caller must
// not free.
const char* machine_description_help() {
  return
      "Machine description: settings KEY=VALUE separated by commas, blanks or new lines.\n"
      "  dos=6.22             DOS version (major.minor)\n"
      "  conv=560             free conventional memory in KB\n"
      "  xms=3.00 | none      XMS version (BCD); none: no XMS driver\n"
      "  xms_driver=3.95      XMS driver revision (BCD)\n"
      "  xms_kb=32768         free extended memory in KB\n"
      "  xms_handles=32       extended memory block handles\n"
      "  hma=1                a high memory area exists\n"
      "  ems=4.0 | none       EMS version; none: no EMS driver\n"
      "  ems_pages=512        16 KB expanded memory pages\n"
      "  ems_handles=64       EMS handles, the system handle 0 included\n"
      "  ems_frame=D000|none  page frame segment; none: function 41h fails\n"
      "  ems_map=C000:C400    mappable page segments (default: the frame's four pages)\n"
      "  ems_soft=0           1: software EMS that copies pages, so mapped pages never alias\n"
      "  umb=C800-CFFF:E000-EFFF | none   upper memory blocks (paragraph ranges)\n"
      "  bad=[xms:|ems:]ADDR[/VV]  a byte that does not read back (inverts, or stuck at VV):\n"
      "                       an offset into the XMS or EMS memory, or a real-mode address\n"
      "                       (linear, or SEGMENT:OFFSET in hex)\n"
      "  fail=SERVICE:FN[:CODE][@N]  SERVICE is dos, xms or ems; FN is AH (2 hex digits) or\n"
      "                       AX (4); CODE is the DOS error, XMS error or EMS status (hex);\n"
      "                       @N fails only the Nth such call\n";
}

}  // namespace vmemtest
