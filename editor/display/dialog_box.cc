// ALERT and DIALOG boxes: layout, drawing, keys and the mouse.
#include "editor/display/dialog_box.hh"

#include <algorithm>
#include <array>

#include "editor/core/settings.hh"

namespace virno {
namespace {

// Lays out, draws and runs a box with a prompt, an optional edit field and a row of buttons. All
// state lives in the caller's DialogBox: set_prompt splits the text, lay_out then fixes the
// rectangle and the part rows, and both drawing and mouse hit tests read that geometry, so lay_out
// has to come before them. Keys and mouse events change the focus, the field and the pressed
// button, and an answer is given by setting chosen to a button's index.
constexpr int kMinWidth = 36;
constexpr int kButtonCells = 8;
// Eight button cells and a gap of two.
constexpr int kButtonStep = 10;
constexpr size_t kMaxFieldLength = 255;

// Frame characters (code page 437).
constexpr uint8_t kTopLeft = 218, kTopRight = 191, kBottomLeft = 192, kBottomRight = 217;
constexpr uint8_t kHorizontal = 196, kVertical = 179;

// A label's position is the button's index in focus, pressed and chosen. The key handling relies
// on Yes at 0, No at 1 and Cancel last, so reordering a set changes what a key answers.
constexpr std::array<std::string_view, 1> kOk = {"OK"};
constexpr std::array<std::string_view, 2> kOkCancel = {"OK", "Cancel"};
constexpr std::array<std::string_view, 2> kYesNo = {"Yes", "No"};
constexpr std::array<std::string_view, 3> kYesNoCancel = {"Yes", "No", "Cancel"};

bool has_cancel(ButtonSet set) { return set == ButtonSet::okcancel || set == ButtonSet::yesnocancel; }
bool has_yes_no(ButtonSet set) { return set == ButtonSet::yesno || set == ButtonSet::yesnocancel; }

int field_text_left(const DialogBox& box) { return box.left + 3; }
// The six columns taken off are a frame, a blank and a bracket on either side. A box 36 wide shows
// 30 characters, from left + 3 to left + 32, with the closing bracket at left + 33.
int field_text_width(const DialogBox& box) { return std::max(box.width - 6, 1); }

// Keeps the field's cursor inside the part of the text that is shown.
void scroll_field(DialogBox& box) {
    const int w = field_text_width(box);
    if (box.field_cursor < box.field_scroll) box.field_scroll = box.field_cursor;
    // The cursor may stand one past the last character, so it needs a cell too: with 30 cells and
    // no scroll, cursor 30 moves the scroll to 1.
    if (box.field_cursor >= box.field_scroll + w) box.field_scroll = box.field_cursor - w + 1;
}

bool is_blank_at(const std::string& s, int i) { return s[static_cast<size_t>(i)] == ' '; }

// The field's cursor to the start of the previous or the next word.
int word_left(const std::string& s, int pos) {
    while (pos > 0 && is_blank_at(s, pos - 1)) --pos;
    while (pos > 0 && !is_blank_at(s, pos - 1)) --pos;
    return pos;
}
// Skips the rest of the word and then the blanks, so in "ab  cd" position 0 goes to 4; word_left
// skips in the opposite order and takes 4 back to 0.
int word_right(const std::string& s, int pos) {
    const int n = static_cast<int>(s.size());
    while (pos < n && !is_blank_at(s, pos)) ++pos;
    while (pos < n && is_blank_at(s, pos)) ++pos;
    return pos;
}

// An editing key in the edit field; false when the key does not edit.
bool edit_field(DialogBox& box, std::string_view key, uint8_t character) {
    std::string& f = box.field;
    int& c = box.field_cursor;
    const int n = static_cast<int>(f.size());
    if (key == "bksp") {
        if (c > 0) f.erase(static_cast<size_t>(--c), 1);
    } else if (key == "del") {
        if (c < n) f.erase(static_cast<size_t>(c), 1);
    } else if (key == "home" || key == "c-home") {
        c = 0;
    } else if (key == "end" || key == "c-end") {
        c = n;
    } else if (key == "ins") {
        box.field_insert = !box.field_insert;
    } else if (key == "curl") {
        if (c > 0) --c;
    } else if (key == "curr") {
        if (c < n) ++c;
    } else if (key == "c-curl") {
        c = word_left(f, c);
    } else if (key == "c-curr") {
        c = word_right(f, c);
    } else if (character >= 0x20 && character != 0x7F) {
        // At the end of the text there is nothing to overtype, so the character is appended even
        // in overtype mode.
        if (box.field_insert || c >= n) {
            // A full field drops the character but still counts the key as handled. Overtyping
            // inside the text goes on working, since it adds no length.
            if (f.size() >= kMaxFieldLength) return true;
            f.insert(f.begin() + c, static_cast<char>(character));
        } else {
            f[static_cast<size_t>(c)] = static_cast<char>(character);
        }
        ++c;
    } else {
        return false;
    }
    scroll_field(box);
    return true;
}

bool is_enter(std::string_view key) { return key == "enter" || key == "numenter"; }

// A key while the edit field has the focus.
bool field_key(DialogBox& box, std::string_view key, uint8_t character) {
    // apply_dialog_key turns away boxes without buttons, so last is at least 0 here and cannot be
    // mistaken for the undecided -1.
    const int last = box.button_count() - 1;
    if (is_enter(key)) box.chosen = box.default_button;
    else if (key == "esc") box.chosen = last;   // Cancel
    else if (key == "tab") box.focus = 0;
    else if (key == "s-tab") box.focus = last;
    else edit_field(box, key, character);
    return box.chosen >= 0;
}

// A key while a button has the focus.
bool button_key(DialogBox& box, std::string_view key) {
    const int count = box.button_count();
    // The edit field joins the Tab cycle as place -1, ahead of button 0.
    const int first = box.has_field ? -1 : 0;
    const int places = count - first;
    if (key == "tab" || key == "curr") {
        // Shifting by first makes the places start at 0 for the modulo. With a field and two
        // buttons, places is 3 and focus 1 gives (1 + 1 + 1) % 3 - 1 = -1, the field.
        box.focus = (box.focus - first + 1) % places + first;
    } else if (key == "s-tab" || key == "curl") {
        // Adding places - 1 steps back without a negative operand: from the field, (-1 + 1 + 3 -
        // 1) % 3 - 1 = 1, the last of two buttons.
        box.focus = (box.focus - first + places - 1) % places + first;
    } else if (is_enter(key) || key == "space") {
        box.chosen = box.focus;
    } else if (key == "esc") {
        // With Yes and No alone, Esc leaves the box undecided; a lone OK button takes it as its
        // answer.
        if (has_cancel(box.buttons) || count == 1) box.chosen = count - 1;
    } else if (has_yes_no(box.buttons) && (key == "y" || key == "s-y" || key == "a-y")) {
        box.chosen = 0;
    } else if (has_yes_no(box.buttons) && (key == "n" || key == "s-n" || key == "a-n")) {
        box.chosen = 1;
    }
    return box.chosen >= 0;
}

// Texts of the box are drawn by CHARSET, as messages are.
void put_text(RowStage& row, int col, std::string_view text, int limit, uint8_t attribute) {
    // limit is the first column the text may not enter, which callers set to the right frame. Text
    // starting at or past it gets a count of zero or less and is not drawn.
    const int count = std::min(static_cast<int>(text.size()), limit - col);
    if (count > 0) row.bytes(col, text, 0, count, attribute, editor_settings().charset_utf8);
}

// One row of the box composed over what the screen shows there.
RowStage box_row(const ScreenBuffer& screen, int row) {
    RowStage stage;
    stage.reset(screen.cols(), 0x07);
    // The finished row is shown from column 0 across the whole screen, so the cells beside the box
    // must be carried over or they would be lost.
    for (int c = 0; c < screen.cols(); ++c) stage.at(c) = screen.at(row, c);
    return stage;
}

void frame_row(RowStage& row, const DialogBox& box, uint8_t left_ch, uint8_t fill, uint8_t right_ch, uint8_t color) {
    const int right = box.left + box.width - 1;
    for (int c = box.left; c <= right; ++c) row.put(c, fill, color);
    row.put(box.left, left_ch, color);
    row.put(right, right_ch, color);
}

void draw_title(RowStage& row, const DialogBox& box, uint8_t color) {
    // Below width 4 the room for the title, width - 4, would be negative and turn into a huge
    // length in the cast.
    if (box.title.empty() || box.width < 4) return;
    std::string t(1, ' ');
    t += std::string_view(box.title).substr(0, static_cast<size_t>(box.width - 4));
    t += ' ';
    const int start = box.left + (box.width - static_cast<int>(t.size())) / 2;
    put_text(row, start, t, box.left + box.width - 1, color);
}

void draw_buttons(RowStage& row, const DialogBox& box, uint8_t color, bool color_monitor) {
    const std::vector<std::string_view> labels = button_labels(box.buttons);
    const ButtonColors colors = button_colors(color, color_monitor, box.button_count());
    const int inner_end = box.left + box.width - 1;
    for (int i = 0; i < box.button_count(); ++i) {
        uint8_t a = i == box.focus ? colors.focused : colors.other;
        if (i == box.pressed && box.pointer_on_pressed) a = kPressedButton;
        const int start = button_column(box, i);
        std::string cells(kButtonCells, ' ');
        cells.front() = '[';
        cells.back() = ']';
        const std::string_view label = labels[static_cast<size_t>(i)];
        // Centres the label in the six cells between the brackets: "OK" goes to cell 3, "Yes" to 2
        // and "Cancel" to 1, filling them. A longer label would run over a bracket.
        const int at = (6 - static_cast<int>(label.size())) / 2 + 1;
        cells.replace(static_cast<size_t>(at), label.size(), label);
        for (int k = 0; k < kButtonCells; ++k)
            if (start + k > box.left && start + k < inner_end) row.put(start + k, static_cast<uint8_t>(cells[k]), a);
    }
}

void draw_field(RowStage& row, const DialogBox& box, uint8_t color) {
    const int inner_end = box.left + box.width - 1;
    const int l = field_text_left(box), w = field_text_width(box);
    if (l - 1 > box.left) row.put(l - 1, '[', color);
    // substr throws when its start lies past the end, so a scroll left over from a longer text is
    // held to the field's size.
    const std::string_view text = std::string_view(box.field).substr(
        std::min(static_cast<size_t>(box.field_scroll), box.field.size()));
    put_text(row, l, text.substr(0, static_cast<size_t>(w)), inner_end, color);
    if (l + w < inner_end) row.put(l + w, ']', color);
}

}  // namespace

std::vector<std::string_view> button_labels(ButtonSet set) {
    switch (set) {
    case ButtonSet::ok: return {kOk.begin(), kOk.end()};
    case ButtonSet::okcancel: return {kOkCancel.begin(), kOkCancel.end()};
    case ButtonSet::yesno: return {kYesNo.begin(), kYesNo.end()};
    case ButtonSet::yesnocancel: return {kYesNoCancel.begin(), kYesNoCancel.end()};
    }
    return {};
}

// The view refers to a constant label, not to the local vector, so it stays valid after the
// return.
std::string_view DialogBox::chosen_label() const {
    const std::vector<std::string_view> labels = button_labels(buttons);
    if (chosen < 0 || chosen >= static_cast<int>(labels.size())) return {};
    return labels[static_cast<size_t>(chosen)];
}

std::vector<std::string> split_prompt(std::string_view prompt, int width) {
    // A width of 0 would remove nothing from a piece, and the inner loop would never end.
    width = std::max(width, 1);
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t lf = prompt.find('\n', start);
        std::string_view piece = prompt.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        // The body runs at least once, so an empty piece still yields a line. At width 3,
        // "abcdefg\n\nhi" becomes "abc", "def", "g", "" and "hi".
        do {
            lines.emplace_back(piece.substr(0, static_cast<size_t>(width)));
            piece.remove_prefix(std::min(piece.size(), static_cast<size_t>(width)));
        } while (!piece.empty());
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return lines;
}

void set_prompt(DialogBox& box, std::string_view prompt, int screen_cols) {
    // On 80 columns a line holds up to 74 characters, which just fits inside the widest box
    // lay_out makes: 76 cells less two frame columns.
    box.lines = split_prompt(prompt, screen_cols - 6);
}

void lay_out(DialogBox& box, int rows, int cols) {
    int widest = static_cast<int>(box.title.size());
    for (const std::string& l : box.lines) widest = std::max(widest, static_cast<int>(l.size()));
    // The two extra columns are for the field's brackets.
    if (box.has_field) widest = std::max(widest, static_cast<int>(box.field.size()) + 2);
    box.width = std::min(std::max(widest + 6, kMinWidth), cols - 4);
    if (box.width < 3) box.width = std::min(cols, 3);
    box.left = std::max((cols - box.width) / 2, 0);

    const bool buttons = box.button_count() > 0;
    int lines = static_cast<int>(box.lines.size());
    // Blank rows: one above the prompt, the rest below it (or the field).
    int above = 1;
    int below = buttons ? (box.has_field ? 3 : 2) : 1;
    // Rows that are not given up on a low screen: the two frame rows, the field and the buttons.
    const int fixed = 2 + (box.has_field ? 1 : 0) + (buttons ? 1 : 0);
    // Captures by reference, so the loops below see each reduction. One prompt line with a field
    // and buttons gives 4 + 1 + 1 + 3 = 9 rows: prompt at 2, field at 3, buttons at 7.
    auto height = [&] { return fixed + above + lines + below; };
    while (height() > rows && below > 0) --below;
    while (height() > rows && above > 0) --above;
    while (height() > rows && lines > 1) --lines;
    box.prompt_rows = lines;
    box.height = height();
    // A box that is still too tall starts at row 0, and draw_dialog skips the rows below the
    // screen.
    box.top = std::max((rows - box.height) / 2, 0);
    box.prompt_row = 1 + above;
    box.field_row = box.has_field ? box.prompt_row + lines : -1;
    box.button_row = buttons ? box.height - 2 : -1;
    // Comes last because the scroll depends on the width set above.
    if (box.has_field) scroll_field(box);
}

ButtonColors button_colors(uint8_t box_color, bool color_monitor, int buttons) {
    // A single button needs no mark to tell it from others.
    if (buttons < 2) return {box_color, box_color};
    if (!color_monitor) {
        if (box_color == 0x70) return {0x7F, 0x70};
        return {0x0F, 0x07};
    }
    uint8_t other = box_color;
    // The focused button has foreground 0x0F, so a box already using it needs a different one for
    // the rest: 0x1F gives 0x1F focused and 0x17 other.
    if ((other & 0x0F) == 0x0F) other = static_cast<uint8_t>((other & 0xF0) | 0x07);
    return {static_cast<uint8_t>(box_color | 0x0F), other};
}

// The added 2 makes up for the gap that the last button does not need. In a box 36 wide, two
// buttons give (36 - 20 + 2) / 2 = 9, so they start at left + 9 and left + 19.
int button_column(const DialogBox& box, int i) {
    // In a box too narrow for its buttons the first one still starts inside it.
    const int first = std::max((box.width - kButtonStep * box.button_count() + 2) / 2, 1);
    return box.left + first + kButtonStep * i;
}

int button_at(const DialogBox& box, int row, int col) {
    // Without the first test, a button_row of -1 would match the screen row just above the box.
    if (box.button_row < 0 || row != box.top + box.button_row) return -1;
    for (int i = 0; i < box.button_count(); ++i) {
        const int start = button_column(box, i);
        if (col >= start && col < start + kButtonCells && col > box.left && col < box.left + box.width - 1) return i;
    }
    return -1;
}

// Both brackets count as part of the field, so a click on either one also reaches it.
bool on_field(const DialogBox& box, int row, int col) {
    return box.has_field && row == box.top + box.field_row && col >= field_text_left(box) - 1 &&
           col <= field_text_left(box) + field_text_width(box);
}

int field_cursor_column(const DialogBox& box) {
    return field_text_left(box) + box.field_cursor - box.field_scroll;
}

void draw_dialog(const DialogBox& box, ScreenBuffer& screen, uint8_t color, bool color_monitor) {
    for (int r = 0; r < box.height; ++r) {
        const int srow = box.top + r;
        if (srow < 0 || srow >= screen.rows()) continue;
        RowStage row = box_row(screen, srow);
        if (r == 0) {
            frame_row(row, box, kTopLeft, kHorizontal, kTopRight, color);
            draw_title(row, box, color);
        } else if (r == box.height - 1) {
            frame_row(row, box, kBottomLeft, kHorizontal, kBottomRight, color);
        } else {
            frame_row(row, box, kVertical, ' ', kVertical, color);
            const int inner_end = box.left + box.width - 1;
            const int line = r - box.prompt_row;
            if (line >= 0 && line < box.prompt_rows) {
                int widest = 0;
                for (int i = 0; i < box.prompt_rows; ++i)
                    widest = std::max(widest, static_cast<int>(box.lines[static_cast<size_t>(i)].size()));
                // The prompt is centred as one block, using the widest line shown, so its lines
                // share a left edge: in a box 36 wide, a widest line of 20 starts at left + 8.
                const int block_left = box.left + std::max((box.width - widest) / 2, 1);
                put_text(row, block_left, box.lines[static_cast<size_t>(line)], inner_end, color);
            }
            if (r == box.field_row) draw_field(row, box, color);
            if (r == box.button_row) draw_buttons(row, box, color, color_monitor);
        }
        screen.show(srow, 0, row.cells());
    }
    screen.flush();
}

bool apply_dialog_key(DialogBox& box, std::string_view key, uint8_t character) {
    if (box.pressed >= 0) {
        // The mouse holds a button: Esc lets it go, other keys do nothing.
        if (key == "esc") {
            box.pressed = -1;
            box.pointer_on_pressed = false;
        }
        return false;
    }
    // A box with a delay has no buttons, so keys cannot answer it.
    if (box.button_count() == 0) return false;
    return box.focus < 0 ? field_key(box, key, character) : button_key(box, key);
}

void dialog_press(DialogBox& box, int row, int col) {
    const int b = button_at(box, row, col);
    if (b >= 0) {
        // A press only arms the button; neither focus nor chosen changes until the release
        // decides.
        box.pressed = b;
        box.pointer_on_pressed = true;
        return;
    }
    if (on_field(box, row, col)) {
        box.focus = -1;
        // A click on the opening bracket counts as the first cell shown. With a scroll of 5, a
        // click on the fourth cell gives 3 + 5 = 8, and the next line holds that to the end of the
        // text.
        const int at = std::max(col - field_text_left(box), 0) + box.field_scroll;
        box.field_cursor = std::min(at, static_cast<int>(box.field.size()));
        scroll_field(box);
    }
}

void dialog_move(DialogBox& box, int row, int col) {
    // Dragging back onto the same button arms it again, while other buttons passed on the way are
    // ignored.
    if (box.pressed >= 0) box.pointer_on_pressed = button_at(box, row, col) == box.pressed;
}

bool dialog_release(DialogBox& box, int row, int col) {
    if (box.pressed < 0) return false;
    // The comparison must come before pressed is cleared. A release elsewhere lets the button go
    // and leaves chosen as it was.
    if (button_at(box, row, col) == box.pressed) box.chosen = box.pressed;
    box.pressed = -1;
    box.pointer_on_pressed = false;
    return box.chosen >= 0;
}

}  // namespace virno
