// The maximum line length.
#include "editor/core/program_values.hh"

#include "editor/core/error_numbers.hh"

namespace virno {
namespace {
// Holds one process-wide limit that the setter changes only after both range checks pass, so a
// rejected width leaves the former value standing.
int32_t g_max_line_length = kDefaultMaxLineLength;
}  // namespace

int32_t max_line_length() { return g_max_line_length; }

int set_max_line_length(int32_t width) {
    if (width < kMinLineLength) return kErrNumberTooSmall;
    if (width > kMaxLineLengthLimit) return kErrNumberTooLarge;
    g_max_line_length = width;
    return 0;
}

}  // namespace virno
