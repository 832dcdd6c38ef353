// ALERT and DIALOG boxes: their layouts drawn as screen grids at the smallest
// and a large screen size, the button colours, and what keys and the mouse do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core/settings.hh"
#include "editor/display/dialog_box.hh"

namespace virno {
namespace {

// The frame's code page 437 characters shown as plain ones.
std::string grid(const ScreenBuffer& b) {
    std::string out;
    for (int r = 0; r < b.rows(); ++r) {
        std::string row = b.row_text(r);
        for (char& c : row) {
            // The cast matters where char is signed: 218 would otherwise be negative and match no
            // case.
            switch (static_cast<uint8_t>(c)) {
            case 218: case 191: case 192: case 217: c = '+'; break;
            case 196: c = '-'; break;
            case 179: c = '|'; break;
            default: break;
            }
        }
        // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row
        // is erased and just the line feed remains.
        row.erase(row.find_last_not_of(' ') + 1);
        out += row + "\n";
    }
    return out;
}

DialogBox make_box(std::string_view prompt, ButtonSet set, int cols, std::string_view title = {}) {
    DialogBox box;
    box.buttons = set;
    box.title = std::string(title);
    // The prompt is split for the screen width here, before lay_out runs, so cols must match the
    // width later passed to drawn.
    set_prompt(box, prompt, cols);
    return box;
}

std::string drawn(DialogBox& box, int rows, int cols) {
    ScreenBuffer b(rows, cols, nullptr);
    // Drawing uses the positions that lay_out stores in the box. The box is taken by reference so
    // that callers can check those positions afterwards.
    lay_out(box, rows, cols);
    draw_dialog(box, b, 0x4F, true);
    return grid(b);
}

TEST(DialogLayout, OneButtonAlertOn80x25) {
    DialogBox box = make_box("Done", ButtonSet::ok, 80, "Note");
    EXPECT_EQ(drawn(box, 25, 80),
              std::string(9, '\n') +
                  "                      +-------------- Note --------------+\n"
                  "                      |                                  |\n"
                  "                      |               Done               |\n"
                  "                      |                                  |\n"
                  "                      |                                  |\n"
                  "                      |             [  OK  ]             |\n"
                  "                      +----------------------------------+\n" +
                  std::string(9, '\n'));
    // Centring leaves (80 - 36) / 2 = 22 columns on the left and (25 - 7) / 2 = 9 rows above.
    EXPECT_EQ(box.width, 36);
    EXPECT_EQ(box.height, 7);
    EXPECT_EQ(box.top, 9);
}

TEST(DialogLayout, ThreeButtonsAndTwoPromptLines) {
    DialogBox box = make_box("Save the changes\nto notes.txt?", ButtonSet::yesnocancel, 80);
    // The prompt is centred as a block by its longest line: 16 characters in 34 cells leave 9 on
    // the left, and the shorter second line starts in the same column.
    const std::string g = drawn(box, 25, 80);
    EXPECT_NE(g.find("|         Save the changes         |"), std::string::npos) << g;
    EXPECT_NE(g.find("|         to notes.txt?            |"), std::string::npos) << g;
    // Three 8-cell buttons with two 2-cell gaps take 28 of the 34 inner cells, leaving 3 on either
    // side.
    EXPECT_NE(g.find("|   [ Yes  ]  [  No  ]  [Cancel]   |"), std::string::npos) << g;
}

TEST(DialogLayout, EditFieldRowFollowsThePrompt) {
    DialogBox box = make_box("Name?", ButtonSet::okcancel, 80);
    box.has_field = true;
    box.field = "x";
    // Focus -1 stands for the edit field; buttons count from 0.
    box.focus = -1;
    const std::string g = drawn(box, 25, 80);
    // Two rows more than the box without a field. field_row and prompt_row count from the top of
    // the box, not of the screen.
    EXPECT_EQ(box.height, 9);
    EXPECT_EQ(box.field_row, box.prompt_row + 1);
    EXPECT_NE(g.find("| [x                             ] |"), std::string::npos) << g;
    EXPECT_NE(g.find("|        [  OK  ]  [Cancel]        |"), std::string::npos) << g;
}

// 20 by 5: the box is cut to the screen width less 4 and loses its blank rows;
// nothing is drawn outside it and the buttons that do not fit are clipped.
TEST(DialogLayout, SmallestScreen) {
    DialogBox box = make_box("A prompt longer than the screen", ButtonSet::ok, 20);
    // The 31 characters split into 14, 14 and 3. Five rows less two for the frame and one for the
    // buttons leave room for two pieces, so the third is not drawn.
    EXPECT_EQ(box.lines.size(), 3u);   // pieces of 14
    EXPECT_EQ(drawn(box, 5, 20),
              "  +--------------+\n"
              "  |A prompt longe|\n"
              "  |r than the scr|\n"
              "  |   [  OK  ]   |\n"
              "  +--------------+\n");
    DialogBox field = make_box("Name?", ButtonSet::okcancel, 20);
    // Two buttons need 18 cells and the box has 14 inside, so they start at its left edge and the
    // second is cut at the frame, which stays whole.
    field.has_field = true;
    const std::string g = drawn(field, 5, 20);
    EXPECT_EQ(g,
              "  +--------------+\n"
              "  |    Name?     |\n"
              "  | [          ] |\n"
              "  |[  OK  ]  [Can|\n"
              "  +--------------+\n");
}

TEST(DialogLayout, LargeScreenCentresTheBox) {
    DialogBox box = make_box(std::string(120, 'w'), ButtonSet::yesno, 300);
    ScreenBuffer b(100, 300, nullptr);
    lay_out(box, 100, 300);
    draw_dialog(box, b, 0x4F, true);
    // The width is the 120-character prompt plus 6. The box starts at column (300 - 126) / 2 = 87
    // and row (100 - 7) / 2 = 46, rounded down, which puts its last corner at row 52, column 212.
    EXPECT_EQ(box.width, 126);
    EXPECT_EQ(box.left, 87);
    EXPECT_EQ(box.top, 46);
    EXPECT_EQ(b.at(46, 87).character, 218);
    EXPECT_EQ(b.at(52, 212).character, 217);
    EXPECT_EQ(b.at(45, 87).character, ' ');
    const int yes = button_column(box, 0);
    EXPECT_EQ(b.row_text(51).substr(static_cast<size_t>(yes), 18), "[ Yes  ]  [  No  ]");
}

TEST(DialogColors, FocusedButtonIsBrighter) {
    struct Case {
        uint8_t box;
        bool color;
        int buttons;
        uint8_t focused, other;
    };
    // In these cases the focused button has foreground 15 and the others keep the box's attribute,
    // as 0x1E gives 0x1F and 0x1E. A box already at 15 would make them look alike, so with 0x4F
    // the others drop to 0x47. A single button has nothing to stand out from and stays 0x4F.
    for (const Case& c : {Case{0x4F, true, 2, 0x4F, 0x47}, Case{0x1E, true, 3, 0x1F, 0x1E}, Case{0x4F, true, 1, 0x4F, 0x4F},
                          Case{0x70, false, 2, 0x7F, 0x70}, Case{0x07, false, 2, 0x0F, 0x07}}) {
        const ButtonColors b = button_colors(c.box, c.color, c.buttons);
        // The cast prints the attribute as a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(b.focused, c.focused) << int(c.box);
        EXPECT_EQ(b.other, c.other) << int(c.box);
    }
    DialogBox box = make_box("?", ButtonSet::yesno, 80);
    box.focus = 1;
    ScreenBuffer b(25, 80, nullptr);
    lay_out(box, 25, 80);
    draw_dialog(box, b, 0x4F, true);
    const int row = box.top + box.button_row;
    EXPECT_EQ(b.at(row, button_column(box, 0)).attribute, 0x47);
    EXPECT_EQ(b.at(row, button_column(box, 1)).attribute, 0x4F);
    // The pressed look needs both fields set, and it replaces the button's focus colour over its
    // full 8 cells.
    box.pressed = 0;
    box.pointer_on_pressed = true;
    draw_dialog(box, b, 0x4F, true);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(b.at(row, button_column(box, 0) + k).attribute, kPressedButton);
}

// Keys: a table of key sequences and the button they choose (-1: none yet).
TEST(DialogKeys, ButtonsChosenByKeys) {
    struct Case {
        ButtonSet set;
        int default_button;
        std::vector<const char*> keys;
        int chosen;
    };
    // Esc picks Cancel where there is one, or the sole OK button. Letters count just for buttons
    // in the set, so y does nothing in OK/Cancel. Movement wraps both ways: curr, curl, curl goes
    // 0, 1, 0, 2.
    const Case cases[] = {
        {ButtonSet::ok, 0, {"enter"}, 0},
        {ButtonSet::ok, 0, {"esc"}, 0},
        {ButtonSet::yesno, 0, {"esc"}, -1},         // no Cancel: Esc does nothing
        {ButtonSet::yesno, 0, {"n"}, 1},
        {ButtonSet::yesno, 1, {"s-y"}, 0},
        {ButtonSet::yesnocancel, 0, {"a-n"}, 1},
        {ButtonSet::yesnocancel, 0, {"esc"}, 2},
        {ButtonSet::okcancel, 0, {"y"}, -1},
        {ButtonSet::yesnocancel, 0, {"tab", "tab", "tab", "space"}, 0},   // wraps
        {ButtonSet::yesnocancel, 0, {"s-tab", "numenter"}, 2},
        {ButtonSet::yesnocancel, 0, {"curr", "curl", "curl", "enter"}, 2},
        {ButtonSet::okcancel, 1, {"enter"}, 1},
    };
    for (const Case& c : cases) {
        DialogBox box;
        box.buttons = c.set;
        // Enter takes the focused button, so focus has to start on the default one.
        box.default_button = box.focus = c.default_button;
        for (const char* k : c.keys) apply_dialog_key(box, k, 0);
        EXPECT_EQ(box.chosen, c.chosen) << c.keys.front() << " (" << c.keys.size() << " keys)";
    }
}

TEST(DialogKeys, EditField) {
    DialogBox box;
    box.buttons = ButtonSet::okcancel;
    box.has_field = true;
    box.field = "ab";
    box.field_cursor = 2;
    box.focus = -1;
    lay_out(box, 25, 80);
    // A typed character is passed both as the key's name and as its byte; named keys such as home
    // pass 0.
    auto type = [&](std::string_view keys) {
        for (char ch : keys) apply_dialog_key(box, std::string(1, ch), static_cast<uint8_t>(ch));
    };
    type("c d");                             // y and n are text here
    EXPECT_EQ(box.field, "abc d");
    apply_dialog_key(box, "c-curl", 0);      // to the start of "d"
    // Removes the blank before d, which joins the words and leaves the cursor at 3.
    apply_dialog_key(box, "bksp", 0);
    EXPECT_EQ(box.field, "abcd");
    apply_dialog_key(box, "home", 0);
    apply_dialog_key(box, "del", 0);
    // Home and del have left bcd with the cursor at 0, so y and n replace b and c instead of
    // pushing them right.
    apply_dialog_key(box, "ins", 0);         // overtype
    type("yn");
    EXPECT_EQ(box.field, "ynd");
    apply_dialog_key(box, "end", 0);
    // At the end there is no character to replace, so overtype extends the text.
    type("!");
    EXPECT_EQ(box.field, "ynd!");
    EXPECT_EQ(box.chosen, -1);
    apply_dialog_key(box, "tab", 0);         // to the first button
    EXPECT_EQ(box.focus, 0);
    apply_dialog_key(box, "s-tab", 0);       // back to the field
    EXPECT_EQ(box.focus, -1);
    apply_dialog_key(box, "esc", 0);         // Cancel
    EXPECT_EQ(box.chosen, 1);
    EXPECT_EQ(box.chosen_label(), "Cancel");
}

TEST(DialogMouse, PressMoveAndRelease) {
    DialogBox box;
    box.buttons = ButtonSet::yesnocancel;
    set_prompt(box, "Sure?", 80);
    lay_out(box, 25, 80);
    const int row = box.top + box.button_row;
    // A cell inside the No button. Buttons start 10 cells apart, so no + 10 is the same spot on
    // Cancel: a release over a different button from the one pressed chooses neither.
    const int no = button_column(box, 1) + 3;
    dialog_press(box, row, no);
    EXPECT_EQ(box.pressed, 1);
    dialog_move(box, row, no + 10);          // off the button: shown normally
    EXPECT_FALSE(box.pointer_on_pressed);
    EXPECT_FALSE(dialog_release(box, row, no + 10));   // released elsewhere: nothing
    EXPECT_EQ(box.chosen, -1);
    dialog_press(box, row, no);
    // With no button held, Esc would choose Cancel in this set.
    EXPECT_FALSE(apply_dialog_key(box, "esc", 0));     // Esc while held cancels the press
    EXPECT_EQ(box.pressed, -1);
    EXPECT_EQ(box.chosen, -1);
    dialog_press(box, row, no);
    // Leaving the button does not end the press; coming back before the release makes it count
    // again.
    dialog_move(box, row, no + 10);
    dialog_move(box, row, no);
    EXPECT_TRUE(box.pointer_on_pressed);
    EXPECT_TRUE(dialog_release(box, row, no));
    EXPECT_EQ(box.chosen_label(), "No");
    EXPECT_EQ(button_at(box, row, button_column(box, 0) - 1), -1);
}

TEST(DialogMouse, PressInTheFieldPlacesItsCursor) {
    DialogBox box;
    box.buttons = ButtonSet::okcancel;
    box.has_field = true;
    box.field = "hello";
    set_prompt(box, "Name?", 80);
    lay_out(box, 25, 80);
    const int row = box.top + box.field_row;
    // The frame, a blank and the opening bracket come before the first text cell.
    const int first = box.left + 3;
    dialog_press(box, row, first + 2);
    EXPECT_EQ(box.focus, -1);
    EXPECT_EQ(box.field_cursor, 2);
    // Cell 20 is still inside the 30-cell field, so the press counts and the cursor is held to the
    // text length, 5.
    dialog_press(box, row, first + 20);      // beyond the text: its end
    EXPECT_EQ(box.field_cursor, 5);
}

TEST(DialogPrompt, SplitAtLineFeedsAndWidth) {
    // Long lines are cut at the width without regard to words, so cdefg becomes cde and fg.
    EXPECT_EQ(split_prompt("ab\ncdefg", 3), (std::vector<std::string>{"ab", "cde", "fg"}));
    // An empty prompt still gives one empty line, and two line feeds in a row keep the empty line
    // between them.
    EXPECT_EQ(split_prompt("", 10), (std::vector<std::string>{""}));
    EXPECT_EQ(split_prompt("a\n\nb", 10), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// The box's texts are drawn by CHARSET like messages: é over its two cells.
TEST(DialogLayout, Utf8PromptShowsItsCharacters) {
    // The settings are shared with the other tests, so the old value is kept and put back at the
    // end.
    const bool was = editor_settings().charset_utf8;
    for (bool utf8 : {true, false}) {
        editor_settings().charset_utf8 = utf8;
        DialogBox box = make_box("caf\xc3\xa9", ButtonSet::ok, 80);
        ScreenBuffer b(25, 80, nullptr);
        lay_out(box, 25, 80);
        draw_dialog(box, b, 0x4F, true);
        bool found = false;
        for (int r = 0; r < 25; ++r) {
            // row_text returns the same bytes in both modes, so one search serves both, and the
            // byte position is also the cell.
            const size_t at = b.row_text(r).find("caf\xc3\xa9");
            if (at == std::string::npos) continue;
            found = true;
            // The cell of the first of é's two bytes. With UTF-8 it holds the character and the
            // next cell is a filler; otherwise both bytes are separate glyphs.
            const int c = static_cast<int>(at) + 3;
            EXPECT_EQ(b.at(r, c).form, utf8 ? platform::CellForm::text : platform::CellForm::glyph);
            EXPECT_EQ(b.at(r, c + 1).form, utf8 ? platform::CellForm::filler : platform::CellForm::glyph);
            if (utf8) {
                EXPECT_EQ(b.at(r, c).code_point, U'\u00e9');
            }
        }
        // Without this check the test would pass with nothing compared if the prompt were not
        // drawn.
        EXPECT_TRUE(found);
    }
    // Reached even after a failed check, because EXPECT macros carry on where ASSERT ones would
    // return.
    editor_settings().charset_utf8 = was;
}

}  // namespace
}  // namespace virno
