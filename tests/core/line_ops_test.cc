// Line operations: positions, insertion, replacement and deletion with the
// anchors, names, views and records that follow the lines.
#include "editor/core/line_ops.hh"

#include <memory>
#include <random>

#include "tests/core/store_fixture.hh"

namespace virno {
namespace {

using test::all_lines;
using test::current_text;
using ::testing::ElementsAre;

class LineOps : public test::RingTest {};

TEST_F(LineOps, EmptyFileHasOnlyItsPseudoLines) {
    FileRecord& f = current_file();
    EXPECT_EQ(f.lines, 0);
    EXPECT_EQ(f.eof_number(), 1);
    EXPECT_TRUE(at_range_top());
    EXPECT_EQ(delete_line(), 0);       // at top: moves on to the end
    EXPECT_TRUE(at_range_bottom());
    EXPECT_EQ(delete_line(), 0);       // at the end: nothing
    EXPECT_EQ(f.lines, 0);
    goto_line(0);
    ASSERT_EQ(insert_line("first", 0, 0), 0);
    EXPECT_EQ(current_view().current, 1);
    EXPECT_EQ(current_file().eof_number(), 2);
    EXPECT_EQ(current_text(), "first");
    // A view with no data behind it is an empty line (the sanitizer build
    // checks that nothing is copied from it).
    ASSERT_EQ(insert_line(std::string_view{}, 0, 0), 0);
    EXPECT_EQ(current_text(), "");
}

TEST_F(LineOps, InsertAtEndGoesBeforeTheEndAndDeleteOfLastLineLandsOnIt) {
    fill({"a", "b"});
    goto_file_end();
    ASSERT_EQ(insert_line("c", 0, 0), 0);
    EXPECT_THAT(all_lines(), ElementsAre("a", "b", "c"));
    EXPECT_EQ(current_view().current, 3);
    EXPECT_EQ(current_view().range_bottom, 4);
    ASSERT_EQ(delete_line(), 0);
    EXPECT_TRUE(at_range_bottom());
    EXPECT_EQ(current_view().current, 3);
    EXPECT_THAT(all_lines(), ElementsAre("a", "b"));
}

TEST_F(LineOps, BlanksAreCompressedAndTrailingBlanksFollowTheSetting) {
    struct Case {
        Trailing trailing;
        std::string in, stored;
    };
    const Case cases[] = {
        {Trailing::Off, "abc   ", "abc"},
        {Trailing::On, "abc   ", "abc   "},
        {Trailing::Off, "      ", ""},
        {Trailing::On, "   ", "   "},
        {Trailing::Off, std::string(300, ' ') + "x", std::string(300, ' ') + "x"},
        {Trailing::Off, std::string(3, '\0') + " \x01", std::string(3, '\0') + " \x01"},
    };
    for (const Case& c : cases) {
        current_file().settings.trailing = c.trailing;
        ASSERT_EQ(insert_line(c.in, 0, 0), 0);
        EXPECT_EQ(current_text(), c.stored);
    }
    // 300 leading blanks: 255 in the count byte, 45 stored as text.
    const LineNode* n = current_view().current_node->prev();
    ASSERT_TRUE(n->compressed());
    EXPECT_EQ(n->leading_blanks(), 255);
    EXPECT_EQ(n->stored_text(), std::string(45, ' ') + "x");
}

TEST_F(LineOps, AnchorsAndNamesFollowInsertionsAndDeletions) {
    fill({"a", "b", "c", "d"});
    goto_line(3);
    ScopedAnchor on_c;
    add_line_name(".Cee", 3);
    add_line_name(".dee", 4);
    goto_line(1);
    ASSERT_EQ(insert_line("a2", 0, 0), 0);          // new line 2
    EXPECT_EQ(on_c.anchor.number, 4);
    EXPECT_EQ(find_line_name(".cee"), 4);
    EXPECT_EQ(find_line_name(".DEE"), 5);

    goto_line(4);                                   // delete "c": the anchor moves on
    ASSERT_EQ(delete_line(), 0);
    EXPECT_EQ(on_c.anchor.number, 4);
    EXPECT_TRUE(on_c.anchor.node->text_equals("d"));
    EXPECT_FALSE(find_line_name(".cee").has_value());
    EXPECT_EQ(find_line_name(".dee"), 4);
    EXPECT_EQ(remove_line_name(".cee"), 60);
    EXPECT_EQ(remove_line_name(".dee"), 0);
}

TEST_F(LineOps, ReplaceKeepsLevelSetsFlagsAndFeedsTheRecoverStack) {
    fill({"one", "two"});
    goto_line(1);
    ASSERT_EQ(set_level(5), 0);
    ASSERT_EQ(set_line_flags(kLineNew | kLineTagged | kLinePendingInput), 0);
    ScopedAnchor here;
    goto_line(2);
    ASSERT_EQ(set_line_flags(kLinePendingInput), 0);
    // Replacing a pending input line clears the bit on the run before it.
    ASSERT_EQ(replace_line("TWO", true), 0);
    goto_line(1);
    EXPECT_EQ(get_line_flags(), kLineNew | kLineTagged);
    ASSERT_EQ(replace_line("ONE", true), 0);
    EXPECT_EQ(get_line_flags(), kLineChanged | kLineNew | kLineTagged);
    EXPECT_EQ(get_level(), 5);
    EXPECT_EQ(here.anchor.node, current_view().current_node);   // retargeted
    ASSERT_EQ(replace_line("one!", false), 0);
    EXPECT_EQ(get_line_flags(), kLineNew | kLineTagged);
    EXPECT_THAT(all_lines(), ElementsAre("one!", "TWO"));
    ASSERT_EQ(recover_stack().size(), 3);
    EXPECT_EQ(recover_stack().at(0).text, "ONE");
    EXPECT_EQ(recover_stack().at(2).text, "two");
    // The pseudo-lines never change.
    goto_line(0);
    EXPECT_EQ(replace_line("x", true), 0);
    EXPECT_EQ(set_level(9), 0);
    EXPECT_EQ(get_level(), 0);
    EXPECT_THAT(all_lines(), ElementsAre("one!", "TWO"));
}

// A new text that takes as many pool units as the old one is written over it: the
// node and its links stay, the pool holds the same, and the old text still goes
// to the recover stack. A text read from the node itself is never written over
// while it is read.
TEST_F(LineOps, ReplaceOfTheSameSizeWritesOverTheNode) {
    fill({"   abc", "xyz", "last"});
    goto_line(1);
    LineNode* node = current_view().current_node;
    const size_t units = current_file().pool.used_units();
    WindowRecord& window = ring().windows[ring().current_window];
    ASSERT_EQ(window.file, &current_file());
    window.contents_changed = false;
    ASSERT_EQ(replace_line("   abd", true), 0);
    EXPECT_TRUE(window.contents_changed);         // its window draws the line again
    EXPECT_EQ(current_view().current_node, node);
    EXPECT_EQ(current_file().pool.used_units(), units);
    EXPECT_TRUE(node->compressed());
    EXPECT_EQ(current_text(), "   abd");
    EXPECT_EQ(recover_stack().at(0).text, "   abc");
    ASSERT_EQ(replace_line("abcd", true), 0);      // no longer folded: one byte less stored
    EXPECT_EQ(current_text(), "abcd");
    goto_line(2);
    node = current_view().current_node;
    ASSERT_EQ(replace_line(node->stored_text().substr(1), true), 0);
    EXPECT_NE(current_view().current_node, node);  // read from the old node: a new one
    EXPECT_EQ(current_text(), "yz");
    EXPECT_THAT(all_lines(), ElementsAre("abcd", "yz", "last"));
    EXPECT_EQ(current_file().pool.check(), true);
    EXPECT_EQ(recover_stack().at(0).text, "xyz");
}

class RecoverStackTest : public test::EditorTest {};

TEST_F(RecoverStackTest, KeepsTheNewest25) {
    ASSERT_EQ(add_file_to_ring("/tmp/r.txt", false), 0);
    for (int i = 0; i < 26; ++i) ASSERT_EQ(insert_line("line " + std::to_string(i), 0, 0), 0);
    for (int i = 0; i < 26; ++i) {
        goto_line(1);
        ASSERT_EQ(delete_line(), 0);
    }
    ASSERT_EQ(recover_stack().size(), 25);
    RecoveredLine r;
    ASSERT_TRUE(recover_stack().pop(r));
    EXPECT_EQ(r.text, "line 25");
    EXPECT_EQ(recover_stack().at(23).text, "line 1");   // "line 0" was dropped
    clear_ring();
}

TEST_F(LineOps, ScopeDisplayMovesOverLinesOutOfScope) {
    fill({"a", "b", "c", "d"});
    goto_line(3);
    ASSERT_EQ(set_level(1), 0);
    ViewRecord& v = current_view();
    v.settings.display_low = v.settings.display_high = 1;
    goto_line(0);
    EXPECT_EQ(move_forward(1), 0);
    EXPECT_EQ(v.current, 3);
    EXPECT_EQ(move_forward(1), 0);     // no more level-1 lines: the range bottom
    EXPECT_TRUE(at_range_bottom());
    EXPECT_EQ(move_forward(1), 1);
    EXPECT_EQ(move_backward(5), 1);
    EXPECT_TRUE(at_range_top());
    v.settings.scope = ScopeMode::All;
    EXPECT_EQ(move_forward(2), 0);
    EXPECT_EQ(v.current, 2);
    // Plain moves stop at the range bounds with result 1.
    EXPECT_EQ(move_forward_plain(10), 1);
    EXPECT_EQ(v.current, 5);
    EXPECT_EQ(move_backward_plain(2), 0);
    EXPECT_EQ(v.current, 3);
    goto_line(99);
    EXPECT_EQ(v.current, 5);
    // With a narrower range the ends of the file lie outside it; editing there
    // must still keep to the file.
    v.range_bottom = 3;
    v.range_bottom_node = line_node_at(3);
    goto_file_end();
    ASSERT_EQ(insert_line("e", 0, 0), 0);
    EXPECT_EQ(all_lines().back(), "e");
    EXPECT_EQ(v.range_bottom, 3);             // the range does not grow past its end
    goto_file_end();
    EXPECT_EQ(current_text(), "");           // the pseudo-line has no text to show
    EXPECT_EQ(delete_line(), 0);
    goto_file_top();
    EXPECT_EQ(delete_line(), 0);
    EXPECT_EQ(current_file().lines, 5);
}

TEST_F(LineOps, OtherWindowsOfTheFileStayOnTheirLines) {
    fill({"a", "b", "c", "d", "e"});
    RingState& r = ring();
    r.window_count = 2;
    ASSERT_EQ(show_file_in_window(1, current_file()), 0);
    ViewRecord& other = *r.windows[1].view;
    ASSERT_NE(&other, &current_view());
    other.current_node = line_node_at(2);   // "b", right after the insertion point
    other.current = 2;
    goto_line(1);
    ASSERT_EQ(insert_line("a2", 0, 0), 0);  // the new line 2 pushes "b" down
    EXPECT_EQ(other.current, 3);
    EXPECT_EQ(other.range_bottom, 7);
    EXPECT_TRUE(other.current_node->text_equals("b"));
    goto_line(3);
    ASSERT_EQ(delete_line(), 0);            // "b" goes: the other view moves to "c"
    EXPECT_EQ(other.current, 3);
    EXPECT_TRUE(other.current_node->text_equals("c"));
    EXPECT_EQ(other.range_bottom, 6);
    goto_line(1);
    ASSERT_EQ(delete_line(), 0);            // a line above it: same line, number less
    EXPECT_EQ(other.current, 2);
    EXPECT_TRUE(other.current_node->text_equals("c"));
    EXPECT_TRUE(r.windows[1].contents_changed);
}

TEST_F(LineOps, RefusedOrFailedChangesLeaveTheFileAsItWas) {
    fill({"a"});
    line_store_hooks().record_insert = [](FileRecord&, LineNumber) { return 30; };
    EXPECT_EQ(insert_line("b", 0, 0), 30);
    line_store_hooks().record_insert = nullptr;
    line_store_hooks().record_delete = [](FileRecord&, LineNumber, const LineNode&) { return 30; };
    EXPECT_EQ(delete_line(), 30);
    line_store_hooks().record_delete = nullptr;
    EXPECT_THAT(all_lines(), ElementsAre("a"));
    EXPECT_EQ(current_view().current, 1);

    // The pool refuses a new segment once the current one is full.
    current_file().pool.fail_segments_after(0);
    int err = 0;
    for (int i = 0; i < 5000 && err == 0; ++i) err = insert_line(std::string(100, 'x'), 0, 0);
    EXPECT_EQ(err, 30);
    EXPECT_EQ(current_file().lines, static_cast<LineNumber>(all_lines().size()));
}

TEST_F(LineOps, RingAddsNextPreviousAndRemoves) {
    FileRecord* first = &current_file();
    EXPECT_EQ(ring_next(), 0);           // one file: stays current
    EXPECT_EQ(&current_file(), first);
    first->settings.autosave = 7;
    current_view().settings.number = true;
    ASSERT_EQ(add_file_to_ring("/tmp/second.txt", true), 0);
    FileRecord* second = &current_file();
    EXPECT_EQ(second->settings.autosave, 7);     // carried over
    EXPECT_TRUE(current_view().settings.number);
    EXPECT_EQ(find_file_in_ring("/tmp/test.txt"), first);
    EXPECT_EQ(find_file_in_ring("/tmp/TEST.txt"), nullptr);
    EXPECT_TRUE(first->parked_view != nullptr);  // shown in no window
    ASSERT_EQ(ring_next(), 0);
    EXPECT_EQ(&current_file(), first);
    EXPECT_EQ(first->parked_view, nullptr);
    EXPECT_TRUE(file_view_exists(second, second->parked_view.get()));

    EXPECT_EQ(change_fileid("/tmp/second.txt"), 93);   // the name of another file of the ring
    EXPECT_EQ(change_fileid("/tmp/renamed.txt"), 0);
    EXPECT_EQ(find_file_in_ring("/tmp/renamed.txt"), first);
    EXPECT_EQ(first->display_fileid, "/tmp/renamed.txt");

    for (int i = 2; i < kMaxFiles; ++i)
        ASSERT_EQ(add_file_to_ring("/tmp/f" + std::to_string(i), false), 0);
    EXPECT_EQ(ring().file_count, 100);
    EXPECT_EQ(add_file_to_ring("/tmp/one-too-many", false), 85);

    FileRecord* prev = current_file().prev;
    remove_current_file();
    EXPECT_EQ(&current_file(), prev);
    EXPECT_EQ(ring().file_count, 99);
    EXPECT_EQ(current_window().file, prev);
}

TEST_F(LineOps, AlterationsCountOncePerCommandAndTriggerAutosave) {
    current_file().settings.autosave = 2;
    fill({"a", "b"});                     // one command, two changes
    EXPECT_FALSE(count_alterations());
    EXPECT_EQ(current_file().save_alterations, 1);
    goto_line(1);
    ASSERT_EQ(replace_line("A", true), 0);
    EXPECT_TRUE(count_alterations());
    EXPECT_EQ(current_file().autosave_alterations, 2);
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// The number of a node, counted from the top of the file (the truth that the
// remembered numbers must match).
LineNumber number_of(const LineNode* node) {
    LineNumber n = 0;
    for (const LineNode* p = current_file().tof; p && p != node; p = p->next()) ++n;
    return n;
}

TEST_F(LineOps, RandomEditsKeepEveryRememberedPositionTrue) {
    // Random insertions, deletions, replacements and moves against a plain model;
    // after each step every number kept by the views and anchors names its node.
    std::mt19937 rng(11);
    std::vector<std::string> model;
    RingState& r = ring();
    r.window_count = 2;
    ASSERT_EQ(show_file_in_window(1, current_file()), 0);
    ViewRecord& other = *r.windows[1].view;
    std::vector<std::unique_ptr<ScopedAnchor>> anchors;
    for (int step = 0; step < 3000; ++step) {
        ViewRecord& v = current_view();
        switch (rng() % 5) {
            case 0:
            case 1: {
                std::string text = std::string(1, 'l').append(std::to_string(step));
                LineNumber at = std::min<LineNumber>(v.current, static_cast<LineNumber>(model.size()));
                ASSERT_EQ(insert_line(text, 0, 0), 0);
                model.insert(model.begin() + at, text);
                break;
            }
            case 2:
                if (v.current >= 1 && v.current <= static_cast<LineNumber>(model.size()))
                    model.erase(model.begin() + (v.current - 1));
                ASSERT_EQ(delete_line(), 0);
                ASSERT_TRUE(current_line_visible()) << step;
                break;
            case 3:
                if (v.current >= 1 && v.current <= static_cast<LineNumber>(model.size())) {
                    model[v.current - 1] = std::string(1, 'r').append(std::to_string(step));
                    ASSERT_EQ(replace_line(model[v.current - 1], true), 0);
                    ASSERT_EQ(set_level(static_cast<int>(rng() % 2)), 0);  // level 1 is out of scope
                }
                break;
            case 4:
                if (rng() % 2) {
                    goto_line(static_cast<LineNumber>(rng() % (model.size() + 2)));
                } else {
                    int n = static_cast<int>(rng() % 6) - 3;
                    n < 0 ? move_backward(-n) : move_forward(n + 1);
                    ASSERT_TRUE(current_line_visible()) << step;
                }
                if (rng() % 4 == 0) anchors.push_back(std::make_unique<ScopedAnchor>());
                if (rng() % 3 == 0) {
                    other.current = static_cast<LineNumber>(rng() % (model.size() + 2));
                    other.current_node = line_node_at(other.current);
                }
                break;
        }
        ASSERT_EQ(current_file().lines, static_cast<LineNumber>(model.size())) << step;
        ASSERT_EQ(number_of(v.current_node), v.current) << step;
        ASSERT_EQ(v.range_bottom, current_file().eof_number()) << step;
        ASSERT_EQ(other.range_bottom, current_file().eof_number()) << step;
        ASSERT_EQ(number_of(other.current_node), other.current) << step;
        for (auto& a : anchors) ASSERT_EQ(number_of(a->anchor.node), a->anchor.number) << step;
    }
    EXPECT_EQ(all_lines(), model);
}

}  // namespace
}  // namespace virno
