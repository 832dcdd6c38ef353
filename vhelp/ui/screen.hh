// Drawing the viewer's screen: the menu bar, the topic window with its frame, title
// and scroll bar, the push buttons in the bottom frame line, and the command line;
// and the boxes and shadows that menus and dialogs are drawn with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hh"
#include "vhelp/engine/topic_record.hh"
#include "vhelp/ui/color_table.hh"
#include "vhelp/ui/field_editor.hh"
#include "vhelp/ui/layout.hh"

namespace vhelp {

// Code page 437 box-drawing bytes.
namespace box {
inline constexpr uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9,
                         kHorizontal = 0xC4, kVertical = 0xB3, kTeeLeft = 0xC3, kTeeRight = 0xB4;
inline constexpr uint8_t kArrowUp = 24, kArrowDown = 25, kTrack = 176, kSlider = 178;
}  // namespace box

enum class PushAction { kExit, kBackup, kCancelSearch, kContinueSearch };

struct PushButton {
    std::string text;
    int column = 0;
    PushAction action = PushAction::kExit;
};

// The buttons of the bottom frame line, laid out from the right: the exit button,
// then the backup button or, in the search state, the two search buttons.
std::vector<PushButton> push_buttons(int cols, bool backup, bool search);

// The attribute of a pressed push button: foreground and background exchanged,
// intensity and blink dropped.
constexpr uint8_t pressed_attribute(uint8_t a) {
    return static_cast<uint8_t>(((a & 0x07) << 4) | ((a >> 4) & 0x07));
}

// What the screen shows.
struct ScreenModel {
    const TopicRecord* topic = nullptr;
    bool seealso_enabled = false;
    bool backup_button = false;
    bool search_state = false;
    int pressed_button = -1;   // index into push_buttons(), -1 for none
    const FieldEditor* command = nullptr;
    bool focus_window = false;
};

void draw_screen(virno::platform::Console& console, const ColorTable& colors, const ScreenModel& model);
void draw_topic_window(virno::platform::Console& console, const ColorTable& colors, const Layout& layout,
                       const TopicRecord* topic);
void draw_bottom_line(virno::platform::Console& console, const ColorTable& colors, const Layout& layout,
                      const ScreenModel& model);
void draw_command_line(virno::platform::Console& console, const ColorTable& colors, const Layout& layout,
                       const FieldEditor& field);

// A framed box filled with blanks; the title (when not empty) centred in its top line.
void draw_box(virno::platform::Console& console, int top, int left, int height, int width, uint8_t attribute,
              std::string_view title = {});
// A separator line across a box: ├───┤.
void draw_separator(virno::platform::Console& console, int row, int left, int width, uint8_t attribute);
// The shadow of a box: the two columns to its right from its second row to the row
// below it, and the row below it from its third column on; attributes only.
void cast_shadow(virno::platform::Console& console, int top, int left, int height, int width);

// Cells of a rectangle, saved to be put back when a dialog or menu closes.
struct SavedCells {
    int top = 0, left = 0, height = 0, width = 0;
    std::vector<virno::platform::ScreenCell> cells;
};
SavedCells save_cells(const virno::platform::Console& console, int top, int left, int height, int width);
void restore_cells(virno::platform::Console& console, const SavedCells& saved);

}  // namespace vhelp
