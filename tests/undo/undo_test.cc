// UNDO and REDO: levels per user action, the limits, the view put back, what is
// reported, and running out of memory while recording and while undoing.
#include <gtest/gtest.h>

#include "editor/command/executor.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/error_table.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/undo_log.hh"
#include "editor/display/display.hh"
#include "editor/input/key_dispatch.hh"
#include "editor/input/key_table.hh"
#include "tests/undo/undo_fixture.hh"

namespace virno {
namespace {

// Runs UNDO and REDO against a small open file and compares the text, messages, return codes and
// view with exact expected values. SetUp opens the same five lines before each test, and a few
// tests then open their own. A change made through act or act_with forms one undo level, while
// tests that execute commands or keys directly call undo_begin_action first to mark where a user
// action starts. Tests that make recording or undoing fail also check that the file's text stays
// whole and what history is left.
class Undo : public test::UndoTest {
protected:
    const int kNothing = error_return_code(kErrNothingToUndo);
    const int kNothingRedo = error_return_code(kErrNothingToRedo);
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open({"alpha", "beta", "gamma", "delta", "epsilon"})); }
    const std::string original = "alpha\nbeta\ngamma\ndelta\nepsilon\n";
};

// Typed characters, then a key whose definition runs three commands: one UNDO
// takes back the key's whole effect, the next the typing.
TEST_F(Undo, AKeyAndAllItsDefinitionRanIsOneLevel) {
    ASSERT_EQ(act("define f9 'cappend 1';'cappend 2';'cappend 3'"), 0);
    // "beta" has four characters, so this column is just behind its end and the typed x and y are
    // added there.
    display().set_cursor(row_of(2), layout().text_start + 4);
    for (const char* key : {"text x", "text y"}) {
        // Each typed character begins its own action, yet the second UNDO below must take back
        // both: consecutive typing joins into one level.
        undo_begin_action();
        execute_command(key);
    }
    // Begun once for the key, not for each of its three commands, so "123" goes away in a single
    // UNDO.
    undo_begin_action();
    run_key_entry(KeyTable::find_key("f9"));
    to_command_line();
    EXPECT_EQ(line(2), "betaxy123");
    EXPECT_EQ(act("undo"), 0);
    EXPECT_EQ(text(), "alpha\nbetaxy\ngamma\ndelta\nepsilon\n");
    EXPECT_EQ(act("undo"), 0);
    EXPECT_EQ(text(), original);
    EXPECT_EQ(act("undo"), kNothing);
    EXPECT_EQ(message(), "Nothing to UNDO");
}

TEST_F(Undo, UndoUndoRedoThenANewChangeDropsWhatCouldBeRedone) {
    act(":1 cappend 1");
    act(":2 cappend 2");
    act(":3 cappend 3");
    act("undo");
    act("undo");
    act("redo");
    EXPECT_EQ(text(), "alpha1\nbeta2\ngamma\ndelta\nepsilon\n");
    EXPECT_EQ(act("query undo"), 0);
    // Of three levels two were undone and one redone, which leaves 2 to undo and 1 to redo.
    EXPECT_EQ(message(), "undo 2 1 1");
    act(":4 cappend 4");
    EXPECT_EQ(act("redo"), kNothingRedo);
    EXPECT_EQ(message(), "Nothing to REDO");
    EXPECT_EQ(undo_all(), 3);
    EXPECT_EQ(text(), original);
}

TEST_F(Undo, TheLevelLimitKeepsTheNewestLevels) {
    for (const char* c : {":1 cappend 1", ":1 cappend 2", ":1 cappend 3", ":1 cappend 4", ":1 cappend 5"}) act(c);
    // Lowering the limit trims history that already exists. Of five levels the oldest three go, so
    // only "5" and "4" can be taken back and "alpha123" remains.
    EXPECT_EQ(act("set undoing on 2"), 0);
    EXPECT_EQ(act("query undoing"), 0);
    EXPECT_EQ(message(), "undoing on 2 1048576");
    EXPECT_EQ(undo_all(), 2);
    EXPECT_EQ(line(1), "alpha123");
}

TEST_F(Undo, OffRecordsNothing) {
    act("set undoing off");
    act(":1 cappend 1");
    EXPECT_EQ(act("undo"), kNothing);
    EXPECT_EQ(message(), "Nothing to UNDO");
    EXPECT_EQ(line(1), "alpha1");
}

TEST_F(Undo, OperandsAreRefused) {
    act(":1 cappend 1");
    EXPECT_NE(act("undo 1"), 0);
    EXPECT_EQ(message(), "Too many operands");
    EXPECT_NE(act("redo x"), 0);
    // A level was there to undo, so an UNDO that acted before refusing its operand would show here
    // as "alpha".
    EXPECT_EQ(line(1), "alpha1");
}

// The counts of the message, and each kind of record going both ways.
TEST_F(Undo, EveryKindOfRecordIsReportedAndReversed) {
    // Puts all that the records cover into one string: the text, each line's level and own flags,
    // and the names with their line numbers. Names are added in list order, so undoing must
    // restore that order too.
    const auto state = [&] {
        std::string s = text();
        for (LineNumber n = 1; n <= current_file().lines; ++n) {
            LineNode* node = line_node_at(n);
            s += std::to_string(node->level()) + "/" + std::to_string(node->flags() & kLineOwnFlags) + " ";
        }
        for (const LineName& nm : current_file().names) s += nm.name + "@" + std::to_string(nm.number) + " ";
        return s;
    };
    const std::string before = state();
    act_with([] {
        for (LineNumber n = 1; n <= 3; ++n) {
            goto_line(n);
            ASSERT_EQ(set_level(5), 0);
        }
        goto_line(4);
        ASSERT_EQ(set_line_flags(kLineTagged), 0);
        add_line_name(".four", 4);
        add_line_name(".two", 2);
        goto_line(2);
        ASSERT_EQ(delete_line(), 0);   // takes .two with it
        goto_line(1);
        ASSERT_EQ(insert_line("   inserted", 7, 0), 0);
        ASSERT_EQ(replace_line("   inserted again", true), 0);
    });
    const std::string after = state();
    // Without a real difference between the two states, the comparisons after UNDO and REDO would
    // prove nothing.
    ASSERT_NE(after, before);
    EXPECT_EQ(act("undo"), 0);
    // The 3 lines are the delete, the insert and the replace; the 3 names are two added and .two
    // lost with its line; the 3 levels are the set_level calls. The inserted line's own level 7 is
    // not counted separately.
    EXPECT_EQ(message(), "UNDO affected 3 line(s), 3 line name(s), 3 selection level(s), 1 line flag(s)");
    EXPECT_EQ(state(), before);
    EXPECT_EQ(act("redo"), 0);
    EXPECT_EQ(message(), "REDO affected 3 line(s), 3 line name(s), 3 selection level(s), 1 line flag(s)");
    EXPECT_EQ(state(), after);
}

TEST_F(Undo, ALineFlagChangeIsCountedWhenNoSortIs) {
    act_with([] {
        goto_line(1);
        set_line_flags(kLineTagged);
    });
    act("undo");
    EXPECT_EQ(message(), "UNDO affected 1 line flag(s)");
}

TEST_F(Undo, TenChangedLinesAreTenLines) {
    ASSERT_NO_FATAL_FAILURE(open({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}));
    act_with([] {
        for (LineNumber n = 1; n <= 10; ++n) {
            goto_line(n);
            ASSERT_EQ(replace_line("changed " + std::to_string(n), true), 0);
        }
    });
    EXPECT_EQ(act("undo"), 0);
    EXPECT_EQ(message(), "UNDO affected 10 line(s)");
    EXPECT_EQ(text(), "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\n");
}

// Trailing blanks and leading blanks past the count byte come back exactly,
// whatever TRAILING says by then.
TEST_F(Undo, DeletedLinesComeBackByteForByte) {
    current_file().settings.trailing = Trailing::On;
    // 300 leading blanks are more than the 255 a single byte can count, and the two blanks at the
    // end would be lost if the line were stripped when put back.
    const std::string wide = std::string(300, ' ') + "x  ";
    act_with([&] {
        goto_line(1);
        ASSERT_EQ(replace_line(wide, true), 0);
    });
    current_file().settings.trailing = Trailing::Off;
    act_with([] {
        goto_line(1);
        ASSERT_EQ(delete_line(), 0);
    });
    act("undo");
    EXPECT_EQ(line(1), wide);
    act("undo");
    EXPECT_EQ(line(1), "alpha");
    act("redo");
    EXPECT_EQ(line(1), wide);
}

TEST_F(Undo, TheViewAndTheAlterationCountsComeBack) {
    act(":3");
    act("cappend !");
    act(":5");
    EXPECT_EQ(act("query alt"), 0);
    EXPECT_EQ(message(), "alt 1 1");
    act("undo");
    EXPECT_EQ(current_view().current, 3);
    act("query alt");
    EXPECT_EQ(message(), "alt 0 0");
    // Saved since: nothing on disk is as the file is now, so it counts as altered.
    act("redo");
    ASSERT_EQ(act("ssave"), 0);
    act("undo");
    act("query alt");
    EXPECT_EQ(message(), "alt 0 1");
}

// The id line shows the levels UNDO can take back, and "*" while one can be redone.
TEST_F(Undo, TheIdLineCountsTheLevels) {
    act(":1 cappend 1");
    act(":2 cappend 2");
    display().refresh();
    EXPECT_NE(shown(layout().id_row).find("Alt=2,2;2"), std::string::npos) << shown(layout().id_row);
    act("undo");
    display().refresh();
    EXPECT_NE(shown(layout().id_row).find("Alt=1,1;1*"), std::string::npos) << shown(layout().id_row);
}

// The range comes back with its lines, and the current line with its node.
TEST_F(Undo, ANarrowRangeComesBack) {
    ASSERT_NO_FATAL_FAILURE(open({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}));
    act("set range :6 :8");
    act(":7");
    act("cappend !");
    act("set range :1 :10");
    act(":2");
    act("undo");
    EXPECT_EQ(act("query range"), 0);
    EXPECT_EQ(message(), "range 6 8");
    EXPECT_EQ(current_view().current, 7);
    // Number and node are checked separately, since a restored line number with a stale node
    // pointer would still pass the check above.
    EXPECT_EQ(current_view().current_node, line_node_at(7));
    EXPECT_EQ(current_view().range_top_node->text(), "e");
    EXPECT_EQ(current_view().range_bottom_node->text(), "i");
    EXPECT_EQ(line(7), "g");
}

TEST_F(Undo, TheCursorGoesBackToItsField) {
    display().set_cursor(row_of(2), layout().text_start + 2);
    undo_begin_action();
    execute_command("cappend Z");
    // Takes the cursor out of the line, so that its return to row and column below can only come
    // from UNDO.
    to_command_line();
    act("undo");
    EXPECT_EQ(cursor().row, row_of(2));
    EXPECT_EQ(cursor().col, layout().text_start + 2);
}

// A change the memory limit cannot hold cannot be undone: it is made, the user
// is told, and history starts again with the next action.
TEST_F(Undo, AChangeBeyondTheMemoryLimitIsMadeAndSaidNotUndoable) {
    const std::string wide(400, 'w');
    ASSERT_NO_FATAL_FAILURE(open({wide, wide, wide, wide, wide}));
    act(":1 cappend 1");
    // The last operand is the memory limit, set too small for the old texts of five lines of about
    // 400 characters each.
    act("set undoing on 100 1");
    act_with([] {
        for (LineNumber n = 1; n <= 5; ++n) {
            goto_line(n);
            ASSERT_EQ(replace_line("short", true), 0);
        }
    });
    EXPECT_EQ(message(), "UNDO memory limit reached - the change cannot be undone");
    EXPECT_EQ(text(), "short\nshort\nshort\nshort\nshort\n");
    // The earlier "cappend 1" cannot be undone either: nothing from before the overflow is left in
    // history.
    EXPECT_EQ(act("undo"), kNothing);
    act(":1 cappend 2");
    EXPECT_EQ(act("undo"), 0);
    EXPECT_EQ(line(1), "short");
}

TEST_F(Undo, RecordingOutOfMemoryDropsHistoryNotTheChange) {
    act(":1 cappend 1");
    // Arms a failure that strikes while the three replacements are being recorded. Each
    // replace_line must still return 0, as losing history must not stop the edit.
    undo_fail_allocation_after(2);
    act_with([] {
        for (LineNumber n = 1; n <= 3; ++n) {
            goto_line(n);
            ASSERT_EQ(replace_line("new", true), 0);
        }
    });
    // Zero turns the forced failure off again; left armed, it could disturb later steps.
    undo_fail_allocation_after(0);
    EXPECT_EQ(message(), "Memory shortage - the change cannot be undone");
    EXPECT_EQ(text(), "new\nnew\nnew\ndelta\nepsilon\n");
    EXPECT_EQ(act("undo"), kNothing);
}

TEST_F(Undo, OutOfMemoryWhileUndoingPutsTheFileBack) {
    act_with([] {
        goto_line(0);
        for (const char* t : {"x1", "x2", "x3", "x4"}) {
            move_forward_plain(1);
            ASSERT_EQ(replace_line(t, true), 0);
        }
    });
    const std::string changed = text();
    // The level holds four replacements, and undoing each needs an inverse record. Failing at the
    // third leaves two already reversed, and these must be changed back for the text to match.
    undo_fail_allocation_after(3);   // the third inverse record
    EXPECT_NE(act("undo"), 0);
    undo_fail_allocation_after(0);
    EXPECT_EQ(message(), "Out of memory - couldn't process UNDO or REDO");
    EXPECT_EQ(text(), changed);
    EXPECT_EQ(act("undo"), kNothing);   // every level is gone
}

TEST_F(Undo, ResetUndoStartsANewLevelInsideOneAction) {
    act("set linend on #");
    act(":1 cappend 1#reset undo#:2 cappend 2");
    EXPECT_EQ(act("undo"), 0);
    EXPECT_EQ(line(1), "alpha1");
    EXPECT_EQ(line(2), "beta");
    EXPECT_EQ(act("undo"), 0);
    EXPECT_EQ(line(1), "alpha");
}

TEST_F(Undo, LoadingRecordsNothing) {
    const char* name = "/tmp/virno-undo-load.txt";
    FILE* f = std::fopen(name, "w");
    std::fputs("one\ntwo\n", f);
    std::fclose(f);
    ASSERT_EQ(act(std::string("virno ") + name), 0);
    EXPECT_EQ(current_file().lines, 2);
    // The two lines read from disk are no user change, so there is no level that could empty the
    // file again.
    EXPECT_EQ(act("undo"), kNothing);
    std::remove(name);
}

}  // namespace
}  // namespace virno
