// The pending prefix commands' hooks, as their owner installs them.
#include "editor/display/prefix_hooks.hh"

namespace virno {

PrefixHooks& prefix_hooks() {
    static PrefixHooks hooks;
    return hooks;
}

}  // namespace virno
