// vmemtest: tests the machine's extended, expanded and upper memory and reports on standard output.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vmemtest/machine.hh"
#include "vmemtest/memtest.hh"
#include "vmemtest/vmemtest_usage.hh"

namespace {

volatile sig_atomic_t g_break = 0;

void on_break(int) { g_break = 1; }

// A description is text with "=" in it, or the name of a file that holds one.
bool load_description(const std::string& source, vmemtest::MachineConfig& config, std::string& error) {
  std::string text = source;
  if (source.find('=') == std::string::npos) {
    std::ifstream in(source);
    if (!in) {
      error = "cannot read " + source + ": " + std::strerror(errno);
      return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  error = vmemtest::apply_description(text, config);
  return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version only as the first argument; the tester's own help is -?.
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(vmemtest::kUsageText, stdout);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("vmemtest %s\n", vmemtest::kVersion);
    return 0;
  }
  vmemtest::MachineConfig config = vmemtest::default_machine();
  std::vector<std::string> descriptions;
  if (const char* env = std::getenv("VMEMTEST_MACHINE"); env && *env) descriptions.push_back(env);
  std::vector<std::string> args;
  bool stats = false;
  // Our own options are long ones, which the tester's one-letter options can never be.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--machine" && i + 1 < argc) {
      descriptions.push_back(argv[++i]);
    } else if (arg.compare(0, 10, "--machine=") == 0) {
      descriptions.push_back(arg.substr(10));
    } else if (arg == "--stats") {
      stats = true;
    } else if (arg == "--machine-help") {
      std::fputs(vmemtest::machine_description_help(), stdout);
      return 0;
    } else {
      args.push_back(arg);
    }
  }
  for (const auto& d : descriptions) {
    std::string error;
    if (!load_description(d, config, error)) {
      std::fprintf(stderr, "vmemtest: machine description: %s\n", error.c_str());
      return 1;
    }
  }

  std::unique_ptr<vmemtest::Machine> machine;
  try {
    machine = std::make_unique<vmemtest::Machine>(config);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "vmemtest: not enough memory for the machine described\n");
    return 1;
  }

  const bool live = isatty(STDOUT_FILENO);
  vmemtest::Console out([live](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (live) std::fflush(stdout);  // dots show as they come
  });

  struct sigaction action {}, old_int {};
  action.sa_handler = on_break;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &old_int);
  int code = vmemtest::run_memtest(*machine, args, out, [] { return g_break != 0; });
  sigaction(SIGINT, &old_int, nullptr);
  std::fflush(stdout);

  if (stats) {
    const auto& t = machine->traffic();
    std::fprintf(stderr, "vmemtest: wrote %llu bytes, verified %llu bytes\n",
                 static_cast<unsigned long long>(t.written), static_cast<unsigned long long>(t.verified));
  }
  return code;
}
