// The whole-number rule.
#include "editor/vexx/number.hh"

namespace virno {

bool read_number_value(std::string_view t, int32_t& out) {
    size_t i = 0, n = t.size();
    while (i < n && t[i] == ' ') ++i;
    bool neg = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        neg = t[i] == '-';
        ++i;
    }
    size_t digits_start = i;
    while (i < n && t[i] == '0') ++i;
    int64_t v = 0;
    int significant = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') {
        v = v * 10 + (t[i] - '0');
        if (++significant > 9) return false;
        ++i;
    }
    if (i == digits_start) return false;
    while (i < n && t[i] == ' ') ++i;
    if (i != n) return false;
    out = int32_t(neg ? -v : v);
    return true;
}

}  // namespace virno
