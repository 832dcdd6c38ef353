// SET and QUERY for the options the file commands rely on. SET parses into copies
// of the three settings records and commits only when every operand was accepted.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/command/option_table.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/synonyms.hh"
#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/scroll_commands.hh"
#include "editor/commands/text_entry.hh"
#include "editor/command/command_line_options.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_table.hh"
#include "editor/core/file_lock.hh"
#include "editor/core/fileid.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display_options.hh"
#include "editor/input/input_commands.hh"
#include "editor/vexx/macro_host.hh"

namespace virno {
namespace {

struct SettingsDraft {
    EditorSettings editor;
    FileSettings file;
    ViewSettings view;
};

using Items = std::vector<std::string>;


// ON or OFF, exactly.
bool read_on_off() {
    require_word();
    std::string_view w = word_buffer().view();
    if (w == "on") return true;
    if (w == "off") return false;
    raise_error(kErrInvalidOperand);
}

template <size_t N> int read_keyword(const ValueKeyword (&rows)[N]) {
    require_word();
    int i = lookup_keyword(rows, word_buffer().view());
    if (i == kNoKeyword) raise_error(kErrInvalidOperand);
    return rows[i].value;
}

// The next word when one is left, without consuming anything otherwise.
bool more_operands() { return !at_operands_end(); }

const char* on_off(bool b) { return b ? "on" : "off"; }

template <size_t N> const char* keyword_name(const ValueKeyword (&rows)[N], int value) {
    for (const ValueKeyword& r : rows)
        if (r.value == value) return r.name;
    return "";
}

constexpr ValueKeyword kEolIn[] = {{"cr", 2, int(EolIn::Cr)}, {"crorlf", 3, int(EolIn::CrOrLf)},
                               {"lf", 1, int(EolIn::Lf)}, {"none", 1, int(EolIn::None)}};
constexpr ValueKeyword kEolOut[] = {{"cr", 2, int(EolOut::Cr)}, {"crlf", 3, int(EolOut::CrLf)},
                                {"lf", 1, int(EolOut::Lf)}, {"none", 1, int(EolOut::None)}};
constexpr ValueKeyword kEofIn[] = {{"allow", 1, int(EofIn::Allow)}, {"prevent", 1, int(EofIn::Prevent)}};
constexpr ValueKeyword kEofOut[] = {{"eof", 3, int(EofOut::Eof)}, {"eol", 3, int(EofOut::Eol)},
                                {"eoleof", 4, int(EofOut::EolEof)}, {"none", 1, int(EofOut::None)}};
constexpr ValueKeyword kTrailing[] = {{"empty", 1, int(Trailing::Empty)}, {"off", 2, int(Trailing::Off)},
                                  {"on", 2, int(Trailing::On)}, {"single", 1, int(Trailing::Single)}};
constexpr ValueKeyword kTabsIn[] = {{"off", 2, int(TabsIn::Off)}, {"on", 2, int(TabsIn::On)},
                                {"tabquote", 1, int(TabsIn::TabQuote)}};
constexpr ValueKeyword kRecfm[] = {{"fixed", 1, int(Recfm::Fixed)}, {"varying", 1, int(Recfm::Varying)}};
constexpr ValueKeyword kBackup[] = {{"keep", 1, int(BackupMode::Keep)}, {"off", 1, int(BackupMode::Off)},
                                {"temp", 1, int(BackupMode::Temp)}};
constexpr ValueKeyword kEaPreserve[] = {{"critical", 1, int(EaPreserve::Critical)},
                                    {"off", 2, int(EaPreserve::Off)}, {"on", 2, int(EaPreserve::On)}};
constexpr ValueKeyword kFcase[] = {{"asis", 1, 0}, {"lower", 1, 1}};
constexpr ValueKeyword kShareRead[] = {{"denynone", 5, int(ShareMode::DenyNone)},
                                   {"denywrite", 5, int(ShareMode::DenyWrite)}};
constexpr ValueKeyword kShareLock[] = {{"denyreadwrite", 5, int(ShareMode::DenyReadWrite)},
                                   {"denywrite", 5, int(ShareMode::DenyWrite)}};

int32_t read_number(int32_t min, int32_t max) { return next_number(min, max, 0, 0, 0); }

// One row per option that SET or QUERY handles here, sorted by name. `set` parses
// into the draft; `query` appends the value items (keywords in lower case).
struct OptionHandler {
    const char* name;
    void (*set)(SettingsDraft& d);
    void (*query)(Items& items);
    // The display's handlers check every operand and then change their own
    // records: SET runs them on the live records, as for direct options.
    bool commits_itself = false;
};

void append(Items& to, const std::vector<std::string>& from) { to.insert(to.end(), from.begin(), from.end()); }

FileSettings& file_settings() { return current_file().settings; }

enum class FileidPart { Whole, Name, Ext, Path, Drive };

// SET FILEID and its relatives: a new name for the current file, refused when
// another file of the ring has it; a lock moves to the new name.
void set_fileid(FileidPart part) {
    FileRecord& f = current_file();
    std::string name;
    if (part == FileidPart::Whole) {
        std::string typed = next_fileid(editor_settings().fcase_lower);
        if (typed.empty()) raise_error(kErrTooFewOperands);
        expect_end();
        int e = complete_fileid(typed, kPatternSave, f.fileid, false, name);
        if (e) raise_error(e, typed);
    } else {
        std::string value = next_fileid(editor_settings().fcase_lower);
        if (value.empty()) raise_error(kErrTooFewOperands);
        expect_end();
        std::string lower = value;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "none") value.clear();
        // There are no drives: only "none" is accepted for the drive part.
        if (part == FileidPart::Drive) {
            if (!value.empty()) raise_error(kErrInvalidDrive, value);
            return;
        }
        if (part != FileidPart::Path && value.find('/') != std::string::npos) raise_error(kErrInvalidFileid, value);
        FileidParts parts = split_fileid(f.fileid);
        if (part == FileidPart::Name) parts.name = value;
        if (part == FileidPart::Ext) parts.ext = value;
        if (part == FileidPart::Path) parts.path = value.empty() ? "/" : value;
        if (parts.name.empty() && parts.ext.empty()) raise_error(kErrInvalidFileid, value);
        name = compose_fileid(parts);
        if (!name.empty() && name[0] != '/') {
            int e = complete_fileid(name, kPatternSave, f.fileid, false, name);
            if (e) raise_error(e, value);
        }
    }
    FileRecord* other = find_file_in_ring(name);
    if (other && other != &f) raise_error(kErrFileInRing, name);
    bool locked = f.disk.lock != LockState::None;
    if (locked) release_lock(f, false);
    f.fileid = name;
    f.display_fileid = name;
    f.disk.saved_under_own_name = false;
    if (locked) {
        FileError e = take_lock(f, name);
        if (e) raise_error(e.number, e.operand);
    }
}

void query_part(Items& i, FileidPart part) {
    FileidParts parts = split_fileid(current_file().fileid);
    switch (part) {
    case FileidPart::Whole: i.push_back(current_file().fileid); break;
    case FileidPart::Name: i.push_back(parts.name); break;
    case FileidPart::Ext: i.push_back(parts.ext); break;
    case FileidPart::Path: i.push_back(parts.path); break;
    case FileidPart::Drive: i.push_back(""); break;
    }
}
ViewSettings& view_settings() { return current_view().settings; }

constexpr ValueKeyword kCaseEntry[] = {{"mixed", 1, 0}, {"upper", 1, 1}};
constexpr ValueKeyword kCaseCompare[] = {{"ignore", 1, 1}, {"respect", 1, 0}};
constexpr ValueKeyword kInputMode[] = {{"full", 1, int(InputMode::Full)}, {"line", 1, int(InputMode::Line)},
                                   {"off", 1, int(InputMode::Off)}};
constexpr ValueKeyword kWord[] = {{"alphanum", 1, int(WordMode::AlphaNum)}, {"nonblank", 1, int(WordMode::NonBlank)}};
constexpr ValueKeyword kNewLines[] = {{"below", 1, int(NewLines::Below)}, {"belowcurr", 6, int(NewLines::BelowCurr)},
                                  {"sameline", 1, int(NewLines::SameLine)}};
constexpr ValueKeyword kScope[] = {{"all", 1, int(ScopeMode::All)}, {"display", 1, int(ScopeMode::Display)}};

// One character operand (ARBCHAR's characters): anything longer is error 1.
char read_character() {
    require_word();
    if (word_buffer().length != 1) raise_error(kErrInvalidOperand);
    return word_buffer().text[0];
}

// SET CASE MIXED|UPPER [IGNORE|RESPECT [IGNORE|RESPECT]]
void set_case(SettingsDraft& d) {
    d.view.case_upper = read_keyword(kCaseEntry) == 1;
    if (more_operands()) d.view.case_ignore_targets = read_keyword(kCaseCompare) == 1;
    if (more_operands()) d.view.case_ignore_sort = read_keyword(kCaseCompare) == 1;
}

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

// SET ZONE left right|*: within the truncation column, right not below left.
void set_zone(SettingsDraft& d) {
    const int trunc = d.view.trunc;
    int left = read_number(1, trunc);
    int right = next_number(left, trunc, trunc, 0, kNumberStar);
    d.view.zone_left = left;
    d.view.zone_right = right;
    finish_column_change(d.view, true);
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

// SET ARBCHAR ON|OFF [multi [single]]
void set_arbchar(SettingsDraft& d) {
    d.view.arbchar = read_on_off();
    if (more_operands()) d.view.arbchar_multi = read_character();
    if (more_operands()) d.view.arbchar_single = read_character();
}

// SET AUTOSCROLL n|HALF|OFF
void set_autoscroll(SettingsDraft& d) {
    require_word();
    std::string_view w = word_buffer().view();
    if (w == "off") d.view.autoscroll = 0;
    else if (w == "half") d.view.autoscroll = -1;
    else d.view.autoscroll = parse_number(1, std::max(editor_settings().screen_columns, 1), 0, 0, 0);
}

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

void query_tabs(Items& i) {
    const ViewSettings& v = view_settings();
    if (v.tabs.empty()) {
        i.push_back("incr");
        i.push_back(std::to_string(v.tabs_incr));
        return;
    }
    for (int c : v.tabs) i.push_back(std::to_string(c));
}

// SET SCOPE and SET DISPLAY change the live view; every window on the file
// then moves its current line into scope.
void set_scope(SettingsDraft&) {
    auto scope = ScopeMode(read_keyword(kScope));
    expect_end();
    view_settings().scope = scope;
    refresh_scope_views();
}

void set_display(SettingsDraft&) {
    int low = read_number(0, 127);
    int high = more_operands() ? next_number(low, 127, 127, 0, kNumberStar) : low;
    expect_end();
    view_settings().display_low = low;
    view_settings().display_high = high;
    refresh_scope_views();
}

// SET RANGE target target: the range is set by the target reader, so a word
// left over puts the view back as it was.
void set_range(SettingsDraft&) {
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

void query_range(Items& i) {
    i.push_back(std::to_string(current_view().range_top + 1));
    i.push_back(std::to_string(current_view().range_bottom - 1));
}

// SET CURLINE position: a non-zero row (negative from the bottom), or M, M+n, M-n.
ScreenPosition read_screen_position() {
    require_word();
    std::string_view w = word_buffer().view();
    ScreenPosition p;
    if (!w.empty() && w[0] == 'm') {
        p.middle = true;
        if (w.size() == 1) return p;
        if (w[1] != '+' && w[1] != '-') raise_error(kErrInvalidNumber, std::string(w));
        std::string rest(w.substr(1));
        word_buffer().assign(rest);
        p.offset = parse_number(-999, 999, 0, 0, 0);
        return p;
    }
    p.offset = parse_number(-999, 999, 0, 0, 0);
    if (p.offset == 0) raise_error(kErrInvalidNumber, std::string(w));
    return p;
}

std::string screen_position_text(const ScreenPosition& p) {
    if (!p.middle) return std::to_string(p.offset);
    if (p.offset == 0) return "m";
    char text[16];
    std::snprintf(text, sizeof text, "m%+d", p.offset);
    return text;
}

// SET LASTOP family [text]: the text the family's "=" reuses (after one blank).
constexpr ValueKeyword kFamilies[] = {
    {"alter", 2, int(OperandFamily::Alter)},     {"change", 1, int(OperandFamily::Change)},
    {"clocate", 2, int(OperandFamily::Clocate)}, {"count", 3, int(OperandFamily::Count)},
    {"find", 1, int(OperandFamily::Find)},       {"locate", 1, int(OperandFamily::Locate)},
    {"schange", 3, int(OperandFamily::Schange)}, {"tfind", 2, int(OperandFamily::Tfind)}};

void set_lastop(SettingsDraft&) {
    const auto family = OperandFamily(read_keyword(kFamilies));
    std::string_view rest = remaining_operands();
    if (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    set_remembered_operand(family, rest);
    set_parse_position(parse_cursor().end);
}

std::string lastop_text(int family) {
    std::string text = std::string("lastop ") + keyword_name(kFamilies, family);
    std::string_view remembered = remembered_operand(OperandFamily(family));
    if (!remembered.empty()) text.append(" ").append(remembered);
    return text;
}

// QUERY LENGTH: the focus line up to the truncation column, without its
// trailing blanks unless TRAILING is ON.
void query_length(Items& i) {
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
    i.push_back(std::to_string(length));
}

void query_filestatus(Items& i) {
    const FileRecord& f = current_file();
    switch (f.disk.lock) {
    case LockState::DenyReadWrite: i.push_back("denyreadwrite"); break;
    case LockState::DenyWrite: i.push_back("denywrite"); break;
    case LockState::None: i.push_back("none"); break;
    }
    i.push_back(f.disk.have_stamp && !(f.disk.mode & 0222) ? "readonly" : "readwrite");
}

// The display's options, set and queried by its own functions.
#define DISPLAY_SWITCH(option)                                                                  \
    {option, [](SettingsDraft&) { set_switch_option(option); },                                 \
     [](Items& i) { append(i, query_switch_items(option)); }, true}
#define DISPLAY_OPTION(option, set_fn, query_fn)                                                \
    {option, [](SettingsDraft&) { set_fn(); }, [](Items& i) { append(i, query_fn()); }, true}

// A per-view ON/OFF option: SET into the draft, QUERY from the live view.
#define VIEW_ON_OFF(option, field)                                                      \
    {option, [](SettingsDraft& d) { d.view.field = read_on_off(); },                    \
     [](Items& i) { i.push_back(on_off(view_settings().field)); }}

constexpr OptionHandler kHandlers[] = {
    {"=",
     [](SettingsDraft&) {
         skip_blanks();
         current_view().last_command.assign(remaining_operands());
         set_parse_position(parse_cursor().end);
     },
     [](Items& i) { i.push_back(current_view().last_command); }},
    {"alt", nullptr,
     [](Items& i) {
         i.push_back(std::to_string(current_file().autosave_alterations));
         i.push_back(std::to_string(current_file().save_alterations));
     }},
    {"arbchar", set_arbchar,
     [](Items& i) {
         i.push_back(on_off(view_settings().arbchar));
         i.push_back(std::string(1, view_settings().arbchar_multi));
         i.push_back(std::string(1, view_settings().arbchar_single));
     }},
    VIEW_ON_OFF("arrow", arrow),
    DISPLAY_OPTION("attributes", set_attributes_option, query_attributes_items),
    {"autosave",
     [](SettingsDraft& d) {
         next_word_lower();
         d.file.autosave = word_buffer().view() == "off" ? 0 : parse_number(2, 9999, 0, 0, 0);
     },
     [](Items& i) { i.push_back(file_settings().autosave ? std::to_string(file_settings().autosave) : "off"); }},
    {"autoscroll", set_autoscroll,
     [](Items& i) {
         int a = view_settings().autoscroll;
         i.push_back(a < 0 ? "half" : a == 0 ? "off" : std::to_string(a));
     }},
    {"backup", [](SettingsDraft& d) { d.file.backup = BackupMode(read_keyword(kBackup)); },
     [](Items& i) { i.push_back(keyword_name(kBackup, int(file_settings().backup))); }},
    DISPLAY_SWITCH("blink"),
    {"case", set_case,
     [](Items& i) {
         const ViewSettings& v = view_settings();
         i.push_back(v.case_upper ? "upper" : "mixed");
         i.push_back(v.case_ignore_targets ? "ignore" : "respect");
         i.push_back(v.case_ignore_sort ? "ignore" : "respect");
     }},
    DISPLAY_SWITCH("clock"),
    DISPLAY_OPTION("color", set_color_option, query_color_lines),
    {"column", nullptr, [](Items& i) { i.push_back(std::to_string(view_column(current_view()) + 1)); }},
    {"curline", [](SettingsDraft& d) { d.view.curline = read_screen_position(); },
     [](Items& i) { i.push_back(screen_position_text(view_settings().curline)); }},
    {"cursor", nullptr, [](Items& i) { append(i, query_cursor_items()); }},
    {"defext", [](SettingsDraft& d) { d.editor.defext = read_on_off(); },
     [](Items& i) { i.push_back(on_off(editor_settings().defext)); }},
    {"defprofile", nullptr, [](Items& i) { i.push_back(editor_settings().default_profile); }},
    {"display", set_display,
     [](Items& i) {
         i.push_back(std::to_string(view_settings().display_low));
         i.push_back(std::to_string(view_settings().display_high));
     }},
    {"eapreserve", [](SettingsDraft& d) { d.file.eapreserve = EaPreserve(read_keyword(kEaPreserve)); },
     [](Items& i) { i.push_back(keyword_name(kEaPreserve, int(file_settings().eapreserve))); }},
    {"efileid", nullptr, [](Items& i) { i.push_back(current_file().disk.loaded_name); }},
    {"eof", nullptr, [](Items& i) { i.push_back(on_off(focus_line() == current_view().range_bottom)); }},
    {"eofin", [](SettingsDraft& d) { d.file.eofin = EofIn(read_keyword(kEofIn)); },
     [](Items& i) { i.push_back(keyword_name(kEofIn, int(file_settings().eofin))); }},
    {"eofout", [](SettingsDraft& d) { d.file.eofout = EofOut(read_keyword(kEofOut)); },
     [](Items& i) { i.push_back(keyword_name(kEofOut, int(file_settings().eofout))); }},
    {"eolin", [](SettingsDraft& d) { d.file.eolin = EolIn(read_keyword(kEolIn)); },
     [](Items& i) { i.push_back(keyword_name(kEolIn, int(file_settings().eolin))); }},
    {"eolout", [](SettingsDraft& d) { d.file.eolout = EolOut(read_keyword(kEolOut)); },
     [](Items& i) { i.push_back(keyword_name(kEolOut, int(file_settings().eolout))); }},
    {"fcase", [](SettingsDraft& d) { d.editor.fcase_lower = read_keyword(kFcase) == 1; },
     [](Items& i) { i.push_back(editor_settings().fcase_lower ? "lower" : "asis"); }},
    {"fext", [](SettingsDraft&) { set_fileid(FileidPart::Ext); },
     [](Items& i) { query_part(i, FileidPart::Ext); }},
    {"field", nullptr, [](Items& i) { append(i, query_field_items()); }},
    {"fileid", [](SettingsDraft&) { set_fileid(FileidPart::Whole); },
     [](Items& i) { query_part(i, FileidPart::Whole); }},
    {"filestatus", nullptr, query_filestatus},
    {"fmode", [](SettingsDraft&) { set_fileid(FileidPart::Drive); },
     [](Items& i) { query_part(i, FileidPart::Drive); }},
    {"fname", [](SettingsDraft&) { set_fileid(FileidPart::Name); },
     [](Items& i) { query_part(i, FileidPart::Name); }},
    {"fpath", [](SettingsDraft&) { set_fileid(FileidPart::Path); },
     [](Items& i) { query_part(i, FileidPart::Path); }},
    {"ftype", [](SettingsDraft&) { set_fileid(FileidPart::Ext); },
     [](Items& i) { query_part(i, FileidPart::Ext); }},
    VIEW_ON_OFF("hex", hex),
    DISPLAY_SWITCH("hexdisplay"),
    VIEW_ON_OFF("idline", idline),
    {"impmacro", [](SettingsDraft& d) { d.view.impmacro = read_on_off(); },
     [](Items& i) { i.push_back(on_off(view_settings().impmacro)); }},
    {"inputmode", [](SettingsDraft& d) { d.view.inputmode = InputMode(read_keyword(kInputMode)); },
     [](Items& i) { i.push_back(keyword_name(kInputMode, int(view_settings().inputmode))); }},
    {"insertmode", [](SettingsDraft& d) { d.editor.insert_mode = read_insert_mode(d.editor.insert_mode); },
     [](Items& i) { i.push_back(on_off(editor_settings().insert_mode)); }},
    {"isa", nullptr, [](Items& i) { i.push_back(std::to_string(startup_options().isa_size ? startup_options().isa_size : 10)); }},
    {"lastkey", nullptr, [](Items& i) { append(i, query_lastkey_items(1)); }},
    {"lastmsg", nullptr, [](Items& i) { i.push_back(current_view().last_message); }},
    {"lastop", set_lastop, [](Items&) {}, true},
    {"lastrc", nullptr, [](Items& i) { i.push_back(std::to_string(previous_return_code())); }},
    {"length", nullptr, query_length},
    {"line", nullptr, [](Items& i) { i.push_back(std::to_string(focus_line())); }},
    {"linend",
     [](SettingsDraft& d) {
         d.view.linend = read_on_off();
         if (next_word()) {
             if (word_buffer().length != 1) raise_error(kErrInvalidOperand);
             d.view.linend_char = word_buffer().text[0];
         }
     },
     [](Items& i) {
         i.push_back(on_off(view_settings().linend));
         i.push_back(std::string(1, view_settings().linend_char));
     }},
    {"locking", [](SettingsDraft& d) { d.editor.locking = read_on_off(); },
     [](Items& i) { i.push_back(on_off(editor_settings().locking)); }},
    DISPLAY_SWITCH("logo"),
    {"lrecl", [](SettingsDraft& d) { d.file.lrecl = next_number(1, max_line_length(), max_line_length(), 0, kNumberStar); },
     [](Items& i) { i.push_back(std::to_string(file_settings().lrecl)); }},
    {"margins", set_margins,
     [](Items& i) {
         const ViewSettings& v = view_settings();
         char indent[16];
         std::snprintf(indent, sizeof indent, "%+d", v.margin_indent);
         i.push_back(std::to_string(v.margin_left));
         i.push_back(std::to_string(v.margin_right));
         i.push_back(indent);
     }},
    DISPLAY_SWITCH("monitor"),
    {"msgmode", [](SettingsDraft& d) { d.view.msgmode = read_on_off(); },
     [](Items& i) { i.push_back(on_off(view_settings().msgmode)); }},
    {"nbfile", nullptr,
     [](Items& i) {
         i.push_back(std::to_string(ring().file_count));
         i.push_back("100");
     }},
    {"newlines", [](SettingsDraft& d) { d.view.newlines = NewLines(read_keyword(kNewLines)); },
     [](Items& i) { i.push_back(keyword_name(kNewLines, int(view_settings().newlines))); }},
    VIEW_ON_OFF("number", number),
    {"range", set_range, query_range},
    {"recfm", [](SettingsDraft& d) { d.file.recfm = Recfm(read_keyword(kRecfm)); },
     [](Items& i) { i.push_back(keyword_name(kRecfm, int(file_settings().recfm))); }},
    {"reprofile", [](SettingsDraft& d) { d.editor.reprofile = read_on_off(); },
     [](Items& i) { i.push_back(on_off(editor_settings().reprofile)); }},
    DISPLAY_OPTION("reserved", set_reserved_option, query_reserved_items),
    DISPLAY_SWITCH("retrace"),
    {"scope", set_scope, [](Items& i) { i.push_back(keyword_name(kScope, int(view_settings().scope))); }},
    DISPLAY_OPTION("screen", set_screen_option, query_screen_items),
    DISPLAY_SWITCH("scrollbar"),
    VIEW_ON_OFF("shadow", shadow),
    {"sharing",
     [](SettingsDraft& d) {
         d.editor.share_read = ShareMode(read_keyword(kShareRead));
         if (more_operands()) d.editor.share_lock = ShareMode(read_keyword(kShareLock));
     },
     [](Items& i) {
         i.push_back(keyword_name(kShareRead, int(editor_settings().share_read)));
         i.push_back(keyword_name(kShareLock, int(editor_settings().share_lock)));
     }},
    DISPLAY_SWITCH("shiftstate"),
    {"size", nullptr, [](Items& i) { i.push_back(std::to_string(current_file().lines)); }},
    {"stay", [](SettingsDraft& d) { d.view.stay = read_on_off(); },
     [](Items& i) { i.push_back(on_off(view_settings().stay)); }},
    VIEW_ON_OFF("stream", stream),
    {"synonym",
     [](SettingsDraft&) {
         bool on_off_given = false, on = false;
         set_synonym_operands(&on_off_given, &on);
         if (on_off_given) view_settings().synonym = on;
     },
     [](Items& i) { i.push_back(on_off(view_settings().synonym)); }},
    {"sysrc", [](SettingsDraft& d) { d.editor.exit_code = read_number(0, 255); },
     [](Items& i) { i.push_back(std::to_string(editor_settings().exit_code)); }},
    {"tabs", set_tabs, query_tabs},
    {"tabsin",
     [](SettingsDraft& d) {
         d.file.tabsin = TabsIn(read_keyword(kTabsIn));
         if (more_operands()) d.file.tabsin_width = read_number(2, max_line_length());
     },
     [](Items& i) {
         i.push_back(keyword_name(kTabsIn, int(file_settings().tabsin)));
         i.push_back(std::to_string(file_settings().tabsin_width));
     }},
    {"tabsout",
     [](SettingsDraft& d) {
         d.file.tabsout = read_on_off();
         if (more_operands()) d.file.tabsout_width = read_number(2, max_line_length());
     },
     [](Items& i) {
         i.push_back(on_off(file_settings().tabsout));
         i.push_back(std::to_string(file_settings().tabsout_width));
     }},
    VIEW_ON_OFF("thighlight", thighlight),
    {"timecheck", [](SettingsDraft& d) { d.file.timecheck = read_on_off(); },
     [](Items& i) { i.push_back(on_off(file_settings().timecheck)); }},
    {"tof", nullptr, [](Items& i) { i.push_back(on_off(focus_line() == current_view().range_top)); }},
    VIEW_ON_OFF("tofeof", tofeof),
    DISPLAY_SWITCH("topview"),
    {"trailing", [](SettingsDraft& d) { d.file.trailing = Trailing(read_keyword(kTrailing)); },
     [](Items& i) { i.push_back(keyword_name(kTrailing, int(file_settings().trailing))); }},
    {"trunc", set_trunc, [](Items& i) { i.push_back(std::to_string(view_settings().trunc)); }},
    VIEW_ON_OFF("varblank", varblank),
    DISPLAY_OPTION("verify", set_verify_option, query_verify_items),
    {"vershift", nullptr, [](Items& i) { i.push_back(std::to_string(vershift())); }},
    {"version", nullptr,
     [](Items& i) {
         for (const char* s : {"VIRNO", "5.00", "P4", "Oct 30 1997 "}) i.push_back(s);
     }},
    {"width", nullptr, [](Items& i) { i.push_back(std::to_string(max_line_length())); }},
    {"word", [](SettingsDraft& d) { d.view.word = WordMode(read_keyword(kWord)); },
     [](Items& i) { i.push_back(keyword_name(kWord, int(view_settings().word))); }},
    VIEW_ON_OFF("wordwrap", wordwrap),
    VIEW_ON_OFF("wrap", wrap),
    {"zone", set_zone,
     [](Items& i) {
         i.push_back(std::to_string(view_settings().zone_left));
         i.push_back(std::to_string(view_settings().zone_right));
     }},
};

#undef VIEW_ON_OFF
#undef DISPLAY_SWITCH
#undef DISPLAY_OPTION

const OptionHandler* handler_for(std::string_view name) {
    auto it = std::lower_bound(std::begin(kHandlers), std::end(kHandlers), name,
                               [](const OptionHandler& h, std::string_view n) { return h.name < n; });
    return it != std::end(kHandlers) && it->name == name ? &*it : nullptr;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The option row named by the next word: error 3 without one, 1 when unknown.
int read_option_row() {
    require_word();
    int row = lookup_option(word_buffer().view());
    if (row == kNoKeyword) raise_error(kErrInvalidOperand);
    return row;
}

// QUERY SYNONYM *: one line per synonym.
void show_synonyms() {
    for (const SynonymEntry& e : synonym_table()) {
        char head[64];
        std::snprintf(head, sizeof head, "%-12s %-12.*s ", e.name.c_str(), int(e.min_abbrev), e.name.c_str());
        std::string line = head;
        if (e.linend) line += std::string("linend ") + e.linend + ' ';
        line += e.definition;
        show_message(line);
    }
}

}  // namespace

bool option_has_set_handler(std::string_view name) {
    const OptionHandler* h = handler_for(name);
    return h && h->set;
}

bool option_has_query_handler(std::string_view name) {
    const OptionHandler* h = handler_for(name);
    return h && h->query;
}

void cmd_set() {
    int row = read_option_row();
    const OptionEntry& entry = option_table()[row];
    if (!option_settable(row)) raise_error(kErrInvalidOperand);
    const OptionHandler* h = handler_for(entry.name);
    if (!h || !h->set) raise_error(kErrInvalidOperand, "SET " + upper(entry.name) + " is not yet available");
    if (entry.record != OptionRecord::Editor && ring_empty()) raise_error(kErrRingEmpty);
    if (at_operands_end() && std::string_view(entry.name) != "=") raise_error(kErrTooFewOperands);
    // What the options of the layout or of how lines are shown change must see
    // the text typed into the field under the cursor.
    if (!ring_empty() && (entry.flags & (kOptLayout | kOptDisplay))) write_back_cursor_field();
    if ((entry.flags & kOptDirect) || h->commits_itself) {
        SettingsDraft unused;
        h->set(unused);
        expect_end();
    } else {
        SettingsDraft d{editor_settings(), ring_empty() ? FileSettings{} : file_settings(),
                        ring_empty() ? ViewSettings{} : view_settings()};
        h->set(d);
        expect_end();
        editor_settings() = d.editor;
        if (!ring_empty()) {
            file_settings() = d.file;
            view_settings() = d.view;
        }
    }
    mark_option_changed(row);
    if (!ring_empty()) {
        if (entry.flags & kOptLayout) current_window().layout_changed = true;
        if (entry.flags & kOptDisplay) current_window().contents_changed = true;
    }
}

void cmd_modify() {
    int row = read_option_row();
    const OptionEntry& entry = option_table()[row];
    const OptionHandler* h = handler_for(entry.name);
    if (std::string_view(entry.name) == "ring") raise_error(kErrInvalidOperand);
    // COLOR and LASTOP hold more than one command line can edit.
    if (!h || !h->query || !option_settable(row) || std::string_view(entry.name) == "color" ||
        std::string_view(entry.name) == "lastop")
        raise_error(kErrInvalidOperand, "MODIFY " + upper(entry.name) + " is not yet available");
    expect_end();
    Items items;
    h->query(items);
    std::string text = std::string("set ") + entry.name;
    // RANGE is edited as the two line targets it is set with.
    const bool lines = std::string_view(entry.name) == "range";
    for (const std::string& item : items) text += (lines ? " :" : " ") + item;
    current_view().command_line = text;
}

void cmd_query() {
    int row = read_option_row();
    const OptionEntry& entry = option_table()[row];
    const OptionHandler* h = handler_for(entry.name);
    if (!h || !h->query) raise_error(kErrInvalidOperand, "QUERY " + upper(entry.name) + " is not yet available");
    if (ring_empty() && std::string_view(entry.name) != "nbfile") raise_error(kErrRingEmpty);
    if (std::string_view(entry.name) == "synonym" && !at_operands_end()) {
        next_word();
        if (word_buffer().view() != "*") raise_error(kErrInvalidOperand);
        expect_end();
        show_synonyms();
        return;
    }
    if (std::string_view(entry.name) == "lastop") {
        // One family when named, else one message for each.
        if (!at_operands_end()) {
            const int family = read_keyword(kFamilies);
            expect_end();
            show_message(lastop_text(family));
            return;
        }
        for (const ValueKeyword& r : kFamilies) show_message(lastop_text(r.value));
        return;
    }
    if (std::string_view(entry.name) == "lastkey" && !at_operands_end()) {
        const int n = next_number(-999999, 999999, 0, 0, kNumberLast);
        std::string text = entry.name;
        for (const std::string& item : query_lastkey_items(n)) text += ' ' + item;
        show_message(text);
        return;
    }
    expect_end();
    Items items;
    h->query(items);
    if (std::string_view(entry.name) == "color") {
        // One message per colour area, each already in SET syntax.
        for (const std::string& line : items) show_message(line);
        return;
    }
    std::string text = entry.name;
    for (const std::string& item : items) text += ' ' + item;
    show_message(text);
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
    auto show = [&line] {
        // The padding of the last column is not part of the message.
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) show_message(line);
        line.clear();
    };
    const auto table = option_table();
    for (size_t row = 0; row < table.size(); ++row) {
        const OptionEntry& e = table[row];
        if (!(e.flags & kOptStatus) || (e.flags & kOptNoStatus)) continue;
        if (changed_only && !option_changed(static_cast<int>(row))) continue;
        const OptionHandler* h = handler_for(e.name);
        if (!h || !h->query) continue;  // not built yet
        Items items;
        h->query(items);
        std::string text = e.name;
        for (const std::string& item : items) text += ' ' + item;
        if (text.size() > 160) text.resize(160);
        const int length = static_cast<int>(text.size());
        const int cell = length < w - 2 ? w : length < 2 * w - 2 ? 2 * w : length < 3 * w - 2 ? 3 * w : width;
        if (!line.empty() && static_cast<int>(line.size()) + cell > width) show();
        text.resize(static_cast<size_t>(std::max(cell, length)), ' ');
        line += text;
    }
    show();
}

namespace {

// EXTRACT gives keywords in upper case; these rows hold names and texts, which
// stay as they are.
bool items_are_texts(std::string_view option) {
    static constexpr std::string_view kTexts[] = {"=",     "color",   "efileid", "fext",    "field",
                                                  "fileid", "fmode",  "fname",   "fpath",   "ftype",
                                                  "lastkey", "lastmsg", "reserved", "version"};
    return std::find(std::begin(kTexts), std::end(kTexts), option) != std::end(kTexts);
}

// One option's items into STEM.1 .. STEM.n and STEM.0; the error number, or 0.
int extract_option(VariableAccess& vars, std::string_view typed) {
    std::string name(typed);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.empty() || name.size() > 100) return kErrInvalidOperand;
    const int row = lookup_option(name);
    if (row == kNoKeyword) return kErrInvalidOperand;
    const OptionEntry& entry = option_table()[row];
    const OptionHandler* h = handler_for(entry.name);
    if (!h || !h->query) return kErrInvalidOperand;
    if (ring_empty() && std::string_view(entry.name) != "nbfile") return kErrRingEmpty;
    Items items;
    try {
        h->query(items);
    } catch (const EditorError& e) {
        return e.number();
    }
    const bool texts = items_are_texts(entry.name);
    const std::string stem = std::string_view(entry.name) == "=" ? "EQUALSIGN" : upper(entry.name);
    for (size_t i = 0; i < items.size(); ++i) {
        std::string item = items[i];
        if (!texts) item = upper(item);
        vars.assign(stem + "." + std::to_string(i + 1), item);
    }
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
