// Open-addressed table of variable entries.
#include "editor/vexx/variable_pool.hh"

#include <cstdlib>
#include <cstring>

#include "editor/vexx/vexx_error.hh"

namespace virno {

struct VariablePool::Entry {
    int32_t value_length;
    int32_t number;
    union {
        char small[4];
        char* big;
    } value;
    uint16_t name_length;
    bool has_number;
    char name[1];   // name_length bytes follow

    std::string_view name_view() const { return {name, name_length}; }
    const char* value_data() const { return value_length <= 4 ? value.small : value.big; }
};

namespace {
// Names are short: compared in place rather than through a library call.
inline bool same_name(const VariablePool::Entry& e, std::string_view name) {
    if (e.name_length != name.size()) return false;
    const char* a = e.name;
    const char* b = name.data();
    size_t n = name.size();
    if (n > 16) return std::memcmp(a, b, n) == 0;
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

VariablePool::Entry* const kTombstone = reinterpret_cast<VariablePool::Entry*>(uintptr_t(1));

inline bool live(const VariablePool::Entry* e) { return e != nullptr && e != kTombstone; }

size_t entry_bytes(const VariablePool::Entry& e) {
    return offsetof(VariablePool::Entry, name) + e.name_length + 1 +
           (e.value_length > 4 ? size_t(e.value_length) : 0);
}
}  // namespace

uint32_t VariablePool::hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

VariablePool::~VariablePool() {
    for (const Slot& s : slots_)
        if (live(s.entry)) free_entry(s.entry);
}

void VariablePool::free_entry(Entry* e) {
    if (e->value_length > 4) std::free(e->value.big);
    std::free(e);
}

// The slot holding `name`, else the first free slot on its probe path.
size_t VariablePool::find_slot(std::string_view name, uint32_t h) const {
    size_t mask = slots_.size() - 1;
    size_t first_free = SIZE_MAX;
    for (size_t i = home(h);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.entry == nullptr) return first_free != SIZE_MAX ? first_free : i;
        if (s.entry == kTombstone) {
            if (first_free == SIZE_MAX) first_free = i;
        } else if (s.hash == h && same_name(*s.entry, name)) {
            return i;
        }
    }
}

bool VariablePool::fetch(std::string_view name, std::string_view& value) const {
    const int32_t* number;
    return fetch(name, value, number);
}

bool VariablePool::fetch(std::string_view name, uint32_t h, std::string_view& value,
                         const int32_t*& number) const {
    if (count_ == 0) return false;
    size_t mask = slots_.size() - 1;
    for (size_t i = home(h);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.entry == nullptr) return false;
        if (s.hash == h && s.entry != kTombstone && same_name(*s.entry, name)) {
            const Entry* e = s.entry;
            value = std::string_view(e->value_data(), size_t(e->value_length));
            number = e->has_number ? &e->number : nullptr;
            return true;
        }
    }
}

void VariablePool::grow() {
    size_t n = slots_.empty() ? 16 : (count_ * 2 > slots_.size() / 2 ? slots_.size() * 2 : slots_.size());
    std::vector<Slot> old;
    old.swap(slots_);
    try {
        slots_.assign(n, Slot{0, nullptr});
    } catch (const std::bad_alloc&) {
        slots_.swap(old);
        vexx_raise(vexx_err::memory_shortage);
    }
    shift_ = 32;
    for (size_t k = n; k > 1; k >>= 1) --shift_;
    used_ = count_;
    size_t mask = n - 1;
    for (const Slot& s : old) {
        if (!live(s.entry)) continue;
        size_t i = home(s.hash);
        while (slots_[i].entry) i = (i + 1) & mask;
        slots_[i] = s;
    }
    bytes_ += n * sizeof(Slot);
    bytes_ -= old.size() * sizeof(Slot);
}

void VariablePool::assign(std::string_view name, std::string_view value, const int32_t* number) {
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    uint32_t h = hash(name);
    size_t i = find_slot(name, h);
    Entry* e = slots_[i].entry;
    if (live(e)) {
        // Replacing: the value block is resized to the new length in place.
        if (value.size() > 4) {
            char* big;
            if (e->value_length > 4) {
                big = e->value_length == int32_t(value.size())
                          ? e->value.big
                          : static_cast<char*>(std::realloc(e->value.big, value.size()));
                if (big == nullptr) vexx_raise(vexx_err::memory_shortage);
                bytes_ -= size_t(e->value_length);
            } else {
                big = static_cast<char*>(std::malloc(value.size()));
                if (big == nullptr) vexx_raise(vexx_err::memory_shortage);
            }
            std::memcpy(big, value.data(), value.size());
            e->value.big = big;
            bytes_ += value.size();
        } else {
            if (e->value_length > 4) {
                bytes_ -= size_t(e->value_length);
                std::free(e->value.big);
            }
            if (!value.empty()) std::memcpy(e->value.small, value.data(), value.size());
        }
        e->value_length = int32_t(value.size());
        e->has_number = number != nullptr;
        e->number = number ? *number : 0;
        return;
    }
    char* big = nullptr;
    if (value.size() > 4) {
        big = static_cast<char*>(std::malloc(value.size()));
        if (big == nullptr) vexx_raise(vexx_err::memory_shortage);
        std::memcpy(big, value.data(), value.size());
    }
    size_t size = offsetof(Entry, name) + name.size() + 1;
    e = static_cast<Entry*>(std::malloc(size));
    if (e == nullptr) {
        std::free(big);
        vexx_raise(vexx_err::memory_shortage);
    }
    e->name_length = uint16_t(name.size());
    std::memcpy(e->name, name.data(), name.size());
    e->name[name.size()] = '\0';
    if (slots_[i].entry == nullptr) ++used_;
    slots_[i] = Slot{h, e};
    ++count_;
    bytes_ += size;
    e->value_length = int32_t(value.size());
    e->has_number = number != nullptr;
    e->number = number ? *number : 0;
    if (big) {
        e->value.big = big;
        bytes_ += value.size();
    } else if (!value.empty()) {
        std::memcpy(e->value.small, value.data(), value.size());
    }
}

bool VariablePool::erase(std::string_view name) {
    if (count_ == 0) return false;
    uint32_t h = hash(name);
    size_t i = find_slot(name, h);
    Entry* e = slots_[i].entry;
    if (!live(e)) return false;
    bytes_ -= entry_bytes(*e);
    free_entry(e);
    slots_[i].entry = kTombstone;
    --count_;
    return true;
}

void VariablePool::erase_prefix(std::string_view prefix) {
    for (Slot& s : slots_) {
        Entry* e = s.entry;
        if (!live(e)) continue;
        if (e->name_length >= prefix.size() && std::memcmp(e->name, prefix.data(), prefix.size()) == 0) {
            bytes_ -= entry_bytes(*e);
            free_entry(e);
            s.entry = kTombstone;
            --count_;
        }
    }
}

}  // namespace virno
