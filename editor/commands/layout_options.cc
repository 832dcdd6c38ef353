// The options that place the rows of a window and of the screen: CMDLINE,
// MSGLINE, PREFIX, SCALE, TABLINE and STATUSLINE, and HIGHLIGHT, which picks
// the lines shown in the highlight colour. The display reads their values.
#include <cctype>
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/core/editor_error.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

constexpr ValueKeyword kCmdLine[] = {{"bottom", 1, int(CmdLinePos::Bottom)},
                                     {"off", 2, int(CmdLinePos::Off)},
                                     {"on", 2, int(CmdLinePos::On)},
                                     {"top", 1, int(CmdLinePos::Top)}};
constexpr ValueKeyword kHighlight[] = {{"altered", 1, int(HighlightKind::Altered)},
                                       {"off", 1, int(HighlightKind::Off)},
                                       {"select", 1, int(HighlightKind::Select)},
                                       {"tagged", 1, int(HighlightKind::Tagged)}};
constexpr ValueKeyword kPrefix[] = {{"nulls", 1, int(PrefixMode::Nulls)},
                                    {"off", 2, int(PrefixMode::Off)},
                                    {"on", 2, int(PrefixMode::On)},
                                    {"synonym", 1, -1}};
constexpr ValueKeyword kPrefixSide[] = {{"left", 1, 0}, {"right", 1, 1}};
constexpr ValueKeyword kStatusSide[] = {{"bottom", 1, 0}, {"top", 1, 1}};

constexpr size_t kPrefixSynonymLimit = 15;
constexpr size_t kPrefixSynonymLength = 14;

// The word just read, in lower case: prefix commands are case-blind.
std::string lower_word() {
    std::string w(word_buffer().view());
    for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return w;
}

// SET PREFIX SYNONYM name command: a new name for a prefix command, kept
// editor-wide; the same name again replaces its command.
void set_prefix_synonym(SettingsDraft& d) {
    require_word();
    std::string name = lower_word();
    if (name.size() > kPrefixSynonymLength) raise_error(kErrInvalidOperand, name);
    require_word();
    std::string command = lower_word();
    expect_end();
    auto& table = d.editor.prefix_synonyms;
    for (auto& [n, c] : table)
        if (n == name) {
            c = command;
            return;
        }
    if (table.size() == kPrefixSynonymLimit) raise_error(kErrSynonymTableFull);
    table.emplace_back(std::move(name), std::move(command));
}

}  // namespace

void set_cmdline(SettingsDraft& d) { d.view.cmdline = CmdLinePos(read_keyword(kCmdLine)); }
OptionItems query_cmdline() { return {keyword_name(kCmdLine, int(view_settings().cmdline))}; }

// SET HIGHLIGHT OFF|ALTERED|TAGGED|SELECT low [high|*]
void set_highlight(SettingsDraft& d) {
    ViewSettings& v = d.view;
    v.highlight = HighlightKind(read_keyword(kHighlight));
    if (v.highlight != HighlightKind::Select) return;
    v.highlight_low = read_number(0, 127);
    v.highlight_high = more_operands() ? next_number(v.highlight_low, 127, 127, 0, kNumberStar) : v.highlight_low;
}

OptionItems query_highlight() {
    const ViewSettings& v = view_settings();
    OptionItems items{keyword_name(kHighlight, int(v.highlight))};
    if (v.highlight == HighlightKind::Select) {
        items.push_back(std::to_string(v.highlight_low));
        items.push_back(std::to_string(v.highlight_high));
    }
    return items;
}

// SET MSGLINE ON [position [lines]] [OVERLAY]: the message line cannot be
// turned off. ON alone keeps what was set; with a position, the message rows
// overlay the file rows only when OVERLAY is given.
void set_msgline(SettingsDraft& d) {
    constexpr ValueKeyword kOverlay[] = {{"overlay", 1, 1}};
    ViewSettings& v = d.view;
    if (!read_on_off()) raise_error(kErrInvalidOperand);
    if (!next_word_lower()) return;
    auto is_overlay = [&] { return lookup_keyword(kOverlay, word_buffer().view()) != kNoKeyword; };
    bool have = true;
    if (!is_overlay()) {
        v.msgline = screen_position_of_word();
        have = next_word_lower();
        if (have && !is_overlay()) {
            v.msgline_lines = parse_number(1, 120, 0, 0, 0);
            have = next_word_lower();
        }
    }
    v.msgline_overlay = have;
    if (have && !is_overlay()) raise_error(kErrInvalidOperand);
}

OptionItems query_msgline() {
    const ViewSettings& v = view_settings();
    OptionItems items{"on", screen_position_text(v.msgline), std::to_string(v.msgline_lines)};
    if (v.msgline_overlay) items.push_back("overlay");
    return items;
}

// SET PREFIX ON|OFF|NULLS [LEFT|RIGHT] | SYNONYM name command
void set_prefix(SettingsDraft& d) {
    const int mode = read_keyword(kPrefix);
    if (mode < 0) {
        set_prefix_synonym(d);
        return;
    }
    d.view.prefix = PrefixMode(mode);
    if (more_operands()) d.view.prefix_right = read_keyword(kPrefixSide) == 1;
}

OptionItems query_prefix() {
    const ViewSettings& v = view_settings();
    return {keyword_name(kPrefix, int(v.prefix)), v.prefix_right ? "right" : "left"};
}

// SET SCALE ON|OFF [position], SET TABLINE ON|OFF [position]
void set_scale(SettingsDraft& d) {
    d.view.scale = read_on_off();
    if (more_operands()) d.view.scale_pos = read_screen_position();
}

OptionItems query_scale() { return {on_off(view_settings().scale), screen_position_text(view_settings().scale_pos)}; }

void set_tabline(SettingsDraft& d) {
    d.view.tabline = read_on_off();
    if (more_operands()) d.view.tabline_pos = read_screen_position();
}

OptionItems query_tabline() {
    return {on_off(view_settings().tabline), screen_position_text(view_settings().tabline_pos)};
}

// SET STATUSLINE ON|OFF [TOP|BOTTOM]: the windows are fitted to the rows left.
void set_statusline_draft(SettingsDraft& d) {
    d.editor.statusline = read_on_off();
    if (more_operands()) d.editor.statusline_top = read_keyword(kStatusSide) == 1;
}

void refit_windows() {
    display().resize(editor_settings().screen_rows, editor_settings().screen_columns);
    display().mark_all();
}

void set_statusline() { set_directly<set_statusline_draft, refit_windows>(); }

OptionItems query_statusline() {
    const EditorSettings& e = editor_settings();
    return {on_off(e.statusline), e.statusline_top ? "top" : "bottom"};
}

}  // namespace virno
