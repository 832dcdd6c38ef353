// Fuzz target: random text stored as a macro and run with a budget of clauses,
// so every input ends; scanner, parser and execution must never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor/vexx/interpreter.hh"

namespace {

class FuzzHost : public virno::MacroHost {
public:
    int budget = 500;
    int run_command(std::string_view command, virno::VariableAccess& vars) override {
        (void)vars.assign("fuzz.0", command.substr(0, 8));
        return int(command.size() % 7) - 1;
    }
    void say(std::string_view) override {}
    bool break_requested() override { return --budget < 0; }
    std::string environment(std::string_view) override { return "env"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    virno::MacroText text;
    if (text.load(std::string_view(reinterpret_cast<const char*>(data), size)) != 0) return 0;
    FuzzHost host;
    virno::Interpreter in(host);
    in.set_limits(60, size_t(8) << 20, size_t(512) << 10);
    (void)in.run_macro(text, "fuzz", "arg one");
    return 0;
}
