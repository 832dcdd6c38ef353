// Console events into the editor: keys, resize, repaint, termination.
#include "editor/app/console_input.hh"

#include <cstdio>

#include "editor/app/app_state.hh"
#include "editor/command/executor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/text_entry.hh"
#include "editor/app/batch.hh"
#include "editor/core/debug_window.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/undo_log.hh"
#include "editor/display/debug_pane.hh"
#include "editor/display/display.hh"
#include "editor/input/key_dispatch.hh"
#include "editor/input/key_macros.hh"
#include "editor/input/mouse_handler.hh"
#include "editor/macros/rexx_interface.hh"
#include "editor/command/command_line_options.hh"
#include "platform/key_layout.hh"

namespace virno {
namespace {

// The clock on the status line moves every 30 seconds.
constexpr int clock_tick_ms = 30000;

MessageTarget console_target() {
    MessageTarget t;
    if (ring_empty()) return t;
    t.queue = &current_view().messages;
    t.last_message = &current_view().last_message;
    t.msgmode = current_view().settings.msgmode;
    const WindowLayout& w = display().layout(ring().current_window);
    t.queue_limit = static_cast<size_t>(std::max(w.message_rows, 1));
    return t;
}

// Lines for the console while the screen is up wait until it is gone.
void write_console_line(std::string_view line) {
    platform::Console* c = display().console();
    if (c && c->has_screen()) {
        app_state().deferred_console.emplace_back(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Messages written over the screen (immediate mode): whole rows from the
// top; the next refresh redraws everything.
int screen_rows() {
    const int rows = display().buffer() ? display().buffer()->rows() : 0;
    return rows - (debug_window().open ? debug_window().rows : 0);
}

void write_screen_row(int row, std::string_view text) {
    ScreenBuffer* b = display().buffer();
    if (!b || row < 0 || row >= b->rows()) return;
    std::vector<ScreenCell> cells(static_cast<size_t>(b->cols()), ScreenCell{' ', 0x1E});
    for (size_t i = 0; i < text.size() && i < cells.size(); ++i) cells[i].character = static_cast<uint8_t>(text[i]);
    b->show(row, 0, cells);
    b->flush();
}

// A new screenful of messages starts on a clear screen, so that no row of the
// last one is taken for a new message.
void clear_message_area() {
    ScreenBuffer* b = display().buffer();
    if (!b) return;
    const std::vector<ScreenCell> blank(static_cast<size_t>(b->cols()), ScreenCell{' ', 0x1E});
    for (int row = 0; row < screen_rows(); ++row) b->show(row, 0, blank);  // the debugging window stays
}

void wait_for_key() {
    platform::Console* c = display().console();
    if (!c || !c->has_screen()) return;
    Services* services = running_services();
    if (!services) return;
    while (true) {
        WaitResult ev = services->wait(-1);
        // A click is a press: the release of the press that led here, or a
        // movement, does not answer.
        const bool click = ev.kind == WaitKind::mouse &&
                           (ev.mouse.kind == MouseKind::button_down || ev.mouse.kind == MouseKind::double_click);
        // A Break answers too: the caller abandons the command.
        if (ev.kind == WaitKind::key || click || ev.kind == WaitKind::terminate || ev.kind == WaitKind::end_of_input ||
            services->break_pending())
            return;
    }
}

// What is on the terminal is no longer what the renderer last wrote.
void retake_terminal() {
    platform::Console* c = display().console();
    if (c && c->has_screen()) {
        c->suspend(true);
        c->resume();
    }
    display().mark_all();
}

void beep(uint8_t flags) {
    const EditorSettings& es = editor_settings();
    if ((flags & kMessageBeep) || ((flags & kMessageError) && es.beep))
        if (display().console()) display().console()->beep(es.beep_frequency, es.beep_duration);
}

bool cursor_file_line(int32_t* line) {
    const CursorState& c = display().cursor().state();
    const WindowLayout& w = display().layout(ring().current_window);
    if (c.row < 0 || c.row == w.command_row || c.kind == FieldKind::command || c.line < 0) return false;
    *line = c.line;
    return true;
}

bool end_unterminated_line() {
    bool on_command = false;
    bool& typed_last = app_state().typed_last;
    if (!typed_last || display().console()->has_screen() || ring_empty() || !cursor_boolean("command", on_command) ||
        !on_command)
        return false;
    typed_last = false;
    dispatch_key(platform::key_event(platform::keys::enter, 0));
    return true;
}

// The cursor as an UNDO level keeps it, and puts it back when the window still
// has its size and the row is the command line or shows a line.
void save_undo_cursor(int window, UndoSnapshot& s) {
    const CursorState& c = display().cursor().state();
    const WindowLayout& w = display().layout(window);
    s.cursor_row = c.row;
    s.cursor_col = c.col;
    s.window_rows = w.nrows;
    s.window_cols = w.ncols;
}

void restore_undo_cursor(const UndoSnapshot& s) {
    Display& d = display();
    d.rebuild_windows();
    const WindowLayout& w = d.layout(ring().current_window);
    const bool same_size = w.nrows == s.window_rows && w.ncols == s.window_cols;
    const bool row_ok = s.cursor_row >= 0 && s.cursor_row < w.nrows &&
                        (s.cursor_row == w.command_row || w.rows[s.cursor_row].line >= 0);
    if (same_size && row_ok) d.set_cursor(s.cursor_row, s.cursor_col);
    else if (w.command_row >= 0) d.set_cursor(w.command_row, w.cmd_start);
}

// At most this many keys typed by one TEXT ("text " and them stay within the
// shortest command the width allows).
constexpr int kTypingRunLimit = 200;

// Without a screen nothing is drawn between two keys: a run of waiting keys
// that each only type a character, no more than the field surely takes, is
// typed at once. The last key run.
platform::KeyEvent run_key(Services& services, const platform::KeyEvent& first) {
    const int room = noscreen() ? std::min(sure_typing_room(), kTypingRunLimit) : 0;
    const char c = room >= 2 ? key_typed_character(first) : 0;
    if (!c) {
        dispatch_key(first);
        return first;
    }
    platform::KeyEvent keys[kTypingRunLimit];
    char chars[kTypingRunLimit];
    keys[0] = first;
    chars[0] = c;
    size_t typed = 1;
    auto types = [&](const platform::KeyEvent& k) {
        const char t = key_typed_character(k);
        if (t) chars[typed++] = t;
        return t != 0;
    };
    const size_t n = 1 + services.take_waiting_keys(static_cast<size_t>(room) - 1, types, keys + 1);
    if (n == 1) dispatch_key(first);
    else dispatch_typing_keys(std::span<const platform::KeyEvent>(keys, n), std::string_view(chars, n));
    return keys[n - 1];
}

}  // namespace

void install_console_hooks() {
    UndoViewHooks& undo = undo_view_hooks();
    undo.save_cursor = save_undo_cursor;
    undo.restore_cursor = restore_undo_cursor;

    MessageHost host;
    host.target = console_target;
    host.write_console = write_console_line;
    host.screen_rows = screen_rows;
    host.clear_message_area = clear_message_area;
    host.write_screen_row = write_screen_row;
    host.wait_for_key = wait_for_key;
    host.refresh = [] { display().refresh(); };
    host.beep = beep;
    set_message_host(host);
    debug_window().redraw = [] { draw_debug_pane(display(), true); };

    ExecutorHooks hooks;
    hooks.write_back_cursor_field = [] { display().write_back_cursor_field(); };
    hooks.load_cursor_field = [] { display().load_cursor_field(); };
    hooks.cursor_file_line = cursor_file_line;
    hooks.place_cursor_on_line = [](int32_t line) { display().place_cursor_on_line(line); };
    hooks.show_line_on_cursor_row = [](int32_t line) { display().show_line_on_cursor_row(line); };
    hooks.rebuild_windows = [] { display().rebuild_windows(); };
    hooks.restore_cursor = [] { display().restore_cursor(); };
    hooks.autosave = autosave_after_command;
    set_executor_hooks(hooks);
    install_display_hooks();

    // The interpreter wrote over the screen behind the renderer's back: its
    // message stays until a key, then the terminal is taken again, which
    // redraws every cell.
    RexxHooks rexx;
    rexx.interpreter_failed = [] {
        const int rows = screen_rows();
        if (rows <= 0) return;
        write_screen_row(rows - 1, "Press any key to continue");
        wait_for_key();
        retake_terminal();
    };
    rexx.screen_written = retake_terminal;
    set_rexx_hooks(rexx);
}

void ConsoleInput::before_wait() {
    Display& d = display();
    if (!ring_empty() && d.cursor().state().row < 0) {
        // First wait: the cursor starts on the command line.
        const WindowLayout& w = d.layout(ring().current_window);
        d.refresh();
        d.set_cursor(w.command_row >= 0 ? w.command_row : w.current_row, w.cmd_start);
    }
    d.refresh();
}

bool ConsoleInput::run_one_event() {
    if (!hit_queue().empty()) {
        // Keys queued by HIT run before the next wait; the pass ends there.
        run_hit_queue();
        return true;
    }
    for (;;) {
        WaitResult ev = services_.wait(-1);
        switch (ev.kind) {
        case WaitKind::key:
            // A key while a mouse button is held only beeps (Esc cancels a
            // mouse bar press).
            if (mouse_state().held && key_while_button_held(key_table().key_name(ev.key))) return true;
            app_state().typed_last = ev.key.character >= 0x20 && ev.key.character != 0x7F;
            services_.set_busy(true);
            {
                const platform::KeyEvent last = run_key(services_, ev.key);
                app_state().typed_last = last.character >= 0x20 && last.character != 0x7F;
            }
            services_.set_busy(false);
            return true;
        case WaitKind::clock:
            display().refresh(true);   // the status line's clock, changed-only
            continue;
        case WaitKind::mouse:
        case WaitKind::repeat:
            services_.set_busy(true);
            handle_mouse_event(ev.mouse);
            services_.set_busy(false);
            return true;
        case WaitKind::timeout:
            continue;
        case WaitKind::resize: {
            platform::ScreenSize s = console_.size();
            display().resize(s.rows, s.cols);
            return true;
        }
        case WaitKind::repaint:
            display().mark_all();
            return true;
        case WaitKind::end_of_input:
            if (end_unterminated_line()) return true;
            return false;
        case WaitKind::terminate:
            return false;
        }
    }
}

int ConsoleInput::input_ended() {
    // Text typed into the cursor field is part of the changes to keep.
    display().write_back_cursor_field();
    // What is said now must reach the user after the screen is gone.
    console_.restore();
    for (const std::string& line : app_state().deferred_console) std::printf("%s\n", line.c_str());
    app_state().deferred_console.clear();
    set_noscreen(true);
    set_message_host(MessageHost{});
    BatchInput keep(nullptr);
    return keep.input_ended();
}

}  // namespace virno

#include "editor/app/startup.hh"

namespace virno {

int run_on_console(const StartupInput& input, platform::Console& console) {
    set_noscreen(!console.has_screen());
    set_mouse_available(console.has_screen());
    display().attach(&console);
    Services services(console);
    if (services.start() != 0) {
        console.restore();
        std::fprintf(stderr, "virno: the input thread cannot be started\n");
        return 2;
    }
    set_running_services(&services);
    display().set_shift_source([] { return running_services() ? running_services()->shift_word() : uint16_t{0}; });
    std::optional<int> code = startup(input);
    if (!code) {
        // The start-up resets the settings and the message host: the screen's
        // size and the display's hooks are put back afterwards.
        install_console_hooks();
        // NOMOUSE leaves the mouse to the terminal (its own selection).
        console.set_mouse_reporting(editor_settings().mouse);
        platform::ScreenSize s = console.size();
        display().resize(s.rows, s.cols);
        ConsoleInput in(services);
        code = run_main_loop(in);
    }
    set_running_services(nullptr);
    display().set_shift_source(nullptr);
    services.stop();
    editor_exit_cleanup();
    clear_ring();
    console.restore();
    for (const std::string& line : app_state().deferred_console) std::printf("%s\n", line.c_str());
    app_state().deferred_console.clear();
    return *code;
}

}  // namespace virno
