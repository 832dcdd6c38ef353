// Growth of values beyond their inline buffer.
#include "editor/vexx/macro_value.hh"

#include "editor/vexx/vexx_error.hh"

namespace virno {

void MacroValue::reserve(int64_t n) {
    if (n <= cap_) return;
    if (n > kValueMax) vexx_raise(vexx_err::memory_shortage);
    int64_t want = int64_t(cap_) * 2;
    if (want < n) want = n;
    if (want > kValueMax) want = kValueMax;
    char* p = static_cast<char*>(std::malloc(size_t(want) + 1));
    if (p == nullptr) vexx_raise(vexx_err::memory_shortage);
    std::memcpy(p, ptr_, size_t(len_) + 1);
    if (ptr_ != buf_) std::free(ptr_);
    ptr_ = p;
    cap_ = int32_t(want);
}

void MacroValue::assign_int(int64_t v) {
    char tmp[24];
    char* e = tmp + sizeof tmp;
    char* p = e;
    bool neg = v < 0;
    uint64_t u = neg ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (neg) *--p = '-';
    assign(std::string_view(p, size_t(e - p)));
}

}  // namespace virno
