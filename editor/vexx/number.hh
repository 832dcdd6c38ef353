// Whole numbers: the only numbers VEXX knows, at most 999999999 in magnitude.
#pragma once

#include <cstdint>
#include <string_view>

namespace virno {

inline constexpr int32_t kWholeMax = 999999999;
inline constexpr int32_t kNotGiven = 1000000000;   // "no value" in DO levels

// Optional blanks, an optional sign directly before one or more digits, optional
// blanks. Returns false (and leaves out alone) for anything else.
bool read_number_value(std::string_view text, int32_t& out);

// Writes n in its plain form (at most 10 characters with the sign) at `out`;
// returns the length. No NUL is written.
int format_whole(int32_t n, char* out);

}  // namespace virno
