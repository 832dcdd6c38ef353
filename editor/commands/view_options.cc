// The view's settings that searching, typing and showing read: CASE, ZONE,
// TRUNC, MARGINS, ARBCHAR, AUTOSCROLL, TABS, CURLINE, INPUTMODE, NEWLINES,
// WORD, and RANGE, SCOPE and DISPLAY, which change the live view.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/program_values.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

constexpr ValueKeyword kCaseEntry[] = {{"mixed", 1, 0}, {"upper", 1, 1}};
constexpr ValueKeyword kCaseCompare[] = {{"ignore", 1, 1}, {"respect", 1, 0}};
constexpr ValueKeyword kInputMode[] = {{"full", 1, int(InputMode::Full)}, {"line", 1, int(InputMode::Line)},
                                       {"off", 1, int(InputMode::Off)}};
constexpr ValueKeyword kWord[] = {{"alphanum", 1, int(WordMode::AlphaNum)},
                                  {"nonblank", 1, int(WordMode::NonBlank)}};
constexpr ValueKeyword kNewLines[] = {{"below", 1, int(NewLines::Below)},
                                      {"belowcurr", 6, int(NewLines::BelowCurr)},
                                      {"sameline", 1, int(NewLines::SameLine)}};
constexpr ValueKeyword kScope[] = {{"all", 1, int(ScopeMode::All)}, {"display", 1, int(ScopeMode::Display)}};

// The column pointer's place after the zone or the truncation column moved:
// known only once every operand was read, so it is set after the last one.
void finish_column_change(const ViewSettings& after, bool into_zone) {
    expect_end();
    ViewRecord& v = current_view();
    int column = view_column(v);
    if (into_zone) column = std::clamp(column, after.zone_left - 1, after.zone_right - 1);
    else column = std::min(column, after.trunc - 1);
    set_view_column(v, column);
}

}  // namespace

// SET ARBCHAR ON|OFF [multi [single]]
void set_arbchar(SettingsDraft& d) {
    d.view.arbchar = read_on_off();
    if (more_operands()) d.view.arbchar_multi = read_character();
    if (more_operands()) d.view.arbchar_single = read_character();
}

OptionItems query_arbchar() {
    const ViewSettings& v = view_settings();
    return {on_off(v.arbchar), std::string(1, v.arbchar_multi), std::string(1, v.arbchar_single)};
}

// SET AUTOSCROLL n|HALF|OFF
void set_autoscroll(SettingsDraft& d) {
    require_word();
    std::string_view w = word_buffer().view();
    if (w == "off") d.view.autoscroll = 0;
    else if (w == "half") d.view.autoscroll = -1;
    else d.view.autoscroll = parse_number(1, std::max(editor_settings().screen_columns, 1), 0, 0, 0);
}

OptionItems query_autoscroll() {
    const int a = view_settings().autoscroll;
    return {a < 0 ? "half" : a == 0 ? "off" : std::to_string(a)};
}

// SET CASE MIXED|UPPER [IGNORE|RESPECT [IGNORE|RESPECT]]
void set_case(SettingsDraft& d) {
    d.view.case_upper = read_keyword(kCaseEntry) == 1;
    if (more_operands()) d.view.case_ignore_targets = read_keyword(kCaseCompare) == 1;
    if (more_operands()) d.view.case_ignore_sort = read_keyword(kCaseCompare) == 1;
}

OptionItems query_case() {
    const ViewSettings& v = view_settings();
    return {v.case_upper ? "upper" : "mixed", v.case_ignore_targets ? "ignore" : "respect",
            v.case_ignore_sort ? "ignore" : "respect"};
}

void set_curline(SettingsDraft& d) { d.view.curline = read_screen_position(); }
OptionItems query_curline() { return {screen_position_text(view_settings().curline)}; }

// EXTRACT's CURLINE: the position, then the current line's row (from 1), its
// text, ON when it is new or changed, "new"/"old" with "changed", its level.
OptionItems extract_curline() {
    OptionItems items{upper_case(screen_position_text(view_settings().curline))};
    const WindowLayout& w = display().layout(ring().current_window);
    items.push_back(std::to_string(w.current_row + 1));
    LineBuffer line = make_line_buffer();
    fetch_line(line);
    items.emplace_back(line.text.data(), static_cast<size_t>(line.length));
    const bool changed = line.flags & kLineChanged, fresh = line.flags & kLineNew;
    items.emplace_back(changed || fresh ? "ON" : "OFF");
    items.push_back(std::string(fresh ? "NEW" : "OLD") + " " + (changed ? "CHANGED" : ""));
    items.push_back(std::to_string(line.level));
    return items;
}

// SET DISPLAY low [high|*] changes the live view; every window on the file
// then moves its current line into scope.
void set_display() {
    int low = read_number(0, 127);
    int high = more_operands() ? next_number(low, 127, 127, 0, kNumberStar) : low;
    expect_end();
    view_settings().display_low = low;
    view_settings().display_high = high;
    refresh_scope_views();
}

OptionItems query_display() {
    return {std::to_string(view_settings().display_low), std::to_string(view_settings().display_high)};
}

void set_inputmode(SettingsDraft& d) { d.view.inputmode = InputMode(read_keyword(kInputMode)); }
OptionItems query_inputmode() { return {keyword_name(kInputMode, int(view_settings().inputmode))}; }

// SET MARGINS left right [[+|-]indent]
void set_margins(SettingsDraft& d) {
    const int max = max_line_length();
    int left = read_number(1, max);
    int right = read_number(left, max);
    int indent = more_operands() ? read_number(-max, max) : d.view.margin_indent;
    d.view.margin_left = left;
    d.view.margin_right = right;
    d.view.margin_indent = indent;
}

OptionItems query_margins() {
    const ViewSettings& v = view_settings();
    char indent[16];
    std::snprintf(indent, sizeof indent, "%+d", v.margin_indent);
    return {std::to_string(v.margin_left), std::to_string(v.margin_right), indent};
}

void set_newlines(SettingsDraft& d) { d.view.newlines = NewLines(read_keyword(kNewLines)); }
OptionItems query_newlines() { return {keyword_name(kNewLines, int(view_settings().newlines))}; }

// SET RANGE target target: the range is set by the target reader, so a word
// left over puts the view back as it was.
void set_range() {
    ViewRecord& v = current_view();
    const auto top = v.range_top, bottom = v.range_bottom, current = v.current;
    auto* const top_node = v.range_top_node;
    auto* const bottom_node = v.range_bottom_node;
    auto* const current_node = v.current_node;
    set_range_from_operands();
    try {
        expect_end();
    } catch (...) {
        v.range_top = top;
        v.range_top_node = top_node;
        v.range_bottom = bottom;
        v.range_bottom_node = bottom_node;
        v.current = current;
        v.current_node = current_node;
        refresh_scope_views();
        throw;
    }
}

OptionItems query_range() {
    return {std::to_string(current_view().range_top + 1), std::to_string(current_view().range_bottom - 1)};
}

// SET SCOPE ALL|DISPLAY changes the live view; every window on the file then
// moves its current line into scope.
void set_scope() {
    auto scope = ScopeMode(read_keyword(kScope));
    expect_end();
    view_settings().scope = scope;
    refresh_scope_views();
}

OptionItems query_scope() { return {keyword_name(kScope, int(view_settings().scope))}; }

// SET TABS col ... (at most 32) | INCR n
void set_tabs(SettingsDraft& d) {
    const int max = max_line_length();
    require_word();
    if (word_buffer().view() == "incr") {
        d.view.tabs_incr = read_number(1, max);
        d.view.tabs.clear();
        return;
    }
    std::vector<int> columns;
    do {
        if (columns.size() == 32) raise_error(kErrTooManyOperands);
        columns.push_back(parse_number(1, max, 0, 0, 0));
    } while (next_word());
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    d.view.tabs = std::move(columns);
    d.view.tabs_incr = 0;
}

OptionItems query_tabs() {
    const ViewSettings& v = view_settings();
    if (v.tabs.empty()) return {"incr", std::to_string(v.tabs_incr)};
    OptionItems items;
    for (int c : v.tabs) items.push_back(std::to_string(c));
    return items;
}

// SET TRUNC n|*: the zone, the margins and the column pointer come inside it.
void set_trunc(SettingsDraft& d) {
    const int max = max_line_length();
    ViewSettings& v = d.view;
    v.trunc = next_number(1, max, max, 0, kNumberStar);
    v.zone_left = std::min(v.zone_left, v.trunc);
    v.zone_right = std::min(v.zone_right, v.trunc);
    v.margin_left = std::min(v.margin_left, v.trunc);
    v.margin_right = std::min(v.margin_right, v.trunc);
    finish_column_change(v, false);
}

OptionItems query_trunc() { return {std::to_string(view_settings().trunc)}; }

void set_word(SettingsDraft& d) { d.view.word = WordMode(read_keyword(kWord)); }
OptionItems query_word() { return {keyword_name(kWord, int(view_settings().word))}; }

// SET ZONE left right|*: within the truncation column, right not below left.
void set_zone(SettingsDraft& d) {
    const int trunc = d.view.trunc;
    int left = read_number(1, trunc);
    int right = next_number(left, trunc, trunc, 0, kNumberStar);
    d.view.zone_left = left;
    d.view.zone_right = right;
    finish_column_change(d.view, true);
}

OptionItems query_zone() {
    return {std::to_string(view_settings().zone_left), std::to_string(view_settings().zone_right)};
}

}  // namespace virno
