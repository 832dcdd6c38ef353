// Fuzz target: random text stored as a macro and run with a budget of clauses,
// so every input ends; scanner, parser and execution must never crash. The
// text runs twice with the lines' caches (the second run from what the first
// kept) and twice scanned afresh each time: each run must say and end as its
// twin does. (A second run may get further on the same budget of clauses:
// the skip records the first wrote pass over clauses it had to scan.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/vexx/interpreter.hh"

namespace {

class FuzzHost : public virno::MacroHost {
public:
    int budget = 500;
    std::string said;
    int run_command(std::string_view command, virno::VariableAccess& vars) override {
        (void)vars.assign("fuzz.0", command.substr(0, 8));
        said.append("cmd:").append(command).push_back('\n');
        return int(command.size() % 7) - 1;
    }
    void say(std::string_view line) override { said.append(line).push_back('\n'); }
    bool break_requested() override { return --budget < 0; }
    std::optional<std::string> environment(std::string_view) override { return "env"; }
};

std::string run_once(virno::MacroText& text, bool cached) {
    FuzzHost host;
    virno::Interpreter in(host);
    in.set_limits(60, size_t(8) << 20, size_t(512) << 10);
    in.set_line_cache(cached);
    virno::MacroOutcome o = in.run_macro(text, "fuzz", "arg one");
    return host.said + "|" + std::to_string(int(o.end)) + "|" + o.message + "|" + o.result.value_or("-");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view source(reinterpret_cast<const char*>(data), size);
    virno::MacroText cached, plain;
    if (cached.load(source) != 0 || plain.load(source) != 0) return 0;
    for (int run = 1; run <= 2; ++run) {
        std::string from_cache = run_once(cached, true);
        std::string from_text = run_once(plain, false);
        if (from_cache != from_text) {
            std::fprintf(stderr, "run %d\ncached:\n%s\nplain:\n%s\n", run, from_cache.c_str(), from_text.c_str());
            std::abort();
        }
    }
    return 0;
}
