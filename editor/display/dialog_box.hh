// ALERT and DIALOG boxes: the box's contents, its place on the screen, how it
// is drawn, and what keys and the mouse do to it while it waits for an answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/display/screen_buffer.hh"

namespace virno {

enum class DialogKind : uint8_t { alert, dialog };

enum class ButtonSet : uint8_t { ok, okcancel, yesno, yesnocancel };

// The labels of a button set.
std::vector<std::string_view> button_labels(ButtonSet set);

struct DialogBox {
    DialogKind kind = DialogKind::alert;
    std::vector<std::string> lines;   // the prompt, split
    std::string title;
    bool has_field = false;
    std::string field;                // the edit field's text
    int field_cursor = 0;             // the field's cursor, counted from 0
    int field_scroll = 0;             // the first text column shown
    bool field_insert = true;
    ButtonSet buttons = ButtonSet::ok;
    int default_button = 0;           // 0-based
    int delay = 0;                    // seconds, no buttons then

    // Placed by lay_out: the box's rectangle and the rows of its parts, from
    // its top; -1 when the part is not shown.
    int top = 0, left = 0, width = 0, height = 0;
    int prompt_row = 0, prompt_rows = 0, field_row = -1, button_row = -1;

    int focus = 0;                    // a button, or -1 for the edit field
    int pressed = -1;                 // the button the mouse holds down on it, -1 none
    bool pointer_on_pressed = false;  // the pointer is still on that button
    int chosen = -1;                  // the button chosen, -1 while undecided

    int button_count() const { return delay > 0 ? 0 : static_cast<int>(button_labels(buttons).size()); }
    std::string_view chosen_label() const;
};

// Splits a prompt at line feeds and into pieces of at most `width` characters.
std::vector<std::string> split_prompt(std::string_view prompt, int width);

// The prompt set, split for a screen `screen_cols` wide.
void set_prompt(DialogBox& box, std::string_view prompt, int screen_cols);

// Places the box in the middle of a screen of the given size. A screen too
// low for it loses the blank rows first, then the prompt's last lines.
void lay_out(DialogBox& box, int rows, int cols);

// The box colour's variants for the buttons.
struct ButtonColors {
    uint8_t focused, other;
};
ButtonColors button_colors(uint8_t box_color, bool color_monitor, int buttons);
constexpr uint8_t kPressedButton = 0x78;

// Draws the box into the buffer (clipped to the screen) and flushes it.
void draw_dialog(const DialogBox& box, ScreenBuffer& screen, uint8_t box_color, bool color_monitor);

// The screen column of button i's first cell.
int button_column(const DialogBox& box, int i);
// The button under a screen position, -1 for none.
int button_at(const DialogBox& box, int row, int col);
// Whether a screen position is on the edit field's text.
bool on_field(const DialogBox& box, int row, int col);
// The screen column of the field's cursor, for placing the screen cursor.
int field_cursor_column(const DialogBox& box);

// One key, named as the key table names keys ("tab", "s-tab", "enter", "y"),
// with the character it types; true when the box has its answer (box.chosen).
// Esc while the mouse holds a button down only lets the button go.
bool apply_dialog_key(DialogBox& box, std::string_view key_name, uint8_t character);

// The mouse: a button-1 press (or double click), a move with it held, a
// release. A release on the pressed button chooses it; true then.
void dialog_press(DialogBox& box, int row, int col);
void dialog_move(DialogBox& box, int row, int col);
bool dialog_release(DialogBox& box, int row, int col);

}  // namespace virno
