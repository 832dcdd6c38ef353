// The tester's report on standard output: plain messages, and progress that shrinks to dots.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vmemtest {

class Console {
 public:
  using Sink = std::function<void(std::string_view)>;
  explicit Console(Sink sink) : m_sink(std::move(sink)) {}

  void set_verbose(bool verbose) { m_verbose = verbose; }
  bool verbose() const { return m_verbose; }

  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // In full when verbose, otherwise one ".".
  void progress(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  Sink m_sink;
  bool m_verbose = false;
};

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vmemtest
