// One invocation's variables by derived (upper-case) name. Values of up to
// twelve bytes live inside their entry; longer ones in one block of their
// exact length. The compounds of a stem whose tails are plain numbers (A.0,
// A.1, ...) are kept in an array for that stem while it stays dense, so a
// loop over them walks memory in order instead of hashing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/vexx/macro_value.hh"

namespace virno {

class VariablePool {
public:
    // A value as an entry or an array cell holds it.
    struct Value {
        mutable int32_t length = -1;   // -1: no value (an empty cell)
        int32_t number = 0;
        mutable char small[12];        // the bytes, or the address of their block
        bool has_number = false;
        bool canonical = false;        // the text is the plain form of `number`
        mutable bool text_pending = false;   // canonical, and not written yet

        const char* data() const {
            if (text_pending) [[unlikely]]
                return write_pending();
            if (length > int32_t(sizeof small)) {
                const char* block;
                std::memcpy(&block, small, sizeof block);
                return block;
            }
            return small;
        }
        std::string_view view() const { return {data(), size_t(length)}; }
        const char* write_pending() const;   // a pending number's text, written now
    };
    struct Entry;

    VariablePool() = default;
    VariablePool(const VariablePool&) = delete;
    VariablePool& operator=(const VariablePool&) = delete;
    ~VariablePool();
    // Back to no variables, for another run; a small table is kept. Places
    // found before are not found again (the generation moves on).
    void clear();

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
    // assign for a name without a dot whose hash() is known.
    void assign_simple(std::string_view name, uint32_t hash, std::string_view value,
                       const int32_t* number = nullptr) {
        store(table_place(name, hash), value, number);
    }
    void assign_simple_number(std::string_view name, uint32_t hash, int32_t n) {
        store_number(table_place(name, hash), n);
    }
    // Assigns a whole number in its plain form: its text is written only when
    // it is first asked for.
    void assign_number(std::string_view name, int32_t n);
    // The value into `out`, a plain whole number without writing its text.
    bool fetch_into(std::string_view name, uint32_t hash, MacroValue& out);
    // The same for a name without a dot.
    bool fetch_simple_into(std::string_view name, uint32_t hash, MacroValue& out);
    // Where a simple name's value lives, for a caller that keeps it while
    // generation() stays the same (no entry of the table has gone since).
    Value* find_simple(std::string_view name, uint32_t hash);
    Value& place_simple(std::string_view name, uint32_t hash) { return table_place(name, hash); }
    uint64_t generation() const { return generation_; }
    // A value into, or out of, one of those places.
    void set(Value& v, const MacroValue& value);
    void set_text(Value& v, std::string_view text) { store(v, text, nullptr); }
    // The value becomes the n bytes of its own text from `offset` on, moved
    // within its block: a variable that takes back the rest of itself (PARSE
    // VAR REST W REST) is not copied out and in again.
    void keep_part(Value& v, size_t offset, size_t n);
    static void get(const Value& v, MacroValue& out) {
        if (v.canonical) return out.assign_int(v.number);
        out.assign(v.view());
        if (v.has_number) out.set_cached_number(v.number);
    }
    // The compound named by a stem ("A.", at most kIndexedNameMax long) and a
    // plain number tail, as fetch_into and assign would find and set it.
    static constexpr size_t kIndexedNameMax = 240;
    bool fetch_index(std::string_view stem, uint32_t index, MacroValue& out);
    void assign_index(std::string_view stem, uint32_t index, const MacroValue& value);
    bool erase(std::string_view name);
    // Removes every variable whose name begins with prefix (a stem's compounds).
    void erase_prefix(std::string_view prefix);

    size_t size() const { return count_ + cells_used_; }
    // The most bytes() may reach: the table and the arrays do not grow past it
    // (error 91), so a runaway macro ends before their blocks are allocated.
    void set_limit(size_t bytes) { limit_ = bytes; }
    // Bytes held by entries, tables and values, for the runaway-memory limit.
    size_t bytes() const { return bytes_; }


private:
    // Each slot keeps its entry's hash, so a probe that misses never touches
    // the entry itself.
    struct Slot {
        uint32_t hash;
        Entry* entry;
    };
    struct StemArray {
        std::string stem;              // "A."
        std::vector<Value> cells;      // cell i: the compound with tail i
        size_t used = 0;
        size_t spilled = 0;            // plain-number tails of this stem in the table
    };

    static constexpr size_t kKeptSlots = 16;   // the first table grow() makes
    size_t home(uint32_t h) const { return size_t((h * 0x9E3779B1u) >> shift_); }
    size_t find_slot(std::string_view name, uint32_t h) const;
    void grow();
    void free_entry(Entry* e);
    bool table_fetch(std::string_view name, uint32_t h, const Value*& out) const;
    bool table_erase(std::string_view name);
    // Sets a value's bytes and number; the block it held is reused or freed.
    void store(Value& v, std::string_view value, const int32_t* number);
    void store_number(Value& v, int32_t n);
    // The value of `name`, made (empty) when there is none.
    Value& place(std::string_view name);
    Value& place_at(std::string_view name, std::string_view stem, size_t index);
    Value& table_place(std::string_view name) { return table_place(name, hash(name)); }
    Value& table_place(std::string_view name, uint32_t hash);
    Value* find(std::string_view name, uint32_t h) const;
    void release(Value& v);

    StemArray* find_array(std::string_view stem) const;
    StemArray& make_array(std::string_view stem);
    // Widens an array to `size` cells, taking in the table's entries they cover.
    void widen(StemArray& a, size_t size);

    std::vector<Slot> slots_;
    unsigned shift_ = 32;   // 32 - log2(slots)
    size_t count_ = 0;     // entries in the table
    size_t used_ = 0;      // live entries and tombstones
    size_t cells_used_ = 0;
    size_t table_indexed_ = 0;   // table entries whose names would fit a stem's array
    size_t bytes_ = 0;
    size_t limit_ = SIZE_MAX;
    uint64_t generation_ = 0;    // counts the table entries freed
    std::vector<std::unique_ptr<StemArray>> arrays_;
    mutable StemArray* last_array_ = nullptr;
};

}  // namespace virno
