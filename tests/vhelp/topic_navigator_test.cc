// The viewer's topic logic in the engine: the editor's keyword tables that expand
// an abbreviated topic, finding topics across database files, and locating a string.
#include <gtest/gtest.h>

#include "tests/vhelp/help_fixtures.hh"
#include "vhelp/engine/help_engine.hh"
#include "vhelp/engine/keyword_expansion.hh"
#include "vhelp/engine/topic_navigator.hh"

namespace vhelp::test {
namespace {

TEST(KeywordExpansion, TablesAreSortedAndUnambiguous) {
    for (const KeywordTable& t : keyword_expansion_tables()) {
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const std::string_view name = t.rows[i].name;
            EXPECT_GE(t.rows[i].abbrev, 1) << name;
            EXPECT_LE(t.rows[i].abbrev, name.size()) << name;
            if (i > 0) {
                EXPECT_LT(std::string_view(t.rows[i - 1].name), name) << t.what;
            }
            // No other row of the table takes a word of this row's legal lengths.
            for (size_t n = t.rows[i].abbrev; n <= name.size(); ++n)
                for (size_t j = 0; j < t.rows.size(); ++j) {
                    if (j == i || !std::string_view(t.rows[j].name).starts_with(name.substr(0, n))) continue;
                    EXPECT_GT(t.rows[j].abbrev, n) << t.what << ": " << name.substr(0, n) << " also names "
                                                   << t.rows[j].name;
                }
        }
    }
    EXPECT_EQ(keyword_expansion_tables().size(), 4u);
}

TEST(KeywordExpansion, OnlyTheMinimumAbbreviationExpands) {
    EXPECT_EQ(expand_keyword("arb"), std::vector<std::string>{"arbchar"});
    EXPECT_EQ(expand_keyword("ARB"), std::vector<std::string>{"arbchar"});
    EXPECT_TRUE(expand_keyword("ar").empty());
    EXPECT_TRUE(expand_keyword("arbc").empty()) << "longer than the minimum: looked up as it is";
    EXPECT_EQ(expand_keyword("c"), std::vector<std::string>{"change"});
    // A command first, then a SET option of the same abbreviation.
    EXPECT_EQ(expand_keyword("z"), std::vector<std::string>{"zone"});
    EXPECT_EQ(expand_keyword("cur"), (std::vector<std::string>{"cursor"}));
    EXPECT_EQ(expand_keyword("curs"), (std::vector<std::string>{"cursor"}));
    EXPECT_TRUE(expand_keyword("").empty());
}

std::string database(const std::string& dir, const std::string& name, const std::string& source) {
    HelpSource s;
    std::vector<uint8_t> db = compile({{name, source}}, s);
    EXPECT_TRUE(s.errors.empty());
    return write_file(dir, name, db);
}

TEST(TopicNavigator, FindsAcrossFilesAndRecordsTheBackList) {
    const std::string dir = temp_dir();
    HelpEngine engine;
    TopicNavigator nav(engine);
    EXPECT_FALSE(is_open_error(nav.add_database(database(dir, "one.hlp", ".topic alpha\nA\n.topic beta\nB\n"))));
    EXPECT_FALSE(is_open_error(nav.add_database(database(dir, "two.hlp", ".topic gamma\nG\n.topic alpha\nA2\n"))));
    EXPECT_EQ(nav.add_database(dir + "/missing.hlp"), kOpenCannotOpen);
    ASSERT_EQ(nav.files().size(), 2u);
    ContextHandle a = nav.find_topic(nav.first_topic(), "alpha", FindMode::kFirst);
    ASSERT_NE(a, 0u);
    TopicRecord* ra = nullptr;
    ASSERT_EQ(nav.load(a, "alpha", ra), ReadStatus::kOk);
    nav.set_current(ra);
    EXPECT_EQ(nav.back_list().count(), 0);
    // gamma is only in the second file: found there, and alpha is recorded.
    ContextHandle g = nav.find_topic(nav.first_topic(), "gamma", FindMode::kFirst);
    ASSERT_NE(g, 0u);
    EXPECT_NE(handle_file(g), handle_file(a));
    EXPECT_EQ(nav.back_list().count(), 1);
    nav.undo_record();
    EXPECT_EQ(nav.back_list().count(), 0);
    EXPECT_EQ(nav.find_topic(nav.first_topic(), "delta", FindMode::kFirst), 0u);
    // The duplicate alpha: after the first one, in the other file.
    ContextHandle next = engine.help_next_topic(a, +1);
    ContextHandle a2 = nav.find_topic(next, "alpha", FindMode::kAfter);
    EXPECT_NE(a2, 0u);
    EXPECT_NE(a2, a);
}

TEST(TopicNavigator, LocateInATopic) {
    TopicRecord r;
    for (const char* t : {"one two", "two", "three two two"})
        r.lines.push_back({t, std::vector<uint8_t>(std::string_view(t).size(), 0)});
    int line = 0, col = 0;
    ASSERT_TRUE(locate_in_topic(r, "two", false, line, col));
    EXPECT_EQ(line, 0);
    EXPECT_EQ(col, 4);
    line = 2, col = 11;   // after the last: round to the first
    ASSERT_TRUE(locate_in_topic(r, "two", false, line, col));
    EXPECT_EQ(line, 0);
    line = 2, col = 10;   // backward: the one before column 10 on the same line
    ASSERT_TRUE(locate_in_topic(r, "two", true, line, col));
    EXPECT_EQ(line, 2);
    EXPECT_EQ(col, 6);
    line = 0, col = 4;    // backward from the first: round to the last
    ASSERT_TRUE(locate_in_topic(r, "two", true, line, col));
    EXPECT_EQ(line, 2);
    EXPECT_EQ(col, 10);
    EXPECT_FALSE(locate_in_topic(r, "four", false, line, col));
}

}  // namespace
}  // namespace vhelp::test
