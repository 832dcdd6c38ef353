// Numbers in commands and the profile: an optional leading minus sign (where one is
// allowed), then only decimal digits, at most so many of them, within a range.
#pragma once

#include <optional>
#include <string_view>

namespace vhelp {

// The value (negated when the sign was given), or none for any other text.
std::optional<int> parse_number(std::string_view text, int maximum, int minimum, bool allow_sign, int max_digits);

}  // namespace vhelp
