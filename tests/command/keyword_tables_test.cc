// Every keyword table: sorted, abbreviations are prefixes, each row reached by each
// legal abbreviation and by nothing shorter, and no legal word reaching two rows.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/command/command_table.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/command/option_table.hh"
#include "editor/command/command_line_options.hh"
#include "editor/commands/prefix_table.hh"
#include "editor/macros/editv.hh"

namespace virno {
namespace {

// Gives tables with different row types one common shape, so the three KeywordTables loops below
// can check them all with the same code.
struct TableView {
    const char* label;
    std::vector<std::pair<std::string, int>> rows;  // name, minimum abbreviation
    // Returns a row's index in the table's own order, or kNoKeyword. The rows above keep that
    // order, so a result can be compared directly with a position in them.
    int (*lookup)(std::string_view);
};

// Row is deduced from the span and needs only a name and a min_abbrev. Each name is copied into a
// std::string, which gives the tests size, prefix and ordering operations whatever type the table
// itself keeps.
template <class Row> TableView view_of(const char* label, std::span<const Row> rows,
                                       int (*lookup)(std::string_view)) {
    TableView t{label, {}, lookup};
    for (const Row& r : rows) t.rows.emplace_back(r.name, r.min_abbrev);
    return t;
}

// Pairs each table with its own lookup function; a mismatched pair would compare indexes from two
// different tables. A table added here is picked up by the three tests that loop over this list.
std::vector<TableView> all_tables() {
    return {view_of("command", command_table(), lookup_command),
            view_of("option", option_table(), lookup_option),
            view_of("startup option", startup_option_table(), lookup_startup_option),
            view_of("prefix command", prefix_command_table(), lookup_prefix_command),
            view_of("editv", editv_subcommands(), lookup_editv_subcommand)};
}

TEST(KeywordTables, SortedWithAbbreviationsThatArePrefixes) {
    for (const TableView& t : all_tables()) {
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const auto& [name, min] = t.rows[i];
            // With a minimum of 0, the loop in NoLegalWordMatchesTwoRows would begin at the empty
            // word, which is a prefix of every name.
            EXPECT_GE(min, 1) << t.label << " " << name;
            // A minimum longer than the name would leave the row with no legal word at all: even
            // its full spelling would be too short.
            EXPECT_LE(static_cast<size_t>(min), name.size()) << t.label << " " << name;
            if (i > 0) {
                // Strictly less, so a name entered twice fails here as well as one out of order.
                EXPECT_LT(t.rows[i - 1].first, name) << t.label << " not sorted at " << name;
            }
        }
    }
}

// Tries each prefix of each name, from one letter to the full spelling, against the table's real
// lookup function.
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
                    // A prefix that is too short for this row may still belong to another, so the
                    // result need not be kNoKeyword. In the option table "col" is too short for
                    // color (minimum 5) but finds column (minimum 3).
                    EXPECT_NE(found, static_cast<int>(i)) << t.label << " '" << word << "'";
                }
            }
        }
    }
}

// Counts matches straight from the rows, without the lookup function, so the verdict does not
// depend on how that searches. If color's minimum were lowered to 3, "col" would count for both
// color and column and give 2.
TEST(KeywordTables, NoLegalWordMatchesTwoRows) {
    for (const TableView& t : all_tables()) {
        for (const auto& [name, min] : t.rows) {
            for (size_t n = min; n <= name.size(); ++n) {
                std::string word = name.substr(0, n);
                int matches = 0;
                // The row under test counts itself, hence the expected 1. Another row counts only
                // if the word is its prefix and also reaches that row's own minimum: the option
                // "macro" is a prefix of macropath, but 5 letters are below its minimum of 6.
                for (const auto& [other, other_min] : t.rows)
                    if (other.compare(0, n, word) == 0 && other.size() >= n &&
                        n >= static_cast<size_t>(other_min))
                        ++matches;
                EXPECT_EQ(matches, 1) << t.label << " '" << word << "'";
            }
        }
    }
}

// Adding or removing a row means changing the number here; for commands the total in the BuiltRows
// test of executor_test.cc has to change with it.
TEST(KeywordTables, TableSizes) {
    EXPECT_EQ(command_table().size(), 125u);
    EXPECT_EQ(option_table().size(), 147u);
    EXPECT_EQ(startup_option_table().size(), 25u);
    EXPECT_EQ(editv_subcommands().size(), 11u);
}

// Words whose meaning the abbreviation rules decide.
TEST(CommandLookup, AbbreviationsResolveAsDocumented) {
    struct Case { const char* word; const char* command; };  // nullptr: no command
    // Several words sit just beside a legal one: "les" is no prefix of left and too short for
    // less, "fil" is one letter short of file, and "filex" runs past the name.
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
            // ASSERT, because the next line uses i as an index and kNoKeyword is not a row. The
            // first word that is not found therefore ends the test.
            ASSERT_NE(i, kNoKeyword) << c.word;
            EXPECT_STREQ(command_table()[i].name, c.command) << c.word;
        } else {
            // The text after << is evaluated only when the check fails, and then i is a real row,
            // so indexing the table with it is valid.
            EXPECT_EQ(i, kNoKeyword) << c.word << " found " << command_table()[i].name;
        }
    }
}

// The whole length of a word counts: 257 letters are not taken for a one-letter
// abbreviation (as a length kept in one byte would make them).
TEST(CommandLookup, LongWordsMatchNothing) {
    // Kept in one byte, 257 would become 1, and "l" alone is a legal word for locate.
    EXPECT_EQ(lookup_command(std::string(257, 'l')), kNoKeyword);
    EXPECT_EQ(lookup_command(std::string(256 + 4, 'f')), kNoKeyword);
    // The same for options: cut to one letter this would be "z", which finds zone.
    EXPECT_EQ(lookup_option(std::string(257, 'z')), kNoKeyword);
}

TEST(OptionLookup, QueryOnlyRowsAreNotSettable) {
    for (const char* name : {"size", "width", "version", "nbfile", "lastrc"})
        EXPECT_FALSE(option_settable(option_index(name))) << name;
    for (const char* name : {"zone", "eolout", "msgmode", "synonym", "trailing"})
        EXPECT_TRUE(option_settable(option_index(name))) << name;
    EXPECT_STREQ(option_table()[lookup_option("z")].name, "zone");
    // The lookup pays no regard to whether an option can be set: "w" goes to the query-only width,
    // although wrap, word and wordwrap begin with the same letter.
    EXPECT_EQ(lookup_option("w"), option_index("width"));
}


// Every option row as the documented table has it: the name, the minimum
// abbreviation and the record (E editor-wide, F per file, V per view, Q query only).
constexpr const char* kDocumentedOptions =
    "= 1 V; alt 3 F; arbchar 3 V; arrow 3 V; attributes 4 E; autosave 2 F; autoscroll 6 V; backup 4 F; "
    "beep 4 E; blink 5 E; block 5 Q; border 4 E; case 4 V; charset 4 E; click 5 Q; clock 5 E; cmdline 3 V; color 5 E; "
    "column 3 Q; curline 4 V; current 7 Q; cursor 4 Q; cursorshape 8 E; debugging 6 E; defext 6 E; "
    "defprofile 7 Q; defsort 7 E; directory 3 Q; dirfileid 4 Q; dirformat 7 E; display 4 V; drag 4 E; "
    "eapreserve 3 F; efileid 6 Q; eof 3 Q; eofin 5 F; eofout 6 F; eol 3 Q; eolin 5 F; eolout 6 F; "
    "fcase 5 E; fext 2 F; field 5 Q; fieldword 9 Q; fileid 5 F; filestatus 10 Q; flscreen 2 Q; fmode 2 F; "
    "fname 2 F; focus 5 Q; focusword 9 Q; format 6 V; fpath 2 F; ftype 2 F; hex 3 V; hexdisplay 7 E; "
    "highlight 4 V; idline 2 V; impmacro 6 V; inputmode 6 V; insertmode 6 E; isa 3 Q; keyboard 4 E; "
    "lastkey 7 Q; lastmsg 4 Q; lastop 6 E; lastrc 6 Q; length 3 Q; line 2 Q; lineflag 8 F; linend 5 V; "
    "locking 7 E; logo 4 E; lrecl 2 F; lscreen 2 Q; macro 5 Q; macropath 6 E; margins 3 V; memory 3 Q; "
    "monitor 3 E; mouse 5 E; mousebar 8 E; mousebeep 9 E; mousetext 9 E; msgline 4 V; msgmode 4 V; "
    "nbfile 3 Q; nbscope 3 Q; newlines 4 V; novalue 7 E; number 3 V; opmode 6 Q; opsys 5 Q; path 4 E; "
    "point 1 F; prefix 3 V; printer 7 E; pscreen 4 E; range 3 V; recfm 4 F; reprofile 6 E; reserved 5 F; "
    "retrace 4 E; rexxio 6 E; rexxversion 4 Q; rightctrl 9 E; ring 4 Q; scale 4 V; scope 5 V; screen 3 E; "
    "scrollbar 6 E; select 3 F; shadow 4 V; sharing 7 E; shiftstate 6 E; size 2 Q; statusline 7 E; "
    "stay 4 V; stream 3 V; swap 4 E; synonym 3 V; sysrc 5 E; tabline 4 V; tabs 3 V; tabsin 5 F; "
    "tabsout 5 F; target 4 Q; thighlight 5 V; time 4 Q; timecheck 9 F; tof 3 Q; tofeof 6 V; tol 3 Q; "
    "topview 7 E; trailing 8 F; trunc 2 V; undo 4 Q; undoing 7 F; varblank 3 V; verify 1 V; vershift 4 Q; "
    "version 7 Q; width 1 Q; word 4 V; wordwrap 5 V; wrap 2 V; zone 1 V";

// The rows that carry each flag, as documented; every Q row carries kOptQueryOnly.
struct DocumentedFlag {
    // A single mask bit, ORed into the expected flags of each option named beside it.
    uint8_t bit;
    // Separated by blanks. Where a list runs over several adjacent literals, each but the last
    // must end in a blank, or two names would fuse into one.
    const char* names;
};
// An option may stand in several lists and then carries all their bits: screen is under
// kOptDirect, kOptDisplay and kOptStatus. kOptNoStatus and kOptStatus do not exclude each other
// either, since keyboard, retrace and swap have both.
constexpr DocumentedFlag kDocumentedFlags[] = {
    {kOptDirect, "blink charset color debugging display fcase fext fileid fmode fname fpath ftype lineflag monitor point "
                 "pscreen range reserved scope screen scrollbar select shadow statusline synonym topview undoing"},
    {kOptLayout, "arrow cmdline curline idline msgline prefix reserved scale scrollbar tabline verify"},
    {kOptDisplay, "charset debugging display highlight mousebar number pscreen range scope screen select shadow "
                  "statusline tabs thighlight tofeof trunc"},
    {kOptNoStatus, "keyboard retrace swap topview"},
    {kOptStatus, "arbchar arrow autosave autoscroll backup beep blink case clock cmdline curline debugging defext "
                 "defsort dirformat display eapreserve eofin eofout eolin eolout fcase format hex hexdisplay "
                 "highlight impmacro inputmode insertmode linend locking lrecl macropath margins monitor mouse "
                 "mousebar mousebeep mousetext msgline msgmode newlines number path prefix printer pscreen recfm "
                 "reprofile rightctrl scale scope screen scrollbar shadow sharing shiftstate statusline stay "
                 "stream synonym tabline tabs tabsin tabsout thighlight timecheck trailing trunc undoing varblank "
                 "verify word wordwrap wrap zone keyboard retrace swap"},
};

// Walks the documented text and the table side by side, so position matters: one row missing or
// inserted makes the rows after it mismatch too.
TEST(OptionTable, RowsAndFlagsAsDocumented) {
    const auto table = option_table();
    std::istringstream in(kDocumentedOptions);
    std::string entry;
    size_t i = 0;
    while (std::getline(in, entry, ';')) {
        std::istringstream fields(entry);
        std::string name;
        int min = 0;
        char record = 0;
        // Reading with >> skips the blank left after each semicolon. The first entry, "= 1 V",
        // gives the name "=", the minimum 1 and the record V.
        fields >> name >> min >> record;
        // Must come before the indexing below: it stops the test if the text has more entries than
        // the table.
        ASSERT_LT(i, table.size()) << name;
        const OptionEntry& row = table[i++];
        EXPECT_EQ(row.name, name);
        EXPECT_EQ(row.min_abbrev, min) << name;
        // Any letter other than E, F or V counts as a query-only record.
        const OptionRecord expected = record == 'E' ? OptionRecord::Editor : record == 'F' ? OptionRecord::File
                                      : record == 'V' ? OptionRecord::View : OptionRecord::Query;
        EXPECT_EQ(row.record, expected) << name;
        uint8_t flags = record == 'Q' ? kOptQueryOnly : 0;
        // Names are compared as whole words, so the entry mousebar does not give its flags to
        // mouse.
        for (const DocumentedFlag& f : kDocumentedFlags) {
            std::istringstream names(f.names);
            for (std::string n; names >> n;)
                if (n == name) flags |= f.bit;
        }
        // The whole byte must agree, so an extra bit fails as much as a missing one. The casts
        // make a failure print numbers instead of characters.
        EXPECT_EQ(int(row.flags), int(flags)) << name;
    }
    // Catches the opposite case, a table with more rows than the text.
    EXPECT_EQ(i, table.size());
}

// The parts the rows hold fit their flags: a query-only row has no SET part,
// a SET part is either one that fills the draft or one that changes the live
// records, an own QUERY answer has the items beside it, and the run-time
// "changed" bit is in no row.
TEST(OptionTable, PartsFitTheRows) {
    std::set<std::string> stems;
    for (const OptionEntry& row : option_table()) {
        if (row.flags & kOptQueryOnly) {
            EXPECT_EQ(row.set.draft, nullptr) << row.name;
            EXPECT_EQ(row.set.live, nullptr) << row.name;
        }
        EXPECT_FALSE(row.set.draft && row.set.live) << row.name;
        // Checked one way only: a row may have items without an answer of its own.
        if (row.query.answer) {
            EXPECT_NE(row.query.items, nullptr) << row.name;
        }
        EXPECT_FALSE(row.flags & kOptChanged) << row.name;
        // EXTRACT's stems are variable names, one per option.
        std::string stem = row.extract.stem ? row.extract.stem : row.name;
        // A name such as "=" cannot pass, so that row has to supply its own stem. The cast is
        // needed because isalnum is undefined for negative char values.
        for (char c : stem) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << row.name;
        for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Stems are put in upper case first, so two that differ only in case collide; insert then
        // reports false for the second.
        EXPECT_TRUE(stems.insert(stem).second) << row.name;
    }
    EXPECT_STREQ(option_table()[option_index("=")].extract.stem, "EQUALSIGN");
}

// Names kept as C strings are compared without being measured; they must find
// what the same names kept as strings find, for words with bytes above 127,
// with a NUL inside and longer than every name.
TEST(KeywordLookup, CStringNamesFindWhatStringNamesFind) {
    struct CRow { const char* name; unsigned char min_abbrev; };
    struct SRow { std::string name; unsigned char min_abbrev; };
    // Sorted by unsigned byte value: "beta" precedes "b\xe9ta" because 'e' is 0x65. Comparing as
    // signed char would reverse the two.
    const CRow c_rows[] = {{"alpha", 1}, {"alter", 3}, {"beta", 2}, {"b\xe9ta", 1}, {"z", 1}};
    // Built from c_rows, so order and minimums are identical and the two lookups must return equal
    // indexes.
    std::vector<SRow> s_rows;
    for (const CRow& r : c_rows) s_rows.push_back({r.name, r.min_abbrev});
    // Words containing a NUL are given with their length; built from the bare literal they would
    // end before it.
    const std::string words[] = {"a", "al", "alt", "alp", "alter", "alters", "alpha", "alphab", "b", "be",
                                 "bet", "b\xe9", "b\xe9ta", "c", "z", "zz", "\xff", std::string("al\0", 3),
                                 std::string("z\0", 2), std::string("\0", 1)};
    for (const std::string& w : words) {
        const int from_c = lookup_keyword(std::span<const CRow>(c_rows), w);
        EXPECT_EQ(from_c, lookup_keyword(std::span<const SRow>(s_rows), w)) << w;
    }
    // Fixed answers as well, since both lookups could agree and be wrong. "al" is enough for alpha
    // (minimum 1) but not for alter (minimum 3), which "alt" reaches.
    EXPECT_EQ(lookup_keyword(std::span<const CRow>(c_rows), "al"), 0);
    EXPECT_EQ(lookup_keyword(std::span<const CRow>(c_rows), "alt"), 1);
    EXPECT_EQ(lookup_keyword(std::span<const CRow>(c_rows), "b\xe9"), 3);
    // The word is two bytes long and its second equals the terminator of "z", so a comparison
    // running on into the terminator would wrongly accept it.
    EXPECT_EQ(lookup_keyword(std::span<const CRow>(c_rows), std::string("z\0", 2)), kNoKeyword);
}

}  // namespace
}  // namespace virno
