// A VEXX value: a string of bytes (NULs allowed) kept inline up to 24
// characters, on the heap beyond; always NUL-terminated behind its length.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace virno {

// No single value grows beyond this; a runaway macro fails with error 91.
inline constexpr int32_t kValueMax = 16 * 1024 * 1024;

class MacroValue {
public:
    static constexpr int32_t kInline = 24;

    MacroValue() { buf_[0] = '\0'; }
    explicit MacroValue(std::string_view s) { assign(s); }
    MacroValue(const MacroValue& o) { copy_from(o); }
    MacroValue(MacroValue&& o) noexcept { take(o); }
    MacroValue& operator=(const MacroValue& o) {
        if (this != &o) copy_from(o);
        return *this;
    }
    MacroValue& operator=(MacroValue&& o) noexcept {
        if (this != &o) {
            release();
            take(o);
        }
        return *this;
    }
    ~MacroValue() { release(); }

    int32_t size() const {
        if (pending_) materialize();
        return len_;
    }
    bool empty() const { return size() == 0; }
    const char* data() const {
        if (pending_) materialize();
        return ptr_;
    }
    char* data() {   // for edits in place: the value may no longer be a number
        if (pending_) materialize();
        num_ok_ = false;
        canonical_ = false;
        return ptr_;
    }
    // The whole number this value was made from by assign_int, if any.
    void set_cached_number(int32_t n) {
        if (canonical_ && n != num_) canonical_ = false;
        num_ok_ = true;
        num_ = n;
    }
    bool cached_number(int32_t& n) const {
        if (!num_ok_) return false;
        n = num_;
        return true;
    }
    // True when the text is the plain form of the number (made by assign_int),
    // so the number alone can stand for it.
    bool canonical_number(int32_t& n) const {
        if (!canonical_) return false;
        n = num_;
        return true;
    }
    std::string_view view() const {
        if (pending_) materialize();
        return {ptr_, size_t(len_)};
    }
    bool is_inline() const { return ptr_ == buf_; }
    int32_t capacity() const { return cap_; }

    void clear() { set_length(0); }
    void assign(std::string_view s) {
        pending_ = false;   // s cannot be the text of a number not yet written
        reserve(int64_t(s.size()));
        if (!s.empty()) std::memmove(ptr_, s.data(), s.size());
        set_length(int32_t(s.size()));
    }
    void append(std::string_view s) {
        if (pending_) materialize();
        int32_t old = len_;
        reserve(int64_t(old) + int64_t(s.size()));
        std::memcpy(ptr_ + old, s.data(), s.size());
        set_length(old + int32_t(s.size()));
    }
    void push_back(char c) {
        if (pending_) materialize();
        reserve(int64_t(len_) + 1);
        ptr_[len_] = c;
        set_length(len_ + 1);
    }
    // Grows or shrinks; new bytes are undefined.
    void resize(int64_t n) {
        if (pending_) materialize();
        reserve(n);
        set_length(int32_t(n));
    }
    void assign_int(int64_t v) {
        if (v >= -999999999 && v <= 999999999) {
            num_ok_ = true;
            canonical_ = true;
            num_ = int32_t(v);
            pending_ = true;
            len_ = 0;
            ptr_[0] = '\0';
            return;
        }
        assign_beyond_whole(v);
    }

    // Raises error 91 beyond kValueMax or when memory runs out.
    void reserve(int64_t n);

private:
    void copy_from(const MacroValue& o) {
        if (o.canonical_) {
            assign_int(o.num_);
            return;
        }
        assign(o.view());
        if (o.num_ok_) set_cached_number(o.num_);
    }
    void set_length(int32_t n) {
        num_ok_ = false;
        canonical_ = false;
        pending_ = false;
        len_ = n;
        ptr_[n] = '\0';
    }
    void release() {
        if (ptr_ != buf_) std::free(ptr_);
        ptr_ = buf_;
        cap_ = kInline;
    }
    void take(MacroValue& o) {
        len_ = o.len_;
        num_ok_ = o.num_ok_;
        canonical_ = o.canonical_;
        num_ = o.num_;
        pending_ = o.pending_;
        o.pending_ = false;
        if (o.ptr_ == o.buf_) {
            ptr_ = buf_;
            cap_ = kInline;
            std::memcpy(buf_, o.buf_, size_t(len_) + 1);
        } else {
            ptr_ = o.ptr_;
            cap_ = o.cap_;
            o.ptr_ = o.buf_;
            o.cap_ = kInline;
        }
        o.len_ = 0;
        o.buf_[0] = '\0';
    }

    // A whole number made by assign_int is written out only when its text is
    // first needed: most intermediate results never are.
    void materialize() const;
    void assign_beyond_whole(int64_t v);

    mutable int32_t len_ = 0;
    int32_t cap_ = kInline;
    int32_t num_ = 0;
    bool num_ok_ = false;
    bool canonical_ = false;
    mutable bool pending_ = false;   // the text of num_ is not written yet
    char* ptr_ = buf_;               // the text: buf_, or a block of cap_ + 1 bytes
    mutable char buf_[kInline + 1];
};

}  // namespace virno
