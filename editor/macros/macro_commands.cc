// MACRO, DEFINE, IMMEDIATE, MACROS, PURGE and DEBUG.
#include "editor/macros/macro_commands.hh"

#include <algorithm>
#include <cctype>

#include "editor/command/executor.hh"
#include "editor/command/option_table.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/core/debug_window.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/fileid.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/macros/macro_files.hh"
#include "editor/macros/macro_hooks.hh"
#include "editor/macros/macro_run.hh"
#include "editor/macros/macro_state.hh"
#include "editor/vexx/trace_setting.hh"

namespace virno {
namespace {

std::string lower(std::string_view s) { return macro_name_key(s); }

// The operand text after the word read last and exactly one blank.
std::string_view text_after_word() {
    const ParseCursor& pc = parse_cursor();
    const char* from = pc.word_end && pc.word_end <= pc.end ? pc.word_end : pc.pos;
    if (from < pc.end && *from == ' ') ++from;
    return std::string_view(from, static_cast<size_t>(pc.end - from));
}

// The rest of the operands after `from` and exactly one blank.
std::string_view rest_after_one_blank(const char* from) {
    const ParseCursor& pc = parse_cursor();
    if (from < pc.end && *from == ' ') ++from;
    return std::string_view(from, static_cast<size_t>(pc.end - from));
}

// The argument text after the name just read (a word, or a fileid between
// double quotes) and the one blank that follows it.
std::string_view arguments_after_name() {
    const ParseCursor& pc = parse_cursor();
    const char* from = pc.word_end;
    if (from < pc.end && *from == '"') ++from;
    return rest_after_one_blank(from);
}

void end_operands() { set_parse_position(parse_cursor().end); }

// A final line feed ends the last line. The blanks, tabs and form feeds that
// a stored line lost at its start come back as as many blanks.
std::vector<std::string> split_lines(std::string_view source) {
    std::vector<std::string> lines;
    if (!source.empty() && source.back() == '\n') source.remove_suffix(1);
    size_t at = 0;
    while (true) {
        size_t end = source.find('\n', at);
        std::string_view line = source.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t indent = std::min(line.find_first_not_of(" \t\f"), line.size());
        lines.push_back(std::string(indent, ' ').append(line.substr(indent)));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return lines;
}

int key_entry(std::string_view name) {
    const MacroKeyHooks& keys = macro_hooks().keys;
    return keys.find ? keys.find(name) : -1;
}

std::string current_extension() { return ring_empty() ? std::string() : split_fileid(current_file().fileid).ext; }

}  // namespace

bool macro_or_key_exists(std::string_view name) { return key_entry(name) >= 0 || stored_macro_exists(name); }

std::vector<std::string> show_definition(std::string_view name) {
    const MacroKeyHooks& keys = macro_hooks().keys;
    const int entry = key_entry(name);
    if (entry >= 0) {
        if (const std::string* definition = keys.definition(entry)) return split_lines(*definition);
        return {keys.undefined_text(entry)};
    }
    // Found like any other lookup, so the macro moves to the front.
    if (MacroHandle macro = find_stored_macro(name)) return split_lines(macro->source);
    raise_error(kErrMacroNotInStorage, name);
}

void define_builtin_macros(std::string_view library) {
    load_library_text(library, "");
    for (NamedMacro& m : macro_state().store.macros) m.macro->flags &= static_cast<uint8_t>(~kMacroDefined);
}

// MACRO name [arguments]; for an implied macro the name is the command word,
// the run of letters at the start of the text.
void cmd_macro() {
    const CommandContext* ctx = current_context();
    const bool implied = ctx && (ctx->flags & kContextImpliedMacro);
    const bool quiet = ctx && (ctx->flags & kContextQuietMacro);
    skip_blanks();
    if (at_operands_end()) raise_error(kErrTooFewOperands);
    std::string name, arguments;
    if (implied) {
        const ParseCursor& pc = parse_cursor();
        const char* e = pc.pos;
        while (e < pc.end && std::isalpha(static_cast<unsigned char>(*e))) ++e;
        name.assign(pc.pos, e);
        arguments = rest_after_one_blank(e);
    } else {
        name = next_fileid();
        arguments = arguments_after_name();
    }
    end_operands();
    const int rc = run_macro_by_name(name, arguments, std::nullopt,
                                     implied ? MacroRequest::Implied : MacroRequest::Command, quiet);
    set_command_return_code(rc);
}

// DEFINE name text | DEFINE fileid.ext | DEFINE name
void cmd_define() {
    skip_blanks();
    if (!next_word()) raise_error(kErrTooFewOperands);
    const std::string name(word_buffer().view());
    const std::string text(text_after_word());
    end_operands();
    if (text.find_first_not_of(' ') != std::string::npos) {
        if (name.size() > kMacroNameMax) raise_error(kErrInvalidMacroName, name);
        if (text.size() > static_cast<size_t>(kMacroLineMax)) raise_error(kErrMacroLineTooLong);
        if (text.find('\0') != std::string::npos) raise_error(kErrNullCharacter);
        define_macro(lower(name), text, true);
        return;
    }
    const FileidParts parts = split_fileid(name);
    if (!parts.ext.empty() && key_entry(name) < 0) {
        std::string path;
        // Looked for as MACRO looks for a file: folded first, then as typed.
        const std::string folded = fold_macro_file_name(name);
        if (!find_macro_file(folded, path) && !find_macro_file(name, path)) raise_error(kErrFileNotFound, name);
        if (lower(parts.ext) == "vml") {
            load_library_file(path, current_extension());
            return;
        }
        MacroHandle macro;
        raise_if_error(read_macro_file(path, macro), path);
        if (parts.name.empty() || parts.name.size() > kMacroNameMax) raise_error(kErrInvalidMacroName, parts.name);
        define_macro(lower(parts.name), macro->source, false);
        return;
    }
    for (const std::string& line : show_definition(name)) show_message(line);
}

// IMMEDIATE text: one line run as the macro "immediate".
void cmd_immediate() {
    skip_blanks();
    const std::string text(remaining_operands());
    end_operands();
    if (text.size() > static_cast<size_t>(kMacroLineMax)) raise_error(kErrMacroLineTooLong);
    MacroHandle macro;
    raise_if_error(compile_macro(text, true, macro));
    set_command_return_code(run_macro_text(macro, "immediate", ""));
}

// PURGE name ...: a key loses its definition; an in-storage macro goes.
void cmd_purge() {
    skip_blanks();
    if (at_operands_end()) raise_error(kErrTooFewOperands);
    const MacroKeyHooks& keys = macro_hooks().keys;
    while (next_word()) {
        const std::string name(word_buffer().view());
        const int entry = key_entry(name);
        if (entry >= 0) {
            keys.undefine(entry);
            forget_key_macro(entry);
        } else {
            remove_stored_macro(name);
        }
    }
}

// MACROS [ALL | CHANGED | name ...] [(options]: the definitions into a new
// file ./macros.vml in the library layout.
void cmd_macros() {
    skip_blanks();
    std::string_view ops = remaining_operands();
    std::string options;
    if (const size_t paren = ops.find('('); paren != std::string_view::npos) {
        options = std::string(ops.substr(paren + 1));
        ops = ops.substr(0, paren);
    }
    enum class Which { All, Changed, Named } which = Which::All;
    std::vector<std::string> names;
    {
        std::string words(ops);
        size_t at = 0;
        while (at < words.size()) {
            const size_t b = words.find_first_not_of(' ', at);
            if (b == std::string::npos) break;
            const size_t e = std::min(words.find(' ', b), words.size());
            names.push_back(words.substr(b, e - b));
            at = e;
        }
    }
    if (names.size() == 1) {
        const std::string w = lower(names[0]);
        if (w.size() >= 3 && std::string_view("all").substr(0, w.size()) == w) which = Which::All, names.clear();
        else if (w.size() >= 7 && std::string_view("changed").substr(0, w.size()) == w) which = Which::Changed, names.clear();
        else which = Which::Named;
    } else if (!names.empty()) {
        which = Which::Named;
    }
    end_operands();
    // Every named definition must exist before the file is made.
    std::vector<std::pair<std::string, std::vector<std::string>>> listing;
    const MacroKeyHooks& keys = macro_hooks().keys;
    if (which == Which::Named) {
        for (const std::string& n : names) listing.emplace_back(lower(n), show_definition(n));   // named as DEFINE stores them
    } else {
        for (int e = 0; e < keys.entries; ++e) {
            const std::string* definition = keys.definition(e);
            if (!definition || (which == Which::Changed && keys.builtin(e))) continue;
            listing.emplace_back(keys.name(e), split_lines(*definition));
        }
        for (const NamedMacro& m : macro_state().store.macros) {
            if (which == Which::Changed && !(m.macro->flags & kMacroDefined)) continue;
            listing.emplace_back(m.name, split_lines(m.macro->source));
        }
    }
    const FileRecord* before = ring_empty() ? nullptr : &current_file();
    execute_command("v ./macros.vml (new " + options, kContextMacroListing);
    if (last_error_number() != 0 || ring_empty() || &current_file() == before) return;
    for (const auto& [name, lines] : listing) {
        poll_break();
        raise_if_error(insert_line(":" + name, current_view().settings.display_low, 0));
        for (const std::string& line : lines) raise_if_error(insert_line(line, current_view().settings.display_low, 0));
    }
    goto_file_top();
}

// DEBUG START name | DEBUG STOP name | DEBUG [/settings | -settings] name [arguments]
void cmd_debug() {
    skip_blanks();
    if (!next_word()) raise_error(kErrTooFewOperands);
    std::string first(word_buffer().view());
    const std::string key = lower(first);
    if (key == "start" || key == "stop") {
        if (!next_word()) raise_error(kErrTooFewOperands);
        const std::string name(word_buffer().view());
        expect_end();
        const bool on = key == "start";
        const int entry = key_entry(name);
        if (entry >= 0) {
            set_key_debug_mark(entry, on);
            return;
        }
        MacroHandle macro = find_stored_macro(name);
        if (!macro) raise_error(kErrMacroNotFound, name);
        if (on) macro->flags |= kMacroDebug;
        else macro->flags &= static_cast<uint8_t>(~kMacroDebug);
        return;
    }
    uint16_t trace = debug_default_trace();   // SET DEBUGGING's trace
    std::string name;
    if (first.front() == '/' || first.front() == '-') {
        if (!parse_trace_setting(std::string_view(first).substr(1), trace)) raise_error(kErrInvalidOperand, first);
        skip_blanks();
        name = next_fileid();
        if (name.empty()) raise_error(kErrTooFewOperands);
    } else {
        // The name again, as a fileid: the profile's comes between double quotes.
        set_parse_position(parse_cursor().word_start);
        name = next_fileid();
    }
    const std::string arguments(arguments_after_name());
    end_operands();
    const MacroHooks& h = macro_hooks();
    if (!(h.debug_window_open && h.debug_window_open())) {
        // Turned on only where SET DEBUGGING can do it.
        const int row = lookup_option("debugging");
        if (row != kNoKeyword) {
            const OptionEntry& e = option_table()[static_cast<size_t>(row)];
            if (e.set.draft || e.set.live) execute_command("debugging on");
        }
    }
    set_command_return_code(run_macro_by_name(name, arguments, trace, MacroRequest::Command));
}

}  // namespace virno
