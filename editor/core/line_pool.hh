// A file's line pool: 64 KB segments handed out in 2-byte units, each block led by a
// signed size word (negative in use, positive free), first fit from a rover, and
// empty segments given back to the system at once. A large file's segments are
// reserved 32 at a time in 2 MB arenas that the system may back with huge pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace virno {

class LinePool {
public:
    static constexpr size_t kSegmentBytes = 65536;
    static constexpr int32_t kSegmentUnits = kSegmentBytes / 2;  // the last unit is the end mark
    // The largest block one request can get, in bytes, size word excluded.
    static constexpr size_t kMaxRequest = (kSegmentUnits - 2) * 2;

    LinePool() = default;
    ~LinePool();
    LinePool(const LinePool&) = delete;
    LinePool& operator=(const LinePool&) = delete;

    // Memory for `bytes` bytes aligned to 2, or nullptr when the system refuses a
    // segment (or the test countdown ran out). Never throws.
    void* allocate(size_t bytes);

    // Returns a block from allocate(); a segment left empty goes back to the system.
    void release(void* block);

    // The usable size of a block in bytes (its units minus the size word).
    static size_t block_bytes(const void* block);

    // Frees every segment at once (quitting a file).
    void clear();

    size_t segment_count() const { return segments_.size(); }
    size_t arena_count() const { return arenas_.size(); }
    // Segments a pool holds before it reserves arenas for more.
    static constexpr size_t kSegmentsBeforeArenas = 32;   // files under 2 MB never use them
    static constexpr int kSegmentsPerArena = 32;
    // Units in use in all segments, size words included.
    size_t used_units() const;
    // Consistency walk over every segment (tests): sizes add up, counters agree.
    bool check() const;

    // Test hook: after n more successful segment reservations, the next fails.
    // A negative n (the default) never fails.
    void fail_segments_after(long n) { fail_countdown_ = n; }

private:
    struct Segment {
        int16_t* base = nullptr;     // kSegmentUnits words
        int32_t free_units = 0;
        int32_t largest_hint = 0;    // never below the largest free block
        int32_t rover = 0;           // unit where the next search starts
        bool in_arena = false;
    };
    struct Arena {
        char* base = nullptr;        // 2 MB, aligned to 2 MB
        uint32_t used = 0;           // one bit per segment slot
    };
    int16_t* reserve(bool& in_arena);
    void give_back(const Segment& seg);
    void* allocate_in(Segment& seg, int32_t units);
    void* take(Segment& seg, int32_t pos, int32_t size, int32_t units);
    bool new_segment();
    size_t find_segment(const void* block) const;

    std::vector<Segment> segments_;  // sorted by base address
    std::vector<Arena> arenas_;
    size_t rover_segment_ = 0;
    mutable size_t last_found_ = 0;  // where find_segment found a block last
    long fail_countdown_ = -1;
};

}  // namespace virno
