// The main loop and the ways the editor ends.
#include "editor/core/main_loop.hh"

#include "editor/core/break_flag.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"

namespace virno {
namespace {

bool g_aborted = false;

}  // namespace

void abort_editor() { g_aborted = true; }

std::optional<int> main_loop_step(InputSource& input) {
    if (ring_empty()) return editor_settings().exit_code;
    input.before_wait();
    bool more = input.run_one_event();
    break_flag().store(false);
    if (g_aborted) return 4;
    if (ring_empty()) return editor_settings().exit_code;
    if (!more) return input.input_ended();
    return std::nullopt;
}

int run_main_loop(InputSource& input) {
    while (true)
        if (std::optional<int> code = main_loop_step(input)) return *code;
}

}  // namespace virno
