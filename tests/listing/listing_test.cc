// The listing's layout and fields read back, DIRSORT's columns, the sort of
// lines by fields, and RESTORE's column pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/command/target.hh"
#include "editor/commands/dir_layout.hh"
#include "editor/commands/dir_sort.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/line_order.hh"
#include "editor/core/error_table.hh"
#include "editor/core/messages.hh"
#include "editor/input/key_macros.hh"
#include "tests/command/ring_fixture.hh"

namespace virno {
namespace {

// Fills in the layout that the tests format and sort with. With widths 8 and 3 and two year
// digits, the name takes columns 4-11, the extension 13-15, the size ends in 25, the date takes
// 28-35, the time 38-42, and the path runs from 46 to max_line. Four year digits move the time and
// path two columns right.
DirLayout layout_of(int w1, int w2, int w3, DateOrder order = DateOrder::MonthDayYear, int max_line = 512) {
    DirLayout l;
    l.name_width = w1;
    l.ext_width = w2;
    l.year_digits = w3;
    l.order = order;
    l.max_line = max_line;
    return l;
}

// Compares the whole command string, blanks included. A name key also sorts by extension, and an
// extension key by name. A date becomes year, month, day and time fields in that order, wherever
// the layout puts them; with the year first, one field 28-35 covers the whole date. In the last
// case Date, Path and Date use 4 + 2 + 4 = 10 fields, so the second Path does not fit and the Size
// after it is left out too.
TEST(DirSortCommand, ColumnsFollowTheLayout) {
    using K = DirSortKey;
    struct Case {
        std::vector<K> keys;
        DirLayout layout;
        const char* command;
    } cases[] = {
        {{K::Name}, layout_of(8, 3, 2), "sort * a 4 11 a 13 15 "},
        {{K::Extension}, layout_of(8, 3, 2), "sort * a 13 15 a 4 11 "},
        {{K::Size}, layout_of(8, 3, 2), "sort * d 17 25 "},
        {{K::Path}, layout_of(8, 3, 2), "sort * a 1 1 46 512 "},
        {{K::Path}, layout_of(8, 3, 4), "sort * a 1 1 48 512 "},
        {{K::Date}, layout_of(8, 3, 2), "sort * d yy 34 35 28 29 31 32 38 42 "},
        {{K::Date}, layout_of(8, 3, 2, DateOrder::DayMonthYear), "sort * d yy 34 35 31 32 28 29 38 42 "},
        {{K::Date}, layout_of(8, 3, 2, DateOrder::YearMonthDay), "sort * d yy 28 35 38 42 "},
        {{K::Date}, layout_of(8, 3, 4), "sort * d  34 37 28 29 31 32 40 44 "},
        {{K::Name, K::Size}, layout_of(32, 10, 2), "sort * a 4 35 d 48 56 "},
        // Keys are added while the fields stay within ten: a third date (4 more)
        // ends them.
        {{K::Date, K::Path, K::Date, K::Path, K::Size}, layout_of(8, 3, 2),
         "sort * d yy 34 35 28 29 31 32 38 42 a 1 1 46 512 d yy 34 35 28 29 31 32 38 42 "},
    };
    for (const Case& c : cases) EXPECT_EQ(dirsort_command(c.keys, c.layout), c.command);
}

// The columns DIRSORT names are where the line layout puts the fields.
TEST(DirLayout, LineFieldsSitInTheSortColumns) {
    DirEntry e{"report.txt", "/home/u", false, 1234, 0};
    tm t{};
    // Months count from 0 and years from 1900, so this is 5 March 2024. The -1 lets mktime work
    // out daylight saving time, so the local hour stays 9 in any time zone.
    t.tm_year = 124, t.tm_mon = 2, t.tm_mday = 5, t.tm_hour = 9, t.tm_min = 7, t.tm_isdst = -1;
    e.mtime = mktime(&t);
    const DirLayout l = layout_of(8, 3, 2);
    const std::string line = format_dir_line(e, l);
    // The text ends with the path in column 52 (46 + 7 - 1), and blanks fill the line to max_line.
    EXPECT_EQ(line, "/: report  .txt      1234   3-05-24   9:07   /home/u" + std::string(512 - 52, ' '));
    EXPECT_EQ(line.substr(l.date_column() - 1, 8), " 3-05-24");
    EXPECT_EQ(line.substr(l.time_column() - 1, 5), " 9:07");
    EXPECT_EQ(line.substr(l.path_column() - 1, 7), "/home/u");
    EXPECT_EQ(line.substr(l.size_column() - 1, 10), "      1234");
}

// The path starts in column 48 here, which leaves 70 - 48 + 1 = 23 columns for it: "/p" and 21
// blanks.
TEST(DirLayout, CutsMarksAndSpecialNames) {
    const DirLayout l = layout_of(8, 3, 4, DateOrder::DayMonthYear, 70);
    auto line = [&](std::string name, std::string path, bool dir = false, uint64_t size = 0) {
        std::string s = format_dir_line(DirEntry{std::move(name), std::move(path), dir, size, 0}, l);
        // Keeps the columns up to the size and those from the path on. The date and time between
        // them are dropped, because an mtime of 0 reads differently from one time zone to another.
        return s.substr(0, 25) + "|" + s.substr(static_cast<size_t>(l.path_column() - 1));
    };
    EXPECT_EQ(line("averylongname.extension", "/p"), "/: averylo*.ex*         0|/p" + std::string(21, ' '));
    // A dot at the start or the end of a name splits off no extension; it stays in the name field.
    EXPECT_EQ(line(".hidden", "/p"), "/: .hidden              0|/p" + std::string(21, ' '));
    EXPECT_EQ(line("final.", "/p"), "/: final.               0|/p" + std::string(21, ' '));
    EXPECT_EQ(line("sub", "/p", true), "/: sub          <dir>    |/p" + std::string(21, ' '));
    // Eleven digits do not fit the field, so the size is given in units of 1024 bytes, rounded up:
    // 12056327 * 1024 leaves 53 bytes over, which gives 12056328K.
    EXPECT_EQ(line("big", "/p", false, 12345678901ULL), "/: big          12056328K|/p" + std::string(21, ' '));
    // The path takes what the maximum line length leaves, cut with "*".
    EXPECT_EQ(line("x", "/a/very/long/path/that/does/not/fit"), "/: x                    0|/a/very/long/path/that*");
}

// The order comes from the sequence of the strftime codes, not from the separators. %D stands for
// %m/%d/%y and %F for %Y-%m-%d, so these have to be understood as well.
TEST(DirLayout, DateOrderFromTheLocaleFormat) {
    EXPECT_EQ(date_order_of("%m/%d/%y"), DateOrder::MonthDayYear);
    EXPECT_EQ(date_order_of("%D"), DateOrder::MonthDayYear);
    EXPECT_EQ(date_order_of("%d.%m.%Y"), DateOrder::DayMonthYear);
    EXPECT_EQ(date_order_of("%d/%m/%y"), DateOrder::DayMonthYear);
    EXPECT_EQ(date_order_of("%Y-%m-%d"), DateOrder::YearMonthDay);
    EXPECT_EQ(date_order_of("%F"), DateOrder::YearMonthDay);
}

class ListingTest : public test::RingTest {};

TEST_F(ListingTest, DirfileidReadsTheFieldsBack) {
    open("x.dir", "");
    const FileRecord& f = current_file();
    const DirLayout l = layout_of(8, 3, 2);
    auto id = [&](const std::string& line) {
        DirFileid d = dirfileid_of_line(line, f, l);
        return d.fileid + "|" + d.drive + "|" + d.path + "|" + d.name + "|" + d.ext;
    };
    // The name is read by columns, so a blank inside it survives. Joining a path to a name adds no
    // second slash when the path is "/".
    EXPECT_EQ(id(format_dir_line({"my file.c", "/home/u", false, 1, 0}, l)), "/home/u/my file.c||/home/u|my file|c");
    EXPECT_EQ(id(format_dir_line({"passwd", "/", false, 1, 0}, l)), "/passwd||/|passwd|");
    EXPECT_EQ(id(format_dir_line({"sub", "/srv", true, 0, 0}, l)), "/srv/sub||/srv|sub|");
    // A line whose first column is blank: its first word.
    EXPECT_EQ(id("   /etc/hosts.allow and more"), "/etc/hosts.allow||/etc|hosts|allow");
}

// The same kind of line as in the x.dir test, but in an ordinary file the columns mean nothing, so
// the first word "/:" is the result.
TEST_F(ListingTest, DirfileidOfAnOrdinaryFileIsTheFirstWord) {
    open("notes.txt", "");
    const std::string line = format_dir_line({"a.c", "/x", false, 1, 0}, layout_of(8, 3, 2));
    EXPECT_EQ(dirfileid_of_line(line, current_file(), layout_of(8, 3, 2)).fileid, "/:");
}

// The lines of the file, in order.
std::vector<std::string> file_lines() {
    std::vector<std::string> out;
    for (LineNumber n = 1; n <= current_file().lines; ++n) out.push_back(line_node_at(n)->text());
    return out;
}

// With yy, 79 sorts as later than 80 and 81, so the century changes between 79 and 80. The line
// with "b " in columns 3-4 has no year there and lands between the two groups. The two "a 80"
// lines tie on both fields and keep their original order.
TEST_F(ListingTest, SortRelinksStablyByFields) {
    open("s.txt", "b 79 x\na 80 y\n  b 79 z\nB 81\na 80 w\n");
    std::vector<const LineNode*> before;
    for (LineNumber n = 1; n <= 5; ++n) before.push_back(line_node_at(n));
    // Descending two-digit years in columns 3-4, then column 1 ascending.
    auto fields = parse_sort_fields("d yy 3 4 a 1 1", 513);
    ASSERT_EQ(fields.size(), 2u);
    sort_lines(1, 5, fields, false);
    EXPECT_EQ(file_lines(), (std::vector<std::string>{"b 79 x", "  b 79 z", "B 81", "a 80 y", "a 80 w"}));
    // The nodes were moved, not copied; an ordinary file's lines are flagged changed.
    std::vector<const LineNode*> after;
    for (LineNumber n = 1; n <= 5; ++n) after.push_back(line_node_at(n));
    EXPECT_TRUE(std::is_permutation(before.begin(), before.end(), after.begin()));
    for (const LineNode* n : after) EXPECT_TRUE(n->flags() & kLineChanged);
}

// "a" compares as "a " and so comes before "ab". The last argument folds case: when true, "A" and
// "a" tie and keep their order; when false, "a" is greater than "A" and comes first in the
// descending sort. Sorting a directory listing leaves its lines unflagged.
TEST_F(ListingTest, SortComparesBlanksPastTheEndAndFoldsCase) {
    open("s.txt", "b\nab\nA\na\n");
    current_file().kind = FileKind::DirectoryListing;
    sort_lines(1, 4, parse_sort_fields("a 1 2", 513), true);
    EXPECT_EQ(file_lines(), (std::vector<std::string>{"A", "a", "ab", "b"}));
    for (LineNumber n = 1; n <= 4; ++n) EXPECT_FALSE(line_node_at(n)->flags() & kLineChanged);
    sort_lines(1, 4, parse_sort_fields("d 1 2", 513), false);
    EXPECT_EQ(file_lines(), (std::vector<std::string>{"b", "ab", "a", "A"}));
}

TEST_F(ListingTest, SortFieldErrors) {
    open("s.txt", "x\n");
    auto error_of = [](const char* groups) {
        SilentErrors quiet;
        try {
            parse_sort_fields(groups, 513);
        } catch (const EditorError& e) {
            return e.number();
        }
        return 0;
    };
    // Ten column pairs are the limit, and a pair needs no direction letter. A yy without a
    // direction before it is read as a number and fails. Columns run from 1 to the limit passed
    // in, here 513.
    EXPECT_EQ(error_of("1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10"), 0);
    EXPECT_EQ(error_of("1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 11 11"), kErrTooManySortFields);
    EXPECT_EQ(error_of("a"), kErrTooFewOperands);
    EXPECT_EQ(error_of("yy 3 4"), kErrInvalidNumber);
    EXPECT_EQ(error_of("a 0 4"), kErrNumberTooSmall);
    EXPECT_EQ(error_of("a 1 514"), kErrNumberTooLarge);
}

// The lines start in descending order, so an ascending sort that had moved even some of them would
// show up in the comparison. The interrupt has to leave sort_lines before any line is relinked.
TEST_F(ListingTest, BreakLeavesTheOrder) {
    std::string text;
    for (int i = 9999; i >= 0; --i) text += std::to_string(i) + "\n";
    open("big.txt", text);
    const std::vector<std::string> before = file_lines();
    break_flag().store(true);
    bool broke = false;
    try {
        sort_lines(1, current_file().lines, parse_sort_fields("a 1 5", 513), false);
    } catch (const BreakInterrupt&) {
        broke = true;
    }
    // The flag was raised by hand, so it is lowered here and does not reach later work.
    clear_break();
    EXPECT_TRUE(broke);
    EXPECT_EQ(file_lines(), before);
}

TEST_F(ListingTest, RestoreBringsTheColumnPointerIntoTheZone) {
    open("r.txt", "some text\n");
    execute_command("set zone 1 40");
    EXPECT_EQ(execute_command("preserve"), 0);
    execute_command("set zone 1 80");
    // Column 59 is valid only because the zone was widened to 80 first; restoring the right edge
    // of 40 then has to pull the pointer back, which RESTORE reports with return code 1.
    set_view_column(current_view(), 59);
    EXPECT_EQ(execute_command("restore"), 1);
    EXPECT_EQ(view_column(current_view()), 40);
    EXPECT_EQ(current_view().settings.zone_right, 40);
    // Nothing to move: return code 0; a second RESTORE has nothing left.
    execute_command("preserve");
    EXPECT_EQ(execute_command("restore"), 0);
    EXPECT_EQ(execute_command("restore"), error_return_code(kErrNothingToRestore));
}

// The query functions of key definitions: item n of an option's EXTRACT,
// item 0 the count; EXTRACT's own items (CURLINE's line text); past the
// count an invalid call.
TEST_F(ListingTest, QueryFunctionsGiveExtractItems) {
    open("q.txt", "First Line\nsecond\n");
    execute_command("set zone 2 40");
    execute_command("next");
    test::console().clear();
    EXPECT_EQ(run_key_macro("t", "say zone.0() zone.1() zone.2() '|'curline.3()'|' case.1() size.1()", ""), 0);
    EXPECT_EQ(test::console(), (std::vector<std::string>{"2 2 40 |First Line| MIXED 2"}));
    test::console().clear();
    // The zone has two items, so asking for a third is an error, not an empty string.
    EXPECT_NE(run_key_macro("t", "say zone.3()", ""), 0);
    ASSERT_EQ(test::console().size(), 1u);
    EXPECT_NE(test::console()[0].find("Error 111"), std::string::npos) << test::console()[0];
}

// Views and anchors keep their line numbers across a reorder and point at the
// node now at that number, so nothing is left pointing at a moved line.
TEST_F(ListingTest, ReorderKeepsViewsAndAnchorsOnTheirNumbers) {
    open("o.txt", "one\ntwo\nthree\nfour\n");
    goto_line(3);
    ScopedAnchor at_three;
    goto_line(2);
    // Each entry is an offset from the first line of the block and names the line that moves into
    // that place: 2 + 2 = 4, 2 + 0 = 2, 2 + 1 = 3.
    const uint32_t order[] = {2, 0, 1};  // lines 2-4 become four, two, three
    ASSERT_EQ(reorder_lines(2, order), 0);
    EXPECT_EQ(file_lines(), (std::vector<std::string>{"one", "four", "two", "three"}));
    EXPECT_EQ(current_view().current, 2);
    EXPECT_EQ(current_view().current_node->text(), "four");
    EXPECT_EQ(at_three.anchor.number, 3);
    EXPECT_EQ(at_three.anchor.node->text(), "two");
    EXPECT_EQ(current_file().eof->prev()->text(), "three");
    EXPECT_EQ(current_file().tof->next()->text(), "one");
}

}  // namespace
}  // namespace virno
