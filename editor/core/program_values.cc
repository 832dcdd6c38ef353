// The maximum line length.
#include "editor/core/program_values.hh"

namespace virno {
namespace {
int32_t g_max_line_length = kDefaultMaxLineLength;
}  // namespace

int32_t max_line_length() { return g_max_line_length; }

int set_max_line_length(int32_t width) {
    if (width < kMinLineLength) return 5;
    if (width > kMaxLineLengthLimit) return 6;
    g_max_line_length = width;
    return 0;
}

}  // namespace virno
