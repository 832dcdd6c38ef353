// Open-addressed table of variable entries, and the number-indexed arrays of
// stems beside it.
#include "editor/vexx/variable_pool.hh"

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

#include "editor/vexx/number.hh"
#include "editor/vexx/vexx_error.hh"

namespace virno {

// One malloc block holds the value, the name and a closing NUL. The block stays where it is when
// the table grows, since only the slots move.
struct VariablePool::Entry {
    Value value;
    uint16_t name_length;
    char name[1];   // name_length bytes follow

    std::string_view name_view() const { return {name, name_length}; }
};

namespace {

// The longest text kept inside the Value itself. For a longer one the same bytes hold a pointer to
// a heap block, so length has to be looked at before small is read.
constexpr int32_t kSmall = int32_t(sizeof(VariablePool::Value::small));
constexpr size_t kFirstCells = 64;   // an array starts this long
constexpr size_t kMaxArrays = 64;    // stems beyond these keep their compounds in the table
// Stands in StemArray::spilled when nobody has counted how many of the stem's compounds are in the
// table.
constexpr size_t kUnknown = SIZE_MAX;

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

// Marks a slot whose entry was erased. Probes must walk on past it, and it must not be
// dereferenced, which is why live() tests for it as well as for null.
VariablePool::Entry* const kTombstone = reinterpret_cast<VariablePool::Entry*>(uintptr_t(1));

inline bool live(const VariablePool::Entry* e) { return e != nullptr && e != kTombstone; }

// Valid only when length is above kSmall and no text is pending; otherwise small holds text, not a
// pointer.
char* big_block(const VariablePool::Value& v) {
    char* p;
    std::memcpy(&p, v.small, sizeof p);
    return p;
}

size_t value_bytes(const VariablePool::Value& v) {
    return v.length > kSmall && !v.text_pending ? size_t(v.length) : 0;
}

// Has to match the size that table_place allocates plus the heap text, or bytes_ would drift as
// entries come and go.
size_t entry_bytes(const VariablePool::Entry& e) {
    return offsetof(VariablePool::Entry, name) + e.name_length + 1 + value_bytes(e.value);
}

// A compound whose tail is a plain number: "A.12" gives stem length 2 and 12.
// Plain: digits only, no leading zero, at most nine of them.
bool array_index(std::string_view name, size_t& stem_length, size_t& index) {
    // The first dot ends the stem, so "A.1.2" fails on its second dot. "A.012" is refused because
    // it names another variable than "A.12", while "A.0" is accepted. Nine digits keep the index
    // within an int32_t.
    const void* dot = std::memchr(name.data(), '.', name.size());
    if (dot == nullptr) return false;
    size_t d = size_t(static_cast<const char*>(dot) - name.data());
    size_t n = name.size() - d - 1;
    if (n == 0 || n > 9) return false;
    const char* t = name.data() + d + 1;
    if (t[0] == '0' && n > 1) return false;
    size_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + size_t(t[i] - '0');
    }
    stem_length = d + 1;
    index = v;
    return true;
}

}  // namespace

// store_number leaves the text unmade; it is written here when first asked for, so a number that
// is only counted with is never formatted. The number stays cached beside the text.
const char* VariablePool::Value::write_pending() const {
    length = format_whole(number, small);
    text_pending = false;
    return small;
}

// 32-bit FNV-1a. The result is stored in the slot, so a hash passed in by a caller must come from
// this same function.
uint32_t VariablePool::hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

VariablePool::~VariablePool() {
    for (const Slot& s : slots_)
        if (live(s.entry)) free_entry(s.entry);
    for (auto& a : arrays_)
        for (Value& v : a->cells) release(v);
}

void VariablePool::clear() {
    for (Slot& s : slots_) {
        if (live(s.entry)) free_entry(s.entry);
        s = Slot{0, nullptr};
    }
    for (auto& a : arrays_)
        for (Value& v : a->cells) release(v);
    arrays_.clear();
    last_array_ = nullptr;
    // A table that has grown large is emptied, and the next placement starts over with 16 slots;
    // shift_ goes back to 32 to match. A smaller one keeps its cleared slots for reuse.
    if (slots_.size() > kKeptSlots) {
        slots_ = {};
        shift_ = 32;
    }
    count_ = used_ = cells_used_ = table_indexed_ = 0;
    bytes_ = slots_.size() * sizeof(Slot);
    // Goes up wherever table entries are freed, here and in table_erase and erase_prefix: the
    // moments at which a pointer handed out by find_simple may go stale.
    ++generation_;
}

// A length of -1 marks an array cell as holding no variable. bytes_ is not adjusted here, so
// callers that go on using the total subtract value_bytes first.
void VariablePool::release(Value& v) {
    if (v.length > kSmall && !v.text_pending) std::free(big_block(v));
    v.length = -1;
    v.text_pending = false;
}

void VariablePool::free_entry(Entry* e) {
    release(e->value);
    std::free(e);
}

// Keeps only the number and leaves the text to write_pending. Length is set to 0 rather than -1,
// so the cell still counts as present.
void VariablePool::store_number(Value& v, int32_t n) {
    if (v.length > kSmall && !v.text_pending) {
        bytes_ -= size_t(v.length);
        std::free(big_block(v));
    }
    v.length = 0;
    v.number = n;
    v.has_number = true;
    v.canonical = true;
    v.text_pending = true;
}

// Cuts the value down to n bytes of its own text from offset, reusing the block it already has.
void VariablePool::keep_part(Value& v, size_t offset, size_t n) {
    const char* text = v.text_pending || v.length <= kSmall ? v.data() : big_block(v);
    // Clamps to the text there is: length 10, offset 7 and n 5 keep 3 bytes, and an offset at or
    // past the end keeps none.
    if (offset + n > size_t(v.length)) n = size_t(v.length) > offset ? size_t(v.length) - offset : 0;
    if (v.length > kSmall) {
        char* big = big_block(v);
        if (int32_t(n) > kSmall) {
            // The ranges may overlap, hence memmove. In the test below the XOR exceeds n only if
            // the old length has a higher top bit: from 100 to 60 it is 88, so the block is looked
            // at; from 100 to 70 it is 34, so it is left alone.
            std::memmove(big, big + offset, n);
            // A block is given back only when it has become much too big (looked
            // at when the length falls below a power of two), so that peeling a
            // long value word by word does not shrink it each time.
            if ((n ^ size_t(v.length)) > n && malloc_usable_size(big) > 2 * n + 64)
                if (char* shrunk = static_cast<char*>(std::realloc(big, n))) big = shrunk;
            // realloc may have moved the block, so the pointer is written back. If shrinking
            // failed, the old block is still valid and stays in use.
            std::memcpy(v.small, &big, sizeof big);
        } else {
            // The bytes must leave the block before it is freed; after that the text takes the
            // pointer's place in small.
            char part[kSmall];
            if (n > 0) std::memcpy(part, text + offset, n);
            std::free(big);
            if (n > 0) std::memcpy(v.small, part, n);
        }
        // bytes_ counts text length, not block size, so spare room kept in the block does not show
        // in it.
        bytes_ -= size_t(v.length) - (int32_t(n) > kSmall ? n : 0);
    } else if (n > 0) {
        std::memmove(v.small, v.small + offset, n);
    }
    v.length = int32_t(n);
    // The cached number described the old text and cannot outlive the cut.
    v.has_number = false;
    v.number = 0;
    v.canonical = false;
    v.text_pending = false;
}

// The text in value must not lie in v's own block, which may be moved or freed before the copy. A
// number passed along must agree with the text, as it is stored unchecked.
void VariablePool::store(Value& v, std::string_view value, const int32_t* number) {
    if (v.text_pending) {
        v.length = 0;
        v.text_pending = false;
    }
    int32_t n = int32_t(value.size());
    if (n > kSmall) {
        char* big;
        if (v.length > kSmall) {
            char* old = big_block(v);
            big = v.length == n ? old : static_cast<char*>(std::realloc(old, size_t(n)));
            // Raised before bytes_ or v is changed; a failed realloc leaves the old block in
            // place, so the variable keeps its former value.
            if (big == nullptr) vexx_raise(kErrNoMemory);
            bytes_ -= size_t(v.length);
        } else {
            big = static_cast<char*>(std::malloc(size_t(n)));
            if (big == nullptr) vexx_raise(kErrNoMemory);
        }
        std::memcpy(big, value.data(), size_t(n));
        std::memcpy(v.small, &big, sizeof big);
        bytes_ += size_t(n);
    } else {
        if (v.length > kSmall) {
            bytes_ -= size_t(v.length);
            std::free(big_block(v));
        }
        if (n > 0) std::memcpy(v.small, value.data(), size_t(n));
    }
    v.length = n;
    v.has_number = number != nullptr;
    v.number = number ? *number : 0;
    // The number is only a companion here: the text may be spelled differently from what
    // format_whole would write, so it has to be kept.
    v.canonical = false;
}

// --- the table ---

// The slot holding `name`, else the first free slot on its probe path.
size_t VariablePool::find_slot(std::string_view name, uint32_t h) const {
    // The mask needs a power-of-two table, and the loop ends only at an empty slot. Callers
    // therefore rule out an empty table, and table_place keeps a quarter of the slots unused.
    size_t mask = slots_.size() - 1;
    size_t first_free = SIZE_MAX;
    for (size_t i = home(h);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.entry == nullptr) return first_free != SIZE_MAX ? first_free : i;
        if (s.entry == kTombstone) {
            // Remembered but not returned yet, since the name may still stand further along the
            // path.
            if (first_free == SIZE_MAX) first_free = i;
        } else if (s.hash == h && same_name(*s.entry, name)) {
            return i;
        }
    }
}

[[gnu::always_inline]] inline bool VariablePool::table_fetch(std::string_view name, uint32_t h, const Value*& out) const {
    if (slots_.empty()) return false;
    size_t mask = slots_.size() - 1;
    for (size_t i = home(h);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.entry == nullptr) return false;
        // An erased slot keeps its old hash, so the tombstone test has to come before same_name
        // follows the pointer.
        if (s.hash == h && s.entry != kTombstone && same_name(*s.entry, name)) {
            out = &s.entry->value;
            return true;
        }
    }
}

void VariablePool::grow() {
    // Doubles only if more than a quarter of the slots hold live entries; otherwise the same size
    // is rebuilt to shed tombstones. With 64 slots, 20 entries lead to 128 slots and 10 entries to
    // 64 again.
    size_t n = slots_.empty() ? 16 : (count_ * 2 > slots_.size() / 2 ? slots_.size() * 2 : slots_.size());
    // Old and new slots exist side by side while entries move, so the limit is tested with both
    // counted.
    if (bytes_ + n * sizeof(Slot) > limit_) vexx_raise(kErrNoMemory);
    std::vector<Slot> old;
    old.swap(slots_);
    try {
        slots_.assign(n, Slot{0, nullptr});
    } catch (const std::bad_alloc&) {
        slots_.swap(old);
        vexx_raise(kErrNoMemory);
    }
    shift_ = 32;
    // Leaves 32 minus the base-2 logarithm of n: 28 for 16 slots.
    for (size_t k = n; k > 1; k >>= 1) --shift_;
    used_ = 0;
    size_t mask = n - 1;
    for (const Slot& s : old) {
        if (!live(s.entry)) continue;
        // The names are known to differ, so the stored hash is enough and no name is compared.
        size_t i = home(s.hash);
        while (slots_[i].entry) i = (i + 1) & mask;
        slots_[i] = s;
        ++used_;
    }
    bytes_ += n * sizeof(Slot);
    bytes_ -= old.size() * sizeof(Slot);
}

VariablePool::Value& VariablePool::table_place(std::string_view name, uint32_t h) {
    // Must precede find_slot, because growing moves the slots. Tombstones count in used_ too, so
    // there is always an empty slot to end a probe; a table with no slots also grows here.
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    size_t i = find_slot(name, h);
    Entry* e = slots_[i].entry;
    if (live(e)) return e->value;
    size_t size = offsetof(Entry, name) + name.size() + 1;
    e = static_cast<Entry*>(std::malloc(size));
    if (e == nullptr) vexx_raise(kErrNoMemory);
    new (&e->value) Value;
    // A new entry starts as an empty string, and the caller stores the real value next.
    e->value.length = 0;
    e->name_length = uint16_t(name.size());
    std::memcpy(e->name, name.data(), name.size());
    e->name[name.size()] = '\0';
    // A reused tombstone was already counted in used_.
    if (slots_[i].entry == nullptr) ++used_;
    slots_[i] = Slot{h, e};
    ++count_;
    bytes_ += size;
    size_t stem, index;
    // Counts the table's number-tailed names, so that make_array knows whether there can be any to
    // move.
    if (array_index(name, stem, index)) ++table_indexed_;
    return e->value;
}

bool VariablePool::table_erase(std::string_view name) {
    if (slots_.empty()) return false;
    uint32_t h = hash(name);
    size_t i = find_slot(name, h);
    Entry* e = slots_[i].entry;
    if (!live(e)) return false;
    size_t stem, index;
    if (array_index(name, stem, index)) --table_indexed_;
    bytes_ -= entry_bytes(*e);
    free_entry(e);
    // A null here would cut the probe path and hide names placed beyond this slot. used_ stays as
    // it is until grow rebuilds the table.
    slots_[i].entry = kTombstone;
    --count_;
    ++generation_;
    return true;
}

// --- stem arrays ---

VariablePool::StemArray* VariablePool::find_array(std::string_view stem) const {
    // Runs of accesses to one stem skip the search. Each array is held through its own pointer, so
    // last_array_ stays valid when arrays_ grows.
    if (last_array_ && last_array_->stem == stem) return last_array_;
    for (const auto& a : arrays_)
        if (a->stem == stem) return last_array_ = a.get();
    return nullptr;
}

VariablePool::StemArray& VariablePool::make_array(std::string_view stem) {
    auto a = std::make_unique<StemArray>();
    a->stem.assign(stem);
    // Compounds of this stem may already stand in the table; widen looks for them.
    a->spilled = table_indexed_ > 0 ? kUnknown : 0;
    arrays_.push_back(std::move(a));
    return *(last_array_ = arrays_.back().get());
}

// Keeps the rule that lookups rest on: a compound whose index is below cells.size() lives in the
// array and never in the table. The table is therefore searched for every new index until no
// spilled ones remain.
void VariablePool::widen(StemArray& a, size_t size) {
    size_t old = a.cells.size();
    if (bytes_ + (size - old) * sizeof(Value) > limit_) vexx_raise(kErrNoMemory);
    bytes_ -= a.cells.capacity() * sizeof(Value);
    try {
        a.cells.resize(size);
    } catch (const std::bad_alloc&) {
        // Capacity was subtracted above and is added back, so the total is right when the error is
        // raised.
        bytes_ += a.cells.capacity() * sizeof(Value);
        vexx_raise(kErrNoMemory);
    }
    bytes_ += a.cells.capacity() * sizeof(Value);
    if (a.spilled == 0) return;
    // Move in what the table holds for the new cells.
    std::string name = a.stem;
    for (size_t i = old; i < size && a.spilled != 0; ++i) {
        name.resize(a.stem.size());
        name += std::to_string(i);
        const Value* v;
        if (!table_fetch(name, hash(name), v)) continue;
        int32_t number = v->number;
        if (v->canonical) store_number(a.cells[i], number);
        else store(a.cells[i], v->view(), v->has_number ? &number : nullptr);
        ++a.used;
        ++cells_used_;
        table_erase(name);
        // An unknown count stays unknown, so later widenings search their whole range as well.
        if (a.spilled != kUnknown) --a.spilled;
    }
}

// --- the pool ---

bool VariablePool::fetch(std::string_view name, std::string_view& value) const {
    const int32_t* number;
    return fetch(name, value, number);
}

VariablePool::Value* VariablePool::find(std::string_view name, uint32_t h) const {
    size_t stem, index;
    if (!arrays_.empty() && array_index(name, stem, index)) {
        if (StemArray* a = find_array(name.substr(0, stem)); a && index < a->cells.size()) {
            Value* v = &a->cells[index];
            // Below the array's size the cell alone decides; the table is not asked.
            return v->length < 0 ? nullptr : v;
        }
    }
    const Value* v;
    if (!table_fetch(name, h, v)) return nullptr;
    return const_cast<Value*>(v);
}

bool VariablePool::fetch(std::string_view name, uint32_t h, std::string_view& value,
                         const int32_t*& number) const {
    const Value* v = find(name, h);
    if (v == nullptr) return false;
    // Both results point into the pool and hold only until the variable is changed or moved.
    value = v->view();
    number = v->has_number ? &v->number : nullptr;
    return true;
}

// Looks in the table only, so it is for names without a plain-number tail; a compound held in an
// array would be missed.
VariablePool::Value* VariablePool::find_simple(std::string_view name, uint32_t h) {
    const Value* v;
    return table_fetch(name, h, v) ? const_cast<Value*>(v) : nullptr;
}

void VariablePool::set(Value& v, const MacroValue& value) {
    int32_t n;
    // A canonical number is stored without its text, which can be made again from it. A number
    // that is merely cached goes in together with the text as written.
    if (value.canonical_number(n)) store_number(v, n);
    else if (value.cached_number(n)) store(v, value.view(), &n);
    else store(v, value.view(), nullptr);
}

bool VariablePool::fetch_into(std::string_view name, uint32_t h, MacroValue& out) {
    const Value* v = find(name, h);
    if (v == nullptr) return false;
    get(*v, out);
    return true;
}

bool VariablePool::fetch_simple_into(std::string_view name, uint32_t h, MacroValue& out) {
    const Value* v;
    if (!table_fetch(name, h, v)) return false;
    get(*v, out);
    return true;
}

// A variable that did not exist is created empty. The reference must be used before the next
// placement, which may move an array's cells.
VariablePool::Value& VariablePool::place(std::string_view name) {
    size_t stem, index;
    if (!array_index(name, stem, index)) return table_place(name);
    return place_at(name, name.substr(0, stem), index);
}

namespace {
// STEM followed by the digits of index, in buf (room for the stem and ten more).
std::string_view indexed_name(std::string_view stem, uint32_t index, char* buf) {
    std::memcpy(buf, stem.data(), stem.size());
    return {buf, stem.size() + size_t(format_whole(int32_t(index), buf + stem.size()))};
}
}  // namespace

// The compound of `stem` and a plain-number tail; `name` is the whole name, or empty to have it made when the table
// needs it.
VariablePool::Value& VariablePool::place_at(std::string_view name, std::string_view stem, size_t index) {
    StemArray* a = find_array(stem);
    size_t size = a ? a->cells.size() : 0;
    if (index >= size) {
        // The array grows while it stays at least half full; a tail far beyond
        // it goes to the table.
        bool dense = a ? index < 2 * size && a->used * 2 >= size : index < kFirstCells;
        if (!dense || (!a && arrays_.size() >= kMaxArrays)) {
            char buf[kIndexedNameMax + 12];
            if (name.empty()) name = indexed_name(stem, uint32_t(index), buf);
            // table_place may find an existing entry; only a rise in count_ means one more spilled
            // compound.
            size_t before = count_;
            Value& v = table_place(name);
            if (a && count_ != before && a->spilled != kUnknown) ++a->spilled;
            return v;
        }
        if (!a) a = &make_array(stem);
        size_t grown = size ? size * 2 : kFirstCells;
        while (grown <= index) grown *= 2;
        widen(*a, grown);
    }
    Value& cell = a->cells[index];
    // Claims the cell: 0 makes it an empty but present value, and the two counters rise once per
    // variable.
    if (cell.length < 0) {
        cell.length = 0;
        ++a->used;
        ++cells_used_;
    }
    return cell;
}

void VariablePool::assign(std::string_view name, std::string_view value, const int32_t* number) {
    store(place(name), value, number);
}

void VariablePool::assign_number(std::string_view name, int32_t n) { store_number(place(name), n); }


bool VariablePool::fetch_index(std::string_view stem, uint32_t index, MacroValue& out) {
    if (StemArray* a = find_array(stem); a && index < a->cells.size()) {
        const Value& cell = a->cells[index];
        if (cell.length < 0) return false;
        get(cell, out);
        return true;
    }
    // The name is spelled out only when the array cannot answer, which spares the common case the
    // formatting and hashing.
    char buf[kIndexedNameMax + 12];
    std::string_view name = indexed_name(stem, index, buf);
    const Value* v;
    if (!table_fetch(name, hash(name), v)) return false;
    get(*v, out);
    return true;
}

void VariablePool::assign_index(std::string_view stem, uint32_t index, const MacroValue& value) {
    set(place_at({}, stem, index), value);
}

bool VariablePool::erase(std::string_view name) {
    size_t stem, index;
    if (!arrays_.empty() && array_index(name, stem, index)) {
        if (StemArray* a = find_array(name.substr(0, stem))) {
            if (index < a->cells.size()) {
                Value& cell = a->cells[index];
                // An absent cell settles it, as widen leaves no compound of that index in the
                // table.
                if (cell.length < 0) return false;
                bytes_ -= value_bytes(cell);
                release(cell);
                --a->used;
                --cells_used_;
                return true;
            }
            if (!table_erase(name)) return false;
            if (a->spilled != kUnknown) --a->spilled;
            return true;
        }
    }
    return table_erase(name);
}

// Clears matching table entries first, then whole arrays judged by their stem alone, so the prefix
// is expected to reach no further than a stem's dot. spilled needs no update in the first pass,
// since the arrays concerned go in the second.
void VariablePool::erase_prefix(std::string_view prefix) {
    for (Slot& s : slots_) {
        Entry* e = s.entry;
        if (!live(e)) continue;
        if (e->name_length >= prefix.size() && std::memcmp(e->name, prefix.data(), prefix.size()) == 0) {
            size_t stem, index;
            if (array_index(e->name_view(), stem, index)) --table_indexed_;
            bytes_ -= entry_bytes(*e);
            free_entry(e);
            s.entry = kTombstone;
            --count_;
            ++generation_;
        }
    }
    for (size_t i = 0; i < arrays_.size();) {
        StemArray& a = *arrays_[i];
        if (std::string_view(a.stem).substr(0, prefix.size()) != prefix) {
            ++i;
            continue;
        }
        for (Value& v : a.cells) {
            bytes_ -= value_bytes(v);
            release(v);
        }
        bytes_ -= a.cells.capacity() * sizeof(Value);
        cells_used_ -= a.used;
        // Reset before the array is destroyed, or find_array would read a dead one. i is not
        // advanced after the erase, because the next array has moved into its place.
        if (last_array_ == &a) last_array_ = nullptr;
        arrays_.erase(arrays_.begin() + ptrdiff_t(i));
    }
}

}  // namespace virno
