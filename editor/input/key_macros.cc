// The editor as host of the VEXX interpreter for key definitions.
#include "editor/input/key_macros.hh"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "editor/command/executor.hh"
#include "editor/command/option_table.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/file_record.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "editor/display/prefix_hooks.hh"
#include "editor/input/input_commands.hh"
#include "editor/input/input_state.hh"
#include "editor/input/mouse_handler.hh"
#include "editor/input/mouse_macros.hh"
#include "editor/system/services.hh"
#include "editor/vexx/interpreter.hh"

namespace virno {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A query function, "option.n": item n of the option's EXTRACT (n = 0: the
// count of items), with messages suppressed. Operand text for the EXTRACT is
// not taken: a non-empty argument is an invalid call.
HostFunction query_function(const std::string& name, std::span<const MacroArgument> args, std::string& result) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size() || name.size() - dot > 10)
        return HostFunction::not_found;
    const std::string number = name.substr(dot + 1);
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return HostFunction::not_found;
    std::string option = name.substr(0, dot);
    if (option == "equalsign") option = "=";
    const int row = option.size() <= 100 ? lookup_option(option) : kNoKeyword;
    if (row == kNoKeyword) return HostFunction::not_found;
    const OptionEntry& entry = option_table()[static_cast<size_t>(row)];
    if (!entry.query.items) return HostFunction::not_found;
    if (args.size() > 1 || (args.size() == 1 && args[0] && !args[0]->empty()))
        return HostFunction::invalid;
    OptionItems items;
    if (!ring_empty() || entry.query.without_file) {
        SilentErrors quiet;
        try {
            items = entry.extract.items ? entry.extract.items() : entry.query.items();
        } catch (const BreakInterrupt&) {
            throw;
        } catch (const EditorError&) {
            items.clear();
        }
    }
    const size_t n = static_cast<size_t>(std::stoul(number));
    if (n == 0) {
        result = std::to_string(items.size());
    } else if (n <= items.size()) {
        result = items[n - 1];
        if (!entry.extract.texts && !entry.extract.items)
            for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else {
        return HostFunction::invalid;
    }
    return HostFunction::done;
}

class EditorHost final : public MacroHost {
public:
    int run_command(std::string_view command, VariableAccess& variables) override {
        VariableAccess* outer = clause_variables();
        set_command_clause_variables(&variables);
        int rc;
        try {
            if (!run_builtin_macro_command(command, rc)) rc = execute_command(command);
        } catch (...) {
            set_command_clause_variables(outer);
            throw;
        }
        set_command_clause_variables(outer);
        return rc;
    }
    void say(std::string_view text) override { show_message(text); }
    bool break_requested() override { return virno::break_requested(); }
    int max_line_length() override { return static_cast<int>(virno::max_line_length()); }
    bool novalue() override { return editor_settings().novalue; }
    HostFunction call_function(std::string_view name, std::span<const MacroArgument> args, std::string& result,
                               VariableAccess&) override {
        bool value = false;
        if (!cursor_boolean(lower(name), value)) return query_function(lower(name), args, result);
        if (!args.empty()) return HostFunction::invalid;
        result.assign(1, value ? '1' : '0');
        return HostFunction::done;
    }
};

// The mouse's and the shift keys' Booleans; no block can be marked yet, so
// "block" is false.
bool mouse_boolean(std::string_view name, bool& result) {
    const MouseState& m = mouse_state();
    Services* services = running_services();
    const uint16_t shift = m.in_event ? m.shift : services ? services->shift_word() : uint16_t{0};
    if (name == "block") result = false;
    else if (name == "button1") result = m.buttons & 1u;
    else if (name == "button2") result = m.buttons & 2u;
    else if (name == "shift") result = shift & (platform::shift_bits::left_shift | platform::shift_bits::right_shift);
    else if (name == "ctrl") result = shift & platform::shift_bits::any_ctrl;
    else if (name == "mouseposvalid") result = m.click.valid;
    else if (name == "mouseposmodifiable") result = m.click.modifiable;
    else return false;
    return true;
}

}  // namespace

bool cursor_boolean(std::string_view name, bool& result) {
    result = false;
    if (ring_empty()) {
        static const char* known[] = {"command", "prefix", "inprefix", "prefixleft", "lineinp", "fullinp",
                                      "dir", "tof", "eof", "focustof", "focuseof", "insertmode",
                                      "multwindow", "topedge", "bottomedge", "current", "fileline", "shadow",
                                      "block", "button1", "button2", "shift", "ctrl", "mouseposvalid",
                                      "mouseposmodifiable", "pending"};
        return std::find(std::begin(known), std::end(known), name) != std::end(known);
    }
    Display& d = display();
    const CursorState& c = d.cursor().state();
    const WindowLayout& w = d.layout(ring().current_window);
    const ViewSettings& v = current_view().settings;
    const FileRecord& f = current_file();
    const bool on_command = c.row < 0 || c.row == w.command_row || c.kind == FieldKind::command;
    const bool in_file = !on_command;
    const int32_t focus = in_file ? c.line : current_view().current;
    if (name == "command") result = on_command;
    else if (name == "prefix") result = v.prefix != PrefixMode::Off;
    else if (name == "prefixleft") result = v.prefix != PrefixMode::Off && !v.prefix_right;
    else if (name == "inprefix") result = in_file && c.kind == FieldKind::prefix;
    else if (name == "lineinp") result = window_input_mode(ring().current_window) == InputMode::Line;
    else if (name == "fullinp") result = window_input_mode(ring().current_window) == InputMode::Full;
    else if (name == "dir") {
        result = f.kind == FileKind::DirectoryListing ||
                 (f.fileid.size() >= 4 && lower(f.fileid.substr(f.fileid.size() - 4)) == ".dir");
    } else if (name == "tof") result = in_file && c.line == 0;
    else if (name == "eof") result = in_file && c.line == f.lines + 1;
    else if (name == "focustof") result = focus == 0;
    else if (name == "focuseof") result = focus == f.lines + 1;
    else if (name == "insertmode") result = editor_settings().insert_mode;
    else if (name == "multwindow") result = ring().window_count > 1;
    else if (name == "current") result = in_file && c.row == w.current_row;
    else if (name == "fileline") result = in_file && c.line >= 1 && c.line <= f.lines;
    else if (name == "shadow") result = in_file && c.shadow_row;
    else if (name == "pending") result = prefix_hooks().pending && prefix_hooks().pending();
    else if (name == "topedge" || name == "bottomedge") {
        int first = -1, last = -1;
        for (int r = 0; r < w.nrows; ++r)
            if (w.rows[r].kind == RowKind::file_area && w.rows[r].line >= 0) {
                if (first < 0) first = r;
                last = r;
            }
        result = in_file && c.row == (name == "topedge" ? first : last);
    } else if (!mouse_boolean(name, result)) {
        return false;
    }
    return true;
}

int run_key_macro(std::string_view name, std::string_view text, std::string_view argument) {
    KeyMacroStore& store = input_state().key_macros;
    std::shared_ptr<MacroText> macro;
    if (auto found = store.texts.find(std::string(text)); found != store.texts.end()) {
        macro = found->second;
    } else {
        macro = std::make_shared<MacroText>();
        int bad_line = 0;
        int error = text.find('\n') == std::string_view::npos ? macro->load_single(text) : macro->load(text, &bad_line);
        if (error) {
            show_error(error);
            return command_return_code();
        }
        if (store.texts.size() >= KeyMacroStore::kLimit) store.texts.clear();
        store.texts.emplace(std::string(text), macro);
    }
    EditorHost host;
    Interpreter interpreter(host);
    // The shared copy keeps the text alive while it runs, even when a nested
    // definition drops the store.
    MacroOutcome outcome = interpreter.run_macro(*macro, name, argument);
    if (outcome.end == EndState::failed) {
        show_message(outcome.message, kMessageError);
        set_command_return_code(outcome.return_code);
        return outcome.return_code;
    }
    return 0;
}

}  // namespace virno
