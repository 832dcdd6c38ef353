// The editor's screen: the windows of the ring laid out, assigned and drawn
// into the cell buffer, the status line, the cursor field, and what the
// display keeps per file (colours, reserved lines) and per view (command
// line offset, VERSHIFT, message queue) beside the ring's records.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/core/messages.hh"
#include "editor/core/settings.hh"
#include "editor/display/color_areas.hh"
#include "editor/display/cursor_field.hh"
#include "editor/display/display_source.hh"
#include "editor/display/renderer.hh"
#include "editor/display/screen_buffer.hh"
#include "editor/display/screen_geometry.hh"
#include "editor/display/window_layout.hh"
#include "platform/console.hh"

namespace virno {

struct FileRecord;
struct ViewRecord;

struct FileDisplay {
    ColorSet colors = default_colors(true);
    bool user_mouse_text = false;       // SET MOUSETEXT USER gave the file its own text
    std::string mouse_text;
    std::vector<PositionSpec> reserved_positions;
    std::vector<ReservedLine> reserved;
};

struct ViewDisplay {
    const FileRecord* file = nullptr;   // the view's file, so that its views go with it
    int command_offset = 0;
    int vershift = 0;
    std::vector<VerifyGroup> verify;   // empty: one text group over all columns
    int32_t cursor_line = -1;
    int cursor_col = 0;
};

class Display {
public:
    // The console may be null (no screen: rows are composed, nothing shown).
    void attach(platform::Console* console);
    platform::Console* console() const { return console_; }
    bool attached() const { return buffer_ != nullptr; }

    // Redraws what changed in every window, shows queued messages, the
    // status line (in full, or changed-only) and places the screen cursor.
    void refresh(bool status_changed_only = false);
    // For every window: laid out again if its layout changed, its rows
    // assigned again (the end of each command; refresh starts with it).
    void rebuild_windows();
    // Unless typed text is in it, the cursor's field is loaded again from
    // what its row shows now.
    void restore_cursor();
    // The cursor onto the row of `line` at its column; a line not on the
    // screen becomes the current line and the windows are rebuilt.
    void place_cursor_on_line(int32_t line);
    // `line` becomes the current line and the window scrolls, as far as the
    // file allows, until it shows on the cursor's row; the cursor goes onto it.
    void show_line_on_cursor_row(int32_t line);
    // The screen changed size.
    void resize(int rows, int cols);
    // Every window is laid out, assigned and drawn again.
    void mark_all();

    // SET SCREEN: the new plan, or an error number (the old layout stays).
    int set_screen(std::string_view operands, std::string& operand);
    // Before the first layout (no screen yet) the windows are the one the
    // screen's rows would get.
    std::string query_screen() const {
        return describe_screen(plan_.empty() ? plan_screen("1", screen_settings()).rows : plan_);
    }
    const std::vector<WindowRowSpec>& plan() const { return plan_; }
    ScreenSettings screen_settings() const;

    WindowLayout& layout(int window) { return layouts_[window]; }
    FileDisplay& file_state(const FileRecord* file);
    ViewDisplay& view_state(const ViewRecord* view);
    void forget_file(const FileRecord* file);
    void forget_view(const ViewRecord* view);

    CursorField& cursor() { return cursor_; }
    // The cursor context of the current window.
    CursorContext cursor_context();
    // The same without the view's layout settings, for the moves that never
    // shift the text: to a window position, and along the command line and
    // the prefix area.
    CursorContext plain_cursor_context();
    // Moves the cursor to a position of the current window.
    void set_cursor(int row, int col);
    // Moves the cursor to file column c of its present field, shifting the text
    // (VERSHIFT, repainted) when AUTOSCROLL allows; false when c cannot be reached.
    bool cursor_to_field_column(int c);
    // A run of characters typed on the command line or in the prefix area:
    // whether every field column after the cursor's up to `last` can be
    // reached (false in the file text); and, when they can, the move to
    // `last` that leaves all as a move to each of them in turn does.
    bool field_run_reachable(int last);
    void cursor_along_field(int last);
    void write_back_cursor_field();
    void load_cursor_field();
    // The field under the cursor loaded for typing or editing; a cursor on no
    // row is first put on the command line (the current line's row without one).
    void load_field_at_cursor();
    // RESET FIELD: typed changes dropped, the cursor back where it entered.
    void reset_field();
    FieldStore& field_store();

    LayoutSettings layout_settings(const ViewRecord& view);
    void fill_layout_settings(const ViewRecord& view, LayoutSettings& s);
    // Where the status line's lock and insert states come from: the shift
    // word of the last key event (no terminal reports the live state).
    void set_shift_source(uint16_t (*source)()) { shift_source_ = source; }
    ScreenBuffer* buffer() { return buffer_.get(); }

    // The mouse bar (last screen row, MOUSEBAR ON): its text for the current
    // file, and the held item's cells (drawn with the intensity inverted).
    std::string mouse_bar_text();
    void set_mouse_bar_item(int first, int last);
    void draw_mouse_bar();

private:
    void lay_out_window(int index);
    void place_cursor();
    bool unseen_windows_current() const;

    platform::Console* console_ = nullptr;
    std::unique_ptr<ScreenBuffer> buffer_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<WindowRowSpec> plan_;
    std::array<WindowLayout, 8> layouts_{};
    std::array<const ViewRecord*, 8> shown_views_{};
    std::unordered_map<const FileRecord*, FileDisplay> files_;
    std::unordered_map<const ViewRecord*, ViewDisplay> views_;
    CursorField cursor_;
    int cursor_window_ = -1;
    bool first_status_ = true;
    int first_row_ = 0;   // the first usable row the plan was made for
    // Without a screen: the settings the screen is made from, and the number
    // of windows, at the last pass over the windows.
    struct UnseenScreen {
        int rows = 0, cols = 0;
        bool statusline = false, statusline_top = false, mousebar = false, scrollbar = false;
        ScrollBarKind scrollbar_kind{};
        bool operator==(const UnseenScreen&) const = default;
    };
    bool unseen_done_ = false;
    UnseenScreen unseen_screen_{};
    int unseen_windows_ = 0;
    uint16_t (*shift_source_)() = nullptr;
    int bar_item_first_ = -1, bar_item_last_ = -1;
};

// The mouse bar texts the files have unless SET MOUSETEXT USER gave one.
extern const char* const kDefaultMouseText;
extern const char* const kListingMouseText;

// The one display of the editor.
Display& display();

// Hooks the display into the line store: the display forgets a file that
// leaves the ring (any hook installed before stays called after it).
void install_display_hooks();

// Back to the display of a new run: no console, no screen, nothing kept beside
// the ring's records, the scroll bars and the monitor as they start. The hook
// install_display_hooks chained is forgotten (the line store's hooks are the
// core's to reset).
void reset_display_state();

}  // namespace virno
