// ALERT and DIALOG: a box that asks the user from a macro, its answer in the
// macro's variables ALERT.n or DIALOG.n.
#include <chrono>
#include <optional>
#include <thread>

#include "editor/command/command_line_options.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/dialog_box.hh"
#include "editor/display/display.hh"
#include "editor/display/display_options.hh"
#include "editor/input/input_commands.hh"
#include "editor/input/key_dispatch.hh"
#include "editor/system/services.hh"
#include "editor/vexx/macro_host.hh"

namespace virno {
namespace {

// Runs a box for a macro in three stages: operands are parsed into a DialogRequest and checked
// together, the box is laid out and drawn, then it is either waited out or fed events until a
// button is chosen. The DialogBox inside the request is the state the stages share: parsing fills
// it, the event loop changes its focus, field and chosen button, and the results are read from it.
// Parsing ends before the screen is touched, so a bad operand leaves the display alone. Keys and
// mouse events arrive from the running services or straight from the console, and both are reduced
// to one event type first.
enum class DialogOption { defbutton, delay, editfield, ok, okcancel, title, yesno, yesnocancel };

// The number is the shortest accepted length. OK and OKCANCEL share a beginning, as do YESNO and
// YESNOCANCEL, so these four must be written in full, while DEFBUTTON may be cut to "defb".
constexpr ValueKeyword kDialogOptions[] = {
    {"defbutton", 4, static_cast<int>(DialogOption::defbutton)},
    {"delay", 5, static_cast<int>(DialogOption::delay)},
    {"editfield", 4, static_cast<int>(DialogOption::editfield)},
    {"ok", 2, static_cast<int>(DialogOption::ok)},
    {"okcancel", 8, static_cast<int>(DialogOption::okcancel)},
    {"title", 5, static_cast<int>(DialogOption::title)},
    {"yesno", 5, static_cast<int>(DialogOption::yesno)},
    {"yesnocancel", 11, static_cast<int>(DialogOption::yesnocancel)},
};

// What the operands asked for, checked against each other at the end.
struct DialogRequest {
    DialogBox box;
    // Indexed by the value of DialogOption, so the size must grow with the enum.
    bool seen[8] = {};
    // Tells a button set the user named from the box's own default; check_request() forbids only
    // the former.
    bool set_given = false;
    int defbutton = 0;   // 1-based, 0 when not given
};

// A delimited string follows when the next character is no letter or digit.
bool delimiter_follows() {
    // Only peeks: the delimiter stays unread for delimited_string().
    skip_blanks();
    if (at_operands_end()) return false;
    // isalnum() is undefined for negative values, which a plain char can give for bytes above 127.
    const unsigned char c = static_cast<unsigned char>(*parse_cursor().pos);
    return !std::isalnum(c);
}

void read_option(DialogRequest& req, std::string_view word) {
    const int row = lookup_keyword(kDialogOptions, word);
    if (row < 0) raise_error(kErrInvalidOperand, word);
    const auto opt = static_cast<DialogOption>(kDialogOptions[row].value);
    bool& seen = req.seen[static_cast<int>(opt)];
    // Repeating an option is an error, not an override.
    if (seen) raise_error(kErrInvalidOperand, word);
    seen = true;
    // The four button options exclude each other. OK followed by YESNO passes the test for
    // repeats, since each has its own slot, and is stopped here.
    auto set_buttons = [&](ButtonSet set) {
        if (req.set_given) raise_error(kErrInvalidOperand, word);
        req.set_given = true;
        req.box.buttons = set;
    };
    switch (opt) {
    // Only the range 1 to 3 is checked here, because the option that sets the number of buttons
    // may still follow.
    case DialogOption::defbutton: req.defbutton = next_number(1, 3, 0, 0, 0); break;
    case DialogOption::delay: req.box.delay = next_number(1, 60, 0, 0, 0); break;
    case DialogOption::editfield:
        req.box.has_field = true;
        // The initial text is optional. In "editfield title /x/" the next character is a letter,
        // so the field starts empty and TITLE is read as the next option.
        if (delimiter_follows()) req.box.field = std::string(delimited_string());
        break;
    case DialogOption::title:
        if (!delimiter_follows()) raise_error(kErrTooFewOperands);
        req.box.title = std::string(delimited_string());
        break;
    case DialogOption::ok: set_buttons(ButtonSet::ok); break;
    case DialogOption::okcancel: set_buttons(ButtonSet::okcancel); break;
    case DialogOption::yesno: set_buttons(ButtonSet::yesno); break;
    case DialogOption::yesnocancel: set_buttons(ButtonSet::yesnocancel); break;
    }
}

// The combinations the options forbid, named by the option that conflicts.
void check_request(DialogRequest& req) {
    DialogBox& box = req.box;
    const bool delay = box.delay > 0;
    if (delay && req.set_given) raise_error(kErrInvalidOperand, "DELAY");
    if (delay && req.defbutton) raise_error(kErrInvalidOperand, "DEFBUTTON");
    if (box.has_field && delay) raise_error(kErrInvalidOperand, "DELAY");
    // With an edit field the only button set that may be named is OKCANCEL, which is also the one
    // it gets by default.
    if (box.has_field && req.set_given && box.buttons != ButtonSet::okcancel)
        raise_error(kErrInvalidOperand, "EDITFIELD");
    // Must come before the DEFBUTTON test, which counts the buttons of the final set.
    if (box.has_field) box.buttons = ButtonSet::okcancel;
    if (req.defbutton > box.button_count() && !delay) raise_error(kErrInvalidDefbutton);
    // From 1-based to 0-based: DEFBUTTON 2 gives 1, and without the option the first button, 0, is
    // the default.
    box.default_button = req.defbutton ? req.defbutton - 1 : 0;
    // A focus of -1 stands for the edit field; draw() shows the text cursor only then.
    box.focus = box.has_field ? -1 : box.default_button;
    box.field_cursor = static_cast<int>(box.field.size());   // typing goes on after the text
}

DialogRequest read_request(DialogKind kind, int screen_cols) {
    DialogRequest req;
    req.box.kind = kind;
    skip_blanks();
    if (at_operands_end()) raise_error(kErrTooFewOperands);
    // The prompt is required and comes first; every word after it is taken as an option.
    std::string prompt(delimited_string());
    while (next_word_lower()) read_option(req, word_buffer().view());
    check_request(req);
    set_prompt(req.box, prompt, screen_cols);
    return req;
}

// One event the box reacts to.
struct DialogEvent {
    // Starts as none, so input that no case handles just sends take_answer() round its loop again.
    enum Kind { typed, press, move, release, resize, ended, none } kind = none;
    KeyEvent key;
    int row = 0, col = 0;
};

DialogEvent from_mouse(MouseKind kind, int button, int row, int col) {
    DialogEvent e;
    e.row = row;
    e.col = col;
    // Presses and releases count for button 1 only, but movement passes whatever button is
    // reported.
    if (button != 1 && kind != MouseKind::moved) return e;
    if (kind == MouseKind::button_down || kind == MouseKind::double_click) e.kind = DialogEvent::press;
    else if (kind == MouseKind::moved) e.kind = DialogEvent::move;
    else if (kind == MouseKind::button_up) e.kind = DialogEvent::release;
    return e;
}

DialogEvent next_event(int timeout_ms) {
    DialogEvent e;
    if (Services* s = running_services()) {
        WaitResult w = s->wait(timeout_ms);
        // The break is moved from the services to the common flag, which take_answer() checks
        // right after this call.
        if (s->break_pending()) {
            s->clear_break();
            break_flag().store(true);
        }
        switch (w.kind) {
        case WaitKind::key: e.kind = DialogEvent::typed; e.key = w.key; break;
        case WaitKind::mouse: e = from_mouse(w.mouse.kind, w.mouse.button, w.mouse.row, w.mouse.col); break;
        case WaitKind::resize: e.kind = DialogEvent::resize; break;
        case WaitKind::terminate:
        case WaitKind::end_of_input: e.kind = DialogEvent::ended; break;
        default: break;
        }
        return e;
    }
    platform::Console* c = display().console();
    // With neither services nor a console no answer can come, so the input counts as ended and the
    // default button is taken.
    if (!c) {
        e.kind = DialogEvent::ended;
        return e;
    }
    std::optional<platform::ConsoleEvent> ev = c->poll_event(timeout_ms);
    if (!ev) return e;
    switch (ev->kind) {
    case platform::EventKind::key: e.kind = DialogEvent::typed; e.key = ev->key; break;
    case platform::EventKind::mouse: {
        const platform::MouseEvent& m = ev->mouse;
        // Other mouse actions become tick, which from_mouse() turns into an event of kind none.
        MouseKind k = m.action == platform::MouseAction::press     ? MouseKind::button_down
                      : m.action == platform::MouseAction::release ? MouseKind::button_up
                      : m.action == platform::MouseAction::motion  ? MouseKind::moved
                                                                   : MouseKind::tick;
        e = from_mouse(k, m.button, m.row, m.col);
        break;
    }
    case platform::EventKind::resize: e.kind = DialogEvent::resize; break;
    case platform::EventKind::terminate:
    case platform::EventKind::end_of_input: e.kind = DialogEvent::ended; break;
    default: break;
    }
    return e;
}

bool has_screen() {
    platform::Console* c = display().console();
    return c && c->has_screen() && display().buffer();
}

void draw(const DialogBox& box) {
    if (!has_screen()) return;
    const ColorSet& colors = display().file_state(&current_file()).colors;
    const uint8_t color = at(colors, box.kind == DialogKind::alert ? ColorArea::alert : ColorArea::dialog).attribute;
    draw_dialog(box, *display().buffer(), color, editor_settings().monitor_color);
    platform::Console* c = display().console();
    if (box.focus < 0 && box.has_field) {
        c->set_cursor(box.top + box.field_row, field_cursor_column(box));
        // The shape shows the typing mode: underline while inserting, block otherwise.
        c->set_cursor_shape(box.field_insert ? platform::CursorShape::underline : platform::CursorShape::block);
    } else {
        c->set_cursor_shape(platform::CursorShape::hidden);
    }
    c->flush();
}

void lay_out_on_screen(DialogBox& box) {
    // Without a screen buffer the configured screen size is used, so the box has a layout even
    // when nothing is drawn.
    if (ScreenBuffer* b = display().buffer()) lay_out(box, b->rows(), b->cols());
    else lay_out(box, editor_settings().screen_rows, editor_settings().screen_columns);
}

// DELAY: the box stays for its seconds; without a screen nothing waits. Keys
// typed meanwhile stay queued for what follows; Ctrl-Break ends the wait.
void wait_out(const DialogBox& box) {
    if (!has_screen()) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(box.delay);
    while (std::chrono::steady_clock::now() < end) {
        // Sleeping in slices of 20 ms lets a break end the wait early instead of after the full
        // delay.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The break is polled directly, not through next_event(), which would take the queued
        // keys.
        if (Services* s = running_services(); s && s->break_pending()) {
            s->clear_break();
            break_flag().store(true);
        }
        if (break_requested()) raise_break();
    }
}

// Keys and the mouse until a button is chosen. When the input ends (a script
// that has no answer for the box) the default button stands.
void take_answer(DialogBox& box) {
    while (box.chosen < 0) {
        draw(box);
        DialogEvent e = next_event(-1);
        // Leaves before set_results(), so a break assigns no answer variables.
        if (break_requested()) raise_break();
        switch (e.kind) {
        case DialogEvent::typed:
            apply_dialog_key(box, key_table().key_name(e.key), e.key.character);
            break;
        case DialogEvent::press: dialog_press(box, e.row, e.col); break;
        case DialogEvent::move: dialog_move(box, e.row, e.col); break;
        case DialogEvent::release: dialog_release(box, e.row, e.col); break;
        case DialogEvent::resize:
            if (platform::Console* c = display().console()) {
                const platform::ScreenSize s = c->size();
                // The display takes the new size and repaints the files first; the box is then
                // placed for that size and drawn over them on the next pass.
                display().resize(s.rows, s.cols);
                display().refresh();
                lay_out_on_screen(box);
            }
            break;
        case DialogEvent::ended: box.chosen = box.default_button; break;
        case DialogEvent::none: break;
        }
    }
}

void set_results(const DialogBox& box, std::string_view stem) {
    VariableAccess* vars = clause_variables();
    const std::string s(stem);
    // A delayed box has no answer: only the count is set, to 0, and variables .1 and .2 are not
    // assigned.
    if (box.delay > 0) {
        vars->assign(s + ".0", "0");
        return;
    }
    // Two values follow: the field's text, empty without a field, and the label of the chosen
    // button. A DIALOG whose field holds "abc" sets DIALOG.0 to 2 and DIALOG.1 to "abc".
    vars->assign(s + ".0", "2");
    vars->assign(s + ".1", box.has_field ? box.field : std::string());
    vars->assign(s + ".2", box.chosen_label());
}

void run_dialog(DialogKind kind) {
    // The answer is stored in the calling macro's variables, so outside a macro there is nowhere
    // to put it.
    if (!in_macro_command()) raise_error(kErrMacroOnly);
    if (startup_options().noscreen) raise_error(kErrNoScreenOption);
    const int cols = display().buffer() ? display().buffer()->cols() : editor_settings().screen_columns;
    DialogRequest req = read_request(kind, cols);
    DialogBox& box = req.box;
    // Brings the file windows up to date first, as the box is painted over them.
    display().refresh();
    lay_out_on_screen(box);
    draw(box);
    if (kind == DialogKind::alert && editor_settings().beep && has_screen())
        display().console()->beep(editor_settings().beep_frequency, editor_settings().beep_duration);
    if (box.delay > 0) wait_out(box);
    else take_answer(box);
    set_results(box, kind == DialogKind::alert ? "ALERT" : "DIALOG");
    if (has_screen()) {
        // The box overwrote the windows' cells, so everything is marked for repainting to remove
        // it.
        display().mark_all();
        display().refresh();
    }
}

}  // namespace

void cmd_alert() { run_dialog(DialogKind::alert); }

void cmd_dialog() { run_dialog(DialogKind::dialog); }

}  // namespace virno
