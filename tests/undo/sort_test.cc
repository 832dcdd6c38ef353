// SORT and DIRSORT: fields, directions, years, case, the range, the errors,
// nodes moved rather than copied, and UNDO of a sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "editor/commands/command_handlers.hh"
#include "editor/commands/line_sort.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/error_table.hh"
#include "editor/core/settings.hh"
#include "tests/undo/undo_fixture.hh"

namespace virno {
namespace {

// Runs SORT and DIRSORT as command lines on freshly opened files and checks the resulting text,
// return codes, messages, node addresses and undo behaviour. A test opens its lines through the
// fixture, places the current line, because a sort starts from there, sends commands through act()
// and compares text() with the expected order. The listing tests build directory lines with
// entry() and read their order back through names(). The year rule is also checked directly on
// two_digit_year(). The break flag and the prefix hooks are shared beyond one test, so the tests
// that set them put them back.
class Sort : public test::UndoTest {};

// Leading zeros make byte order equal numeric order, so sorting the reversed lines must give
// 0000001, 0000002 and so on. With n = 3, reversed yields 0000003, 0000002, 0000001.
std::vector<std::string> numbered(int n, bool reversed) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%07d", reversed ? n - i : i + 1);
        lines.push_back(buf);
    }
    return lines;
}


TEST_F(Sort, Table) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* commands;   // from the top of the file, ";" between commands
        const char* after;
    };
    const Case cases[] = {
        {"zone, from the current line to the end", {"b", "c", "a"}, "sort *", "a\nb\nc\n"},
        {"from line 2 only", {"z", "b", "a"}, ":2;sort *", "z\na\nb\n"},
        {"the target line is left out", {"c", "b", "a"}, ":1;sort 2", "b\nc\na\n"},
        {"backward target", {"c", "b", "a", "0"}, ":3;sort -2", "c\na\nb\n0\n"},
        {"descending then ascending", {"aa 3", "bb 1", "aa 1", "bb 2"}, "sort * d 1 2 a 4 4",
         "bb 1\nbb 2\naa 1\naa 3\n"},
        {"the direction carries over", {"a2", "b1", "a1", "b2"}, "sort * d 1 1 2 2", "b2\nb1\na2\na1\n"},
        {"a direction alone sorts the zone", {"b", "a", "c"}, "sort * d", "c\nb\na\n"},
        {"equal lines keep their order", {"k 2", "j 9", "k 1", "j 3"}, "sort * 1 1", "j 9\nj 3\nk 2\nk 1\n"},
        {"past the end counts as blank", {"ab", "a", "a!"}, "sort *", "a\na!\nab\n"},
        {"bytes, not letters", {"b", "B", "_", "a"}, "sort *", "B\n_\na\nb\n"},
        {"79 is a year of the 2000s", {"80 x", "79 y", "05 z", "99 w"}, "sort * a yy 1 2",
         "80 x\n99 w\n05 z\n79 y\n"},
        {"a non-digit year digit is 0", {"7x", "0a", "81"}, "sort * d yy 1 2", "7x\n0a\n81\n"},
        {"CASE IGNORE folds letters", {"b", "B", "a", "A"}, "set case m r i;sort *", "a\nA\nb\nB\n"},
        {"the zone bounds the default field", {"9b", "1c", "5a"}, "set zone 2 2;sort *", "5a\n9b\n1c\n"},
        {"a field of one column", {"xb", "ya", "za"}, "sort * 2", "ya\nza\nxb\n"},
        {"the range's bounds are not sorted", {"z", "c", "b", "a", "0"}, "set range :2 :4;top;sort *", "z\na\nb\nc\n0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(open(c.lines));
        goto_line(0);
        std::string cmds = c.commands;
        // When no ";" is left, find() gives npos and min() cuts at the end of the string instead.
        // The last step then puts `at` one past the size, which ends the loop: ":2;sort *" has 9
        // characters, so `at` goes 0, 3, 10.
        for (size_t at = 0; at <= cmds.size();) {
            size_t cut = std::min(cmds.find(';', at), cmds.size());
            // (TOP inside a range ends on its bound with return code 1.)
            EXPECT_LE(act(cmds.substr(at, cut - at)), 1) << cmds.substr(at, cut - at) << ": " << message();
            at = cut + 1;
        }
        EXPECT_EQ(text(), c.after);
    }
}

TEST_F(Sort, Errors) {
    struct Case {
        const char* command;
        int error;
    };
    // Eleven column pairs are one too many; the ten pairs at the end of this test are accepted.
    // Column 0 and a field that ends before it starts (3 2) share one error, and yy with no
    // direction before it is rejected as an invalid number.
    const Case cases[] = {
        {"sort * 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 11 11", kErrTooManySortFields},
        {"sort * 0", kErrNumberTooSmall},
        {"sort * 3 2", kErrNumberTooSmall},
        {"sort * yy 1 2", kErrInvalidNumber},
        {"sort * x", kErrInvalidNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_NO_FATAL_FAILURE(open({"b", "a"}));
        goto_line(0);
        EXPECT_EQ(act(c.command), error_return_code(c.error));
        EXPECT_EQ(last_error_number(), c.error);
        EXPECT_EQ(text(), "b\na\n");
    }
    ASSERT_NO_FATAL_FAILURE(open({"b", "a"}));
    EXPECT_EQ(act("sort *"), 0);   // from the last line: one line
    goto_line(0);
    EXPECT_EQ(act("sort * 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10"), 0);
    EXPECT_EQ(text(), "a\nb\n");
}

TEST_F(Sort, ABreakLeavesTheLinesInTheirOrder) {
    ASSERT_NO_FATAL_FAILURE(open(numbered(100, true)));
    const std::string before = text();
    goto_line(0);
    // Raising the flag before the command starts makes the interruption certain, with no
    // dependence on timing.
    break_flag().store(true);
    act("sort *");
    // Cleared before the checks, so that the break does not carry over into later commands.
    clear_break();
    EXPECT_EQ(message(), "SORT - Operation interrupted by Ctrl-Break");
    EXPECT_EQ(text(), before);
}

TEST_F(Sort, PendingPrefixCommandsAreRefused) {
    ASSERT_NO_FATAL_FAILURE(open({"b", "a"}));
    goto_line(0);
    // Answers for the prefix area, so no prefix command has to be typed. The hook would outlast
    // this test, hence the reset to null straight after the command.
    block_prefix_hooks().prefix_pending = [] { return true; };
    act("sort *");
    block_prefix_hooks().prefix_pending = nullptr;
    EXPECT_EQ(message(), "Prefix area contains pending commands");
    EXPECT_EQ(text(), "b\na\n");
}

// The nodes are relinked: every node of the file is still there, in the new
// order, with its text where it was; the moved lines are marked changed.
TEST_F(Sort, LinesAreMovedNotCopied) {
    ASSERT_NO_FATAL_FAILURE(open({"c", "a", "b"}));
    std::set<const LineNode*> before;
    for (LineNumber n = 1; n <= 3; ++n) before.insert(line_node_at(n));
    const LineNode* a = line_node_at(2);
    goto_line(0);
    act("sort *");
    std::set<const LineNode*> after;
    for (LineNumber n = 1; n <= 3; ++n) after.insert(line_node_at(n));
    EXPECT_EQ(before, after);
    EXPECT_EQ(line_node_at(1), a);
    // All three lines change place here (c from 1 to 3, a from 2 to 1, b from 3 to 2), so this
    // says nothing about the flag of a line that keeps its position.
    for (LineNumber n = 1; n <= 3; ++n) EXPECT_TRUE(line_node_at(n)->flags() & kLineChanged);
}

TEST_F(Sort, StayDecidesTheCurrentLine) {
    ASSERT_NO_FATAL_FAILURE(open({"x", "c", "a", "b"}));
    goto_line(1);
    act("set stay off");
    act(":2");
    act("sort *");
    EXPECT_EQ(current_view().current, 2);
    act(":4");
    act("set stay on");
    act(":1");
    act("sort * d");
    EXPECT_EQ(current_view().current, 1);
    EXPECT_EQ(text(), "x\nc\nb\na\n");
}

TEST_F(Sort, UndoOfSixtyThousandLinesPutsBackTheOrder) {
    ASSERT_NO_FATAL_FAILURE(open(numbered(60000, true)));
    const std::string original = text();
    goto_line(0);
    act("sort *");
    const std::string sorted = text();
    // Without this, a sort that did nothing would let the undo comparison below pass.
    ASSERT_NE(sorted, original);
    EXPECT_EQ(act("undo"), 0);
    EXPECT_EQ(message(), "UNDO affected 1 sort(s)");
    EXPECT_EQ(text(), original);
    EXPECT_EQ(act("redo"), 0);
    EXPECT_EQ(message(), "REDO affected 1 sort(s)");
    EXPECT_EQ(text(), sorted);
}

// Above 65535 lines the permutation is not kept: the user is told, and no
// older level survives to be undone against the wrong order.
TEST_F(Sort, MoreThan65535LinesCannotBeUndoneAndTheUserIsTold) {
    ASSERT_NO_FATAL_FAILURE(open(numbered(70000, true)));
    // Puts an ordinary undo level in front of the sort. The final check finds nothing to undo,
    // which shows that the sort dropped this older level as well.
    act(":1 cappend !");
    goto_line(0);
    act("sort *");
    EXPECT_EQ(message(), "SORT of more than 65535 lines cannot be undone");
    EXPECT_EQ(line(1), "0000001");
    EXPECT_EQ(act("undo"), error_return_code(kErrNothingToUndo));
}

TEST(SortYears, TwoDigitYears) {
    // The century turns between 79 and 80. A character that is not a digit counts as 0, so x5
    // reads as 05 and a 9 followed by a blank as 90.
    EXPECT_EQ(two_digit_year('7', '9'), 2079);
    EXPECT_EQ(two_digit_year('8', '0'), 1980);
    EXPECT_EQ(two_digit_year('x', '5'), 2005);
    EXPECT_EQ(two_digit_year('9', ' '), 1990);
}

// A listing laid out as DIR writes it, name width 8, extension 3, 2-digit years.
std::string entry(const char* name, const char* ext, const char* size, const char* date, const char* time) {
    char buf[200];
    // The name field starts at offset 3, after "c: ", and takes 8 + 1 + 3 = 12 characters. An
    // entry without an extension gets a blank in place of the dot, so the later columns stay
    // aligned.
    std::snprintf(buf, sizeof buf, "c: %-8s%c%-3s%10s  %s  %s   /home/user", name, *ext ? '.' : ' ', ext, size, date,
                  time);
    return buf;
}

class DirSort : public test::UndoTest {
protected:
    void SetUp() override {
        // These widths must agree with the ones entry() writes: name 8, extension 3, year 2.
        editor_settings().dirformat[0] = 8;
        editor_settings().dirformat[1] = 3;
        editor_settings().dirformat[2] = 2;
        ASSERT_NO_FATAL_FAILURE(open({entry("beta", "txt", "20", "12-01-96", "10:00"),
                                      entry("alpha", "c", "300", " 1-15-05", " 9:30"),
                                      entry("beta", "c", "5", "12-01-96", "11:00"),
                                      entry("alpha", "", "<dir>", " 3-02-79", " 8:00")}));
        // DIRSORT refuses a file of ordinary kind, as the last test shows, so the opened file is
        // turned into a listing here.
        current_file().kind = FileKind::DirectoryListing;
    }
    // The names and extensions in the file's order.
    std::string names() {
        std::string s;
        // Cuts out the 12 characters of name, dot and extension; the bar keeps the padding visible
        // in the expected strings.
        for (LineNumber n = 1; n <= current_file().lines; ++n) s += line(n).substr(3, 12) + "|";
        return s;
    }
};

TEST_F(DirSort, NameAloneSortsByNameThenExtension) {
    EXPECT_EQ(act("dirsort n"), 0);
    EXPECT_EQ(names(), "alpha       |alpha   .c  |beta    .c  |beta    .txt|");
    // A listing's lines are not marked changed by sorting.
    EXPECT_FALSE(line_node_at(1)->flags() & kLineChanged);
}

TEST_F(DirSort, SizeDescendingAndDateNewestFirst) {
    // Expected order is the <dir> entry, then 300, 20 and 5. This leaves beta.txt ahead of beta.c,
    // so the date sort below has to swap them by time, 11:00 before 10:00.
    EXPECT_EQ(act("dirsort size"), 0);
    EXPECT_EQ(names(), "alpha       |alpha   .c  |beta    .txt|beta    .c  |");
    // 79 is 2079, after 2005; the time orders the two of 12-01-96.
    EXPECT_EQ(act("dirsort date"), 0);
    EXPECT_EQ(names(), "alpha       |alpha   .c  |beta    .c  |beta    .txt|");
}

TEST_F(DirSort, DefaultKeysAndErrors) {
    EXPECT_EQ(act("dirsort"), 0);   // DEFSORT: name, extension, path
    EXPECT_EQ(names(), "alpha       |alpha   .c  |beta    .c  |beta    .txt|");
    // Six keys are one more than the command takes here, or at least more than it accepts, and the
    // listing's order is not checked again after the error.
    EXPECT_EQ(act("dirsort n e s d p n"), error_return_code(kErrTooManyOperands));
    EXPECT_EQ(act("dirsort off"), error_return_code(kErrInvalidOperand));
    EXPECT_EQ(message(), "Invalid operand: off");
    current_file().kind = FileKind::Ordinary;
    EXPECT_EQ(act("dirsort name"), error_return_code(kErrInvalidFileid));
    EXPECT_EQ(message(), "Invalid fileid: /tmp/virno-undo-test.txt");
}

}  // namespace
}  // namespace virno
