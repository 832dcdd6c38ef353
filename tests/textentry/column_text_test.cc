// The text rules of the column commands: padding, gaps, overlay blanks and
// underscores, and what the truncation column cuts.
#include "editor/commands/column_commands.hh"

#include <gtest/gtest.h>

#include "editor/commands/input_mode.hh"

namespace virno {
namespace {

// Columns count from 0, while trunc is a number of columns, so with trunc 3 the last column kept
// is column 2. Each row goes through apply_column_text once, on its own line, so the rows do not
// depend on one another.
TEST(ColumnText, Table) {
    struct Case {
        const char* name;
        const char* line;
        ColumnOp op;
        int start;
        const char* text;
        int trunc;
        const char* after;
        // Set only when a character other than a blank is lost. An overlay underscore counts as
        // the blank it stands for, so cutting it loses nothing.
        bool truncated;
    };
    // Inserting moves only the text before trunc. In the last row the four columns "ab  " become
    // "Xab ", giving up one blank, and "|tail" stays at column 4.
    const Case cases[] = {
        {"overlay underscore writes a blank", "xyz", ColumnOp::overlay, 0, "a_b", 80, "a b", false},
        {"overlay blank keeps the character", "xyz", ColumnOp::overlay, 0, "a b", 80, "ayb", false},
        {"replace writes blanks", "xyz", ColumnOp::replace, 0, "a b", 80, "a b", false},
        {"replace keeps underscores", "xyz", ColumnOp::replace, 0, "a_b", 80, "a_b", false},
        {"short line padded", "ab", ColumnOp::replace, 4, "Z", 80, "ab  Z", false},
        {"insert opens a gap", "abcd", ColumnOp::insert, 2, "XY", 80, "abXYcd", false},
        {"insert into a short line", "ab", ColumnOp::insert, 4, "X", 80, "ab  X", false},
        {"append", "ab", ColumnOp::append, 2, " cd", 80, "ab cd", false},
        {"past trunc, blanks only", "abc", ColumnOp::replace, 2, "X  ", 3, "abX", false},
        {"past trunc, non-blank", "abc", ColumnOp::replace, 2, "XY", 3, "abX", true},
        {"overlay underscore past trunc is a blank", "abc", ColumnOp::overlay, 2, "X_", 3, "abX", false},
        {"insert pushes text off at trunc", "abcde", ColumnOp::insert, 1, "X", 5, "aXbcd", true},
        {"insert pushes only blanks off", "abc  ", ColumnOp::insert, 1, "X", 5, "aXbc", false},
        {"insert keeps text beyond trunc", "ab  |tail", ColumnOp::insert, 0, "X", 4, "Xab |tail", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnEdit e = apply_column_text(c.line, c.op, c.start, c.text, c.trunc);
        EXPECT_EQ(e.text, c.after);
        EXPECT_EQ(e.truncated, c.truncated);
    }
}

TEST(ColumnText, DeleteColumns) {
    std::string s = "abcdef";
    // The third argument is the column after the last one deleted, so 1 and 3 remove "b" and "c".
    // The later calls work on what the earlier ones left in s.
    EXPECT_TRUE(delete_columns(s, 1, 3));
    EXPECT_EQ(s, "adef");
    EXPECT_TRUE(delete_columns(s, 2, 99));   // to past the end
    EXPECT_EQ(s, "ad");
    EXPECT_FALSE(delete_columns(s, 2, 5));   // nothing there
    // Equal bounds name no column, so the string stays as it is and the result is false.
    EXPECT_FALSE(delete_columns(s, 1, 1));
    EXPECT_EQ(s, "ad");
}

TEST(ColumnText, CutAtTruncation) {
    bool lost = false;
    EXPECT_EQ(cut_at_truncation("abcdef", 4, &lost), "abcd");
    EXPECT_TRUE(lost);
    // The first call left lost true; it must start from false again to show that cutting three
    // blanks does not set it.
    lost = false;
    EXPECT_EQ(cut_at_truncation("abcd   ", 4, &lost), "abcd");
    EXPECT_FALSE(lost);
}

}  // namespace
}  // namespace virno
