// The state of the editor before an interpreter is loaded: none can be used.
#include "editor/macros/rexx_interface.hh"

#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"

namespace virno {

bool rexx_available() { return false; }

int run_rexx_macro(const RexxMacroCall& call, MacroHost& host) {
    (void)call;
    (void)host;
    raise_error(kErrRexxNotAvailable);
}

bool rexx_running() { return false; }
bool rexx_macro_space_has(std::string_view name) { (void)name; return false; }
void rexx_halt() {}
void rexx_forget(const void* identity) { (void)identity; }
std::vector<std::string> rexx_version_items() { return {}; }
void rexx_unload() {}

}  // namespace virno
