// Prefix commands typed beside the lines of a file on the virtual console: what
// each does alone and in pairs, the new current line, errors shown in the prefix
// area, and the pending list kept in step with the lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/command/target.hh"
#include "editor/commands/prefix_list.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/core/undo_log.hh"
#include "editor/display/prefix_hooks.hh"
#include "editor/core/undo_log.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

class PrefixTest : public test::ScreenTest {
protected:
    void SetUp() override {
        std::vector<std::string> lines;
        for (int i = 1; i <= 10; ++i) lines.push_back(std::to_string(i));
        open(lines);
    }
    void open(const std::vector<std::string>& lines) {
        clear_ring();
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/virno-prefix-test.txt", lines));
        execute_command("set prefix on");
        start_console();
        undo_begin_action();
    }
    // Text typed in the prefix area of a line, written back as the cursor field does.
    void type(LineNumber line, const std::string& text, bool shadow = false) {
        ASSERT_EQ(display().field_store().store_prefix(line, text, shadow), 0);
    }
    int process() {
        undo_begin_action();
        return execute_command("sos doprefix");
    }
    // The lines, joined by blanks.
    std::string text() {
        std::string s;
        for (LineNode* n = current_file().tof->next(); n != current_file().eof; n = n->next()) {
            if (n != current_file().tof->next()) s += ' ';
            s += n->text();
        }
        return s;
    }
    std::string shown(LineNumber line) { return prefix_hooks().shown_text(current_file(), line); }
    std::string pending() { return prefix_hooks().first_pending(current_file()); }
    LineNumber current() { return current_view().current; }
};

struct Case {
    const char* name;
    std::vector<std::pair<LineNumber, const char*>> typed;
    const char* after;
    LineNumber current;          // -1: unchanged
};

// Each case starts on lines 1 to 10 with the current line 10.
TEST_F(PrefixTest, CommandsAloneAndInPairs) {
    const Case cases[] = {
        {"d3 deletes three lines", {{3, "d3"}}, "1 2 6 7 8 9 10", 3},
        {"a number before the command", {{3, "3d"}}, "1 2 6 7 8 9 10", 3},
        {"d* to the end", {{8, "d*"}}, "1 2 3 4 5 6 7", 8},
        {"dd pair deletes the block", {{3, "dd"}, {7, "dd"}}, "1 2 8 9 10", 3},
        {"c and f copy after", {{2, "c"}, {10, "f"}}, "1 2 3 4 5 6 7 8 9 10 2", 11},
        {"c2 and p copy before", {{2, "c2"}, {5, "p"}}, "1 2 3 4 2 3 5 6 7 8 9 10", 5},
        {"m and p move", {{2, "m"}, {5, "p"}}, "1 3 4 2 5 6 7 8 9 10", 4},
        {"f above the source", {{1, "f"}, {9, "m2"}}, "1 9 10 2 3 4 5 6 7 8", 2},
        {"mm pair moves after f", {{2, "mm"}, {3, "mm"}, {8, "f"}}, "1 4 5 6 7 8 2 3 9 10", 7},
        {"cc pair copies before p", {{1, "p"}, {2, "cc"}, {3, "cc"}}, "2 3 1 2 3 4 5 6 7 8 9 10", 1},
        {"copy into its own lines goes after them", {{2, "cc"}, {3, "f"}, {4, "cc"}},
         "1 2 3 4 2 3 4 5 6 7 8 9 10", 5},
        {"\" duplicates", {{2, "\"2"}}, "1 2 2 2 3 4 5 6 7 8 9 10", 3},
        {"\"\" pair with the partner's number", {{2, "\"\""}, {3, "\"\"2"}}, "1 2 3 2 3 2 3 4 5 6 7 8 9 10", 4},
        {"a adds blank lines", {{2, "a2"}}, "1 2   3 4 5 6 7 8 9 10", 3},
        {"i is a", {{10, "i"}}, "1 2 3 4 5 6 7 8 9 10 ", 11},
        {"a on the top of file", {{0, "a"}}, " 1 2 3 4 5 6 7 8 9 10", 1},
        {"> shifts right", {{2, ">3"}}, "1    2 3 4 5 6 7 8 9 10", 2},
        {">> pair", {{2, ">>"}, {3, ">>"}}, "1  2  3 4 5 6 7 8 9 10", 2},
        {"/ makes current", {{5, "/"}}, "1 2 3 4 5 6 7 8 9 10", 5},
        {"the last / wins", {{3, "/"}, {7, "/"}}, "1 2 3 4 5 6 7 8 9 10", 7},
        {"a wins over /", {{3, "/"}, {5, "a"}, {7, "/"}}, "1 2 3 4 5  6 7 8 9 10", 6},
        {"add wins over delete", {{2, "d"}, {5, "a"}}, "1 3 4 5  6 7 8 9 10", 5},
        {"duplicate wins over a copy", {{1, "c"}, {2, "f"}, {6, "\""}}, "1 2 1 3 4 5 6 6 7 8 9 10", 8},
        {"a lone dd waits", {{3, "dd"}}, "1 2 3 4 5 6 7 8 9 10", 10},
        {"a second c waits for the first pair", {{2, "c"}, {4, "c"}, {6, "f"}},
         "1 2 3 4 5 6 2 7 8 9 10", 7},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const auto& [line, text] : c.typed) type(line, text);
        EXPECT_EQ(process(), 0) << c.name;
        EXPECT_EQ(text(), c.after) << c.name;
        EXPECT_EQ(current(), c.current) << c.name;
    }
}

TEST_F(PrefixTest, PendingHalvesStayAndShow) {
    type(3, "dd");
    process();
    EXPECT_EQ(shown(3), "dd   ");
    EXPECT_EQ(pending(), "dd");
    EXPECT_TRUE(prefix_hooks().pending());
    type(7, "dd");
    process();
    EXPECT_EQ(text(), "1 2 8 9 10");
    EXPECT_EQ(pending(), "");
    EXPECT_FALSE(prefix_hooks().pending());

    // The second c stays as the source for the next destination.
    SetUp();
    type(2, "c");
    type(4, "c");
    type(6, "f");
    process();
    EXPECT_EQ(pending(), "c");
    EXPECT_EQ(shown(4), "c    ");
}

// Text that is no prefix command, or breaks its rules, shows "?" and the first
// four characters typed, stays in the list and does not stop the others.
TEST_F(PrefixTest, ErrorsShowInThePrefixArea) {
    const std::pair<const char*, const char*> bad[] = {
        {"zz", "?zz  "},   {"dd3", "?dd3 "}, {"3d4", "?3d4 "}, {"a*", "?a*  "}, {"s", "?s   "},
        {".", "?.   "},    {"f2", "?f2  "},  {"d-1", "?d-1 "}, {"scal", "?scal"}, {"d x", "?d x "},
        {"tabl3", "?tabl"}, {"<<<", "?<<< "},
    };
    for (const auto& [typed, expect] : bad) {
        SetUp();
        type(4, typed);
        type(6, "d");
        process();
        EXPECT_EQ(shown(4), expect) << typed;
        EXPECT_EQ(text(), "1 2 3 4 5 7 8 9 10") << typed;
        // An entry in error is not waiting for anything.
        EXPECT_EQ(pending(), "") << typed;
    }
    // Changing its text parses it again.
    type(4, "d");
    process();
    EXPECT_EQ(text(), "1 2 3 5 7 8 9 10");
}

TEST_F(PrefixTest, MoveIntoItsOwnLinesIsRefused) {
    type(2, "m3");
    type(3, "f");
    process();
    EXPECT_EQ(text(), "1 2 3 4 5 6 7 8 9 10");
    EXPECT_EQ(shown(3), "?f   ");
    EXPECT_EQ(pending(), "m3");
}

TEST_F(PrefixTest, NamesSynonymsAndColumns) {
    type(4, ".here");
    process();
    EXPECT_EQ(find_line_name(".here"), std::optional<LineNumber>(4));

    ASSERT_EQ(execute_command("set prefix synonym Kill d"), 0);
    type(2, "kill2");
    process();
    EXPECT_EQ(text(), "1 4 5 6 7 8 9 10");

    execute_command("set zone 3 20");
    type(5, "/9");
    process();
    EXPECT_EQ(current(), 5);
    EXPECT_EQ(view_column(current_view()), 8);
    type(6, "/99");
    process();
    EXPECT_EQ(view_column(current_view()), 20);   // one column right of the zone
}

// x excludes a run, which collapses into a shadow row; s on that row shows it.
TEST_F(PrefixTest, ExcludeAndShow) {
    type(5, "x3");
    process();
    for (LineNumber n : {5, 6, 7}) {
        goto_line(n);
        EXPECT_EQ(get_level(), 1) << n;
    }
    goto_line(8);
    EXPECT_EQ(get_level(), 0);
    display().refresh();
    const int shadow = row_of(4) + 1;
    EXPECT_TRUE(layout().rows[shadow].flags & row_flags::shadow);
    EXPECT_EQ(layout().rows[shadow].line, 5);

    type(5, "s", true);
    type(8, "s");
    process();
    EXPECT_EQ(shown(8), "?s   ");   // s on a text row
    goto_line(6);
    EXPECT_EQ(get_level(), 0);

    // s2 on the run shows its first two lines, s-1 its last one.
    SetUp();
    type(2, "xx");
    type(5, "xx");
    process();
    type(2, "s2", true);
    process();
    const int levels[] = {0, 0, 1, 1};
    for (LineNumber n = 2; n <= 5; ++n) {
        goto_line(n);
        EXPECT_EQ(get_level(), levels[n - 2]) << n;
    }
    type(4, "s-1", true);
    process();
    goto_line(5);
    EXPECT_EQ(get_level(), 0);
    goto_line(4);
    EXPECT_EQ(get_level(), 1);
    // Only a and f, p and s are allowed on a shadow row.
    type(4, "d", true);
    process();
    EXPECT_EQ(shown(4), "?d   ");
}

TEST_F(PrefixTest, ShiftCountsLostText) {
    open({"abcdef", "  xy", "1234567890"});
    execute_command("set trunc 8");
    type(1, "<2");
    type(2, "<3");
    type(3, ">2");
    EXPECT_EQ(process(), 3);
    // "  x" goes from the second line; 78 is pushed past the truncation column,
    // and what stands beyond it stays.
    EXPECT_EQ(text(), "cdef y   12345690");
    // Each shift reports its own count, as SHIFT does, with return code 3.
    EXPECT_EQ(current_view().last_message, "1 lines truncated");
}

// Entries follow their lines when lines come and go; a deleted line takes its
// entry with it.
TEST_F(PrefixTest, EntriesFollowTheirLines) {
    type(5, "c");
    type(7, "dd");
    goto_line(1);
    insert_line("new", 0, 0);
    EXPECT_EQ(shown(6), "c    ");
    EXPECT_EQ(shown(8), "dd   ");
    goto_line(8);
    delete_line();
    EXPECT_EQ(shown(8), "");
    EXPECT_EQ(pending(), "c");
    type(6, "   ");   // blank text removes the entry
    EXPECT_FALSE(prefix_hooks().pending());
}

TEST_F(PrefixTest, ResetSortAndUndo) {
    type(3, "dd");
    EXPECT_EQ(execute_command("sort *"), 8);
    EXPECT_EQ(last_error_number(), 74);
    execute_command("reset prefix");
    EXPECT_FALSE(prefix_hooks().pending());
    EXPECT_EQ(execute_command("sort *"), 0);

    SetUp();
    type(2, "d3");
    process();
    type(3, "a");
    process();
    EXPECT_EQ(text(), "1 5 6  7 8 9 10");
    undo_begin_action();
    execute_command("undo");
    EXPECT_EQ(text(), "1 5 6 7 8 9 10");
    undo_begin_action();
    execute_command("undo");
    EXPECT_EQ(text(), "1 2 3 4 5 6 7 8 9 10");
}

TEST_F(PrefixTest, ScaleAndTabLineGoToTheRow) {
    const int r = row_of(4), t = row_of(6);
    ASSERT_GE(r, 0);
    type(4, "scale");
    type(6, "tabl");
    process();
    const ViewSettings& s = current_view().settings;
    EXPECT_TRUE(s.scale);
    EXPECT_EQ(s.scale_pos.offset, r + 1);
    EXPECT_FALSE(s.scale_pos.middle);
    EXPECT_TRUE(s.tabline);
    EXPECT_EQ(s.tabline_pos.offset, t + 1);
    // The rows that showed the two lines now hold the scale and the tab line.
    display().refresh();
    EXPECT_EQ(layout().rows[r].kind, RowKind::scale);
    EXPECT_EQ(layout().rows[t].kind, RowKind::tab_line);
}

TEST_F(PrefixTest, LprefixEntersAndProcesses) {
    goto_line(4);
    EXPECT_EQ(execute_command("lprefix d2"), 0);
    EXPECT_EQ(text(), "1 2 3 6 7 8 9 10");
    EXPECT_EQ(execute_command("lprefix"), 5);
    EXPECT_EQ(last_error_number(), 3);
    EXPECT_EQ(execute_command("lprefix abcdef"), 5);
    EXPECT_EQ(last_error_number(), 1);
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// Random prefix texts on random lines, processed again and again: the list stays
// in line order on lines of the file, what is left is only what waits for a
// partner or is in error, and UNDO takes every change back to the first text.
TEST_F(PrefixTest, RandomCommandsKeepTheListSoundAndUndoTakesThemBack) {
    const char* texts[] = {"d", "d2", "dd", "c", "c3", "cc", "m", "mm", "f", "p", "\"", "\"\"", "a", "i2",
                           "x2", "xx", ">1", "<<", ">>2", "/", "zz", "s", "c*", "m2", ".n", "3d", "scale"};
    current_file().settings.undo_levels = 9999;
    current_file().settings.undo_storage = 1 << 22;
    undo_discard_all(current_file());
    const std::string original = text();
    unsigned seed = 12345;
    auto next = [&](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 200; ++round) {
        const int typed = 1 + static_cast<int>(next(3));
        for (int k = 0; k < typed; ++k) {
            const LineNumber line = 1 + static_cast<LineNumber>(next(static_cast<unsigned>(current_file().lines)));
            type(line, texts[next(std::size(texts))]);
        }
        process();
        const PrefixList* list = prefix_list(current_file(), false);
        ASSERT_NE(list, nullptr);
        LineNumber before = -1;
        for (const PendingPrefix& e : list->entries) {
            EXPECT_GT(e.line, before) << "round " << round;
            EXPECT_LE(e.line, current_file().lines + 1) << "round " << round;
            before = e.line;
        }
        if (current_file().lines > 40 || current_file().lines < 3) {
            execute_command("reset prefix");
            execute_command(current_file().lines > 40 ? ":20" : ":1");
            execute_command(current_file().lines > 40 ? "lprefix d*" : "lprefix a5");
        }
    }
    execute_command("reset");
    EXPECT_NE(text(), original);
    int levels = 0;
    while (true) {
        undo_begin_action();
        if (execute_command("undo") != 0) break;
        ++levels;
    }
    EXPECT_GT(levels, 100);   // most rounds changed lines
    EXPECT_EQ(text(), original);
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// On the shadow row of an excluded run (lines 3-5), a adds and f copies after
// the whole run, p before its first line; a duplicate is refused there.
TEST_F(PrefixTest, ShadowRowTakesAddAndDestinations) {
    type(3, "x3");
    process();
    type(3, "a", true);
    process();
    EXPECT_EQ(text(), "1 2 3 4 5  6 7 8 9 10");
    EXPECT_EQ(current(), 6);
    SetUp();
    type(3, "x3");
    process();
    type(1, "c");
    type(3, "f", true);
    process();
    EXPECT_EQ(text(), "1 2 3 4 5 1 6 7 8 9 10");
    SetUp();
    type(3, "x3");
    process();
    type(1, "c");
    type(3, "p", true);
    process();
    EXPECT_EQ(text(), "1 2 1 3 4 5 6 7 8 9 10");
    SetUp();
    type(3, "x3");
    process();
    type(3, "\"", true);
    process();
    EXPECT_EQ(shown(3), "?\"   ");
}
}  // namespace
}  // namespace virno
