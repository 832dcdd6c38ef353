// The variable pool against a plain map: random assignments, fetches, drops
// and stem drops over names that fall in a stem's number array, beside it, or
// in the table (leading zeros, other tails, simple names).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "editor/vexx/variable_pool.hh"

using namespace virno;

namespace {

std::string pick_name(std::mt19937& rng) {
    static const char* stems[] = {"A.", "B.", "LONGSTEMNAME."};
    std::string stem = stems[rng() % 3];
    switch (rng() % 8) {
    case 0: return "V" + std::to_string(rng() % 20);                   // simple names
    case 1: return stem + "0" + std::to_string(rng() % 50);             // a leading zero: not an index
    case 2: return stem + "X" + std::to_string(rng() % 50);             // other tails
    case 3: return stem + std::to_string(rng() % 100000);               // far beyond the array
    default: return stem + std::to_string(rng() % 700);                 // inside it, or where it grows
    }
}

}  // namespace

TEST(VexxVariablePool, BehavesAsAMapOfNames) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(seed);
        VariablePool pool;
        std::map<std::string, std::string> model;
        for (int step = 0; step < 40000; ++step) {
            std::string name = pick_name(rng);
            int what = int(rng() % 1000);
            if (what < 600) {
                // Values short and long, some with the number they spell.
                int32_t n = int32_t(rng() % 2000000);
                std::string value = rng() % 4 ? std::to_string(n) : std::string(rng() % 40, 'x');
                bool numeric = value[0] != 'x' && !value.empty();
                pool.assign(name, value, numeric ? &n : nullptr);
                model[name] = value;
            } else if (what < 900) {
                std::string_view got;
                const int32_t* number;
                bool found = pool.fetch(name, got, number);
                auto it = model.find(name);
                ASSERT_EQ(found, it != model.end()) << name << " seed " << seed << " step " << step;
                if (found) {
                    ASSERT_EQ(got, it->second) << name;
                    if (number) {
                        ASSERT_EQ(std::to_string(*number), it->second) << name;
                    }
                }
            } else if (what < 998) {
                ASSERT_EQ(pool.erase(name), model.erase(name) == 1) << name;
            } else {
                std::string stem = name.substr(0, name.find('.') + 1);
                if (stem.empty()) continue;
                pool.erase_prefix(stem);
                for (auto it = model.begin(); it != model.end();)
                    it = it->first.compare(0, stem.size(), stem) == 0 ? model.erase(it) : std::next(it);
            }
            ASSERT_EQ(pool.size(), model.size()) << "seed " << seed << " step " << step;
        }
        // Everything the model holds is there to the last byte.
        for (const auto& [name, value] : model) {
            std::string_view got;
            ASSERT_TRUE(pool.fetch(name, got)) << name;
            EXPECT_EQ(got, value);
        }
    }
}

// Compounds set while their stem had no array, or beyond its end, are found
// once the array grows over them, and are not counted twice.
TEST(VexxVariablePool, CompoundsSetBeforeTheirArrayAreFound) {
    for (bool drop_first : {false, true}) {
        VariablePool pool;
        pool.assign("X", "1");
        if (drop_first) {
            pool.assign("A.1", "1");
            pool.erase_prefix("A.");
        }
        pool.assign("A.100", "hundred");
        pool.assign("A.5000", "far");
        for (int i = 0; i < 3000; ++i)
            if (i != 100) pool.assign("A." + std::to_string(i), "v");
        std::string_view v;
        ASSERT_TRUE(pool.fetch("A.100", v));
        EXPECT_EQ(v, "hundred");
        ASSERT_TRUE(pool.fetch("A.5000", v));
        EXPECT_EQ(v, "far");
        EXPECT_EQ(pool.size(), 3002u);   // X, A.100, A.5000 and 2999 more
        EXPECT_TRUE(pool.erase("A.100"));
        EXPECT_FALSE(pool.fetch("A.100", v));
        EXPECT_EQ(pool.size(), 3001u);
    }
}

// Bytes counted for the memory limit come back to what they were once the
// variables are gone.
TEST(VexxVariablePool, CountsBytesBackWhenVariablesGo) {
    VariablePool pool;
    pool.assign("KEEP", "x");
    size_t base = pool.bytes();
    for (int i = 0; i < 5000; ++i) pool.assign("A." + std::to_string(i), std::string(size_t(i % 30), 'v'));
    for (int i = 0; i < 50; ++i) pool.assign("A.0" + std::to_string(i), "long value of some length");
    EXPECT_GT(pool.bytes(), base + 5000 * 12);
    pool.erase_prefix("A.");
    EXPECT_EQ(pool.size(), 1u);
    // The table itself may have grown; no entry or value is left counted.
    EXPECT_LT(pool.bytes(), base + 64 * 1024);
    std::string_view v;
    EXPECT_FALSE(pool.fetch("A.1", v));
    EXPECT_TRUE(pool.fetch("KEEP", v));
}
