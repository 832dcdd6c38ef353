// The line pool: first fit over 2-byte units, free neighbours merged as the search
// passes them, and a segment returned to the system the moment it holds nothing.
#include "editor/core/line_pool.hh"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace virno {
namespace {

// Usable units of a segment: all but the end mark (a zero size word).
constexpr int32_t kUsableUnits = LinePool::kSegmentUnits - 1;

constexpr size_t kArenaBytes = LinePool::kSegmentBytes * LinePool::kSegmentsPerArena;

int16_t* reserve_segment() {
    // A segment is taken whole and its pages made present at once: one call
    // instead of a fault per page while the segment fills.
    void* p = mmap(nullptr, LinePool::kSegmentBytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<int16_t*>(p);
}

// A 2 MB range on a 2 MB boundary, so that one huge page can back it.
char* reserve_arena() {
    void* p = mmap(nullptr, 2 * kArenaBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                   -1, 0);
    if (p == MAP_FAILED) return nullptr;
    auto start = reinterpret_cast<uintptr_t>(p);
    uintptr_t aligned = (start + kArenaBytes - 1) & ~(static_cast<uintptr_t>(kArenaBytes) - 1);
    if (aligned > start) munmap(p, aligned - start);
    size_t tail = start + 2 * kArenaBytes - (aligned + kArenaBytes);
    if (tail) munmap(reinterpret_cast<void*>(aligned + kArenaBytes), tail);
    char* base = reinterpret_cast<char*>(aligned);
    madvise(base, kArenaBytes, MADV_HUGEPAGE);
    return base;
}

}  // namespace

LinePool::~LinePool() { clear(); }

void LinePool::clear() {
    for (Segment& s : segments_)
        if (!s.in_arena) munmap(s.base, kSegmentBytes);
    for (Arena& a : arenas_) munmap(a.base, kArenaBytes);
    segments_.clear();
    arenas_.clear();
    rover_segment_ = 0;
}

int16_t* LinePool::reserve(bool& in_arena) {
    in_arena = segments_.size() >= kSegmentsBeforeArenas;
    if (!in_arena) return reserve_segment();
    Arena* arena = nullptr;
    for (Arena& a : arenas_)
        if (a.used != 0xffffffffu) {
            arena = &a;
            break;
        }
    if (!arena) {
        char* base = reserve_arena();
        if (!base) return nullptr;
        try {
            arenas_.push_back(Arena{base, 0});
        } catch (...) {
            munmap(base, kArenaBytes);
            return nullptr;
        }
        arena = &arenas_.back();
    }
    int slot = __builtin_ctz(~arena->used);
    arena->used |= 1u << slot;
    char* seg = arena->base + static_cast<size_t>(slot) * kSegmentBytes;
#ifdef MADV_POPULATE_WRITE
    madvise(seg, kSegmentBytes, MADV_POPULATE_WRITE);  // one call, not a fault per page
#endif
    return reinterpret_cast<int16_t*>(seg);
}

void LinePool::give_back(const Segment& seg) {
    if (!seg.in_arena) {
        munmap(seg.base, kSegmentBytes);
        return;
    }
    char* at = reinterpret_cast<char*>(seg.base);
    for (size_t i = 0; i < arenas_.size(); ++i) {
        Arena& a = arenas_[i];
        if (at < a.base || at >= a.base + kArenaBytes) continue;
        a.used &= ~(1u << ((at - a.base) / kSegmentBytes));
        if (a.used == 0) {
            munmap(a.base, kArenaBytes);
            arenas_.erase(arenas_.begin() + static_cast<long>(i));
        } else {
            madvise(at, kSegmentBytes, MADV_DONTNEED);  // its memory goes back now
        }
        return;
    }
}

bool LinePool::new_segment() {
    if (fail_countdown_ == 0) return false;
    bool in_arena = false;
    int16_t* base = reserve(in_arena);
    if (!base) return false;
    if (fail_countdown_ > 0) --fail_countdown_;
    base[0] = static_cast<int16_t>(kUsableUnits);
    base[kUsableUnits] = 0;
    Segment seg{base, kUsableUnits, kUsableUnits, 0, in_arena};
    auto at = std::lower_bound(segments_.begin(), segments_.end(), base,
                               [](const Segment& s, int16_t* b) { return s.base < b; });
    try {
        auto placed = segments_.insert(at, seg);  // may move the vector: index after
        rover_segment_ = static_cast<size_t>(placed - segments_.begin());
    } catch (...) {
        give_back(seg);
        return false;
    }
    return true;
}

// Hands out the front of the free block at `pos` and leaves the rover after it.
void* LinePool::take(Segment& seg, int32_t pos, int32_t size, int32_t units) {
    int16_t* w = seg.base;
    int32_t rest = size - units;
    if (rest > 0) {
        w[pos + units] = static_cast<int16_t>(rest);
        w[pos] = static_cast<int16_t>(-units);
    } else {
        w[pos] = static_cast<int16_t>(-size);
        units = size;
    }
    seg.free_units -= units;
    seg.rover = pos + units < kUsableUnits ? pos + units : 0;
    return w + pos + 1;
}

void* LinePool::allocate_in(Segment& seg, int32_t units) {
    int16_t* w = seg.base;
    int32_t largest = 0;
    int32_t pos = seg.rover;
    // Two passes at most: from the rover to the end, then from the start back to it.
    for (int pass = 0; pass < 2; ++pass) {
        int32_t stop = pass == 0 ? kUsableUnits : seg.rover;
        if (pass == 1) pos = 0;
        while (pos < stop) {
            int32_t size = w[pos];
            if (size < 0) {
                pos += -size;
                continue;
            }
            // Merge the free blocks that follow this one.
            while (pos + size < kUsableUnits && w[pos + size] > 0) {
                int32_t next = pos + size;
                if (seg.rover == next) seg.rover = pos;
                size += w[next];
                w[pos] = static_cast<int16_t>(size);
            }
            if (size >= units) return take(seg, pos, size, units);
            largest = std::max(largest, size);
            pos += size;
        }
    }
    seg.largest_hint = largest;  // exact after a full walk that found nothing
    return nullptr;
}

void* LinePool::allocate(size_t bytes) {
    if (bytes > kMaxRequest) return nullptr;
    int32_t units = static_cast<int32_t>((bytes + 1) / 2) + 1;
    size_t n = segments_.size();
    // The usual case while a file is read: the block at the rover is free and big enough.
    if (n > 0) {
        Segment& s = segments_[rover_segment_];
        int32_t size = s.base[s.rover];
        if (size >= units) return take(s, s.rover, size, units);
    }
    for (size_t i = 0, k = rover_segment_; i < n; ++i, k = k + 1 == n ? 0 : k + 1) {
        Segment& s = segments_[k];
        if (s.free_units < units || s.largest_hint < units) continue;
        if (void* p = allocate_in(s, units)) {
            rover_segment_ = k;
            return p;
        }
    }
    if (!new_segment()) return nullptr;
    return allocate_in(segments_[rover_segment_], units);
}

size_t LinePool::find_segment(const void* block) const {
    // Lines next to each other in a file mostly share a segment: try the one found
    // last before searching. Its index may be stale; the address check guards it.
    if (last_found_ < segments_.size()) {
        const auto base = reinterpret_cast<uintptr_t>(segments_[last_found_].base);
        const auto at = reinterpret_cast<uintptr_t>(block);
        if (at >= base && at - base < kSegmentBytes) return last_found_;
    }
    auto it = std::upper_bound(segments_.begin(), segments_.end(), block,
                               [](const void* b, const Segment& s) {
                                   return static_cast<const void*>(s.base) > b;
                               });
    last_found_ = static_cast<size_t>(it - segments_.begin()) - 1;
    return last_found_;
}

size_t LinePool::block_bytes(const void* block) {
    const int16_t* w = static_cast<const int16_t*>(block) - 1;
    return static_cast<size_t>(-w[0] - 1) * 2;
}

void LinePool::release(void* block) {
    if (!block) return;
    size_t k = find_segment(block);
    Segment& s = segments_[k];
    int16_t* w = static_cast<int16_t*>(block) - 1;
    int32_t size = -w[0];
    w[0] = static_cast<int16_t>(size);
    s.free_units += size;
    if (s.free_units == kUsableUnits) {
        give_back(s);
        segments_.erase(segments_.begin() + static_cast<long>(k));
        if (rover_segment_ >= segments_.size()) rover_segment_ = 0;
        return;
    }
    // Merge with the free blocks after it; the ones before merge when a search passes.
    int32_t pos = static_cast<int32_t>(w - s.base);
    while (pos + size < kUsableUnits && s.base[pos + size] > 0) {
        int32_t next = pos + size;
        if (s.rover == next) s.rover = pos;
        size += s.base[next];
        w[0] = static_cast<int16_t>(size);
    }
    // Free blocks before this one merge only when a search passes them, so the
    // run this block ends may be longer than the block: the hint grows by the
    // whole block to stay an upper bound (a failed search makes it exact again).
    s.largest_hint = std::min(s.free_units, s.largest_hint + size);
}

size_t LinePool::used_units() const {
    size_t used = 0;
    for (const Segment& s : segments_) used += static_cast<size_t>(kUsableUnits - s.free_units);
    return used;
}

bool LinePool::check() const {
    for (size_t k = 0; k < segments_.size(); ++k) {
        const Segment& s = segments_[k];
        if (k > 0 && !(segments_[k - 1].base < s.base)) return false;
        int32_t pos = 0, free = 0, largest = 0;
        bool rover_seen = s.rover == 0;
        while (pos < kUsableUnits) {
            int32_t size = s.base[pos];
            if (size == 0) return false;
            if (pos == s.rover) rover_seen = true;
            if (size > 0) {
                free += size;
                largest = std::max(largest, size);
            } else {
                size = -size;
            }
            pos += size;
        }
        if (pos != kUsableUnits || s.base[kUsableUnits] != 0) return false;
        if (free != s.free_units || largest > s.largest_hint || !rover_seen) return false;
        if (free == kUsableUnits) return false;  // an empty segment should be gone
    }
    return true;
}

}  // namespace virno
