// Drawing the screen.
#include "vhelp/ui/screen.hh"

#include <algorithm>

#include "vhelp/ui/menus.hh"
#include "vhelp/ui/topic_window.hh"

namespace vhelp {

using virno::platform::Console;
using virno::platform::ScreenCell;

// Paints the viewer as rows of character cells with attributes, keeping no state between calls.
// draw_screen works out one layout from the console size and hands it to the painters of the topic
// window, bottom line and command line; the menu bar is drawn elsewhere. The button list is
// rebuilt from its three arguments whenever it is wanted, so an index into it holds just for the
// same width and flags. Menus and dialogs save the cells beneath them before drawing a box and its
// shadow, and put them back on closing.
std::vector<PushButton> push_buttons(int cols, bool backup, bool search) {
    std::vector<PushButton> buttons;
    int column = cols - 4;
    auto add = [&](const char* text, PushAction action) {
        const int length = static_cast<int>(std::string_view(text).size());
        // The gap is skipped for the first button because this test runs before push_back. At 80
        // columns the 20-character exit button starts at 76 - 20 = 56, and the 13-character backup
        // button at 56 - 14 = 42, leaving column 55 free.
        column -= length + (buttons.empty() ? 0 : 1);
        buttons.push_back({text, column, action});
    };
    add("[Ctrl-X, Exit VHELP]", PushAction::kExit);
    // An active search wins over backup: Esc can carry just one meaning at a time, so the two Esc
    // buttons are never listed together.
    if (search) {
        add("[Esc, Cancel search]", PushAction::kCancelSearch);
        add("[F5, Continue search]", PushAction::kContinueSearch);
    } else if (backup) {
        add("[Esc, Backup]", PushAction::kBackup);
    }
    return buttons;
}

void draw_box(Console& console, int top, int left, int height, int width, uint8_t attribute, std::string_view title) {
    if (height < 2 || width < 2) return;
    for (int r = 0; r < height; ++r) {
        std::vector<ScreenCell> row(static_cast<size_t>(width), ScreenCell{' ', attribute});
        uint8_t first = box::kVertical, last = box::kVertical, middle = ' ';
        if (r == 0) first = box::kTopLeft, last = box::kTopRight, middle = box::kHorizontal;
        if (r == height - 1) first = box::kBottomLeft, last = box::kBottomRight, middle = box::kHorizontal;
        for (auto& c : row) c.character = middle;
        row.front().character = first;
        row.back().character = last;
        console.write_cells(top + r, left, row);
    }
    if (!title.empty()) {
        // Cutting the title to width - 4 and adding a blank on each side keeps both corners
        // visible on boxes at least four wide. In a box 20 wide, "About" becomes 7 cells starting
        // at left + 6.
        std::string t = std::string(" ").append(title.substr(0, static_cast<size_t>(std::max(0, width - 4)))).append(" ");
        virno::platform::write_text(console, top, left + (width - static_cast<int>(t.size())) / 2, t, attribute);
    }
}

void draw_separator(Console& console, int row, int left, int width, uint8_t attribute) {
    if (width < 2) return;
    std::vector<ScreenCell> cells(static_cast<size_t>(width), ScreenCell{box::kHorizontal, attribute});
    cells.front().character = box::kTeeLeft;
    cells.back().character = box::kTeeRight;
    console.write_cells(row, left, cells);
}

// For a box at row 2, column 10, 5 high and 20 wide, this darkens columns 30 and 31 on rows 3 to
// 7, then columns 12 to 31 on row 7. The overlap at the corner does no harm, since the attribute
// is set, not blended. A caller that restores the screen later must save one row and two columns
// more than the box.
void cast_shadow(Console& console, int top, int left, int height, int width) {
    auto darken = [&](int r, int c) {
        ScreenCell cell = console.read_cell(r, c);
        cell.attribute = kShadowAttribute;
        console.write_cells(r, c, std::span<const ScreenCell>(&cell, 1));
    };
    const auto size = console.size();
    for (int r = top + 1; r <= top + height && r < size.rows; ++r)
        for (int c = left + width; c < left + width + 2 && c < size.cols; ++c) darken(r, c);
    const int below = top + height;
    if (below < size.rows)
        for (int c = left + 2; c < left + width + 2 && c < size.cols; ++c) darken(below, c);
}

// Cells are stored row after row, the order restore_cells relies on when it takes r * width as the
// start of a row. A negative height or width becomes zero, which makes the later restore do
// nothing.
SavedCells save_cells(const Console& console, int top, int left, int height, int width) {
    SavedCells s{top, left, std::max(height, 0), std::max(width, 0), {}};
    s.cells.reserve(static_cast<size_t>(s.height) * static_cast<size_t>(s.width));
    for (int r = 0; r < s.height; ++r)
        for (int c = 0; c < s.width; ++c) s.cells.push_back(console.read_cell(top + r, left + c));
    return s;
}

void restore_cells(Console& console, const SavedCells& s) {
    for (int r = 0; r < s.height; ++r)
        console.write_cells(s.top + r, s.left,
                            std::span<const ScreenCell>(s.cells.data() + static_cast<size_t>(r) * s.width,
                                                        static_cast<size_t>(s.width)));
}

// Each text row is composed in full, text first, then highlight, selection and right edge, and
// written in one call, so later steps override earlier ones. A null topic gives an empty frame
// without title or scroll bar.
void draw_topic_window(Console& console, const ColorTable& colors, const Layout& layout, const TopicRecord* topic) {
    const int cols = layout.cols;
    const uint8_t border = colors[kColorBorder];
    // The top frame line with the title in its middle.
    std::vector<ScreenCell> frame(static_cast<size_t>(cols), ScreenCell{box::kHorizontal, border});
    frame.front().character = box::kTopLeft;
    if (cols > 1) frame.back().character = box::kTopRight;
    console.write_cells(Layout::kTitleRow, 0, frame);
    if (topic && !topic->title().empty() && cols > 4) {
        std::string t = std::string(" ").append(topic->title().substr(0, static_cast<size_t>(cols - 4))).append(" ");
        virno::platform::write_text(console, Layout::kTitleRow, (cols - static_cast<int>(t.size())) / 2, t,
                                    colors[kColorMenubar]);
    }
    const int rows = layout.text_rows();
    const int width = layout.text_cols();
    const bool bar = topic && has_scroll_bar(*topic, layout);
    const int slider = bar ? slider_cell(topic->top, static_cast<int>(topic->lines.size()), rows) : 0;
    for (int r = 0; r < rows; ++r) {
        const int screen_row = Layout::kTextTop + r;
        std::vector<ScreenCell> cells(static_cast<size_t>(cols), ScreenCell{' ', colors[kColorTextBackground]});
        cells.front() = {box::kVertical, border};
        const int line = topic ? line_at_row(*topic, layout, r) : -1;
        // Text column c lands in screen column c + 1, past the left frame. runs is indexed like
        // the text, so it must hold an entry for each character shown.
        if (line >= 0) {
            const TopicLine& l = topic->lines[static_cast<size_t>(line)];
            for (int c = 0; c < width && c < static_cast<int>(l.text.size()); ++c)
                cells[static_cast<size_t>(1 + c)] = {static_cast<uint8_t>(l.text[static_cast<size_t>(c)]),
                                                     colors.run_attribute(l.runs[static_cast<size_t>(c)])};
            const Highlight& h = topic->highlight;
            if (h.shown && h.line == line)
                for (int c = h.column; c < h.column + h.length && c < width; ++c)
                    if (c >= 0) cells[static_cast<size_t>(1 + c)].attribute = colors[kColorThighlight];
            // Comes after the highlight so that the selection bar covers the whole line, including
            // a highlighted part.
            if ((topic->controls.list || topic->special()) && topic->selected == line)
                for (int c = 0; c < width; ++c) cells[static_cast<size_t>(1 + c)].attribute = kSelectionAttribute;
        }
        if (cols > 1) {
            ScreenCell& right = cells.back();
            if (!bar) right = {box::kVertical, border};
            else if (r == 0) right = {box::kArrowUp, colors[kColorScrollbar]};
            else if (r == rows - 1) right = {box::kArrowDown, colors[kColorScrollbar]};
            else if (r - 1 == slider) right = {box::kSlider, colors[kColorSlider]};
            else right = {box::kTrack, colors[kColorScrollbar]};
        }
        console.write_cells(screen_row, 0, cells);
    }
}

// Row and button positions come from the same layout width, and pressed_button is compared with
// the index in the list built here. The caller must have found that index with the same backup and
// search flags, or another button shows as pressed.
void draw_bottom_line(Console& console, const ColorTable& colors, const Layout& layout, const ScreenModel& model) {
    const int cols = layout.cols;
    const int row = layout.bottom_row();
    if (row <= Layout::kTitleRow) return;
    std::vector<ScreenCell> frame(static_cast<size_t>(cols), ScreenCell{box::kHorizontal, colors[kColorBorder]});
    frame.front().character = box::kBottomLeft;
    if (cols > 1) frame.back().character = box::kBottomRight;
    console.write_cells(row, 0, frame);
    const auto buttons = push_buttons(cols, model.backup_button, model.search_state);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Skipping instead of stopping or erasing keeps i in step with pressed_button, and the
        // left corner stays intact.
        if (buttons[i].column < 1) continue;   // no room on a narrow screen
        uint8_t a = colors[kColorMousebar];
        if (static_cast<int>(i) == model.pressed_button) a = pressed_attribute(a);
        virno::platform::write_text(console, row, buttons[i].column, buttons[i].text, a);
    }
}

void draw_command_line(Console& console, const ColorTable& colors, const Layout& layout, const FieldEditor& field) {
    const int row = layout.command_row();
    if (row <= Layout::kMenuRow) return;
    virno::platform::write_text(console, row, 0, "====> ", colors[kColorArrow]);
    // The field is padded with blanks to the edge of the screen, so characters of a longer earlier
    // text do not remain. Text beyond the edge is cut off.
    std::vector<ScreenCell> cells(static_cast<size_t>(std::max(0, layout.cols - Layout::kPromptWidth)),
                                  ScreenCell{' ', colors[kColorCmdline]});
    for (size_t i = 0; i < field.text().size() && i < cells.size(); ++i)
        cells[i].character = static_cast<uint8_t>(field.text()[i]);
    console.write_cells(row, Layout::kPromptWidth, cells);
}

void draw_screen(Console& console, const ColorTable& colors, const ScreenModel& model) {
    const Layout layout = Layout::of(console.size());
    draw_menu_bar(console, colors, model.seealso_enabled, -1);
    if (layout.rows > 1) draw_topic_window(console, colors, layout, model.topic);
    draw_bottom_line(console, colors, layout, model);
    // Without a command field the row is left as it was; nothing here clears it.
    if (model.command) draw_command_line(console, colors, layout, *model.command);
}

}  // namespace vhelp
