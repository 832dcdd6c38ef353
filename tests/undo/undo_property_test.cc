// Random edits by every line-changing command there is, then UNDO until
// nothing is left gives the original file, and REDO of every level the edited
// one, byte for byte (levels, flags and line names too). VIRNO_UNDO_SEEDS and
// VIRNO_UNDO_LINES make the run longer (the undo_property_soak target).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

#include "editor/core/error_numbers.hh"
#include "editor/core/error_table.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "tests/undo/undo_fixture.hh"

namespace virno {
namespace {

// Checks that undoing and redoing a long run of random edits is exact: state() is taken before and
// after 200 random steps, and undo_all() must lead from the edited state to the original and back
// again. The choices come from one generator seeded for each round, so a failing seed can be run
// again. one_random_command() mixes typed commands, screen edits at the cursor and direct
// line-store calls, grouped into undo actions by act(), act_with() or undo_begin_action().
// env_number() sets the number of rounds and starting lines, using the fallback when a variable is
// unset or empty.
int env_number(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

class UndoProperty : public test::UndoTest {
protected:
    // Every choice draws from this one sequence, so adding or removing a single pick() changes all
    // later choices for the same seed.
    std::mt19937 rng;

    // Gives 0 to n - 1. n must be at least 1, because the distribution needs its lower bound not
    // to exceed its upper one.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    std::string word() {
        // The bound in pick(10) must match the number of entries. Some words carry leading, inner
        // or trailing blanks, so blank handling is exercised too.
        static const char* words[] = {"a", "bc", "Def", "ghij", "  lead", "x y", "zz  ", "_", "9", "Q"};
        return words[pick(10)];
    }
    std::string random_line() {
        // One line in three may be indented, by 0 to 19 blanks. The loop below runs down to 0
        // inclusive, so a line has one to five words and is never empty.
        std::string s(static_cast<size_t>(pick(3) == 0 ? pick(20) : 0), ' ');
        for (int i = pick(5); i >= 0; --i) s += word() + (pick(2) ? " " : "");
        return s;
    }
    // On an empty file the max() keeps pick() away from 0 and the result is 1, although no such
    // line exists; callers have to cope with that.
    LineNumber some_line() { return 1 + pick(std::max<LineNumber>(current_file().lines, 1)); }

    // Everything UNDO must put back: the text, and each line's level and flags,
    // and the line names in their order.
    std::string state() {
        std::string s = text();
        for (LineNumber n = 1; n <= current_file().lines; ++n) {
            const LineNode* node = line_node_at(n);
            // Only the bits in kLineOwnFlags are compared; a difference in other flag bits does
            // not fail the test.
            s += std::to_string(node->level()) + "." + std::to_string(node->flags() & kLineOwnFlags) + " ";
        }
        for (const LineName& nm : current_file().names) s += nm.name + "@" + std::to_string(nm.number) + " ";
        return s;
    }

    void type_into_a_line() {
        goto_line(some_line());
        // Marking the window changed and refreshing comes before row_of(), so that the row is
        // looked up on a screen that shows the new current line.
        current_window().contents_changed = true;
        display().refresh();
        int row = row_of(current_view().current);
        // A negative row means there is no place on screen for the cursor, so this step makes no
        // edit.
        if (row < 0) return;
        display().set_cursor(row, layout().text_start + pick(12));
        static const char* edits[] = {"sos delchar", "sos delend", "sos delword", "sos delback"};
        // Makes one to four edits, each in its own undo action; about two in three type a word,
        // the rest delete something.
        for (int i = pick(4); i >= 0; --i) {
            undo_begin_action();
            execute_command(pick(3) ? "text " + word() : std::string(edits[pick(4)]));
        }
        undo_begin_action();
        to_command_line();   // the typed text is written back
    }

    void sos_on_a_line(const char* op) {
        goto_line(some_line());
        current_window().contents_changed = true;
        display().refresh();
        int row = row_of(current_view().current);
        if (row < 0) return;
        display().set_cursor(row, layout().text_start);
        // One action spans both the operation and the return to the command line, unlike
        // type_into_a_line(), which begins a separate one for the return.
        undo_begin_action();
        execute_command(std::string("sos ") + op);
        to_command_line();
    }

    std::string sort_command() {
        std::string c = "sort " + std::string(pick(2) ? "*" : std::to_string(1 + pick(10)));
        for (int f = pick(3); f > 0; --f) {
            int a = 1 + pick(8);
            // The end column is the start plus 0 to 5, so a field never ends before it starts: a =
            // 3 with a pick of 2 gives "3 5". At most two fields are added, and about one in four
            // is a year field.
            c += std::string(pick(2) ? " a " : " d ") + (pick(4) ? "" : "yy ") + std::to_string(a) + " " +
                 std::to_string(a + pick(6));
        }
        return c;
    }

    // Changes the line store makes for commands still to come (selection
    // levels, flags, names, deletions): recorded all the same.
    void line_store_action() {
        // Everything inside the lambda belongs to one undo action, including several deletions in
        // a row.
        act_with([&] {
            LineNumber n = some_line();
            goto_line(n);
            switch (pick(6)) {
            case 0: set_level(pick(4)); break;
            case 1: set_line_flags(static_cast<uint8_t>(pick(16))); break;
            case 2:
                // The two picks are independent, so the name removed and the name added may
                // differ. With only three names in use, they are often reused on other lines.
                remove_line_name(".p" + std::to_string(pick(3)));
                add_line_name(".p" + std::to_string(pick(3)), n);
                break;
            case 3: remove_line_name(".p" + std::to_string(pick(3))); break;
            case 4:
                // Asks for one to four deletions but stops as soon as the file has no lines left.
                for (int i = pick(4); i >= 0 && current_file().lines > 0; --i) delete_line();
                break;
            default: insert_line(random_line(), pick(3), 0); break;
            }
        });
    }

    void one_random_command() {
        // Cases 0 to 14 are listed, so only 15 reaches the default and calls the line store
        // directly.
        switch (pick(16)) {
        case 0: type_into_a_line(); break;
        case 1: act(":" + std::to_string(some_line()) + " cappend " + word()); break;
        case 2: act(":" + std::to_string(some_line()) + " cinsert " + word()); break;
        case 3: act(":" + std::to_string(some_line()) + " coverlay " + word()); break;
        case 4: act(":" + std::to_string(some_line()) + " creplace " + word()); break;
        case 5: act(":" + std::to_string(some_line()) + " overlay " + word()); break;
        case 6: act(":" + std::to_string(some_line()) + " cdelete " + std::to_string(1 + pick(5))); break;
        case 7: act(":" + std::to_string(some_line()) + " replace " + random_line()); break;
        case 8: act(":" + std::to_string(some_line()) + " input " + random_line()); break;
        case 9: act(":" + std::to_string(some_line()) + " get " + get_file_); break;
        case 10: act(":" + std::to_string(some_line()) + " " + sort_command()); break;
        case 11: sos_on_a_line(pick(2) ? "lineadd" : "linedel"); break;
        case 12:   // two commands on one command line: one level
            act("set linend on #");
            act(":" + std::to_string(some_line()) + "#cappend 1#cinsert 2");
            break;
        case 14: {   // a narrower range for a while, or the whole file again
            LineNumber a = some_line(), b = some_line();
            // The two lines are drawn in either order, so min() and max() put the lower bound
            // first.
            act(pick(2) ? "set range :" + std::to_string(std::min(a, b)) + " :" + std::to_string(std::max(a, b))
                        : std::string("set range :1 *"));
            break;
        }
        case 13: act(":" + std::to_string(some_line()) + " putd " + std::to_string(1 + pick(3)) + " " + put_file_); break;
        default: line_store_action(); break;
        }
        // Undoes the separator setting of case 12, so that "#" does not split the command lines of
        // later steps.
        act("set linend off");
    }

    void SetUp() override {
        get_file_ = "/tmp/virno-undo-property-get.txt";
        FILE* f = std::fopen(get_file_.c_str(), "w");
        std::fputs("got one\n  got two  \n", f);
        std::fclose(f);
    }
    void TearDown() override {
        // The results are ignored, so it does not matter if no putd was drawn and the second file
        // was never written.
        std::remove(get_file_.c_str());
        std::remove(put_file_.c_str());
        test::UndoTest::TearDown();
    }
    std::string get_file_;
    std::string put_file_ = "/tmp/virno-undo-property-put.txt";
};

TEST_F(UndoProperty, UndoAllGivesTheOriginalAndRedoAllTheEdited) {
    const int seeds = env_number("VIRNO_UNDO_SEEDS", 3);
    const int lines = env_number("VIRNO_UNDO_LINES", 30);
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeding comes before the starting lines are built, so file, settings and edits all
        // follow from the seed.
        rng.seed(static_cast<unsigned>(seed));
        std::vector<std::string> start;
        for (int i = 0; i < lines; ++i) start.push_back(random_line());
        ASSERT_NO_FATAL_FAILURE(open(start));
        // Chosen once per round, after open() and before the first snapshot, and not touched by
        // the random steps.
        current_file().settings.trailing = pick(2) ? Trailing::On : Trailing::Off;
        const std::string original = state();
        for (int i = 0; i < 200; ++i) one_random_command();
        const std::string edited = state();
        ASSERT_NE(edited, original);
        int undone = undo_all("undo");
        // undo_all() stops at any nonzero return code; this confirms that it stopped because the
        // history was used up and not on some other error.
        EXPECT_EQ(last_error_number(), kErrNothingToUndo);
        EXPECT_GT(undone, 50);   // most of the 200 commands changed something
        EXPECT_EQ(state(), original);
        // Redo has to pass through exactly as many levels as undo did, so a level lost or split on
        // the way is noticed even if the text matches.
        EXPECT_EQ(undo_all("redo"), undone);
        EXPECT_EQ(last_error_number(), kErrNothingToRedo);
        EXPECT_EQ(state(), edited);
        // EXPECT failures do not leave the test, so this stops at the first failing seed.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace virno
