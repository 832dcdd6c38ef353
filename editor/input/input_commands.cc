// SOS with the cursor position its SAVE operations keep, TEXT, DEFINE (keys)
// and READV.
#include "editor/input/input_commands.hh"

#include <algorithm>

#include "editor/command/parse_cursor.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/display/display.hh"
#include "editor/system/services.hh"
#include "editor/input/field_cursor.hh"
#include "editor/input/field_words.hh"
#include "editor/input/input_state.hh"
#include "editor/input/key_dispatch.hh"
#include "editor/input/sos_operations.hh"
#include "editor/input/sos_table.hh"
#include "editor/macros/macro_state.hh"
#include "editor/vexx/macro_host.hh"

namespace virno {
using namespace input;

namespace {

// Both live in the input layer's record (input_state.hh); the short names are
// this file's.
VariableAccess*& g_clause_variables = macro_state().clause_variables;
// Both references are bound during static initialization, so macro_state() and input_state() must
// be usable that early.
SavedCursor& g_saved = input_state().sos_saved;

}  // namespace

// SAVE, SAVECOL and SAVELINE keep the cursor's line and column; the RESTORE
// operations go back to them (to the saved line only while a row shows it).
void sos_save() { g_saved = {cur().line, field_col()}; }

void sos_savecol() { g_saved.col = field_col(); }

void sos_saveline() { g_saved.line = cur().line; }

void sos_restoreline() {
    const int row = file_row_of(g_saved.line);
    if (row >= 0) move_to_row(row);
}

void sos_restore() {
    // The row comes first because to_column works in the field the cursor is in. The column is
    // restored even when no row shows the saved line.
    sos_restoreline();
    to_column(g_saved.col);
}

void sos_restorecol() { to_column(g_saved.col); }

// The pointer is also the mark of a macro's command: null means there is none, and READV is
// refused. Only the pointer is kept, so whoever sets it must keep the object alive and set null
// again before it goes.
void set_command_clause_variables(VariableAccess* variables) { g_clause_variables = variables; }
bool in_macro_command() { return g_clause_variables != nullptr; }
VariableAccess* clause_variables() { return g_clause_variables; }

std::vector<std::string> key_event_items(const KeyEvent& k) {
    auto bits = [](unsigned v) {
        std::string s;
        // The highest bit comes first: 5 gives "00000101".
        for (int b = 7; b >= 0; --b) s += (v >> b) & 1 ? '1' : '0';
        return s;
    };
    unsigned shift = k.shift;
    const bool none = k.character == 0 && k.scan == 0;
    // An event with neither code: the shift state now, Insert from INSERTMODE.
    if (none) shift = (shift & ~0x80u) | (editor_settings().insert_mode ? 0x80u : 0u);
    // Five items: key name, character, scan code, then the low and the high byte of the shift word
    // as bits. A character code of 0 gives an empty item instead of a NUL byte.
    return {none ? std::string() : key_table().key_name(k),
            k.character ? std::string(1, static_cast<char>(k.character)) : std::string(), std::to_string(k.scan),
            bits(shift & 0xFF), bits((shift >> 8) & 0xFF)};
}

std::vector<std::string> query_lastkey_items(int n) {
    // The range is checked before the history is touched. n counts from 1, so n = 1 asks for entry
    // 0.
    if (n < 1 || n > KeyHistory::size) raise_error(n < 1 ? kErrNumberTooSmall : kErrNumberTooLarge, std::to_string(n));
    return key_event_items(key_history().at(n - 1));
}

std::vector<std::string> query_field_items() {
    ensure_loaded();
    const CursorState& c = cur();
    std::string text = c.buffer;
    // File text ends at TRUNC, while other fields are given whole. The max keeps a negative value
    // from becoming a huge length.
    if (c.kind == FieldKind::text) text = text.substr(0, static_cast<size_t>(std::max(current_view().settings.trunc, 0)));
    const int at = field_col();
    // Taken from the uncut buffer; with the cursor beyond its end a blank stands in.
    const std::string under(1, at < static_cast<int>(c.buffer.size()) ? c.buffer[static_cast<size_t>(at)] : ' ');
    return {text, under, std::to_string(at + 1)};
}

std::vector<std::string> query_fieldword_items() {
    ensure_loaded();
    return {word_at(cur().buffer, field_col())};
}

// Types byte by byte under the current insert mode. False means that typing stopped, either
// because the field takes none or because there was no room; the bytes typed before that stay in
// the field.
bool type_into_field(std::string_view text) {
    ensure_loaded();
    CursorState& c = cur();
    if (!c.editable) return false;
    const bool insert = editor_settings().insert_mode;
    for (char ch : text) {
        // Read again for each byte, because to_column has moved the cursor since the last one.
        int at = c.field_col;
        if (at < 0 || at > c.field_last) return false;
        std::string& b = c.buffer;
        // The cursor may stand beyond the text: with 3 bytes in the buffer and the cursor at
        // column 6, blanks fill columns 3 to 5 first.
        if (static_cast<int>(b.size()) < at) b.resize(static_cast<size_t>(at), ' ');
        if (insert) {
            // Inserting would push a non-blank out of the last column, so it is refused: with
            // field_last 4, "abcde" ends at 5 and nothing more fits.
            if (static_cast<int>(end_of_text(b)) > c.field_last) return false;
            b.insert(b.begin() + at, ch);
            // The check above leaves only blanks to be cut off here, so no text is lost.
            if (static_cast<int>(b.size()) > c.field_last + 1) b.resize(static_cast<size_t>(c.field_last + 1));
        } else if (at < static_cast<int>(b.size())) {
            b[static_cast<size_t>(at)] = ch;
        } else {
            b.push_back(ch);
        }
        // A prefix field is held to five bytes in either mode, whatever field_last allows.
        if (c.kind == FieldKind::prefix && b.size() > 5) b.resize(5);
        changed();
        to_column(at + 1);
    }
    return true;
}

void run_sos_operation(std::string_view word) {
    // A word is looked up when its turn comes, so when cmd_sos meets an unknown one, the
    // operations before it have already been carried out.
    const int i = find_sos(word);
    if (i < 0) raise_error(kErrInvalidOperand, word);
    sos_table()[static_cast<size_t>(i)].run();
}

void cmd_sos() {
    if (ring_empty()) {
        // The operations need a current window, so an empty ring ends the command with return code
        // 6 before a word is read.
        set_command_return_code(6);
        return;
    }
    while (next_word()) run_sos_operation(word_buffer().view());
}

namespace {

// The operand text after the word read last (the command word, or DEFINE's
// name) and exactly one blank: the readers have skipped every blank by now.
std::string_view text_after_word() {
    const ParseCursor& pc = parse_cursor();
    // The end of the last word is used if it lies within the operands, else the parse position.
    // Only one blank is dropped: "cmdline" followed by three blanks and "x" yields two blanks and
    // "x".
    const char* from = pc.word_end && pc.word_end <= pc.end ? pc.word_end : pc.pos;
    if (from < pc.end && *from == ' ') ++from;
    return std::string_view(from, static_cast<size_t>(pc.end - from));
}

}  // namespace


// The input ended, or the editor was told to end, while a macro waited for a key:
// the macro stops at its next clause (the break flag) and the command ends here.
[[noreturn]] void input_gone() {
    break_flag().store(true);
    raise_break();
}

void cmd_readv() {
    // Without the macro's variables there is nowhere to put the result.
    if (!g_clause_variables) raise_error(kErrMacroOnly);
    if (!next_word_lower()) raise_error(kErrTooFewOperands);
    std::string what(word_buffer().view());
    // A leading part of the word is enough, so "k" and "ke" work too. A longer word such as "keys"
    // does not match, since substr gives at most "key".
    if (what.size() >= 1 && std::string_view("key").substr(0, what.size()) == what) {
        bool ignore_mouse = true;
        if (next_word_lower()) {
            std::string opt(word_buffer().view());
            // IGNOREMOUSE, the default, may be cut down to one letter; NOIGNOREMOUSE needs at
            // least "noi".
            if (opt.size() >= 1 && std::string_view("ignoremouse").substr(0, opt.size()) == opt) ignore_mouse = true;
            else if (opt.size() >= 3 && std::string_view("noignoremouse").substr(0, opt.size()) == opt) ignore_mouse = false;
            else raise_error(kErrInvalidOperand, opt);
        }
        expect_end();
        platform::Console* console = display().console();
        Services* services = running_services();
        if (!console) raise_error(kErrInvalidOperand, "READV KEY needs the screen");
        // Redrawn before the wait, so that the user sees what the macro has done so far.
        display().refresh();
        VariableAccess* vars = g_clause_variables;
        while (true) {
            // One event, from the service layer when it runs, else the console.
            std::optional<platform::ConsoleEvent> ev;
            if (services) {
                WaitResult w = services->wait(-1);
                platform::ConsoleEvent e;
                switch (w.kind) {
                case WaitKind::key: e.kind = platform::EventKind::key; e.key = w.key; break;
                // The service layer's mouse events are passed on as presses, the one action that
                // the test further down lets through.
                case WaitKind::mouse: e.kind = platform::EventKind::mouse; e.mouse.action = platform::MouseAction::press; break;
                case WaitKind::resize: e.kind = platform::EventKind::resize; break;
                case WaitKind::terminate: e.kind = platform::EventKind::terminate; break;
                case WaitKind::end_of_input: e.kind = platform::EventKind::end_of_input; break;
                // This continues the while loop, not the switch: a kind not listed is dropped and
                // the wait starts again.
                default: continue;
                }
                ev = e;
                if (services->break_pending()) {
                    services->clear_break();
                    break_flag().store(true);
                }
            } else {
                ev = console->poll_event(-1);
            }
            if (!ev) continue;
            // Tested before the event is used, so a break wins over a key that arrived with it.
            if (break_requested()) raise_break();
            if (ev->kind == platform::EventKind::mouse) {
                if (ev->mouse.action != platform::MouseAction::press) continue;
                // Under NOIGNOREMOUSE a click ends the command with return code 2, and none of the
                // READV variables is assigned.
                if (!ignore_mouse) {
                    set_command_return_code(2);
                    return;
                }
                const EditorSettings& es = editor_settings();
                console->beep(es.mouse_beep_frequency, es.mouse_beep_duration);
                continue;
            }
            if (ev->kind == platform::EventKind::resize) {
                // The wait survives a resize: the display takes the new size and is redrawn, and
                // the macro notices nothing.
                platform::ScreenSize s = console->size();
                display().resize(s.rows, s.cols);
                display().refresh();
                continue;
            }
            if (ev->kind == platform::EventKind::terminate || ev->kind == platform::EventKind::end_of_input)
                input_gone();
            if (ev->kind != platform::EventKind::key) raise_break();
            const KeyEvent& k = ev->key;
            // A scan code without a character and without an entry in the key table is passed
            // over; it enters neither the history nor the result.
            if (k.scan != 0 && k.character == 0 && key_table().find_event(k) < 0) continue;
            // The key is not dispatched, so it is recorded here, where query_lastkey_items can
            // find it.
            key_history().push(k);
            std::vector<std::string> items = key_event_items(k);
            // READV.0 holds the number of items, READV.1 to READV.5 the items themselves. After
            // the first failure no more are assigned, and the error is raised once.
            bool ok = vars->assign("READV.0", "5");
            for (size_t i = 0; i < items.size(); ++i)
                ok = ok && vars->assign("READV." + std::to_string(i + 1), items[i]);
            if (!ok) raise_error(kErrRexxVariableAccess);
            return;
        }
    }
    if (what.size() >= 1 && std::string_view("cmdline").substr(0, what.size()) == what) {
        // READV CMDLINE [text]: the text waits on the command line for editing;
        // Enter ends it and hands back the line as entered.
        std::string initial(text_after_word());
        // The rest of the line is the text, blanks included, so all of it is marked as read once
        // it has been copied.
        set_parse_position(parse_cursor().end);
        VariableAccess* vars = g_clause_variables;
        if (win().command_row < 0) raise_error(kErrNoCommandLine);
        if (!display().console()) raise_error(kErrInvalidOperand, "READV CMDLINE needs the screen");
        std::string line;
        read_command_line_input(initial, line);
        if (!vars->assign("READV.0", "1") || !vars->assign("READV.1", line)) raise_error(kErrRexxVariableAccess);
        return;
    }
    raise_error(kErrInvalidOperand, what);
}

bool read_command_line_input(std::string initial, std::string& line) {
    WindowLayout& w = win();
    if (w.command_row < 0) raise_error(kErrNoCommandLine);
    platform::Console* console = display().console();
    if (!console) return false;
    Services* services = running_services();
    // What was typed in the field the cursor is leaving is written back first, before the command
    // line takes its place.
    display().write_back_cursor_field();
    put_command_line(w, initial);
    // Editing starts behind the given text: with "abc" the cursor goes to column 3.
    to_column(static_cast<int>(initial.size()));
    while (true) {
        display().refresh();
        KeyEvent k;
        if (services) {
            WaitResult r = services->wait(-1);
            // Ends in a raised break and not in a false return, so the waiting macro stops too.
            if (r.kind == WaitKind::terminate || r.kind == WaitKind::end_of_input) input_gone();
            if (r.kind != WaitKind::key) continue;
            k = r.key;
        } else {
            std::optional<platform::ConsoleEvent> ev = console->poll_event(-1);
            if (!ev) continue;
            if (ev->kind == platform::EventKind::terminate || ev->kind == platform::EventKind::end_of_input)
                input_gone();
            if (ev->kind != platform::EventKind::key) continue;
            k = ev->key;
        }
        if (break_requested()) raise_break();
        const int entry = key_table().find_event(k);
        // An entry stands for a key together with its shift state. Without an entry the key stays
        // -1, matches neither Enter key, and state_of is not asked.
        const int key = entry >= 0 ? KeyTable::key_of(entry) : -1;
        const bool enter = (key == platform::keys::enter || key == platform::keys::numenter) &&
                           KeyTable::state_of(entry) == KeyState::plain;
        // Enter with the cursor elsewhere does not end the input; it is dispatched like the other
        // keys.
        if (enter && on_command_line()) {
            ensure_loaded();
            // Taken from the field's buffer, which has the latest typing. The buffer is then
            // emptied and its mark dropped, so that no later write-back puts the text on the
            // command line again.
            line = cur().buffer;
            cur().buffer.clear();
            cur().modified = false;
            put_command_line(w, {}, false);
            return true;
        }
        // Everything else is an ordinary key, its definition and all.
        VariableAccess* saved = g_clause_variables;
        // A key's definition may run commands, and these must not pass for the macro's own: while
        // the pointer is null, in_macro_command is false and a READV among them is refused. The
        // pointer is put back on both ways out, or the macro could not receive its result.
        g_clause_variables = nullptr;
        try {
            dispatch_key(k);
        } catch (...) {
            g_clause_variables = saved;
            throw;
        }
        g_clause_variables = saved;
    }
}

}  // namespace virno
