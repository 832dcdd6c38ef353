// The occurrences of one line that CHANGE acts on: a table of the rules (n and m,
// ARBCHAR captures, the truncation column, empty strings), and the one-pass writing
// of a line checked against the occurrence-by-occurrence one on many random lines.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "editor/commands/change_job.hh"

namespace virno {
namespace {

struct Values {
    bool arbchar = false;
    bool varblank = false;
    bool case_ignore = true;
    int zone_first = 0, zone_last = 511, trunc = 511;
    StringOption option = StringOption::None;
};

ChangeJob make_job(std::string find, std::string replacement, int n, int m, const Values& val,
                   ChangeKind kind = ChangeKind::Change) {
    ChangeJob job;
    job.kind = kind;
    job.values.arbchar = val.arbchar;
    job.values.varblank = val.varblank;
    job.values.case_ignore = val.case_ignore;
    job.values.zone_first = val.zone_first;
    job.values.zone_last = val.zone_last;
    job.values.trunc = val.trunc;
    job.find.text = std::move(find);
    job.find.option = val.option;
    compile_string_term(job.find, job.values);
    job.replacement = std::move(replacement);
    job.n = n;
    job.m = m;
    prepare_change_job(job);
    return job;
}

struct Case {
    const char* name;
    const char* line;
    const char* find;
    const char* replacement;
    int n, m;
    Values values;
    const char* expected;      // the line afterwards
    int acted;
    bool truncated;
};

TEST(ChangeLine, Rules) {
    Values arb;
    arb.arbchar = true;
    Values trunc10;
    trunc10.trunc = 9;
    trunc10.zone_last = 9;
    Values trunc7;
    trunc7.trunc = 6;
    trunc7.zone_last = 6;
    Values zone;
    zone.zone_first = 2;
    zone.zone_last = 4;
    Values word;
    word.option = StringOption::Word;
    const Case cases[] = {
        {"third and fourth", "a a a a a", "a", "b", 2, 3, {}, "a a b b a", 2, false},
        {"all on the line", "a a a", "a", "b", kMaxOccurrences, 1, {}, "b b b", 3, false},
        {"m beyond the last", "a a", "a", "b", 1, 3, {}, "a a", 0, false},
        {"swap around the run", "xAy one", "x$y", "y$x", 1, 1, arb, "yAx one", 1, false},
        {"one character each", "cat cut", "c?t", "<?>", 9, 1, arb, "<a> <u>", 2, false},
        {"runs in order", "k=1;v=2", "$=$;", "$:$,", 1, 1, arb, "k:1,v=2", 1, false},
        {"pushed past trunc", "abcdefghij", "abc", "ABCDE", 1, 1, trunc10, "ABCDEdefgh", 1, true},
        {"blanks pushed past", "ab cd  ", "b", "bbb", 1, 1, trunc7, "abbb cd", 1, false},
        {"beyond trunc stays", "ab cd  XYZ", "b", "bbb", 1, 1, trunc7, "abbb cdXYZ", 1, false},
        {"shorter keeps the tail", "abbb cdXYZ", "bbb", "b", 1, 1, trunc7, "ab cd  XYZ", 1, false},
        {"zone", "aaaaaa", "a", "b", 9, 1, zone, "aabbba", 3, false},
        {"empty string1", "abc", "", ">", 9, 1, {}, ">abc", 1, false},
        {"empty string1 pads", "a", "", "<", 1, 1, zone, "a <", 1, false},
        {"empty string2", "abcb", "b", "", 9, 1, {}, "ac", 2, false},
        {"longer each time", "aaa", "a", "aa", 9, 1, {}, "aaaaaa", 3, false},
        {"whole words", "the other the_end the", "the", "THE", 9, 1, word, "THE other the_end THE", 2, false},
        {"blank only in the text", "a b", " ", "_", 9, 1, {}, "a_b", 1, false},
        {"either case", "Foo fOO foo", "foo", "bar", 9, 1, {}, "bar bar bar", 3, false},
        {"blanks past the end", "xa", "a  ", "b", 1, 1, {}, "xb", 1, false},
    };
    for (const Case& c : cases) {
        ChangeJob job = make_job(c.find, c.replacement, c.n, c.m, c.values);
        for (bool one_pass : {true, false}) {
            std::string text;
            LineOutcome o = change_line(job, c.line, text, one_pass);
            EXPECT_EQ(o.acted, c.acted) << c.name << (one_pass ? " (one pass)" : "");
            if (o.acted > 0) {
                EXPECT_EQ(text, c.expected) << c.name << (one_pass ? " (one pass)" : "");
            }
            EXPECT_EQ(o.truncated, c.truncated) << c.name;
        }
    }
}

// Random lines, strings, n, m, zones and truncation columns, with and without
// ARBCHAR and VARBLANK: writing a line in one pass (for a plain string, by the scan
// of its first character or sixteen starts at a time, written over the line when
// the replacement is as long) gives what changing it occurrence by occurrence
// gives, and so does counting.
TEST(ChangeLine, OnePassEqualsStepwise) {
    std::mt19937 rng(14);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto word = [&](int len, const char* alphabet) {
        std::string s;
        const int k = static_cast<int>(std::char_traits<char>::length(alphabet));
        for (int i = 0; i < len; ++i) s += alphabet[pick(0, k - 1)];
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        Values v;
        v.arbchar = pick(0, 3) == 0;
        v.varblank = pick(0, 3) == 0;
        v.case_ignore = pick(0, 1) == 0;
        const bool long_line = pick(0, 1) == 0;
        v.trunc = long_line ? pick(20, 70) : pick(6, 30);
        v.zone_first = pick(0, 5);
        v.zone_last = pick(v.zone_first, v.trunc);
        const std::string line = word(pick(0, long_line ? 64 : 24), "abAB x");
        // Mostly plain strings (the scan by the first character), some with ARBCHAR.
        const std::string find = word(pick(0, 3), v.arbchar && pick(0, 1) == 0 ? "ab$?" : "abA ");
        std::string repl = pick(0, 2) == 0 ? word(static_cast<int>(find.size()), "xyzB") : word(pick(0, 4), "xyzB");
        if (v.arbchar && pick(0, 1) == 0) repl += find.find('$') != std::string::npos ? "$" : "";
        const int n = pick(1, long_line ? 9 : 4), m = pick(1, 3);
        ChangeJob count = make_job(find, "", n, m, v, ChangeKind::Count);
        std::string unused;
        LineOutcome c1 = change_line(count, line, unused, true), c2 = change_line(count, line, unused, false);
        ASSERT_EQ(c1.acted, c2.acted) << "count [" << line << "] /" << find << "/";
        ASSERT_EQ(c1.last_start, c2.last_start) << "count [" << line << "] /" << find << "/";
        ChangeJob job = make_job(find, repl, n, m, v);
        std::string fast, slow;
        LineOutcome a = change_line(job, line, fast, true);
        LineOutcome b = change_line(job, line, slow, false);
        ASSERT_EQ(a.acted, b.acted) << "[" << line << "] /" << find << "/" << repl << "/";
        if (a.acted > 0) {
            ASSERT_EQ(fast, slow) << "[" << line << "] /" << find << "/" << repl << "/";
        }
        ASSERT_EQ(a.truncated, b.truncated) << "[" << line << "] /" << find << "/" << repl << "/";
    }
}

}  // namespace
}  // namespace virno
