// The tester's options: one letter after "-" or "/", any case; -p takes a page count.
#include "vmemtest/options.hh"

#include <cctype>

namespace vmemtest {

namespace {

// Turns the argument list into option settings, stopping at the first argument that asks for help
// or is malformed. Each argument is judged alone: the page count goes through its own digit
// parser, and the other letters must stand by themselves, so "-vb" is rejected. Settings made
// before a stop stay in the caller's structure.
const char* const kHelp[] = {
    "Checks extended, expanded, and upper memory for VIRNO compatibilty\n\n\n",
    "VMEMTEST [options]\n\n",
    "Where options can be one or more of:\n",
    " -v   Verbose mode.  Progress messages are printed instead of dots.\n",
    " -b   Run tests repetitively until stopped with Control-Break\n",
    " -pn  Allocate a maximum of n XMS 16K pages. This may be useful with\n",
    "      PCs that have large quantities of extended memory installed.\n",
    " -a  All free logical EMS pages are tested (written and read).\n",
    "     This is the default unless VMEMTEST determines that expanded\n",
    "     memory is being emulated by software.\n",
    " -x  Run XMS tests only.\n",
    " -e  Run EMS tests only.\n",
    " -u  Run UMB tests only.\n",
    " -?  Display's this help screen.\n",
};

// n decimal, at least 1; larger counts than any driver can give are held at the top.
bool parse_pages(const std::string& digits, uint32_t& pages) {
  // A bare "-p" ends here and is reported as invalid.
  if (digits.empty()) return false;
  uint64_t n = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    n = n * 10 + static_cast<unsigned>(c - '0');
    // Clamping after each digit keeps the next n * 10 far inside 64 bits, however long the input:
    // 99999999999 ends as 4294967295.
    if (n > UINT32_MAX) n = UINT32_MAX;
  }
  if (n < 1) return false;
  pages = static_cast<uint32_t>(n);
  return true;
}

}  // namespace

ParseOutcome parse_arguments(const std::vector<std::string>& args, MemTestOptions& options, Console& out) {
  for (const std::string& arg : args) {
    bool ok = arg.size() >= 2 && (arg[0] == '-' || arg[0] == '/');
    char letter = ok ? static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1]))) : 0;
    // The count must be attached: "-p16" passes "16" to the parser, while "-p 16" fails on the
    // empty count.
    if (ok && letter == 'p') {
      ok = parse_pages(arg.substr(2), options.max_xms_pages);
    } else if (ok && arg.size() == 2) {
      switch (letter) {
        case 'v': options.verbose = true; break;
        case 'b': options.repeat = true; break;
        case 'a': options.all_ems_pages = true; break;
        // Each of x, e and u sets all three flags, so the last one given wins: "-x -e" runs only
        // the EMS test.
        case 'x': options.test_xms = true; options.test_ems = options.test_umb = false; break;
        case 'e': options.test_ems = true; options.test_xms = options.test_umb = false; break;
        case 'u': options.test_umb = true; options.test_ems = options.test_xms = false; break;
        case '?':
          for (const char* line : kHelp) out.print("%s", line);
          // Arguments after this one are not looked at, so a bad one there goes unreported, but a
          // bad one before it has already ended the parse.
          return ParseOutcome::Help;
        default: ok = false;
      }
    } else {
      ok = false;
    }
    if (!ok) {
      out.print("ERROR: Invalid argument: %s\n\nVMEMTEST failed\n", arg.c_str());
      return ParseOutcome::Invalid;
    }
  }
  return ParseOutcome::Run;
}

}  // namespace vmemtest
