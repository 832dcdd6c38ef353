// The key table and the cursor as the macro store and its host see them.
#include "editor/input/key_macros.hh"

#include <cstdio>

#include "editor/core/editor_error.hh"
#include "editor/core/debug_window.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"
#include "editor/input/field_cursor.hh"
#include "editor/input/editor_booleans.hh"
#include "editor/input/debug_prompt.hh"
#include "editor/input/input_commands.hh"
#include "editor/input/key_dispatch.hh"
#include "editor/macros/macro_hooks.hh"
#include "editor/macros/macro_run.hh"
#include "editor/macros/macro_store.hh"

namespace virno {
namespace {

int find_key(std::string_view name) { return KeyTable::find_key(name); }

// Gives null for an undefined entry. Otherwise the pointer leads into the table's own entry, so a
// later define or undefine of that key changes the text behind it; copy it first if the old text
// is still needed.
const std::string* key_definition(int entry) {
    const KeyEntry& e = key_table().entry(entry);
    return (e.flags & key_flags::defined) ? &e.definition : nullptr;
}

// The flag is gone after any define, even one that repeats the built-in text word for word.
bool key_builtin(int entry) { return (key_table().entry(entry).flags & key_flags::builtin) != 0; }

void define_key(int entry, std::string text) { key_table().define(entry, std::move(text)); }

void undefine_key(int entry) { key_table().undefine(entry); }

std::string key_undefined_text(int entry) { return key_table().undefined_text(entry); }

// Gives the bare command, not a quoted VEXX clause as undefined_text does, so a quote character
// needs no doubling here. Empty for a key that types nothing.
std::string key_undefined_command(int entry) {
    if (!key_table().typable(entry)) return {};
    return std::string("text ") + static_cast<char>(key_table().entry(entry).character);
}

// A line of standard input, for the line loop (no console).
bool read_stdin_line(std::string& line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(stdin)) != EOF) {
        // Set by any byte, the line end included: a blank line gives true with an empty `line`,
        // and only end of input before the first byte gives false. A last line without a newline
        // still counts.
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

}  // namespace

bool cursor_boolean(std::string_view name, bool& result) { return editor_boolean(name, result); }

bool read_console_line(std::string& line) {
    if (!display().console()) return read_stdin_line(line);
    // Without a command line the line input is refused: PULL parses "".
    if (ring_empty() || input::win().command_row < 0) return false;
    return read_command_line_input("", line);
}

MacroHooks input_macro_hooks() {
    MacroHooks h;
    h.keys.find = find_key;
    h.keys.definition = key_definition;
    h.keys.builtin = key_builtin;
    h.keys.define = define_key;
    h.keys.undefine = undefine_key;
    h.keys.name = KeyTable::entry_name;
    h.keys.undefined_text = key_undefined_text;
    h.keys.undefined_command = key_undefined_command;
    h.keys.entries = key_entry_count;
    h.editor_boolean = editor_boolean;
    h.read_line = read_console_line;
    h.debug_window_open = [] { return debug_window().open; };
    h.debug_write = debug_write;
    h.debug_read = read_debug_line;
    return h;
}

// Compiles the text first and runs it only if that succeeds; on an error the message is shown and
// the command return code is handed back instead. Text without a newline is compiled as a single
// line.
int run_key_macro(std::string_view name, std::string_view text, std::string_view argument) {
    MacroHandle macro;
    const bool single = text.find('\n') == std::string_view::npos;
    if (int error = compile_macro(text, single, macro)) {
        show_error(error);
        return command_return_code();
    }
    return run_macro_text(macro, name, argument);
}

}  // namespace virno
