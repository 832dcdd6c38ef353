// LPREFIX, QUERY PREFIX SYNONYM and the wiring of the pending prefix commands.
#include "editor/commands/prefix_commands.hh"

#include <cctype>
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/prefix_list.hh"
#include "editor/commands/prefix_process.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/prefix_hooks.hh"

namespace virno {
namespace {

// Links the pending prefix list to the rest of the editor through tables of function pointers, and
// carries out the commands that set or query prefix text by hand. install_prefix_commands fills
// those tables; from then on the line store's hooks renumber the list, and the display and block
// commands reach it without knowing its form. Handlers that work on the current file check
// ring_empty first. LPREFIX stores its text through the same entry function as the display hook,
// then starts the processing loop itself.
void (*g_previous_inserted)(FileRecord&, LineNumber) = nullptr;
void (*g_previous_deleted)(FileRecord&, LineNumber) = nullptr;

void on_inserted(FileRecord& f, LineNumber line) {
    prefix_line_inserted(f, line);
    if (g_previous_inserted) g_previous_inserted(f, line);
}

void on_deleted(FileRecord& f, LineNumber line) {
    prefix_line_deleted(f, line);
    if (g_previous_deleted) g_previous_deleted(f, line);
}

int enter_text(LineNumber line, std::string_view text, bool shadow_row) {
    // Without a file there is nothing to attach the text to, so the call stores nothing and still
    // reports success.
    if (ring_empty()) return 0;
    const int error = enter_prefix_text(current_file(), line, text, shadow_row);
    current_window().contents_changed = true;
    return error;
}

// Entries in error count as pending here too, since has_pending_prefix asks just whether the list
// has entries.
bool pending() { return !ring_empty() && has_pending_prefix(current_file()); }

void clear_prefix() {
    if (ring_empty()) return;
    clear_prefix_list(current_file());
    current_window().contents_changed = true;
}

void show_prefix_synonym(const std::string& name, const std::string& command) {
    // "%-5s %s", the command whole however long it is.
    std::string text = name;
    // A name of 2 characters is padded to 5, so its command starts in column 7; a name longer than
    // 5 stays whole and pushes its command right.
    if (text.size() < 5) text.resize(5, ' ');
    show_message(text + " " + command);
}

}  // namespace

void install_prefix_commands() {
    PrefixHooks& p = prefix_hooks();
    p.shown_text = shown_prefix_text;
    p.first_pending = first_pending_prefix;
    p.enter_text = enter_text;
    p.process = process_prefix_commands;
    p.pending = pending;
    BlockPrefixHooks& b = block_prefix_hooks();
    b.clear_prefix = clear_prefix;
    b.prefix_pending = pending;
    LineStoreHooks& l = line_store_hooks();
    // Saving the present hook when it is already on_inserted would make on_inserted call itself
    // without end, so a repeated install skips this step.
    if (l.inserted != on_inserted) {
        g_previous_inserted = l.inserted;
        l.inserted = on_inserted;
    }
    if (l.deleted != on_deleted) {
        g_previous_deleted = l.deleted;
        l.deleted = on_deleted;
    }
}

// LPREFIX text: the text (at most 5 characters) becomes the prefix text of the
// focus line, and the pending commands run.
void cmd_lprefix() {
    std::string_view text = remaining_operands();
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) raise_error(kErrTooFewOperands);
    if (text.size() > kPrefixWidth) raise_error(kErrInvalidOperand, text);
    // The false enters the text as typed on an ordinary row, so a show command, which needs a
    // shadow row, ends up in error.
    raise_if_error(enter_prefix_text(current_file(), current_view().current, text, false));
    process_prefix_commands();
}

// QUERY PREFIX SYNONYM * lists every synonym with its command; QUERY PREFIX
// SYNONYM name shows one (a name without a synonym stands for itself).
bool answer_prefix() {
    if (at_operands_end()) return false;
    require_word();
    if (!keyword_matches(word_buffer().view(), "synonym", 1)) raise_error(kErrInvalidOperand);
    require_word();
    std::string name(word_buffer().view());
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    expect_end();
    const auto& synonyms = editor_settings().prefix_synonyms;
    for (const auto& [synonym, command] : synonyms)
        if (name == "*" || synonym == name) {
            show_prefix_synonym(synonym, command);
            if (name != "*") return true;
        }
    // Reached for a name when no synonym matched; with * and no synonyms nothing is shown, yet the
    // query counts as answered.
    if (name != "*") show_prefix_synonym(name, name);
    return true;
}

}  // namespace virno
