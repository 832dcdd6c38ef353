// printf-style output to the tester's sink.
#include "vmemtest/console.hh"

#include <cstdarg>
#include <cstdio>

namespace vmemtest {

namespace {

// Formats printf-style text of any length and hands it to the sink a Console was built with. The
// variadic functions share one formatter, which measures the text in a small buffer and formats
// again only when it does not fit.
std::string vformat(const char* format, va_list args) {
  char small[256];
  va_list copy;
  // A va_list can be walked only once, so the measuring pass uses a copy and leaves args for the
  // second pass.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(big.data(), big.size(), format, args);
  big.resize(static_cast<size_t>(n));
  return big;
}

}  // namespace

std::string format_text(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = vformat(format, args);
  va_end(args);
  return s;
}

void Console::print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = vformat(format, args);
  va_end(args);
  m_sink(s);
}

void Console::progress(const char* format, ...) {
  if (!m_verbose) {
    m_sink(".");
    return;
  }
  va_list args;
  va_start(args, format);
  std::string s = vformat(format, args);
  va_end(args);
  m_sink(s);
}

}  // namespace vmemtest
