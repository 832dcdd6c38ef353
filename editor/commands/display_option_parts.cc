// The display's switches, which live in the editor-wide record and which the
// display reads: BLINK, CLOCK, HEXDISPLAY, LOGO, MONITOR, RETRACE, SCROLLBAR,
// SHIFTSTATE, TOPVIEW; PSCREEN, the screen's size; BORDER, kept for QUERY (a terminal has no border to
// colour); and QUERY COLOR, one message per colour area.
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/display/color_areas.hh"
#include "editor/display/display.hh"
#include "editor/display/display_options.hh"

namespace virno {
namespace {

constexpr ValueKeyword kMonitor[] = {{"color", 1, 1}, {"mono", 1, 0}};
constexpr ValueKeyword kRetrace[] = {{"bios", 1, int(RetraceMode::Bios)},
                                     {"off", 2, int(RetraceMode::Off)},
                                     {"on", 2, int(RetraceMode::On)}};
constexpr ValueKeyword kScrollBar[] = {{"both", 1, int(ScrollBarKind::Both)},
                                       {"horizontal", 1, int(ScrollBarKind::Horizontal)},
                                       {"vertical", 1, int(ScrollBarKind::Vertical)}};

void redraw_all() {
    if (!display().attached()) return;
    display().mark_all();
    for (int i = 0; i < ring().window_count; ++i) ring().windows[i].full_repaint = true;
}

void redraw_status() {
    if (display().attached()) display().mark_all();
}

// Bit 7 of the attribute means blinking or a bright background.
void show_blink() {
    if (display().console()) display().console()->set_blink(editor_settings().blink);
    redraw_all();
}

// The bars take a column and a row from the windows.
void refit_for_bars() {
    display().resize(editor_settings().screen_rows, editor_settings().screen_columns);
    redraw_all();
}

void draft_monitor(SettingsDraft& d) { d.editor.monitor_color = read_keyword(kMonitor) == 1; }

void draft_scrollbar(SettingsDraft& d) {
    d.editor.scrollbar = read_on_off();
    if (more_operands()) d.editor.scrollbar_kind = ScrollBarKind(read_keyword(kScrollBar));
}

// SET BORDER description: one colour, its low five bits kept.
void draft_border(SettingsDraft& d) {
    skip_blanks();
    const std::string text(remaining_operands());
    set_parse_position(parse_cursor().end);
    const ColorParse p = parse_color(text, ColorPair{d.editor.border, ColorKind::names}, ColorArea::filearea,
                                     d.editor.monitor_color);
    if (p.error && p.operand.empty()) raise_error(p.error);
    if (p.error) raise_error(p.error, p.operand);
    d.editor.border = static_cast<uint8_t>(p.pair.attribute & 0x1F);
}

}  // namespace

void set_border() { set_directly<draft_border>(); }

OptionItems query_border() {
    const EditorSettings& e = editor_settings();
    const std::string words = describe_color({e.border, ColorKind::names}, e.monitor_color, e.blink);
    OptionItems items;
    for (std::string_view w : split_words(words)) items.emplace_back(w);
    return items;
}

void set_blink() { set_directly<set_on_off<&EditorSettings::blink>, show_blink>(); }
void set_clock() { set_directly<set_on_off<&EditorSettings::clock>, redraw_status>(); }
void set_hexdisplay() { set_directly<set_on_off<&EditorSettings::hexdisplay>, redraw_status>(); }
void set_shiftstate() { set_directly<set_on_off<&EditorSettings::shiftstate>, redraw_status>(); }
void set_monitor() { set_directly<draft_monitor, redraw_all>(); }
OptionItems query_monitor() { return {editor_settings().monitor_color ? "color" : "mono"}; }
void set_retrace(SettingsDraft& d) { d.editor.retrace = RetraceMode(read_keyword(kRetrace)); }
OptionItems query_retrace() { return {keyword_name(kRetrace, int(editor_settings().retrace))}; }
void set_scrollbar() { set_directly<draft_scrollbar, refit_for_bars>(); }

OptionItems query_scrollbar() {
    const EditorSettings& e = editor_settings();
    return {on_off(e.scrollbar), keyword_name(kScrollBar, int(e.scrollbar_kind))};
}

void set_topview() { set_directly<set_on_off<&EditorSettings::topview>>(); }

// SET PSCREEN rows [columns] [PRESET | RESET]: the terminal is asked for a
// screen of that many rows. Its width is the terminal's: only "*" or the
// present width is taken. PRESET asks even for the size the screen has; RESET
// is accepted (a terminal has no mode to reset). A terminal that does not
// take the size, asked twice, leaves the windows fitted to what it has.
void set_pscreen() {
    static constexpr ValueKeyword kModes[] = {{"preset", 6, 1}, {"reset", 5, 2}};
    const EditorSettings& e = editor_settings();
    const int rows = next_number(13, 120, e.screen_rows, 0, kNumberStar);
    int cols = e.screen_columns;
    int mode = 0;
    if (more_operands()) {
        skip_blanks();
        const char* at = parse_cursor().pos;
        require_word();
        mode = lookup_keyword(kModes, word_buffer().view()) == kNoKeyword ? 0 : read_keyword(kModes);
        if (mode == 0) {
            set_parse_position(at);
            cols = next_number(40, 200, e.screen_columns, 0, kNumberStar);
            if (more_operands()) mode = read_keyword(kModes);
        }
    }
    expect_end();
    if (cols != e.screen_columns) raise_error(kErrScreenWidthReset);
    if (rows == e.screen_rows && mode != 1) return;
    platform::Console* console = display().console();
    if (!console) {
        display().resize(rows, cols);
        return;
    }
    const platform::ScreenSize want{rows, cols};
    const bool taken = console->set_size(want) || console->set_size(want);
    const platform::ScreenSize now = taken ? want : console->size();
    display().resize(now.rows, now.cols);
    redraw_all();
    if (!taken) raise_error(kErrNoFont);
}

OptionItems query_pscreen() {
    return {std::to_string(editor_settings().screen_rows), std::to_string(editor_settings().screen_columns)};
}

// CHARSET UTF8 or CP437: every window and the command line are drawn again.
void set_charset() {
    static constexpr ValueKeyword kCharsets[] = {{"cp437", 2, 0}, {"utf8", 1, 1}};
    const bool utf8 = read_keyword(kCharsets) == 1;
    expect_end();
    editor_settings().charset_utf8 = utf8;
    redraw_all();
}
OptionItems query_charset() { return {editor_settings().charset_utf8 ? "utf8" : "cp437"}; }

// Each line is already "color AREA description", in SET syntax.
// MODIFY COLOR area: the SET COLOR that gives the area its colours again.
std::string modify_color() {
    if (!next_word()) raise_error(kErrTooFewOperands);
    const std::string word(word_buffer().view());
    const int area = find_color_area(word);
    if (area < 0) raise_error(kErrInvalidOperand, word);
    return "set " + query_color_lines()[static_cast<size_t>(area)];
}

bool answer_color() {
    expect_end();
    for (const std::string& line : query_color_lines()) show_message(line);
    return true;
}

}  // namespace virno
