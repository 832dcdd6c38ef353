// Dialogs.
#include "vhelp/ui/dialog.hh"

#include <algorithm>

namespace vhelp {
namespace {

using virno::platform::CursorShape;
using virno::platform::write_text;

constexpr uint16_t kTab = 0x0F09, kShiftTab = 0x0F00, kEnter = 0x1C0D, kPadEnter = 0xE00D, kEsc = 0x011B;
constexpr int kButtonWidth = 10;

// The high byte of a key code is the scan code, the low byte the character. Right matches scan
// 0x4D as 0x4D00 and as 0x4DE0, while 0x4D36, which carries the character 6, is no arrow.
bool arrow(uint16_t key, uint8_t scan) {
    return (key >> 8) == scan && ((key & 0xFF) == 0 || (key & 0xFF) == 0xE0);
}

}  // namespace

std::vector<std::string> dialog_buttons(DialogKind kind) {
    switch (kind) {
        case kDialogOk: return {"OK"};
        case kDialogOkCancel: return {"OK", "Cancel"};
        case kDialogYesNo: return {"Yes", "No"};
        case kDialogYesNoCancel: return {"Yes", "No", "Cancel"};
        case kDialogCancel: return {"Cancel"};
    }
    return {"OK"};
}

// The box takes the longest line or title plus 6 columns, at least 38, and stays two rows and
// columns smaller than the screen. One 20-character line with OK and Cancel on 80 by 25 gives
// width 38, height 7, top 9 and left 21, so the buttons go to row 14 and the separator to row 13.
DialogGeometry dialog_geometry(const DialogDesc& desc, const Layout& layout) {
    size_t longest = desc.title.size();
    for (const std::string& l : desc.lines) longest = std::max(longest, l.size());
    DialogGeometry g;
    const int widest = std::max(2, layout.cols - 2);
    const int highest = std::max(2, layout.rows - 2);
    g.width = std::min(std::max(static_cast<int>(longest) + 6, 38), widest);
    g.height = std::min(static_cast<int>(desc.lines.size()) + 6 + (desc.entry ? 2 : 0), highest);
    g.top = std::max(1, (layout.rows - g.height) / 2);
    g.left = std::max(1, (layout.cols - g.width) / 2);
    const int bottom = g.top + g.height - 1;
    g.button_row = bottom - 1;
    g.separator_row = bottom - 2;
    g.entry_row = g.button_row - 3;
    const int buttons = static_cast<int>(dialog_buttons(desc.kind).size());
    // A button draws 8 of its 10 columns, and the + 2 leaves out the gap after the last one. With
    // left 21, width 38 and two buttons, the first starts at 31, the second ends at 48, and 10
    // columns stay free on both sides.
    g.first_button = g.left + (g.width - kButtonWidth * buttons + 2) / 2;
    return g;
}

DialogBox::DialogBox(UiContext& ui, DialogDesc desc)
    : m_ui(ui), m_desc(std::move(desc)), m_buttons(dialog_buttons(m_desc.kind)) {}

DialogBox::~DialogBox() { close(); }

int DialogBox::focus_count() const { return static_cast<int>(m_buttons.size()) + (m_desc.entry ? 1 : 0); }

// Runs again after a console event, measuring the box anew and replacing m_under. The screen must
// not show the dialog at that moment, or its own cells would be put back on closing. The field
// keeps its text, clipped if the new box is narrower.
void DialogBox::open() {
    const Layout layout = Layout::of(m_ui.console.size());
    m_geometry = dialog_geometry(m_desc, layout);
    m_field.set_width(std::max(1, m_geometry.width - 6));
    // The cells under the box and its shadow (one row more, two columns more).
    m_under = save_cells(m_ui.console, m_geometry.top, m_geometry.left, m_geometry.height + 1, m_geometry.width + 2);
    m_open = true;
    draw();
}

void DialogBox::close() {
    if (!m_open) return;
    m_open = false;
    restore_cells(m_ui.console, m_under);
    m_ui.console.set_cursor_shape(CursorShape::hidden);
    m_ui.console.flush();
}

void DialogBox::draw() {
    auto& console = m_ui.console;
    const DialogGeometry& g = m_geometry;
    const uint8_t attr = m_ui.colors[m_desc.alert ? kColorAlert : kColorDialog];
    draw_box(console, g.top, g.left, g.height, g.width, attr, m_desc.title);
    const int room = std::max(0, g.width - 4);
    for (size_t i = 0; i < m_desc.lines.size(); ++i) {
        const int row = g.top + 2 + static_cast<int>(i);
        // With an entry field the text ends above separator_row - 3, which leaves a blank row and
        // then the field's row, separator_row - 2, free.
        if (row >= g.separator_row - (m_desc.entry ? 3 : 0)) break;   // clipped to the screen
        std::string text = m_desc.lines[i].substr(0, static_cast<size_t>(room));
        int col = m_desc.centred ? g.left + (g.width - static_cast<int>(text.size())) / 2 : g.left + 3;
        write_text(console, row, col, text, attr);
    }
    if (g.height >= 4) draw_separator(console, g.separator_row, g.left, g.width, attr);
    if (m_desc.entry) {
        write_text(console, g.entry_row, g.left + 2, "[", attr);
        std::string shown = m_field.text();
        shown.resize(static_cast<size_t>(m_field.width()), ' ');
        write_text(console, g.entry_row, g.left + 3, shown, attr);
        write_text(console, g.entry_row, g.left + 3 + m_field.width(), "]", attr);
    }
    for (size_t b = 0; b < m_buttons.size(); ++b) {
        const int col = g.first_button + kButtonWidth * static_cast<int>(b);
        const std::string& label = m_buttons[b];
        // A held button wins over the focus colours. While the entry has the focus, the first
        // button is marked because Enter presses it; otherwise the focused button shows by its
        // brackets, with the bright bit flipped, 0x70 becoming 0x78.
        uint8_t text_attr = attr, bracket_attr = attr;
        if (static_cast<int>(b) == m_held) {
            text_attr = bracket_attr = pressed_attribute(attr);
        } else if (entry_focused() && b == 0) {
            text_attr = bracket_attr = static_cast<uint8_t>((attr & 0xF0) | 0x08);   // dark grey: the default
        } else if (!entry_focused() && static_cast<int>(b) == focused_button()) {
            bracket_attr = static_cast<uint8_t>(attr ^ 0x08);
        }
        write_text(console, g.button_row, col, "[", bracket_attr);
        write_text(console, g.button_row, col + (6 - static_cast<int>(label.size())) / 2 + 1, label, text_attr);
        write_text(console, g.button_row, col + 7, "]", bracket_attr);
    }
    cast_shadow(console, g.top, g.left, g.height, g.width);
    place_cursor();
    console.flush();
}

void DialogBox::place_cursor() {
    if (entry_focused()) {
        m_ui.console.set_cursor(m_geometry.entry_row, m_geometry.left + 3 + m_field.cursor());
        m_ui.console.set_cursor_shape(m_ui.field_shape());
    } else {
        m_ui.console.set_cursor_shape(CursorShape::hidden);
    }
}

// An index past the last line is ignored. The box is not measured again, so a longer text is cut
// to the width found by open.
void DialogBox::set_line(size_t i, std::string text) {
    if (i >= m_desc.lines.size()) return;
    m_desc.lines[i] = std::move(text);
    if (m_open) draw();
}

int DialogBox::button_at(int row, int col) const {
    if (row != m_geometry.button_row) return -1;
    for (size_t b = 0; b < m_buttons.size(); ++b) {
        const int start = m_geometry.first_button + kButtonWidth * static_cast<int>(b);
        if (col >= start && col <= start + 7) return static_cast<int>(b);
    }
    return -1;
}

// The sole button of a kDialogCancel has index 0 but reports 1, so result 0 never comes from a
// Cancel button.
std::optional<int> DialogBox::press(int button) {
    if (button != 0) m_field.clear();   // only OK hands back the entry
    return m_desc.kind == kDialogCancel ? 1 : button;
}

std::optional<int> DialogBox::handle(const InputEvent& event) {
    if (event.type == EventType::kConsole) {
        if (m_ui.console_event(event)) return 1;
        open();   // the screen was drawn again: the dialog goes on top, re-centred
        return std::nullopt;
    }
    if (event.type == EventType::kMouse) {
        if (!m_ui.mouse_enabled) return std::nullopt;
        if (event.code == kMousePress1) {
            int b = button_at(event.row, event.column);
            const int field_left = m_geometry.left + 3;
            if (b >= 0) {
                // The press just holds the button; it counts when the release falls on the same
                // button, so dragging off it gives it up.
                m_held = b;
            } else if (m_desc.entry && event.row == m_geometry.entry_row && event.column >= field_left &&
                       event.column < field_left + m_field.width()) {
                m_focus = 0;
                m_field.place_cursor(event.column - field_left);
            }
            draw();
        } else if (event.code == kMouseRelease1 && m_held >= 0) {
            const int b = m_held;
            m_held = -1;
            if (button_at(event.row, event.column) == b) return press(b);
            draw();
        }
        return std::nullopt;
    }
    const uint16_t key = event.code;
    const int count = focus_count();
    if (key == kTab || key == kShiftTab) {
        // Adding count - 1 steps back by one without a negative remainder: with three stops, 0
        // goes to 2.
        if (count > 1) m_focus = (m_focus + (key == kTab ? 1 : count - 1)) % count;
    } else if (key == kEnter || key == kPadEnter) {
        return press(entry_focused() ? 0 : focused_button());
    } else if (key == kEsc) {
        if (m_held >= 0) {
            // Esc while the mouse holds a button gives up that press and leaves the dialog open;
            // the release that follows finds m_held at -1 and does nothing.
            m_held = -1;
        } else {
            m_field.clear();
            return 1;
        }
    } else if (entry_focused()) {
        // The focused entry takes the remaining keys, so arrows, blanks, y and n go to the editor
        // here and reach the branches below when a button has the focus.
        m_field.edit(key, m_ui.insert_mode);
    } else if (arrow(key, 0x4D) || arrow(key, 0x4B)) {
        if (count > 1) m_focus = (m_focus + (arrow(key, 0x4D) ? 1 : count - 1)) % count;
    } else if ((key & 0xFF) == ' ') {
        return press(focused_button());
    } else if ((key & 0xFF) == 'y' || (key & 0xFF) == 'Y' || (key & 0xFF) == 'n' || (key & 0xFF) == 'N') {
        // y gives 0 and n gives 1, also in a kDialogOk with its single button; in a kDialogCancel
        // press turns both into 1.
        if (m_desc.kind == kDialogOk || m_desc.kind == kDialogYesNo || m_desc.kind == kDialogCancel)
            return press(((key & 0xFF) == 'y' || (key & 0xFF) == 'Y') ? 0 : 1);
    }
    draw();
    return std::nullopt;
}

DialogOutcome run_dialog(UiContext& ui, const DialogDesc& desc) {
    DialogBox box(ui, desc);
    box.open();
    for (;;) {
        // Checked before each wait, so that a pending exit does not block on the queue; the
        // destructor puts the screen back.
        if (ui.exit_code) return {1, {}};
        std::optional<int> result = box.handle(ui.queue.next());
        if (result) {
            DialogOutcome outcome{*result, *result == 0 ? box.field().text() : std::string()};
            box.close();
            return outcome;
        }
    }
}

}  // namespace vhelp
