// The line pool: first fit, merging of freed neighbours, segments given back.
#include "editor/core/line_pool.hh"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace virno {
namespace {

TEST(LinePool, BlocksAreDistinctAndKeepTheirBytes) {
    LinePool pool;
    std::vector<char*> blocks;
    for (int i = 0; i < 5000; ++i) {
        size_t n = static_cast<size_t>(i % 97);
        auto* p = static_cast<char*>(pool.allocate(n));
        ASSERT_NE(p, nullptr);
        ASSERT_GE(LinePool::block_bytes(p), n);
        std::memset(p, i & 0x7f, n);
        blocks.push_back(p);
    }
    ASSERT_TRUE(pool.check());
    for (int i = 0; i < 5000; ++i)
        for (int k = 0; k < i % 97; ++k) ASSERT_EQ(blocks[i][k], static_cast<char>(i & 0x7f)) << i;
    EXPECT_GT(pool.segment_count(), 1u);
}

TEST(LinePool, EmptySegmentsGoBackAtOnce) {
    LinePool pool;
    std::vector<void*> blocks;
    while (pool.segment_count() < 4) blocks.push_back(pool.allocate(200));
    for (void* b : blocks) pool.release(b);
    EXPECT_EQ(pool.segment_count(), 0u);
    EXPECT_EQ(pool.used_units(), 0u);
}

TEST(LinePool, FreedNeighboursMergeForALargerRequest) {
    LinePool pool;
    // Fill one segment with small blocks, free a run of them, then ask for a block
    // as large as the run: it must come from the same segment, not a new one.
    std::vector<void*> blocks;
    for (;;) {
        void* p = pool.allocate(100);
        if (pool.segment_count() > 1) {
            pool.release(p);  // the second segment goes again
            break;
        }
        blocks.push_back(p);
    }
    ASSERT_EQ(pool.segment_count(), 1u);
    ASSERT_GT(blocks.size(), 200u);
    for (int i = 100; i < 140; ++i) pool.release(blocks[i]);
    ASSERT_TRUE(pool.check());
    void* big = pool.allocate(40 * 102 - 2);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big, blocks[100]);
    EXPECT_EQ(pool.segment_count(), 1u);
    EXPECT_TRUE(pool.check());
}

TEST(LinePool, BlocksFreedInOrderStillServeALargeRequest) {
    // Freed front to back, each block merges with nothing after it; a request as
    // large as the run must still find the run instead of a new segment.
    LinePool pool;
    std::vector<void*> blocks;
    for (;;) {
        void* p = pool.allocate(60);
        if (pool.segment_count() > 1) {
            pool.release(p);
            break;
        }
        blocks.push_back(p);
    }
    // Two separate holes: a request larger than either walks the whole segment in
    // vain (and spills into a new one, given back at once).
    pool.release(blocks[0]);
    pool.release(blocks[2]);
    pool.release(pool.allocate(100));
    ASSERT_EQ(pool.segment_count(), 1u);
    for (int i = 10; i < 30; ++i) pool.release(blocks[i]);
    void* big = pool.allocate(20 * 62 - 2);
    EXPECT_EQ(big, blocks[10]);
    EXPECT_EQ(pool.segment_count(), 1u);
    EXPECT_TRUE(pool.check());
}

TEST(LinePool, RandomChurnStaysConsistent) {
    LinePool pool;
    std::mt19937 rng(7);
    std::vector<void*> live;
    for (int step = 0; step < 40000; ++step) {
        if (live.empty() || rng() % 3) {
            void* p = pool.allocate(rng() % 600);
            ASSERT_NE(p, nullptr);
            live.push_back(p);
        } else {
            size_t k = rng() % live.size();
            pool.release(live[k]);
            live[k] = live.back();
            live.pop_back();
        }
        if (step % 5000 == 0) {
            ASSERT_TRUE(pool.check()) << step;
        }
    }
    ASSERT_TRUE(pool.check());
    EXPECT_GT(pool.arena_count(), 0u);      // a large pool takes its segments in arenas
    for (void* p : live) pool.release(p);
    EXPECT_EQ(pool.segment_count(), 0u);
    EXPECT_EQ(pool.arena_count(), 0u);
}

TEST(LinePool, RefusesWhatCannotBeHad) {
    LinePool pool;
    EXPECT_EQ(pool.allocate(LinePool::kMaxRequest + 1), nullptr);
    EXPECT_NE(pool.allocate(LinePool::kMaxRequest), nullptr);
    pool.fail_segments_after(0);
    EXPECT_EQ(pool.allocate(10), nullptr);   // the only segment is full
    pool.clear();
    EXPECT_EQ(pool.segment_count(), 0u);
}

}  // namespace
}  // namespace virno
