/*
 * Keeps one copy of the installed hooks, replaced whole each time.
 */
#include "editor/macros/macro_hooks.hh"

namespace virno {
namespace {
MacroHooks g_hooks;
}

void set_macro_hooks(const MacroHooks& hooks) { g_hooks = hooks; }
const MacroHooks& macro_hooks() { return g_hooks; }

}  // namespace virno
