// The maximum line length (start-up option width), a program-wide value that lives
// outside every settings record.
#pragma once

#include <cstdint>

namespace virno {

constexpr int32_t kMinLineLength = 255;
constexpr int32_t kMaxLineLengthLimit = 32000;
constexpr int32_t kDefaultMaxLineLength = 512;

// The maximum length of a line in the line store (default 512).
int32_t max_line_length();

// Sets the maximum line length: 0, or 5 below 255, 6 above 32000.
int set_max_line_length(int32_t width);

}  // namespace virno
