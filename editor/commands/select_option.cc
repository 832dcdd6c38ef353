// SET SELECT and QUERY SELECT: the selection levels of lines, which DISPLAY
// and SCOPE pick the lines they show by.
#include <algorithm>
#include <string>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"

namespace virno {
namespace {

constexpr int kHighestLevel = 127;

}  // namespace

// SET SELECT [+|-]n target: the level of each line of the target becomes n,
// or with a sign changes by n; levels stay within 0 to 127. Lines out of
// scope between them are left as they are. Afterwards the current line is as
// for the other commands over a target's lines.
void set_select() {
    require_word();
    std::string word(word_buffer().view());
    int sign = 0;
    if (word == "+" || word == "-") {
        sign = word == "+" ? 1 : -1;
        require_word();
        word = std::string(word_buffer().view());
        if (word[0] == '+' || word[0] == '-') raise_error(kErrInvalidNumber, word);
    } else if (word[0] == '+' || word[0] == '-') {
        sign = word[0] == '+' ? 1 : -1;
        word.erase(0, 1);
        word_buffer().assign(word);
    }
    const int n = parse_number(0, kHighestLevel, 0, 0, 0);
    TargetRequest req;
    req.flags = kTargetBoxBlockOk | kTargetStreamBlockOk;   // levels belong to whole lines
    resolve_target(req);
    expect_end();

    ViewRecord& view = current_view();
    const LineNumber origin = view.current;
    const bool backward = req.target.number < req.start.number;
    const LineNumber last_line = current_file().eof_number();
    LineNumber n_line = req.start.number, last_done = -1;
    for (LineNumber i = 0; i < req.line_count(); ++i, n_line += backward ? -1 : 1) {
        poll_break();
        if (n_line <= 0 || n_line >= last_line) continue;  // the range's Top and End lines
        goto_line(n_line);
        if (!current_line_visible()) continue;  // a line the target's count passed over
        const int level = sign == 0 ? n : std::clamp(get_level() + sign * n, 0, kHighestLevel);
        raise_if_error(set_level(level));
        last_done = n_line;
    }
    if (view.settings.stay) goto_line(origin);
    else goto_line(req.hit_end ? req.target.number : (last_done > 0 ? last_done : origin));
    refresh_scope_views();
    if (req.hit_end) set_command_return_code(1);
}

// QUERY SELECT: the focus line's level and the highest level in the file.
OptionItems query_select() {
    const FileRecord& f = current_file();
    const LineNumber focus = focus_line();
    int focus_level = 0, highest = 0;
    LineNumber n = 0;
    for (const LineNode* node = f.tof; node; node = node->next(), ++n) {
        poll_break();
        if (n >= 1 && n <= f.lines) highest = std::max(highest, node->level());
        if (n == focus) focus_level = n >= 1 && n <= f.lines ? node->level() : 0;
        if (node == f.eof) break;
    }
    return {std::to_string(focus_level), std::to_string(highest)};
}

}  // namespace virno
