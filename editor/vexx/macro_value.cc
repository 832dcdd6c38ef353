// Growth of values beyond their inline buffer.
#include "editor/vexx/macro_value.hh"

#include <cstdio>

#include "editor/vexx/number.hh"
#include "editor/vexx/vexx_error.hh"

namespace virno {

void MacroValue::reserve(int64_t n) {
    if (n <= cap_) return;
    if (n > kValueMax) vexx_raise(kErrNoMemory);
    int64_t want = int64_t(cap_) * 2;
    if (want < n) want = n;
    if (want > kValueMax) want = kValueMax;
    char* p = static_cast<char*>(std::malloc(size_t(want) + 1));
    if (p == nullptr) vexx_raise(kErrNoMemory);
    std::memcpy(p, ptr_, size_t(len_) + 1);
    if (ptr_ != buf_) std::free(ptr_);
    ptr_ = p;
    cap_ = int32_t(want);
}

// Beyond a whole number: written at once, and not kept as a number.
void MacroValue::assign_beyond_whole(int64_t v) {
    char tmp[24];
    int n = std::snprintf(tmp, sizeof tmp, "%lld", static_cast<long long>(v));
    pending_ = false;
    assign(std::string_view(tmp, size_t(n)));
}

void MacroValue::materialize() const {
    int n = format_whole(num_, ptr_);   // every buffer holds one
    ptr_[n] = '\0';
    len_ = n;
    pending_ = false;
}

}  // namespace virno
