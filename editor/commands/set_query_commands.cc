// SET and QUERY for the options the file commands rely on. SET parses into copies
// of the three settings records and commits only when every operand was accepted.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/command/keyword_lookup.hh"
#include "editor/command/option_table.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/synonyms.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/text_entry.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/file_lock.hh"
#include "editor/core/fileid.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"

namespace virno {
namespace {

struct SettingsDraft {
    EditorSettings editor;
    FileSettings file;
    ViewSettings view;
};

using Items = std::vector<std::string>;

struct ValueRow {
    const char* name;
    uint8_t min_abbrev;
    int value;
};

// ON or OFF, exactly.
bool read_on_off() {
    require_word();
    std::string_view w = word_buffer().view();
    if (w == "on") return true;
    if (w == "off") return false;
    raise_error(1);
}

template <size_t N> int read_keyword(const ValueRow (&rows)[N]) {
    require_word();
    int i = lookup_keyword(rows, word_buffer().view());
    if (i == kNoKeyword) raise_error(1);
    return rows[i].value;
}

// The next word when one is left, without consuming anything otherwise.
bool more_operands() { return !at_operands_end(); }

const char* on_off(bool b) { return b ? "on" : "off"; }

template <size_t N> const char* keyword_name(const ValueRow (&rows)[N], int value) {
    for (const ValueRow& r : rows)
        if (r.value == value) return r.name;
    return "";
}

constexpr ValueRow kEolIn[] = {{"cr", 2, int(EolIn::Cr)}, {"crorlf", 3, int(EolIn::CrOrLf)},
                               {"lf", 1, int(EolIn::Lf)}, {"none", 1, int(EolIn::None)}};
constexpr ValueRow kEolOut[] = {{"cr", 2, int(EolOut::Cr)}, {"crlf", 3, int(EolOut::CrLf)},
                                {"lf", 1, int(EolOut::Lf)}, {"none", 1, int(EolOut::None)}};
constexpr ValueRow kEofIn[] = {{"allow", 1, int(EofIn::Allow)}, {"prevent", 1, int(EofIn::Prevent)}};
constexpr ValueRow kEofOut[] = {{"eof", 3, int(EofOut::Eof)}, {"eol", 3, int(EofOut::Eol)},
                                {"eoleof", 4, int(EofOut::EolEof)}, {"none", 1, int(EofOut::None)}};
constexpr ValueRow kTrailing[] = {{"empty", 1, int(Trailing::Empty)}, {"off", 2, int(Trailing::Off)},
                                  {"on", 2, int(Trailing::On)}, {"single", 1, int(Trailing::Single)}};
constexpr ValueRow kTabsIn[] = {{"off", 2, int(TabsIn::Off)}, {"on", 2, int(TabsIn::On)},
                                {"tabquote", 1, int(TabsIn::TabQuote)}};
constexpr ValueRow kRecfm[] = {{"fixed", 1, int(Recfm::Fixed)}, {"varying", 1, int(Recfm::Varying)}};
constexpr ValueRow kBackup[] = {{"keep", 1, int(BackupMode::Keep)}, {"off", 1, int(BackupMode::Off)},
                                {"temp", 1, int(BackupMode::Temp)}};
constexpr ValueRow kEaPreserve[] = {{"critical", 1, int(EaPreserve::Critical)},
                                    {"off", 2, int(EaPreserve::Off)}, {"on", 2, int(EaPreserve::On)}};
constexpr ValueRow kFcase[] = {{"asis", 1, 0}, {"lower", 1, 1}};
constexpr ValueRow kShareRead[] = {{"denynone", 5, int(ShareMode::DenyNone)},
                                   {"denywrite", 5, int(ShareMode::DenyWrite)}};
constexpr ValueRow kShareLock[] = {{"denyreadwrite", 5, int(ShareMode::DenyReadWrite)},
                                   {"denywrite", 5, int(ShareMode::DenyWrite)}};

int32_t read_number(int32_t min, int32_t max) { return next_number(min, max, 0, 0, 0); }

// One row per option that SET or QUERY handles here, sorted by name. `set` parses
// into the draft; `query` appends the value items (keywords in lower case).
struct OptionHandler {
    const char* name;
    void (*set)(SettingsDraft& d);
    void (*query)(Items& items);
};

FileSettings& file_settings() { return current_file().settings; }

enum class FileidPart { Whole, Name, Ext, Path, Drive };

// SET FILEID and its relatives: a new name for the current file, refused when
// another file of the ring has it; a lock moves to the new name.
void set_fileid(FileidPart part) {
    FileRecord& f = current_file();
    std::string name;
    if (part == FileidPart::Whole) {
        std::string typed = next_fileid(editor_settings().fcase_lower);
        if (typed.empty()) raise_error(3);
        expect_end();
        int e = complete_fileid(typed, kPatternSave, f.fileid, false, name);
        if (e) raise_error(e, typed);
    } else {
        std::string value = next_fileid(editor_settings().fcase_lower);
        if (value.empty()) raise_error(3);
        expect_end();
        std::string lower = value;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "none") value.clear();
        // There are no drives: only "none" is accepted for the drive part.
        if (part == FileidPart::Drive) {
            if (!value.empty()) raise_error(13, value);
            return;
        }
        if (part != FileidPart::Path && value.find('/') != std::string::npos) raise_error(7, value);
        FileidParts parts = split_fileid(f.fileid);
        if (part == FileidPart::Name) parts.name = value;
        if (part == FileidPart::Ext) parts.ext = value;
        if (part == FileidPart::Path) parts.path = value.empty() ? "/" : value;
        if (parts.name.empty() && parts.ext.empty()) raise_error(7, value);
        name = compose_fileid(parts);
        if (!name.empty() && name[0] != '/') {
            int e = complete_fileid(name, kPatternSave, f.fileid, false, name);
            if (e) raise_error(e, value);
        }
    }
    FileRecord* other = find_file_in_ring(name);
    if (other && other != &f) raise_error(93, name);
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
    VIEW_ON_OFF("arrow", arrow),
    {"autosave",
     [](SettingsDraft& d) {
         next_word_lower();
         d.file.autosave = word_buffer().view() == "off" ? 0 : parse_number(2, 9999, 0, 0, 0);
     },
     [](Items& i) { i.push_back(file_settings().autosave ? std::to_string(file_settings().autosave) : "off"); }},
    {"backup", [](SettingsDraft& d) { d.file.backup = BackupMode(read_keyword(kBackup)); },
     [](Items& i) { i.push_back(keyword_name(kBackup, int(file_settings().backup))); }},
    {"defext", [](SettingsDraft& d) { d.editor.defext = read_on_off(); },
     [](Items& i) { i.push_back(on_off(editor_settings().defext)); }},
    {"eapreserve", [](SettingsDraft& d) { d.file.eapreserve = EaPreserve(read_keyword(kEaPreserve)); },
     [](Items& i) { i.push_back(keyword_name(kEaPreserve, int(file_settings().eapreserve))); }},
    {"efileid", nullptr, [](Items& i) { i.push_back(current_file().disk.loaded_name); }},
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
    {"fileid", [](SettingsDraft&) { set_fileid(FileidPart::Whole); },
     [](Items& i) { query_part(i, FileidPart::Whole); }},
    {"fmode", [](SettingsDraft&) { set_fileid(FileidPart::Drive); },
     [](Items& i) { query_part(i, FileidPart::Drive); }},
    {"fname", [](SettingsDraft&) { set_fileid(FileidPart::Name); },
     [](Items& i) { query_part(i, FileidPart::Name); }},
    {"fpath", [](SettingsDraft&) { set_fileid(FileidPart::Path); },
     [](Items& i) { query_part(i, FileidPart::Path); }},
    {"ftype", [](SettingsDraft&) { set_fileid(FileidPart::Ext); },
     [](Items& i) { query_part(i, FileidPart::Ext); }},
    VIEW_ON_OFF("hex", hex),
    VIEW_ON_OFF("idline", idline),
    {"impmacro", [](SettingsDraft& d) { d.view.impmacro = read_on_off(); },
     [](Items& i) { i.push_back(on_off(view_settings().impmacro)); }},
    {"insertmode", [](SettingsDraft& d) { d.editor.insert_mode = read_insert_mode(d.editor.insert_mode); },
     [](Items& i) { i.push_back(on_off(editor_settings().insert_mode)); }},
    {"lastmsg", nullptr, [](Items& i) { i.push_back(current_view().last_message); }},
    {"lastrc", nullptr, [](Items& i) { i.push_back(std::to_string(previous_return_code())); }},
    {"linend",
     [](SettingsDraft& d) {
         d.view.linend = read_on_off();
         if (next_word()) {
             if (word_buffer().length != 1) raise_error(1);
             d.view.linend_char = word_buffer().text[0];
         }
     },
     [](Items& i) {
         i.push_back(on_off(view_settings().linend));
         i.push_back(std::string(1, view_settings().linend_char));
     }},
    {"locking", [](SettingsDraft& d) { d.editor.locking = read_on_off(); },
     [](Items& i) { i.push_back(on_off(editor_settings().locking)); }},
    {"lrecl", [](SettingsDraft& d) { d.file.lrecl = next_number(1, max_line_length(), max_line_length(), 0, kNumberStar); },
     [](Items& i) { i.push_back(std::to_string(file_settings().lrecl)); }},
    {"msgmode", [](SettingsDraft& d) { d.view.msgmode = read_on_off(); },
     [](Items& i) { i.push_back(on_off(view_settings().msgmode)); }},
    {"nbfile", nullptr,
     [](Items& i) {
         i.push_back(std::to_string(ring().file_count));
         i.push_back("100");
     }},
    VIEW_ON_OFF("number", number),
    {"recfm", [](SettingsDraft& d) { d.file.recfm = Recfm(read_keyword(kRecfm)); },
     [](Items& i) { i.push_back(keyword_name(kRecfm, int(file_settings().recfm))); }},
    {"reprofile", [](SettingsDraft& d) { d.editor.reprofile = read_on_off(); },
     [](Items& i) { i.push_back(on_off(editor_settings().reprofile)); }},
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
    VIEW_ON_OFF("tofeof", tofeof),
    {"trailing", [](SettingsDraft& d) { d.file.trailing = Trailing(read_keyword(kTrailing)); },
     [](Items& i) { i.push_back(keyword_name(kTrailing, int(file_settings().trailing))); }},
    VIEW_ON_OFF("varblank", varblank),
    {"version", nullptr,
     [](Items& i) {
         for (const char* s : {"VIRNO", "5.00", "P4", "Oct 30 1997 "}) i.push_back(s);
     }},
    {"width", nullptr, [](Items& i) { i.push_back(std::to_string(max_line_length())); }},
    VIEW_ON_OFF("wordwrap", wordwrap),
    VIEW_ON_OFF("wrap", wrap),
};

#undef VIEW_ON_OFF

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
    if (row == kNoKeyword) raise_error(1);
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
    if (!option_settable(row)) raise_error(1);
    const OptionHandler* h = handler_for(entry.name);
    if (!h || !h->set) raise_error(1, "SET " + upper(entry.name) + " is not yet available");
    if (entry.record != OptionRecord::Editor && ring_empty()) raise_error(62);
    if (at_operands_end() && std::string_view(entry.name) != "=") raise_error(3);
    if (entry.flags & kOptDirect) {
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
    if (std::string_view(entry.name) == "ring") raise_error(1);
    if (!h || !h->query || !option_settable(row))
        raise_error(1, "MODIFY " + upper(entry.name) + " is not yet available");
    expect_end();
    Items items;
    h->query(items);
    std::string text = std::string("set ") + entry.name;
    for (const std::string& item : items) text += ' ' + item;
    current_view().command_line = text;
}

void cmd_query() {
    int row = read_option_row();
    const OptionEntry& entry = option_table()[row];
    const OptionHandler* h = handler_for(entry.name);
    if (!h || !h->query) raise_error(1, "QUERY " + upper(entry.name) + " is not yet available");
    if (ring_empty() && std::string_view(entry.name) != "nbfile") raise_error(62);
    if (std::string_view(entry.name) == "synonym" && !at_operands_end()) {
        next_word();
        if (word_buffer().view() != "*") raise_error(1);
        expect_end();
        show_synonyms();
        return;
    }
    expect_end();
    Items items;
    h->query(items);
    std::string text = entry.name;
    for (const std::string& item : items) text += ' ' + item;
    show_message(text);
}

}  // namespace virno
