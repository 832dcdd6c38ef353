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
    // Taken before leading zeros are skipped, so "000" still counts as having digits and reads as
    // 0.
    size_t digits_start = i;
    while (i < n && t[i] == '0') ++i;
    int64_t v = 0;
    int significant = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') {
        v = v * 10 + (t[i] - '0');
        // Leading zeros are not counted: "0000000012" gives 12, while a tenth significant digit
        // fails, so an accepted v fits int32_t.
        if (++significant > 9) return false;
        ++i;
    }
    if (i == digits_start) return false;
    while (i < n && t[i] == ' ') ++i;
    if (i != n) return false;
    out = int32_t(neg ? -v : v);
    return true;
}

int format_whole(int32_t n, char* out) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char tmp[16];
    char* e = tmp + sizeof tmp;
    char* p = e;
    bool neg = n < 0;
    // Negated as unsigned, since -n would overflow for the smallest int32_t.
    uint32_t u = neg ? uint32_t(0) - uint32_t(n) : uint32_t(n);
    // Pairs go in backwards from the end of tmp: 1205 stores "05" and leaves 12 for the step
    // below.
    while (u >= 100) {
        unsigned d = (u % 100) * 2;
        u /= 100;
        *--p = kPairs[d + 1];
        *--p = kPairs[d];
    }
    // A lone leading digit takes no padding zero: 7 gives "7", and 0 gives "0".
    if (u >= 10) {
        unsigned d = u * 2;
        *--p = kPairs[d + 1];
        *--p = kPairs[d];
    } else {
        *--p = char('0' + u);
    }
    if (neg) *--p = '-';
    int len = int(e - p);
    for (int i = 0; i < len; ++i) out[i] = p[i];
    return len;
}

}  // namespace virno
