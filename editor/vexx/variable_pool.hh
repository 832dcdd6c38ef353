// One invocation's variables by derived (upper-case) name. Values of up to four
// bytes live inside the entry; longer ones in one block of their exact length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace virno {

class VariablePool {
public:
    VariablePool() = default;
    VariablePool(const VariablePool&) = delete;
    VariablePool& operator=(const VariablePool&) = delete;
    ~VariablePool();

    // The value of a set variable, or false.
    bool fetch(std::string_view name, std::string_view& value) const;
    // The same, with the whole number the value spells when it is known.
    bool fetch(std::string_view name, std::string_view& value, const int32_t*& number) const {
        return fetch(name, hash(name), value, number);
    }
    // The same for a name whose hash() is known.
    bool fetch(std::string_view name, uint32_t hash, std::string_view& value, const int32_t*& number) const;
    static uint32_t hash(std::string_view s);
    // Creates or replaces; raises error 91 when memory runs out. `number`, when
    // given, is the whole number the value spells (kept to spare re-reading it).
    void assign(std::string_view name, std::string_view value, const int32_t* number = nullptr);
    bool erase(std::string_view name);
    // Removes every variable whose name begins with prefix (a stem's compounds).
    void erase_prefix(std::string_view prefix);

    size_t size() const { return count_; }
    // Bytes held by entries and values, for the runaway-memory limit.
    size_t bytes() const { return bytes_; }

    struct Entry;

private:
    // Each slot keeps its entry's hash, so a probe that misses never touches
    // the entry itself.
    struct Slot {
        uint32_t hash;
        Entry* entry;
    };
    size_t home(uint32_t h) const { return size_t((h * 0x9E3779B1u) >> shift_); }
    size_t find_slot(std::string_view name, uint32_t h) const;
    void grow();
    void free_entry(Entry* e);

    std::vector<Slot> slots_;
    unsigned shift_ = 32;   // 32 - log2(slots)
    size_t count_ = 0;
    size_t used_ = 0;      // live entries and tombstones
    size_t bytes_ = 0;
};

}  // namespace virno
