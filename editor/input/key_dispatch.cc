// Key dispatch: break test, lookup, history, then the definition.
#include "editor/input/key_dispatch.hh"

#include <algorithm>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/settings.hh"
#include "editor/core/undo_log.hh"
#include "editor/input/input_state.hh"
#include "editor/input/key_macros.hh"
#include "editor/input/sos_operations.hh"
#include "editor/macros/macro_commands.hh"
#include "editor/macros/macro_run.hh"
#include "platform/utf8.hh"

namespace virno {

KeyTable& key_table() { return input_state().keys; }
KeyHistory& key_history() { return input_state().last_keys; }
HitQueue& hit_queue() { return input_state().hits; }

namespace {

TypeTextHook g_type_text = nullptr;

}  // namespace

void set_type_text_hook(TypeTextHook hook) { g_type_text = hook; }

int type_key_text(std::string_view chars) {
    if (g_type_text) return g_type_text(chars);
    return execute_command("text " + std::string(chars));
}

namespace {

// A character outside ASCII that arrived as UTF-8. Under CHARSET UTF8 its
// bytes are typed as one character; under CP437 its code page byte goes the
// way of any character (false), and without one the keystroke is refused with
// a beep. True when it was dealt with here.
bool type_unicode(const KeyEvent& event) {
    if (event.code_point < 0x80) return false;
    if (editor_settings().charset_utf8) {
        type_key_text(platform::encode_utf8(event.code_point));
        return true;
    }
    if (event.character != 0) return false;
    sos_beep();
    return true;
}

// Pasted text is typed, never run: printable characters go into the field,
// a pasted line end in the file area starts a new line, other keys are dropped.
void paste_key(const KeyEvent& event) {
    if (type_unicode(event)) return;
    if (event.character >= 0x20 && event.character != 0x7F) {
        type_key_text(std::string(1, static_cast<char>(event.character)));
        return;
    }
    const int entry = key_table().find_event(event);
    const int key = entry >= 0 ? KeyTable::key_of(entry) : -1;
    if ((key == platform::keys::enter || key == platform::keys::numenter)) {
        bool on_command = true;
        cursor_boolean("command", on_command);
        if (!on_command) execute_command("sos lineadd firstcol");
    }
}

// Enter with its built-in definition, pressed in the prefix area: the commands
// typed there run once the definition has moved the cursor on.
bool enter_on_prefix(const KeyAction& a) {
    if (a.entry < 0) return false;
    const int key = KeyTable::key_of(a.entry);
    if (key != platform::keys::enter && key != platform::keys::numenter) return false;
    if (KeyTable::index(key, KeyState::plain) != a.entry) return false;
    if (!(key_table().entry(a.entry).flags & key_flags::builtin)) return false;
    bool in_prefix = false;
    cursor_boolean("inprefix", in_prefix);
    return in_prefix;
}

}  // namespace

void dispatch_key(const KeyEvent& event) {
    // A break still pending when a key comes interrupted nothing (it came while
    // the editor waited): it is spent, and the key, typed after it, is kept.
    if (break_requested()) break_flag().store(false);
    if (event.character == 0 && event.scan == 0 && event.code_point == 0) return;
    key_history().push(event);
    if (event.pasted) {
        paste_key(event);
        return;
    }
    if (event.scan == 0 && type_unicode(event)) return;
    // The definition runs by its entry: its text is not copied here.
    KeyAction a = key_table().action(event, false);
    switch (a.kind) {
    case KeyAction::nothing: break;
    case KeyAction::run_macro: {
        const bool then_prefix = enter_on_prefix(a);
        run_key_definition(a.entry, {});
        if (then_prefix) execute_command("sos doprefix");
        break;
    }
    case KeyAction::type_text: type_key_text(a.text); break;
    case KeyAction::run_command:
        if (a.entry < 0) {
            // "macro ascii n": the ascii pseudo key's definition with the code.
            run_key_definition(KeyTable::index(platform::keys::ascii, KeyState::plain), std::to_string(event.character));
        } else {
            execute_command(a.text);
        }
        break;
    }
}

char key_typed_character(const KeyEvent& event) {
    if (event.pasted || event.code_point >= 0x80) return 0;
    const int c = key_table().typed_character(event);
    return c >= 0x20 && c < 0x7F ? static_cast<char>(c) : 0;
}

void dispatch_typing_keys(std::span<const KeyEvent> keys, std::string_view chars) {
    if (break_requested()) break_flag().store(false);
    // Only the newest keys stay in the history: the ones before them would
    // only be pushed out again.
    const size_t kept = std::min(keys.size(), static_cast<size_t>(KeyHistory::size));
    KeyHistory& history = key_history();
    for (const KeyEvent& event : keys.last(kept)) history.push(event);
    type_key_text(chars);
}

void run_key_entry(int entry) {
    const KeyEntry& e = key_table().entry(entry);
    if (!(e.flags & key_flags::defined) && key_table().typable(entry)) {
        type_key_text(std::string(1, static_cast<char>(e.character)));
        return;
    }
    run_key_definition(entry, {});
}

bool HitQueue::push(std::string name) {
    if (size_ == limit) return false;
    names_[(head_ + size_) % limit] = std::move(name);
    ++size_;
    return true;
}

std::string HitQueue::pop() {
    std::string name = std::move(names_[head_]);
    head_ = (head_ + 1) % limit;
    --size_;
    return name;
}

void run_hit_queue() {
    HitQueue& q = hit_queue();
    while (!q.empty()) {
        if (break_requested()) {
            q.clear();
            return;
        }
        const std::string name = q.pop();
        // Each name is a user action of its own: one UNDO level. A name that
        // is no longer a key or an in-storage macro is skipped.
        undo_begin_action();
        if (!macro_or_key_exists(name)) continue;
        try {
            run_macro_by_name(name, {}, std::nullopt, MacroRequest::Other);
        } catch (const BreakInterrupt&) {
            report_break();
        } catch (const EditorError&) {
        }
    }
}

void cmd_hit() {
    if (!next_word()) raise_error(kErrTooFewOperands);
    do {
        std::string name(word_buffer().view());
        if (!macro_or_key_exists(name)) raise_error(kErrMacroNotFound, name);
        if (!hit_queue().push(name)) raise_error(kErrHitQueueFull);
    } while (next_word());
}

}  // namespace virno
