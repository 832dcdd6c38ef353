// Parsing numbers.
#include "vhelp/app/number_parse.hh"

namespace vhelp {

// Accepts a text only if it passes the length, digit and range checks in turn.
std::optional<int> parse_number(std::string_view text, int maximum, int minimum, bool allow_sign, int max_digits) {
    bool negative = false;
    if (allow_sign && !text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || static_cast<int>(text.size()) > max_digits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // The range applies before the sign: with 1 to 99 allowed, "-5" is tested as 5 and returned as
    // -5.
    if (value < minimum || value > maximum) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace vhelp
