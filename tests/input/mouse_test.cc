// The mouse on the virtual console: presses on file rows, the command line,
// the scroll bar, the mouse bar and the id line; drags, the wheel, the bar's
// items and macro names, and the mouse options.
#include <gtest/gtest.h>

#include <string>

#include "editor/command/executor.hh"
#include "editor/core/block_mark.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/input/input_commands.hh"
#include "editor/input/key_macros.hh"
#include "editor/input/mouse_handler.hh"
#include "editor/input/mouse_macros.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

class MouseTest : public test::ScreenTest {
protected:
    void SetUp() override {
        set_noscreen(false);
        std::vector<std::string> lines;
        for (int i = 1; i <= 60; ++i) lines.push_back("line " + std::to_string(i));
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/mouse-test.txt", lines));
        goto_line(0);
        editor_settings().mouse = true;
        // What the start-up does with the mouse on: the button macros are stored.
        define_builtin_mouse_macros();
        mouse_state() = MouseState{};
        start_console();
    }
    void event(MouseKind kind, int row, int col, int button = 1, bool held = false) {
        QueuedMouseEvent e;
        e.kind = kind;
        e.row = row;
        e.col = col;
        e.button = button;
        e.held = held;
        handle_mouse_event(e);
        display().refresh();
    }
    void click(int row, int col, int button = 1) {
        event(MouseKind::button_down, row, col, button, true);
        event(MouseKind::button_up, row, col, button, false);
    }
    std::string screen_text() { return console.screen_text(); }
};

// The 80x25 window: the id line on row 0, the current line (0) on row 11,
// the command line on row 23 with its text from column 6.
TEST_F(MouseTest, PressOnAFileRowPutsTheCursorThere) {
    click(13, 9);   // line 2, column 10
    EXPECT_EQ(cursor().row, 13);
    EXPECT_EQ(cursor().col, 9);
    EXPECT_EQ(cursor().line, 2);
    const ClickState& k = mouse_state().click;
    EXPECT_EQ(k.button, 1);
    EXPECT_EQ(k.row, 13);
    EXPECT_EQ(k.col, 9);
    EXPECT_TRUE(k.modifiable);
}

TEST_F(MouseTest, PressOnTheArrowGoesToTheStartOfTheCommandText) {
    click(13, 4);
    click(23, 2);
    EXPECT_EQ(cursor().row, 23);
    EXPECT_EQ(cursor().col, 6);
}

TEST_F(MouseTest, PressOnABlankRowMovesNothing) {
    click(13, 4);
    click(5, 4);    // above Top of File: no line
    EXPECT_EQ(cursor().row, 13);
    EXPECT_FALSE(mouse_state().click.valid);
}

TEST_F(MouseTest, PressOnThePrefixAreaPutsTheCursorInIt) {
    current_view().settings.prefix = PrefixMode::On;
    ring().windows[0].layout_changed = true;
    display().refresh();
    click(13, 2);
    EXPECT_EQ(cursor().row, 13);
    EXPECT_EQ(cursor().kind, FieldKind::prefix);
}

// A drag with button 1 marks a stream block from the press to the pointer.
TEST_F(MouseTest, DragMarksAStreamBlock) {
    event(MouseKind::button_down, 12, 2, 1, true);
    ASSERT_TRUE(mouse_state().dragging);
    event(MouseKind::moved, 14, 4, 1, true);
    event(MouseKind::button_up, 14, 4, 1, false);
    EXPECT_FALSE(mouse_state().dragging);
    const BlockMark& b = block_mark();
    ASSERT_TRUE(block_exists());
    EXPECT_EQ(b.type, BlockType::Stream);
    EXPECT_EQ(b.first, 1);
    EXPECT_EQ(b.first_col, 2);
    EXPECT_EQ(b.last, 3);
    EXPECT_EQ(b.last_col, 4);
    EXPECT_EQ(cursor().row, 14);
    // Dragging back above the press puts the press at the block's end.
    event(MouseKind::button_down, 14, 4, 1, true);
    event(MouseKind::moved, 13, 6, 1, true);
    event(MouseKind::moved, 12, 1, 1, true);
    event(MouseKind::button_up, 12, 1, 1, false);
    EXPECT_EQ(b.first, 1);
    EXPECT_EQ(b.first_col, 1);
    EXPECT_EQ(b.last, 3);
    EXPECT_EQ(b.last_col, 4);
}

TEST_F(MouseTest, WheelScrollsThreeLines) {
    event(MouseKind::wheel_down, 12, 2, 0);
    EXPECT_EQ(current_view().current, 3);
    event(MouseKind::wheel_up, 12, 2, 0);
    EXPECT_EQ(current_view().current, 0);
}

// The vertical bar's rows, found by their glyphs: the arrows 24 and 25.
int bar_row(const platform::VirtualConsole& c, int col, uint8_t glyph) {
    for (int r = 0; r < c.shown().rows; ++r)
        if (c.shown().at(r, col).character == glyph) return r;
    return -1;
}

TEST_F(MouseTest, ScrollBarArrowsTroughsAndSlider) {
    execute_command("set scrollbar on");
    display().refresh();
    const int bar = layout().left + layout().ncols;
    const int up = bar_row(console, bar, 24), down = bar_row(console, bar, 25);
    ASSERT_GE(up, 0);
    ASSERT_GT(down, up + 3);
    execute_command("forward");
    const int32_t page = current_view().current;
    ASSERT_GT(page, 1);
    // Presses on the bar: row, the current line before, after.
    struct Case {
        int row;
        int32_t before, after;
    };
    for (const Case& c : {Case{down, 0, 1}, Case{up, 1, 0}, Case{down - 1, 0, page}, Case{up + 1, page, 0}}) {
        execute_command(std::string(":").append(std::to_string(c.before)));
        display().refresh();
        event(MouseKind::button_down, c.row, bar, 1, true);
        event(MouseKind::button_up, c.row, bar, 1, false);
        EXPECT_EQ(current_view().current, c.after) << "row " << c.row << " from " << c.before;
    }
    // The slider dragged to the last trough row: near the end of the file.
    execute_command(":30");
    display().refresh();
    int slider = -1;
    for (int r = up + 1; r < down; ++r)
        if (console.shown().at(r, bar).character == 178) slider = r;
    ASSERT_GT(slider, up);
    event(MouseKind::button_down, slider, bar, 1, true);
    event(MouseKind::moved, down - 1, bar, 1, true);
    event(MouseKind::button_up, down - 1, bar, 1, false);
    EXPECT_GE(current_view().current, 55);
}

TEST_F(MouseTest, HeldArrowRepeatsAfterTwoTicks) {
    execute_command("set scrollbar on");
    display().refresh();
    const int down = bar_row(console, 79, 25);
    event(MouseKind::button_down, down, 79, 1, true);
    EXPECT_EQ(current_view().current, 1);
    event(MouseKind::tick, down, 79, 1, true);
    event(MouseKind::tick, down, 79, 1, true);
    EXPECT_EQ(current_view().current, 1);   // the first two ticks are skipped
    for (int i = 0; i < 3; ++i) event(MouseKind::tick, down, 79, 1, true);
    EXPECT_EQ(current_view().current, 4);
    // Off the arrow the ticks do nothing; after the release neither.
    event(MouseKind::moved, 5, 40, 1, true);
    event(MouseKind::tick, 0, 0, 1, true);
    EXPECT_EQ(current_view().current, 4);
    event(MouseKind::button_up, 5, 40, 1, false);
    event(MouseKind::tick, 0, 0, 1, false);
    EXPECT_EQ(current_view().current, 4);
}

TEST_F(MouseTest, MouseBarRunsTheItemReleasedOn) {
    execute_command("set mousebar on");
    display().refresh();
    EXPECT_EQ(shown(24), "[Move] [Copy] [Delete] [Undo] [Redo]      [Help]                   [Save] [Quit]");
    const std::string bar = console.row_text(24);
    const int save = static_cast<int>(bar.find("[Save]")) + 2;
    const int quit = static_cast<int>(bar.find("[Quit]")) + 2;
    // Held: the item shown with the intensity inverted.
    event(MouseKind::button_down, 24, save, 1, true);
    EXPECT_EQ(console.shown().at(24, save).attribute, 0x1F ^ 0x08);
    // Release between items runs nothing.
    event(MouseKind::moved, 24, quit - 4, 1, true);
    event(MouseKind::button_up, 24, quit - 4, 1, false);
    EXPECT_FALSE(ring_empty());
    // Press on Save, release on Quit: Quit runs, and the unchanged file goes.
    current_file().save_alterations = current_file().autosave_alterations = 0;
    event(MouseKind::button_down, 24, save, 1, true);
    event(MouseKind::moved, 24, quit, 1, true);
    event(MouseKind::button_up, 24, quit, 1, false);
    EXPECT_TRUE(ring_empty());
}

TEST(MouseBar, ItemsAndMacroNames) {
    const std::string text = "[Move] [ Help ]  x [..]";
    struct Case {
        int col;
        bool on;
        int first, last;
    };
    for (const Case& c : {Case{0, true, 0, 5}, Case{3, true, 0, 5}, Case{5, true, 0, 5}, Case{6, false, 0, 0},
                          Case{10, true, 7, 14}, Case{17, false, 0, 0}, Case{21, true, 19, 22}, Case{40, false, 0, 0}}) {
        int first = -1, last = -1;
        EXPECT_EQ(mouse_bar_item(text, c.col, first, last), c.on) << c.col;
        if (c.on) {
            EXPECT_EQ(first, c.first) << c.col;
            EXPECT_EQ(last, c.last) << c.col;
        }
    }
    EXPECT_EQ(mouse_bar_macro("[ Help ]"), "mousebar_help");
    EXPECT_EQ(mouse_bar_macro("[..]"), "mousebar_..");
    EXPECT_EQ(mouse_bar_macro("[" + std::string(40, 'A') + "]"), "mousebar_" + std::string(31, 'a'));
}

TEST(MouseMacros, LibraryHoldsEveryBuiltInMacro) {
    const std::string lib(builtin_mouse_library());
    for (const char* name : {"button1down", "button2down", "buttonxdown", "button1dblclk", "button2dblclk",
                             "mousebar_block", "mousebar_move", "mousebar_copy", "mousebar_delete", "mousebar_undo",
                             "mousebar_redo", "mousebar_help", "mousebar_save", "mousebar_quit", "mousebar_srtdate",
                             "mousebar_srtext", "mousebar_srtname", "mousebar_srtsize", "mousebar_.."}) {
        EXPECT_NE(lib.find(std::string(":") + name + "\n"), std::string::npos) << name;
        EXPECT_NE(builtin_mouse_macro(name), nullptr) << name;
    }
    EXPECT_EQ(builtin_mouse_macro("button3down"), nullptr);
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

TEST_F(MouseTest, KeysWhileAButtonIsHeldOnlyBeep) {
    execute_command("set mousebar on");
    display().refresh();
    const int beeps = console.beeps();
    event(MouseKind::button_down, 24, 2, 1, true);   // on [Move]
    EXPECT_TRUE(key_while_button_held("a"));
    EXPECT_EQ(console.beeps(), beeps + 1);
    EXPECT_TRUE(key_while_button_held("esc"));        // cancels the bar press
    EXPECT_EQ(console.shown().at(24, 2).attribute, 0x1F);
    event(MouseKind::button_up, 24, 2, 1, false);
    EXPECT_EQ(shown(1), "");                          // nothing ran (MOVE would have answered)
    EXPECT_FALSE(key_while_button_held("a"));
}

TEST_F(MouseTest, PressInAnotherWindowMakesItCurrent) {
    ASSERT_EQ(execute_command("set screen 2"), 0);
    display().refresh();
    ASSERT_EQ(ring().window_count, 2);
    const WindowLayout& second = display().layout(1);
    ASSERT_GT(second.top, 0);
    click(second.top + second.current_row + 1, 3);
    EXPECT_EQ(ring().current_window, 1);
    EXPECT_EQ(cursor().row, second.current_row + 1);
    click(2, 3);   // back in the first window
    EXPECT_EQ(ring().current_window, 0);
}

TEST_F(MouseTest, PressOnTheIdLineEditsTheOtherFile) {
    const std::string first = current_file().fileid;
    ASSERT_EQ(execute_command("virno /tmp/mouse-test-second.txt"), 0);
    display().refresh();
    const std::string second = current_file().fileid;
    ASSERT_NE(second, first);
    click(0, 5);            // button 1: the previous file in the ring
    EXPECT_EQ(current_file().fileid, first);
    click(0, 5, 2);         // another button: the next one
    EXPECT_EQ(current_file().fileid, second);
}

TEST_F(MouseTest, MouseOptions) {
    struct Case {
        const char* set;
        int rc;
        const char* query;   // the items QUERY then shows, nullptr: unchanged
    };
    mouse_state().held = false;
    const Case cases[] = {
        {"set drag stream anchor reset", 0, "drag stream anchor reset"},
        {"set drag b w", 0, "drag box word"},
        {"set drag line anchor res", 5, nullptr},
        {"set drag line", 5, nullptr},
        {"set drag none", 0, "drag none"},
        {"set drag non", 5, nullptr},
        {"set drag none x", 5, nullptr},
        {"set mouse off nohide left 300 50", 0, "mouse off nohide left 300 50"},
        {"set mouse off hide right 1000000000", 5, nullptr},
        {"set mouse on", 99, nullptr},      // the virtual console has no terminal mouse
        {"set mousebeep off 440", 0, "mousebeep off 440 50"},
        {"set mousebeep on 1900 50", 0, "mousebeep on 1900 50"},
        {"set mousebeep maybe", 5, nullptr},
        {"set mousetext user [A] [B]", 0, "mousetext user [A] [B]"},
        {"set mousetext user", 5, nullptr},
        {"set mousetext def", 0, "mousetext default"},
        {"set mousetext default x", 5, nullptr},
    };
    std::string last;
    for (const Case& c : cases) {
        EXPECT_EQ(execute_command(c.set), c.rc) << c.set;
        if (!c.query) continue;
        std::string word = std::string(c.query).substr(0, std::string(c.query).find(' '));
        execute_command("query " + word);
        EXPECT_EQ(current_view().last_message, c.query) << c.set;
    }
    mouse_state().held = true;
    EXPECT_EQ(execute_command("set mouse off"), 99);
    EXPECT_EQ(current_view().last_message, "Command invalid while mouse button is pressed");
    // With the mouse off a press does nothing; on, CLICK reports it from 1.
    mouse_state().held = false;
    click(13, 9);
    execute_command("query click");
    EXPECT_EQ(current_view().last_message, "click 0 1 1");
    editor_settings().mouse = true;
    click(13, 9);
    execute_command("query click");
    EXPECT_EQ(current_view().last_message, "click 1 14 10");
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

TEST_F(MouseTest, TypedTextIsKeptWhenAClickMovesTheCursor) {
    click(12, 0);                    // line 1, column 1
    ASSERT_TRUE(type_into_field("ZZ"));
    click(14, 3);                    // line 3
    EXPECT_EQ(cursor().line, 3);
    EXPECT_EQ(line(1), "ZZne 1");
}

TEST_F(MouseTest, HorizontalBarShiftsTheText) {
    ASSERT_EQ(execute_command("set scrollbar on"), 0);
    display().refresh();
    const int row = layout().top + layout().nrows;   // the horizontal bar
    const int right = layout().ncols - 1;            // its right arrow
    event(MouseKind::button_down, row, right, 1, true);
    event(MouseKind::button_up, row, right, 1, false);
    EXPECT_EQ(layout().segments[0].shown_first, 1);
    event(MouseKind::button_down, row, 0, 1, true);   // the left arrow
    event(MouseKind::button_up, row, 0, 1, false);
    EXPECT_EQ(layout().segments[0].shown_first, 0);
    event(MouseKind::button_down, row, 0, 1, true);   // not shifted: nothing
    event(MouseKind::button_up, row, 0, 1, false);
    EXPECT_EQ(layout().segments[0].shown_first, 0);
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// What the built-in button macros answer while blocks cannot be marked.
TEST_F(MouseTest, ButtonMacrosMarkBlocks) {
    struct Case {
        MouseKind kind;
        int button, row;
        bool drags;
        BlockType block;       // the block afterwards
    };
    const Case cases[] = {
        {MouseKind::button_down, 1, 13, true, BlockType::None},
        // A double click marks the word under the pointer, button 2 the line.
        {MouseKind::double_click, 1, 13, true, BlockType::Stream},
        {MouseKind::double_click, 2, 13, true, BlockType::Line},
        {MouseKind::button_down, 2, 13, true, BlockType::None},     // RESET BLOCK after it
        {MouseKind::button_down, 1, 11, false, BlockType::None},    // Top of File: the cursor goes, no drag
        {MouseKind::double_click, 1, 5, false, BlockType::None},    // no line: a beep, nothing else
    };
    for (const Case& c : cases) {
        current_view().last_message.clear();
        event(c.kind, c.row, 4, c.button, true);
        EXPECT_EQ(current_view().last_message, "") << c.button << " " << static_cast<int>(c.kind);
        EXPECT_EQ(mouse_state().dragging, c.drags) << c.button << " " << static_cast<int>(c.kind);
        EXPECT_EQ(block_mark().type, c.block) << c.button << " " << static_cast<int>(c.kind);
        event(MouseKind::button_up, c.row, 4, c.button, false);
    }
    // The word "line" of line 2 and the blank after it.
    click(13, 1);
    event(MouseKind::double_click, 13, 1, 1, true);
    EXPECT_EQ(block_mark().type, BlockType::Stream);
    EXPECT_EQ(block_mark().first_col, 0);
    EXPECT_EQ(block_mark().last_col, 4);
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// Every built-in macro runs to its end without an error of the macro
// language itself (the commands it issues may still be refused).
TEST_F(MouseTest, BuiltInMacrosRunWithoutLanguageErrors) {
    run_key_macro("probe", "if (", "");
    const std::string broken = current_view().last_message;
    ASSERT_NE(broken.find("probe"), std::string::npos) << broken;
    for (const std::string name : {"button1down", "button2down", "buttonxdown", "button1dblclk", "button2dblclk",
                                   "mousebar_block", "mousebar_delete", "mousebar_undo", "mousebar_redo",
                                   "mousebar_help", "mousebar_srtdate", "mousebar_..", "mousebar_move"}) {
        current_view().last_message.clear();
        click(13, 4);
        run_mouse_macro(name, "");
        EXPECT_EQ(current_view().last_message.find(name), std::string::npos)
            << name << ": " << current_view().last_message;
    }
}

}  // namespace
}  // namespace virno
