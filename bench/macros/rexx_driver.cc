// Until the MACRO command runs macros in the editor: the walk of rexx_run on a
// host that answers DOWN and EXTRACT over a file of N lines held as a count,
// run by the external REXX interpreter or by VEXX on the same host.
//   rexx_driver rexx|vexx MACRO-FILE LINES
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/macros/rexx_interface.hh"
#include "editor/vexx/interpreter.hh"
#include "editor/vexx/macro_text.hh"

namespace {

class WalkHost final : public virno::MacroHost {
public:
    explicit WalkHost(long lines) : m_lines(lines) {}
    int run_command(std::string_view command, virno::VariableAccess& variables) override {
        if (command == "top") {
            m_current = 0;
            return 0;
        }
        if (command == "down 1") {
            if (m_current > m_lines) return 1;
            ++m_current;
            return 0;
        }
        if (command == "extract /size/") {
            variables.assign("size.0", "1");
            variables.assign("size.1", std::to_string(m_lines));
            return 0;
        }
        if (command == "extract /curline/") {
            variables.assign("curline.0", "3");
            variables.assign("curline.1", "6");
            variables.assign("curline.2", std::to_string(m_current));
            variables.assign("curline.3", "w12 w345 w6 w789 line text");
            return 0;
        }
        return -1;
    }
    void say(std::string_view text) override { std::printf("%.*s\n", int(text.size()), text.data()); }

private:
    long m_lines;
    long m_current = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: rexx_driver rexx|vexx MACRO-FILE LINES\n");
        return 2;
    }
    std::ifstream in(argv[2]);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    WalkHost host(std::atol(argv[3]));
    if (std::string_view(argv[1]) == "rexx") {
        virno::RexxMacroCall call;
        call.name = "walk";
        call.identity = &host;
        call.text = source;
        virno::run_rexx_macro(call, host);
        virno::rexx_unload();
        return 0;
    }
    virno::MacroText macro;
    if (macro.load(source) != 0) return 1;
    virno::Interpreter interpreter(host);
    interpreter.run_macro(macro, "walk", "");
    return 0;
}
