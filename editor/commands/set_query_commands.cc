// SET, QUERY, MODIFY, STATUS and EXTRACT over the option rows. SET parses into
// copies of the three settings records and commits only when every operand was
// accepted; what each option reads and shows is its row's SET and QUERY part.
#include <algorithm>
#include <cctype>
#include <string>

#include "editor/command/executor.hh"
#include "editor/command/option_table.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/option_values.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_table.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "editor/input/field_cursor.hh"
#include "editor/input/input_commands.hh"
#include "editor/vexx/macro_host.hh"

namespace virno {
namespace {

// The option row named by the next word: error 3 without one, 1 when unknown.
int read_option_row() {
    require_word();
    int row = lookup_option(word_buffer().view());
    if (row == kNoKeyword) raise_error(kErrInvalidOperand);
    return row;
}

const OptionEntry& row_at(int row) { return option_table()[static_cast<size_t>(row)]; }

bool has_set_part(const OptionEntry& e) { return e.set.draft || e.set.live; }

[[noreturn]] void raise_not_built(const char* command, const OptionEntry& e) {
    raise_error(kErrInvalidOperand, std::string(command) + " " + upper_case(e.name) + " is not yet available");
}

// The option's name and its items, joined with blanks and cut to 160
// characters.
std::string query_text(const OptionEntry& e) {
    constexpr size_t kQueryTextLimit = 160;
    std::string text = e.name;
    for (const std::string& item : e.query.items()) text += ' ' + item;
    if (text.size() > kQueryTextLimit) text.resize(kQueryTextLimit);
    return text;
}

// An item of EXTRACT: keywords in upper case, names and texts as they are.
std::string extract_item(const OptionEntry& e, size_t index, const std::string& item) {
    // EXTRACT's own items are already as it shows them.
    const bool text = e.extract.texts || e.extract.items || (index < 32 && (e.extract.text_items >> index) & 1u);
    return text ? item : upper_case(item);
}

// MODIFY's SET command on the command line, the cursor after its text.
void put_modified_command_line(std::string text) {
    if (ring_empty() || !display().attached()) {
        if (!ring_empty()) current_view().command_line = std::move(text);
        return;
    }
    WindowLayout& w = input::win();
    const int end = static_cast<int>(text.size());
    input::put_command_line(w, std::move(text));
    if (w.command_row >= 0) input::to_column(end);
}

}  // namespace

bool option_has_set_handler(std::string_view name) {
    const int row = option_index(name);
    return row != kNoKeyword && has_set_part(row_at(row));
}

bool option_has_query_handler(std::string_view name) {
    const int row = option_index(name);
    return row != kNoKeyword && row_at(row).query.items;
}

void cmd_set() {
    const int row = read_option_row();
    const OptionEntry& entry = row_at(row);
    if (!option_settable(row)) raise_error(kErrInvalidOperand);
    if (!has_set_part(entry)) raise_not_built("SET", entry);
    if (entry.record != OptionRecord::Editor && ring_empty()) raise_error(kErrRingEmpty);
    if (at_operands_end() && !entry.set.without_operands) raise_error(kErrTooFewOperands);
    // What the options of the layout or of how lines are shown change must see
    // the text typed into the field under the cursor.
    if (!ring_empty() && (entry.flags & (kOptLayout | kOptDisplay))) write_back_cursor_field();
    if (entry.set.live) {
        entry.set.live();
        expect_end();
    } else {
        SettingsDraft d = live_draft();
        entry.set.draft(d);
        expect_end();
        commit_draft(d);
    }
    mark_option_changed(row);
    if (!ring_empty()) {
        if (entry.flags & kOptLayout) current_window().layout_changed = true;
        if (entry.flags & kOptDisplay) current_window().contents_changed = true;
    }
}

void cmd_modify() {
    const int row = read_option_row();
    const OptionEntry& entry = row_at(row);
    if (entry.modify == OptionModify::Operand) {
        std::string text = entry.modify_with_operand();
        expect_end();
        put_modified_command_line(std::move(text));
        return;
    }
    // Only an option that SET takes can be modified.
    if (entry.modify == OptionModify::Refused || !option_settable(row)) raise_error(kErrInvalidOperand);
    if (!entry.query.items) raise_not_built("MODIFY", entry);
    expect_end();
    std::string text = std::string("set ") + entry.name;
    const char* separator = entry.modify == OptionModify::Lines ? " :" : " ";
    for (const std::string& item : entry.query.items()) text += separator + item;
    put_modified_command_line(std::move(text));
}

void cmd_query() {
    const OptionEntry& entry = row_at(read_option_row());
    if (!entry.query.items) raise_not_built("QUERY", entry);
    if (ring_empty() && !entry.query.without_file) raise_error(kErrRingEmpty);
    if (entry.query.answer && entry.query.answer()) return;
    expect_end();
    show_message(query_text(entry));
}

// STATUS [ALL|CHANGED]: the QUERY texts of the options STATUS lists, packed
// into lines in columns of a quarter of the screen width.
void cmd_status() {
    constexpr ValueKeyword kWhich[] = {{"all", 1, 0}, {"changed", 1, 1}};
    const bool changed_only = more_operands() && read_keyword(kWhich) == 1;
    expect_end();
    if (view_settings().msgmode) flush_messages();
    const int width = std::max(editor_settings().screen_columns, 8);
    const int w = width / 4;
    std::string line;
    // Each line is shown as it was packed, the padding of its last text too.
    auto show = [&line] {
        if (!line.empty()) show_message(line);
        line.clear();
    };
    const auto table = option_table();
    for (size_t row = 0; row < table.size(); ++row) {
        const OptionEntry& e = table[row];
        const uint8_t flags = option_flags(static_cast<int>(row));
        if (!(flags & kOptStatus) || (flags & kOptNoStatus)) continue;
        if (changed_only && !(flags & kOptChanged)) continue;
        if (!e.query.items) continue;  // not built yet
        std::string text = query_text(e);
        const int length = static_cast<int>(text.size());
        const int cell = length < w - 2 ? w : length < 2 * w - 2 ? 2 * w : length < 3 * w - 2 ? 3 * w : width;
        if (!line.empty() && static_cast<int>(line.size()) + cell > width) show();
        text.resize(static_cast<size_t>(std::max(cell, length)), ' ');
        line += text;
    }
    show();
}

namespace {

// The items EXTRACT gives for an option named with operand text (MACRO's
// name, LASTKEY's number, SYNONYM's "*"), which the option must use up.
OptionItems extract_with_operand(const OptionEntry& entry, std::string_view operand) {
    if (!entry.extract.with_operand) raise_error(kErrInvalidOperand, std::string(operand));
    const ParseCursor enclosing = parse_cursor();
    const std::string text(operand);
    set_parse_text(text);
    try {
        OptionItems items = entry.extract.with_operand();
        expect_end();
        parse_cursor() = enclosing;
        return items;
    } catch (...) {
        parse_cursor() = enclosing;
        throw;
    }
}

// One option's items into STEM.1 .. STEM.n and STEM.0; the error number, or 0.
// The name may be followed by operand text for the options that take one.
int extract_option(VariableAccess& vars, std::string_view typed) {
    const size_t blank = typed.find(' ');
    std::string name(typed.substr(0, blank));
    std::string_view operand = blank == std::string_view::npos ? std::string_view{} : typed.substr(blank);
    while (!operand.empty() && is_blank(operand.front())) operand.remove_prefix(1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.empty() || typed.size() > 100) return kErrInvalidOperand;
    const int row = lookup_option(name);
    if (row == kNoKeyword) return kErrInvalidOperand;
    const OptionEntry& entry = row_at(row);
    if (!entry.query.items) return kErrInvalidOperand;
    if (ring_empty() && !entry.query.without_file) return kErrRingEmpty;
    OptionItems items;
    try {
        SilentErrors quiet;  // an option that cannot answer only sets the return code
        items = !operand.empty()     ? extract_with_operand(entry, operand)
                : entry.extract.items ? entry.extract.items()
                                      : entry.query.items();
    } catch (const BreakInterrupt&) {
        throw;  // a break ends the EXTRACT and is reported as one
    } catch (const EditorError& e) {
        return e.number();
    }
    const std::string stem = entry.extract.stem ? entry.extract.stem : upper_case(entry.name);
    for (size_t i = 0; i < items.size(); ++i)
        vars.assign(stem + "." + std::to_string(i + 1),
                    operand.empty() ? extract_item(entry, i, items[i]) : items[i]);
    vars.assign(stem + ".0", std::to_string(items.size()));
    return 0;
}

}  // namespace

// EXTRACT /name/name/...: option values into the running macro's variables.
// Errors are silent; the first one stops the list and names the option in
// EXTRACT.0 and EXTRACT.1.
void cmd_extract() {
    VariableAccess* vars = clause_variables();
    if (!vars) raise_error(kErrMacroOnly);
    skip_blanks();
    std::string_view ops = remaining_operands();
    if (ops.empty()) raise_error(kErrTooFewOperands);
    const char delimiter = ops.front();
    if (std::isalnum(static_cast<unsigned char>(delimiter))) raise_error(kErrInvalidDelimiter);
    set_parse_position(parse_cursor().end);
    ops.remove_prefix(1);
    while (!ops.empty()) {
        const size_t cut = ops.find(delimiter);
        std::string_view name = ops.substr(0, cut);
        ops = cut == std::string_view::npos ? std::string_view{} : ops.substr(cut + 1);
        while (!name.empty() && is_blank(name.front())) name.remove_prefix(1);
        while (!name.empty() && is_blank(name.back())) name.remove_suffix(1);
        if (name.empty()) continue;
        if (const int error = extract_option(*vars, name)) {
            vars->assign("EXTRACT.0", "1");
            vars->assign("EXTRACT.1", name);
            set_last_error_number(error);
            set_command_return_code(error_return_code(error));
            return;
        }
    }
}

}  // namespace virno
