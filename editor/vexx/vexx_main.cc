// The stand-alone runner: vexx [--] FILE [argument...], or vexx --help | --version.
//
// SAY writes a line to stdout; PULL reads a line from stdin (refused at end of
// input). A command clause writes "command: TEXT" to stdout and gets its return
// code from VEXX_RC: a comma-separated list used one value per command, the last
// one repeating (default 0). A failing macro writes the error report
// ("Macro "NAME" line L col C - Error N: TEXT") to stderr and exits with the
// error's return code; otherwise a whole-number EXIT or RETURN value from
// -32768 to 32767 becomes the exit status (modulo 256), else 0.
// VEXX_CLAUSES=N breaks the macro off (error 113, as Ctrl-C does, with a note
// on stderr) once the break flag has been polled N times, before each clause
// and after each command: tests set it so that a program that runs away ends.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/error_table.hh"
#include "editor/vexx/interpreter.hh"
#include "editor/vexx/number.hh"
#include "editor/vexx/vexx_usage.hh"

namespace {

volatile std::sig_atomic_t g_break = 0;

extern "C" void on_interrupt(int) { g_break = 1; }

class RunnerHost : public virno::MacroHost {
public:
    explicit RunnerHost(std::vector<int> codes) : codes_(std::move(codes)) {}

    int run_command(std::string_view command, virno::VariableAccess&) override {
        std::fwrite("command: ", 1, 9, stdout);
        std::fwrite(command.data(), 1, command.size(), stdout);
        std::fputc('\n', stdout);
        if (codes_.empty()) return 0;
        int rc = codes_[next_ < codes_.size() ? next_ : codes_.size() - 1];
        ++next_;
        return rc;
    }
    void say(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }
    bool pull(std::string& line) override {
        std::fflush(stdout);
        if (!std::getline(std::cin, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    bool break_requested() override { return g_break != 0; }

private:
    std::vector<int> codes_;
    size_t next_ = 0;
};

// The host with a budget of clauses (VEXX_CLAUSES): a run without one polls
// the break flag as before and counts nothing.
class BudgetedRunnerHost : public RunnerHost {
public:
    BudgetedRunnerHost(std::vector<int> codes, long clauses)
        : RunnerHost(std::move(codes)), budget_(clauses), left_(clauses) {}

    bool break_requested() override {
        if (--left_ < 0) {
            std::fprintf(stderr, "vexx: broken off after %ld clauses (VEXX_CLAUSES)\n", budget_);
            left_ = std::numeric_limits<long>::max();   // said once
            return true;
        }
        return RunnerHost::break_requested();
    }

private:
    long budget_;
    long left_;
};

std::vector<int> parse_codes(const char* text) {
    std::vector<int> codes;
    if (!text) return codes;
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) {
        int32_t n;
        codes.push_back(virno::read_number_value(item, n) ? n : 0);
    }
    return codes;
}

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument can be --help or --version; "--" there ends the
    // options, so that a macro file of any name can be run.
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help") {
        std::fputs(vexx::kUsageText, stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("vexx %s\n", vexx::kVersion);
        return 0;
    }
    const int file_arg = first == "--" ? 2 : 1;
    if (argc <= file_arg) {
        std::fputs(vexx::kUsageText, stderr);
        return 2;
    }
    std::string path = argv[file_arg];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vexx: %s: cannot open the file\n", path.c_str());
        return 2;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::string argument;
    for (int i = file_arg + 1; i < argc; ++i) {
        if (i > file_arg + 1) argument += ' ';
        argument += argv[i];
    }
    // The macro's name is the file name without directory and extension.
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);

    virno::MacroText text;
    int bad_line = 0;
    if (int rc = text.load(buf.str(), &bad_line)) {
        std::fprintf(stderr, "Macro \"%s\" line %d col 1 - %s\n", name.c_str(), bad_line,
                     virno::format_error(rc, "").c_str());
        return virno::error_return_code(rc);
    }
    std::signal(SIGINT, on_interrupt);
    long budget = -1;
    if (const char* clauses = std::getenv("VEXX_CLAUSES")) {
        char* end = nullptr;
        long n = std::strtol(clauses, &end, 10);
        if (end != clauses && *end == '\0' && n >= 0) budget = n;
    }
    std::unique_ptr<RunnerHost> host;
    if (budget >= 0) host = std::make_unique<BudgetedRunnerHost>(parse_codes(std::getenv("VEXX_RC")), budget);
    else host = std::make_unique<RunnerHost>(parse_codes(std::getenv("VEXX_RC")));
    virno::Interpreter interp(*host);
    virno::MacroOutcome out = interp.run_macro(text, name, argument);
    std::fflush(stdout);
    if (out.end == virno::EndState::failed) {
        std::fprintf(stderr, "%s\n", out.message.c_str());
        return out.return_code & 255;
    }
    int32_t n;
    if (out.result && virno::read_number_value(*out.result, n) && n >= -32768 && n <= 32767) return n & 255;
    return 0;
}
