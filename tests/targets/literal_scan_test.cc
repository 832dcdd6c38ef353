// The scan for a plain string against the general matcher: the same first column
// for every line, range of start columns, zone and case rule, and which strings
// count as plain.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/command/literal_scan.hh"

namespace virno {
namespace {

TEST(LiteralScan, WhichStringsArePlain) {
    struct Row {
        const char* text;
        bool arbchar, varblank;
        StringOption option;
        bool plain;
    };
    const Row rows[] = {
        {"foo", false, false, StringOption::None, true},
        {"a b", false, false, StringOption::None, true},     // a blank inside is a character
        {"a b", false, true, StringOption::None, false},     // VARBLANK: a run of blanks
        {"ab", false, true, StringOption::None, true},       // VARBLANK, but no blank in it
        {"a$b", true, false, StringOption::None, false},
        {"a?b", true, false, StringOption::None, false},
        {"$ab", true, false, StringOption::None, false},
        {"ab", true, false, StringOption::None, true},       // ARBCHAR, but none in it
        {" a", false, false, StringOption::None, false},     // may start past the line's end
        {"", false, false, StringOption::None, false},
        {"ab", false, false, StringOption::Word, false},
    };
    for (const Row& r : rows) {
        SearchValues v;
        v.arbchar = r.arbchar;
        v.varblank = r.varblank;
        StringTerm t;
        t.text = r.text;
        t.option = r.option;
        compile_string_term(t, v);
        EXPECT_EQ(is_plain_literal(t, v), r.plain) << "[" << r.text << "]";
    }
}

// Random lines over a small alphabet with both cases, blanks and bytes above 127,
// short and long enough for several blocks of sixteen starts; strings with
// trailing blanks (matched by the blanks past the line's end), random zones and
// ranges of start columns. Every occurrence `each` gives is the one the matcher
// finds from just after the one before.
TEST(LiteralScan, FindsWhatTheMatcherFinds) {
    std::mt19937 rng(27);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto word = [&](int len, const char* alphabet) {
        std::string s;
        const int k = static_cast<int>(std::char_traits<char>::length(alphabet));
        for (int i = 0; i < len; ++i) s += alphabet[pick(0, k - 1)];
        return s;
    };
    int found = 0;
    for (int round = 0; round < 40000; ++round) {
        SearchValues v;
        v.case_ignore = pick(0, 1) == 0;
        v.arbchar = pick(0, 3) == 0;
        v.varblank = pick(0, 3) == 0;
        v.zone_first = pick(0, 6);
        v.zone_last = pick(v.zone_first, 90);
        StringTerm t;
        t.text = word(1, "abAB1\xc1\xe1") + word(pick(0, pick(0, 1) ? 4 : 10), "abAB \xe1");
        compile_string_term(t, v);
        if (!is_plain_literal(t, v)) continue;
        const std::string line = word(pick(0, pick(0, 1) ? 36 : 80), "aabbAB  x\xc1\xe1");
        const int first = pick(0, 10), last = pick(first, 95);
        StringMatch m;
        const bool general = match_string(t, v, line, first, last, false, false, m);
        const int at = LiteralScan(t, v).find(line, first, last);
        ASSERT_EQ(at >= 0, general) << "[" << line << "] /" << t.text << "/";
        if (general) {
            ASSERT_EQ(at, m.start) << "[" << line << "] /" << t.text << "/";
            ASSERT_EQ(m.end - m.start, static_cast<int>(t.text.size()));
            ++found;
        }
        std::vector<int> all, expected;
        LiteralScan(t, v).each(line, first, last, [&](int c) {
            all.push_back(c);
            return true;
        });
        for (int from = first; from <= last && match_string(t, v, line, from, last, false, false, m);
             from = m.end)
            expected.push_back(m.start);
        ASSERT_EQ(all, expected) << "[" << line << "] /" << t.text << "/";
    }
    EXPECT_GT(found, 1000);  // the cases that match were reached, not only misses
}

}  // namespace
}  // namespace virno
