// The values of the options that are only queried (the focus line's and
// column's place, the file's size and state, the last message and return code,
// the program's version and limits), and ALT, whose SET is not built.
#include <algorithm>
#include <string>

#include "editor/command/command_line_options.hh"
#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/commands/scroll_commands.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/input/input_commands.hh"

namespace virno {

OptionItems query_alt() {
    return {std::to_string(current_file().autosave_alterations), std::to_string(current_file().save_alterations)};
}

OptionItems query_column() { return {std::to_string(view_column(current_view()) + 1)}; }
OptionItems query_defprofile() { return {editor_settings().default_profile}; }
OptionItems query_efileid() { return {current_file().disk.loaded_name}; }
OptionItems query_eof() { return {on_off(focus_line() == current_view().range_bottom)}; }

OptionItems query_filestatus() {
    const FileRecord& f = current_file();
    OptionItems items;
    switch (f.disk.lock) {
    case LockState::DenyReadWrite: items.push_back("denyreadwrite"); break;
    case LockState::DenyWrite: items.push_back("denywrite"); break;
    case LockState::None: items.push_back("none"); break;
    }
    items.push_back(f.disk.have_stamp && !(f.disk.mode & 0222) ? "readonly" : "readwrite");
    return items;
}

OptionItems query_isa() {
    return {std::to_string(startup_options().isa_size ? startup_options().isa_size : 10)};
}

OptionItems query_lastkey() { return query_lastkey_items(1); }

// QUERY LASTKEY n: the n-th most recent key.
bool answer_lastkey() {
    if (at_operands_end()) return false;
    const int n = next_number(-999999, 999999, 0, 0, kNumberLast);
    std::string text = "lastkey";
    for (const std::string& item : query_lastkey_items(n)) text += ' ' + item;
    show_message(text);
    return true;
}

OptionItems query_lastmsg() { return {current_view().last_message}; }
OptionItems query_lastrc() { return {std::to_string(previous_return_code())}; }

// QUERY LENGTH: the focus line up to the truncation column, without its
// trailing blanks unless TRAILING is ON.
OptionItems query_length() {
    const int32_t n = focus_line();
    std::string text;
    if (n >= 1 && n <= current_file().lines) {
        const LineNode* node = line_node_at(n);
        text.resize(static_cast<size_t>(node->length()));
        node->expand_to(text.data());
    }
    size_t length = std::min(text.size(), static_cast<size_t>(std::max(view_settings().trunc, 0)));
    if (file_settings().trailing != Trailing::On)
        while (length > 0 && text[length - 1] == ' ') --length;
    return {std::to_string(length)};
}

OptionItems query_line() { return {std::to_string(focus_line())}; }
OptionItems query_nbfile() { return {std::to_string(ring().file_count), "100"}; }
OptionItems query_size() { return {std::to_string(current_file().lines)}; }
OptionItems query_tof() { return {on_off(focus_line() == current_view().range_top)}; }
OptionItems query_vershift() { return {std::to_string(vershift())}; }
OptionItems query_version() { return {"VIRNO", "5.00", "P4", "Oct 30 1997 "}; }
OptionItems query_width() { return {std::to_string(max_line_length())}; }

}  // namespace virno
