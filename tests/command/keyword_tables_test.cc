// Every keyword table: sorted, abbreviations are prefixes, each row reached by each
// legal abbreviation and by nothing shorter, and no legal word reaching two rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command/command_table.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/command/option_table.hh"
#include "editor/command/command_line_options.hh"

namespace virno {
namespace {

struct TableView {
    const char* label;
    std::vector<std::pair<std::string, int>> rows;  // name, minimum abbreviation
    int (*lookup)(std::string_view);
};

template <class Row> TableView view_of(const char* label, std::span<const Row> rows,
                                       int (*lookup)(std::string_view)) {
    TableView t{label, {}, lookup};
    for (const Row& r : rows) t.rows.emplace_back(r.name, r.min_abbrev);
    return t;
}

std::vector<TableView> all_tables() {
    return {view_of("command", command_table(), lookup_command),
            view_of("option", option_table(), lookup_option),
            view_of("startup option", startup_option_table(), lookup_startup_option)};
}

TEST(KeywordTables, SortedWithAbbreviationsThatArePrefixes) {
    for (const TableView& t : all_tables()) {
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const auto& [name, min] = t.rows[i];
            EXPECT_GE(min, 1) << t.label << " " << name;
            EXPECT_LE(static_cast<size_t>(min), name.size()) << t.label << " " << name;
            if (i > 0) {
                EXPECT_LT(t.rows[i - 1].first, name) << t.label << " not sorted at " << name;
            }
        }
    }
}

TEST(KeywordTables, EveryLegalAbbreviationFindsItsRowAndNoShorterOne) {
    for (const TableView& t : all_tables()) {
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const auto& [name, min] = t.rows[i];
            for (size_t n = 1; n <= name.size(); ++n) {
                std::string word = name.substr(0, n);
                int found = t.lookup(word);
                if (n >= static_cast<size_t>(min)) {
                    EXPECT_EQ(found, static_cast<int>(i)) << t.label << " '" << word << "'";
                } else {
                    EXPECT_NE(found, static_cast<int>(i)) << t.label << " '" << word << "'";
                }
            }
        }
    }
}

TEST(KeywordTables, NoLegalWordMatchesTwoRows) {
    for (const TableView& t : all_tables()) {
        for (const auto& [name, min] : t.rows) {
            for (size_t n = min; n <= name.size(); ++n) {
                std::string word = name.substr(0, n);
                int matches = 0;
                for (const auto& [other, other_min] : t.rows)
                    if (other.compare(0, n, word) == 0 && other.size() >= n &&
                        n >= static_cast<size_t>(other_min))
                        ++matches;
                EXPECT_EQ(matches, 1) << t.label << " '" << word << "'";
            }
        }
    }
}

TEST(KeywordTables, TableSizes) {
    EXPECT_EQ(command_table().size(), 125u);
    EXPECT_EQ(option_table().size(), 146u);
    EXPECT_EQ(startup_option_table().size(), 24u);
}

// Words whose meaning the abbreviation rules decide.
TEST(CommandLookup, AbbreviationsResolveAsDocumented) {
    struct Case { const char* word; const char* command; };  // nullptr: no command
    const Case cases[] = {
        {"l", "locate"},   {"lo", "locate"},  {"loc", "locate"}, {"lock", "lock"},
        {"low", "lowercase"}, {"lp", "lprefix"}, {"le", "left"}, {"les", nullptr},
        {"less", "less"},  {"v", "virno"},    {"vh", nullptr},   {"vhelp", "vhelp"},
        {"c", "change"},   {"ch", "change"},  {"chd", "chdir"},  {"chdr", "chdrive"},
        {"e", nullptr},    {"emsg", "emsg"},  {"erase", "erase"}, {"x", "xedit"},
        {"file", "file"},  {"fil", nullptr},  {"ff", "ffile"},   {"qq", "qquit"},
        {"q", "query"},    {"quit", "quit"},  {"qui", nullptr},  {"filex", nullptr},
        {"macro", "macro"}, {"macros", "macros"}, {"=", "="},    {"?", "?"},
    };
    for (const Case& c : cases) {
        int i = lookup_command(c.word);
        if (c.command) {
            ASSERT_NE(i, kNoKeyword) << c.word;
            EXPECT_STREQ(command_table()[i].name, c.command) << c.word;
        } else {
            EXPECT_EQ(i, kNoKeyword) << c.word << " found " << command_table()[i].name;
        }
    }
}

// The whole length of a word counts: 257 letters are not taken for a one-letter
// abbreviation (as a length kept in one byte would make them).
TEST(CommandLookup, LongWordsMatchNothing) {
    EXPECT_EQ(lookup_command(std::string(257, 'l')), kNoKeyword);
    EXPECT_EQ(lookup_command(std::string(256 + 4, 'f')), kNoKeyword);
    EXPECT_EQ(lookup_option(std::string(257, 'z')), kNoKeyword);
}

TEST(OptionLookup, QueryOnlyRowsAreNotSettable) {
    for (const char* name : {"size", "width", "version", "nbfile", "lastrc"})
        EXPECT_FALSE(option_settable(option_index(name))) << name;
    for (const char* name : {"zone", "eolout", "msgmode", "synonym", "trailing"})
        EXPECT_TRUE(option_settable(option_index(name))) << name;
    EXPECT_STREQ(option_table()[lookup_option("z")].name, "zone");
    EXPECT_EQ(lookup_option("w"), option_index("width"));
}

}  // namespace
}  // namespace virno
