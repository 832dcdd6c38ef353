// Mouse events: window selection, the scroll bars, the mouse bar, the button
// macros, dragging and the wheel.
#include "editor/input/mouse_handler.hh"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "editor/command/executor.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "editor/input/input_state.hh"
#include "editor/input/mouse_macros.hh"
#include "editor/system/services.hh"

namespace virno {
namespace {

Display& disp() { return display(); }
// Looked up anew on each call from the ring's current window, so a reference taken before
// select_window still describes the window that was left.
WindowLayout& win() { return display().layout(ring().current_window); }

// Silent when the setting is off or the display has no console, since the pointer is tested before
// the call.
void mouse_beep() {
    const EditorSettings& es = editor_settings();
    if (es.mouse_beep && disp().console()) disp().console()->beep(es.mouse_beep_frequency, es.mouse_beep_duration);
}

// Drops the command's return code. extend_block calls execute_command itself because it needs that
// code.
void run(const std::string& command) { execute_command(command); }

// A command word and a number ("left 4"), built by appending (GCC 12 warns
// falsely about "literal" + string).
void run(const char* word, int64_t n) {
    std::string command(word);
    command += std::to_string(n);
    run(command);
}

std::chrono::milliseconds tick_interval() { return std::chrono::milliseconds(mouse_state().options.tick_ms); }
// Without running services no timer starts, and the press then acts once without repeating.
void start_timer() {
    if (Services* s = running_services()) s->start_repeat_timer(tick_interval());
}
void stop_timer() {
    if (Services* s = running_services()) s->stop_repeat_timer();
}

// Both edges are inclusive. Where layouts overlap the lowest window index wins, and -1 means the
// position lies in no window.
int window_at(int row, int col) {
    for (int i = 0; i < ring().window_count; ++i) {
        const WindowLayout& w = disp().layout(i);
        if (row >= w.top && row <= w.bottom && col >= w.left && col <= w.right) return i;
    }
    return -1;
}

// The next window made current, until the one wanted is; the cursor goes to
// its remembered line and column, or to its command line.
void select_window(int target) {
    // Has to come before current_window changes, while the field under the cursor still belongs to
    // the window being left.
    disp().write_back_cursor_field();
    RingState& r = ring();
    // Walks the ring one window at a time and changes window, file and view together, so they
    // agree at every step. With 3 windows, current 2 and target 1, it passes 0 and stops at 1. The
    // count bounds the walk to one round.
    for (int n = 0; n < r.window_count && r.current_window != target; ++n) {
        const int i = (r.current_window + 1) % r.window_count;
        r.current_window = i;
        r.current_file = r.windows[i].file;
        r.current_view = r.windows[i].view.get();
    }
    // The cursor state still holds a row of the old window; -1 drops it before the screen is
    // rebuilt.
    disp().cursor().state().row = -1;
    disp().refresh();
    const WindowLayout& w = win();
    const ViewDisplay& vd = disp().view_state(&current_view());
    // A negative cursor_line skips the search, and a remembered line that is not on the screen
    // ends it without a match. Both fall through to the command line, or to the current row when
    // the window has no command row.
    for (int row = 0; row < w.nrows && vd.cursor_line >= 0; ++row)
        if (w.rows[row].kind == RowKind::file_area && w.rows[row].line == vd.cursor_line) {
            disp().set_cursor(row, vd.cursor_col);
            return;
        }
    disp().set_cursor(w.command_row >= 0 ? w.command_row : w.current_row, w.cmd_start);
}

// A row that shows a line of the file the cursor may edit.
bool editable_row(const WindowLayout& w, int r) {
    // Tested against rows.size() as well as nrows, so that a row list shorter than the window is
    // not read past its end.
    if (r < 0 || r >= w.nrows || r >= static_cast<int>(w.rows.size())) return false;
    const RowDesc& d = w.rows[r];
    return d.kind == RowKind::file_area && d.line >= 1 && d.line <= current_file().lines &&
           !(d.flags & (row_flags::shadow | row_flags::marker | row_flags::blank));
}

bool cursor_row(const WindowLayout& w, int r) {
    if (r == w.command_row) return true;
    if (r < 0 || r >= w.nrows || r >= static_cast<int>(w.rows.size())) return false;
    return w.rows[r].kind == RowKind::file_area && w.rows[r].line >= 0;
}

// --- Scroll bars -----------------------------------------------------------

int window_height(const WindowLayout& w) { return w.bottom - w.top + 1; }

// Finds the bar part at window row r. A 20-row window with only the vertical bar has h = 18 slider
// rows between arrows at rows 0 and 19. With both bars the last row is the shared corner, so the
// bar is one row shorter.
BarPart vertical_part(const WindowLayout& w, int r) {
    const ScreenSettings ss = disp().screen_settings();
    const bool both = ss.vertical_bar && ss.horizontal_bar;
    const int height = window_height(w);
    const int bar_rows = both ? height - 1 : height;
    const int h = height - (both ? 3 : 2);
    const ViewRecord& v = current_view();
    const int32_t tl = v.range_top, el = v.range_bottom;
    int slider = 1;
    if (v.current != tl && h != 1 && el > tl)
        slider = static_cast<int>((static_cast<int64_t>(v.current - tl) * (h - 2)) / (el - tl)) + 2;
    if (r == 0) return BarPart::first_arrow;
    if (r == bar_rows - 1) return BarPart::last_arrow;
    // The corner row below a shortened bar belongs to neither bar.
    if (r >= bar_rows) return BarPart::none;
    if (r < slider) return BarPart::before_slider;
    if (r > slider) return BarPart::after_slider;
    return BarPart::slider;
}

int shown_shift(const WindowLayout& w) { return w.segments.empty() ? 0 : w.segments[0].shown_first; }
// At least 1, because horizontal_part divides by it even for an empty file.
int longest_shift() { return std::max(current_file().longest_line - 1, 1); }

BarPart horizontal_part(const WindowLayout& w, int c) {
    const int p = std::clamp(shown_shift(w), 0, longest_shift());
    // Same scheme as the vertical slider. With 80 columns, a longest shift of 100 and p 50 the
    // slider is at 76 * 50 / 100 + 2 = 40; p 100 puts it at 78, beside the arrow in column 79.
    const int slider = p == 0 ? 1 : ((w.ncols - 4) * p) / longest_shift() + 2;
    if (c == 0) return BarPart::first_arrow;
    if (c == w.ncols - 1) return BarPart::last_arrow;
    if (c < slider) return BarPart::before_slider;
    if (c > slider) return BarPart::after_slider;
    return BarPart::slider;
}

void vertical_action(const WindowLayout& w, BarPart part, int r) {
    switch (part) {
    case BarPart::first_arrow: run("back 1 line"); break;
    case BarPart::last_arrow: run("forward 1 line"); break;
    case BarPart::before_slider: run("back"); break;
    case BarPart::after_slider: run("forward"); break;
    case BarPart::slider: {
        const ScreenSettings ss = disp().screen_settings();
        const int h = window_height(w) - (ss.vertical_bar && ss.horizontal_bar ? 3 : 2);
        // The division below is by h - 1, so fewer than two slider rows cannot be mapped to lines.
        if (h < 2) return;
        const ViewRecord& v = current_view();
        const int64_t rr = std::clamp(r - 1, 0, h - 1);
        const int64_t line = v.range_top + (rr * (v.range_bottom - v.range_top) + h - 2) / (h - 1);
        run(":", line);
        break;
    }
    case BarPart::none: break;
    }
}

void horizontal_action(const WindowLayout& w, BarPart part, int c) {
    const int shift = shown_shift(w);
    switch (part) {
    case BarPart::first_arrow:
        if (shift > 0) run("left 1");
        break;
    case BarPart::last_arrow:
        if (shift < longest_shift()) run("right 1");
        break;
    case BarPart::before_slider:
        // Limited to the present shift, so a shift of 3 sends "left 3" and does not go past column
        // one.
        if (shift > 0) run("left ", std::min(shift, 4));
        break;
    case BarPart::after_slider: run("right 4"); break;
    case BarPart::slider: {
        // Keeps the divisor ncols - 4 positive.
        if (w.ncols <= 4) return;
        // The reverse of horizontal_part: column 40 of 80 with a longest shift of 100 gives 38 *
        // 100 / 76 = 50. The commands are relative, so just the difference from the present shift
        // is sent, and nothing when they are equal.
        const int want = std::clamp((c - 2) * longest_shift() / (w.ncols - 4), 0, longest_shift());
        if (want < shift) run("left ", shift - want);
        else if (want > shift) run("right ", want - shift);
        break;
    }
    case BarPart::none: break;
    }
}

// One repetition of the bar press at a screen position: the arrows and the
// troughs act only while the pointer stays on the part first pressed.
void bar_step(int srow, int scol, bool follow_slider) {
    ClickState& k = mouse_state().click;
    const WindowLayout& w = win();
    const int r = srow - w.top, c = scol - w.left;
    if (k.horizontal) {
        const BarPart now = r == w.nrows ? horizontal_part(w, c) : BarPart::none;
        // The slider follows the pointer even when it has strayed off the bar. For a trough, the
        // comparison with the part under the pointer ends the repeats once the slider has reached
        // it.
        if (k.bar == BarPart::slider) horizontal_action(w, BarPart::slider, c);
        else if (!follow_slider && now == k.bar) horizontal_action(w, k.bar, c);
    } else {
        const BarPart now = c == w.ncols ? vertical_part(w, r) : BarPart::none;
        if (k.bar == BarPart::slider) vertical_action(w, BarPart::slider, r);
        else if (!follow_slider && now == k.bar) vertical_action(w, k.bar, r);
    }
}

// --- The mouse bar ---------------------------------------------------------

void show_bar_item(int first, int last) {
    // Sets the remembered columns and the displayed highlight together, since bar_follow compares
    // against the remembered ones. -1, -1 removes the highlight.
    MouseState& m = mouse_state();
    m.bar_first = first;
    m.bar_last = last;
    disp().set_mouse_bar_item(first, last);
}

bool bar_item_at(int srow, int scol, int& first, int& last) {
    const ScreenBuffer* b = disp().buffer();
    if (!b || srow != b->rows() - 1) return false;
    return mouse_bar_item(disp().mouse_bar_text(), scol, first, last);
}

void bar_follow(int srow, int scol) {
    int first = -1, last = -1;
    // Off every item both are -1, which clears the highlight while bar_held stays set, so moving
    // back onto an item lights it again. The comparison below avoids redrawing for moves within
    // one item.
    if (!bar_item_at(srow, scol, first, last)) first = last = -1;
    if (first != mouse_state().bar_first || last != mouse_state().bar_last) show_bar_item(first, last);
}

// The item under the pointer at release is the one run, not the one pressed; releasing elsewhere
// cancels. The held state and the highlight are cleared before the macro starts.
void bar_release(int srow, int scol) {
    MouseState& m = mouse_state();
    m.bar_held = false;
    int first = -1, last = -1;
    const bool on_item = bar_item_at(srow, scol, first, last);
    show_bar_item(-1, -1);
    if (!on_item) return;
    const std::string text = disp().mouse_bar_text();
    const std::string item = text.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1));
    run_mouse_macro(mouse_bar_macro(item), "");
}

// --- Dragging ----------------------------------------------------------------

std::string mark_command(bool reset) {
    const DragMode& d = mouse_state().drag;
    // Every type but box and line gives "stream". A box drag by words with reset yields "mark box
    // word reset".
    const char* type = d.type == DragType::box ? "box" : d.type == DragType::line ? "line" : "stream";
    std::string s = std::string("mark ") + type + (d.word ? " word" : " anchor");
    if (reset) s += " reset";
    return s;
}

// Extends the block to the cursor; a refusal (no block can be marked) ends
// the drag, so that its error is reported once.
void extend_block(bool reset) {
    if (execute_command(mark_command(reset)) != 0) {
        // Clearing dragging is what stops the later steps: begin_drag, moved and drag_tick each
        // test it before going on.
        mouse_state().dragging = false;
        stop_timer();
    }
}

void begin_drag() {
    MouseState& m = mouse_state();
    // Set before any command runs, so the next move does not start the drag again and reset the
    // block.
    m.drag_begun = true;
    if (m.drag.reset) {
        // Puts the cursor back where the button went down, so the new block starts there and not
        // where the pointer has got to.
        disp().set_cursor(m.click.row, m.click.col);
        extend_block(true);
    }
    // The reset above may have been refused and the drag ended; then no timer is wanted.
    if (m.dragging) start_timer();
}

bool pointer_outside(const WindowLayout& w, int srow, int scol) {
    // The limits are nrows and ncols, not bottom and right, so a pointer on a scroll bar counts as
    // outside and makes the window scroll.
    return srow < w.top || srow >= w.top + w.nrows || scol < w.left || scol >= w.left + w.ncols;
}

// The cursor to the pointer, clamped to the window and stepped back towards
// the cursor's own row and column until it lies on editable file text.
void drag_to(int srow, int scol) {
    const WindowLayout& w = win();
    if (w.nrows <= 0 || w.ncols <= 0) return;
    const CursorState& cur = disp().cursor().state();
    int r = std::clamp(srow - w.top, 0, w.nrows - 1);
    int c = std::clamp(scol - w.left, 0, w.ncols - 1);
    // Steps from the pointer's row towards the cursor's. With the cursor on row 5, the pointer on
    // row 9 and rows 8 and 9 not editable, the drag ends on row 7. The range test in the loop
    // stops it when the cursor's row lies outside the window.
    const int step_r = r > cur.row ? -1 : 1;
    while (!editable_row(w, r)) {
        if (r == cur.row) return;
        r += step_r;
        if (r < 0 || r >= w.nrows) return;
    }
    const int text_first = w.text_start, text_last = w.text_start + w.text_width - 1;
    // An empty text area has no column to go to, and std::clamp needs its lower bound not above
    // the upper.
    if (text_last < text_first) return;
    c = std::clamp(c, text_first, text_last);
    // Pointer moves that end on the same cell run no mark command.
    if (r == cur.row && c == cur.col) return;
    disp().set_cursor(r, c);
    extend_block(false);
}

// A tick with the pointer outside the window: one step towards it, the
// window scrolled or the text shifted when the cursor is at its edge.
void drag_tick(int srow, int scol) {
    const WindowLayout& w = win();
    if (!pointer_outside(w, srow, scol)) return;
    // Above or below wins over left or right, so a pointer past a corner scrolls vertically.
    const char* dir = srow < w.top ? "up" : srow >= w.top + w.nrows ? "down" : scol < w.left ? "left" : "right";
    std::string command("cursor escreen ");
    command += dir;
    run(command);
    if (mouse_state().dragging) extend_block(false);
}

// --- Presses ------------------------------------------------------------------
// The main loop refreshes the screen after each event, so a message a command
// gave stays on the screen until the next one.

void press(const QueuedMouseEvent& e) {
    MouseState& m = mouse_state();
    ScreenBuffer* b = disp().buffer();
    if (!b) return;
    // Clears what an earlier press may have left, before any of the early returns below.
    m.dragging = false;
    m.drag_begun = false;
    m.click.bar = BarPart::none;
    // Tested before the windows. A press on the bar's row between items is swallowed, and a press
    // on an item just highlights it: the macro runs in bar_release.
    if (editor_settings().mousebar && e.button == 1 && e.row == b->rows() - 1) {
        int first = -1, last = -1;
        if (!bar_item_at(e.row, e.col, first, last)) return;
        m.bar_held = true;
        show_bar_item(first, last);
        return;
    }
    const int target = window_at(e.row, e.col);
    if (target < 0) return;
    if (target != ring().current_window) select_window(target);
    const WindowLayout& w = win();
    int r = e.row - w.top, c = e.col - w.left;
    // A click on the arrow before the command line counts as a click on the first command column.
    if (r == w.command_row && current_view().settings.arrow && c < w.cmd_start) c = w.cmd_start;
    const ScreenSettings ss = disp().screen_settings();
    if ((ss.vertical_bar && c == w.ncols && r < window_height(w)) || (ss.horizontal_bar && r == w.nrows && c < w.ncols)) {
        m.click.horizontal = !(ss.vertical_bar && c == w.ncols);
        // The part is stored before the action moves the slider, because bar_step compares later
        // positions with the part first pressed. The corner cell counts as vertical and gives
        // BarPart::none.
        m.click.bar = m.click.horizontal ? horizontal_part(w, c) : vertical_part(w, r);
        // The press itself acts once; two ticks are then passed over, so at the default 100 ms the
        // repeats begin about 300 ms after it.
        m.click.skip_ticks = 2;
        if (m.click.horizontal) horizontal_action(w, m.click.bar, c);
        else vertical_action(w, m.click.bar, r);
        start_timer();
        return;
    }
    if (r == w.id_row && r == 0) {
        run(e.button == 1 ? "virno -" : "virno");
        return;
    }
    // The click fields are filled before the button macro runs, so that it can ask where the click
    // was.
    m.click.button = e.button;
    m.click.row = r;
    m.click.col = c;
    m.click.valid = cursor_row(w, r);
    m.click.modifiable = r == w.command_row || editable_row(w, r);
    // Cleared before the macro and read after it: a drag happens just when this press's macro sets
    // a drag type.
    m.drag = DragMode{};
    char name[32];
    // Gives names such as "button1down" and "button2dblclk".
    std::snprintf(name, sizeof name, "button%d%s", e.button, e.kind == MouseKind::double_click ? "dblclk" : "down");
    run_mouse_macro(name, "");
    if (m.drag.type != DragType::none && m.click.modifiable && r != w.command_row) m.dragging = true;
}

void release(const QueuedMouseEvent& e) {
    MouseState& m = mouse_state();
    if (m.bar_held) bar_release(e.row, e.col);
    if (m.click.bar != BarPart::none) m.click.bar = BarPart::none;
    m.dragging = false;
    stop_timer();
}

void moved(const QueuedMouseEvent& e) {
    MouseState& m = mouse_state();
    if (m.bar_held) bar_follow(e.row, e.col);
    else if (m.click.bar == BarPart::slider) bar_step(e.row, e.col, true);
    else if (m.dragging) {
        // Started by the first move and not by the press, so a plain click marks no block.
        if (!m.drag_begun) begin_drag();
        if (m.dragging) drag_to(e.row, e.col);
    }
}

void tick() {
    MouseState& m = mouse_state();
    // A tick leaves the stored pointer alone, so this is where the last real event put it.
    const int row = m.pointer_row, col = m.pointer_col;
    if (m.click.bar != BarPart::none) {
        if (m.click.skip_ticks > 0) --m.click.skip_ticks;
        else bar_step(row, col, false);
    } else if (m.dragging && m.drag_begun) {
        drag_tick(row, col);
    } else {
        // Nothing is left to repeat, as after a refused drag or a press on the corner between the
        // bars.
        stop_timer();
    }
}

void wheel(bool up) {
    std::string command(up ? "backward " : "forward ");
    command += std::to_string(kWheelLines);
    command += " lines";
    run(command);
}

void dispatch(const QueuedMouseEvent& e) {
    MouseState& m = mouse_state();
    switch (e.kind) {
    case MouseKind::button_down:
    case MouseKind::double_click:
        // Button 2 sets bit 1. Button 3 is recorded too, but just buttons 1 and 2 go on to press.
        m.buttons |= e.button >= 1 && e.button <= 3 ? 1u << (e.button - 1) : 0u;
        if (e.button == 1 || e.button == 2) press(e);
        break;
    case MouseKind::button_up:
        m.buttons &= e.button >= 1 && e.button <= 3 ? ~(1u << (e.button - 1)) : 0u;
        // With no button held any more, bits left by a release that never arrived are dropped.
        if (!e.held) m.buttons = 0;
        release(e);
        break;
    case MouseKind::moved: moved(e); break;
    case MouseKind::tick: tick(); break;
    case MouseKind::wheel_up: wheel(true); break;
    case MouseKind::wheel_down: wheel(false); break;
    }
}

}  // namespace

MouseState& mouse_state() { return input_state().mouse; }

void handle_mouse_event(const QueuedMouseEvent& event) {
    MouseState& m = mouse_state();
    if (ring_empty() || !editor_settings().mouse) {
        // Dropped events change no state, but the timer would keep sending ticks if it were not
        // stopped here.
        if (event.kind == MouseKind::tick) stop_timer();   // a repeat left running
        return;
    }
    m.in_event = true;
    m.shift = event.shift;
    if (event.kind != MouseKind::tick) {
        m.pointer_row = event.row;
        m.pointer_col = event.col;
    }
    try {
        // Errors and breaks are caught here so that held, buttons and in_event below are still
        // brought up to date.
        dispatch(event);
    } catch (const BreakInterrupt&) {
        report_break();
    } catch (const EditorError&) {
        // Reported where it was raised.
    }
    // A wheel notch does not count as a held button, otherwise keys after it would be dropped.
    m.held = event.held && event.kind != MouseKind::wheel_up && event.kind != MouseKind::wheel_down;
    if (!m.held) m.buttons = 0;
    m.in_event = false;
}

bool key_while_button_held(std::string_view key_name) {
    MouseState& m = mouse_state();
    if (!m.held) return false;
    if (key_name == "esc" && m.bar_held) {
        // The release that follows finds bar_held clear and runs no macro.
        m.bar_held = false;
        show_bar_item(-1, -1);
        return true;
    }
    mouse_beep();
    return true;
}

bool mouse_bar_item(std::string_view text, int col, int& first, int& last) {
    if (col < 0 || col >= static_cast<int>(text.size())) return false;
    int open = col;
    while (open >= 0 && text[static_cast<size_t>(open)] != '[') {
        // The column may itself be on "]", which belongs to its item; a "]" met further left means
        // the column lies between items. In "[Help] [Quit]" column 5 gives 0 to 5, column 6 gives
        // false and column 9 gives 7 to 12.
        if (open != col && text[static_cast<size_t>(open)] == ']') return false;
        --open;
    }
    if (open < 0) return false;
    size_t close = text.find(']', static_cast<size_t>(col));
    if (close == std::string_view::npos) return false;
    const size_t next_open = text.find('[', static_cast<size_t>(open) + 1);
    // An item left open is refused: in "[a [b]" column 1 would otherwise reach the "]" of the
    // second item.
    if (next_open != std::string_view::npos && next_open < close) return false;
    first = open;
    last = static_cast<int>(close);
    return true;
}

std::string mouse_bar_macro(std::string_view item) {
    if (!item.empty() && item.front() == '[') item.remove_prefix(1);
    if (!item.empty() && item.back() == ']') item.remove_suffix(1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    // Cut after trimming, so the 31 characters exclude brackets, outer blanks and the prefix. "[
    // Save As ]" becomes "mousebar_save as".
    std::string name(item.substr(0, 31));
    // std::tolower is undefined for negative values other than EOF, hence the cast through
    // unsigned char.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return "mousebar_" + name;
}

}  // namespace virno
