// SET POINT and QUERY POINT: names of lines, kept by the line store.
#include <algorithm>
#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"

namespace virno {

// SET POINT .name [OFF]: the name moves to the focus line, or with OFF is
// removed.
void set_point() {
    require_word();
    const std::string name(word_buffer().view());
    if (name.size() < 2 || name[0] != '.') raise_error(kErrInvalidLineName, name);
    bool off = false;
    if (next_word_lower()) {
        if (word_buffer().view() != "off") raise_error(kErrInvalidOperand);
        off = true;
    }
    expect_end();
    if (off) {
        if (const int error = remove_line_name(name)) raise_error(error);
        return;
    }
    remove_line_name(name);
    add_line_name(name, focus_line());
}

OptionItems query_point() { return line_names_at(focus_line()); }

// QUERY POINT *: one message for every named line, in the order of the lines.
bool answer_point() {
    if (!more_operands()) return false;
    require_word();
    if (word_buffer().view() != "*") raise_error(kErrInvalidOperand);
    expect_end();
    const FileRecord& f = current_file();
    if (f.names.empty()) raise_error(kErrNoLinesNamed);
    std::vector<LineNumber> lines;
    for (const LineName& n : f.names) lines.push_back(n.number);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    for (LineNumber line : lines) {
        std::string text = "point";
        for (const std::string& name : line_names_at(line)) text += ' ' + name;
        show_message(text);
    }
    return true;
}

}  // namespace virno
