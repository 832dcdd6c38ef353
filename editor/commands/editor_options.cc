// The editor-wide options that are not the display's: BEEP, KEYBOARD,
// RIGHTCTRL, MACROPATH, PATH, CURSORSHAPE, NOVALUE, REXXIO, SWAP; and the
// view's FORMAT and the file's ALT counts.
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

constexpr ValueKeyword kKeyboard[] = {{"enhanced", 3, int(KeyboardKind::Enhanced)},
                                      {"enhforce", 4, int(KeyboardKind::EnhForce)},
                                      {"standard", 1, int(KeyboardKind::Standard)}};
constexpr ValueKeyword kCursorShape[] = {{"auto", 1, 0}, {"user", 1, 1}};
// FORMAT's three pairs, each word naming its pair by the hundreds.
constexpr ValueKeyword kFormat[] = {{"blank", 1, 200}, {"double", 1, 301}, {"extended", 1, 201},
                                    {"justify", 1, 101}, {"nojustify", 3, 100}, {"single", 1, 300}};

constexpr size_t kSearchPathLength = 16;
constexpr int kCursorLineMax = 33;
constexpr int kAlterationMax = 9999;

// "on", "off" or the name of an environment variable (its case kept).
std::string read_search_path() {
    if (!next_word()) raise_error(kErrTooFewOperands);
    std::string word(word_buffer().view());
    if (word.size() > kSearchPathLength) raise_error(kErrInvalidOperand);
    std::string lower = word;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower == "on" || lower == "off" ? lower : word;
}

}  // namespace

// SET BEEP ON|OFF [frequency [duration]]
void set_beep(SettingsDraft& d) {
    d.editor.beep = read_on_off();
    if (more_operands()) d.editor.beep_frequency = read_number(kToneFrequencyMin, kToneFrequencyMax);
    if (more_operands()) d.editor.beep_duration = read_number(1, kToneDurationMax);
}

OptionItems query_beep() {
    const EditorSettings& e = editor_settings();
    return {on_off(e.beep), std::to_string(e.beep_frequency), std::to_string(e.beep_duration)};
}

// SET CURSORSHAPE AUTO | USER a b c d [ON|OFF e f], each number 0 to 33.
void set_cursorshape(SettingsDraft& d) {
    EditorSettings& e = d.editor;
    e.user_shape = read_keyword(kCursorShape) == 1;
    if (!e.user_shape) return;
    for (int& line : e.cursor_shape) line = read_number(0, kCursorLineMax);
    e.shape_extra = more_operands();
    if (!e.shape_extra) return;
    e.shape_extra_on = read_on_off();
    for (int& v : e.shape_extra_values) v = read_number(0, kCursorLineMax);
}

OptionItems query_cursorshape() {
    const EditorSettings& e = editor_settings();
    if (!e.user_shape) return {"auto"};
    OptionItems items{"user"};
    for (int line : e.cursor_shape) items.push_back(std::to_string(line));
    if (e.shape_extra) {
        items.push_back(on_off(e.shape_extra_on));
        for (int v : e.shape_extra_values) items.push_back(std::to_string(v));
    }
    return items;
}

// SET FORMAT [JUSTIFY|NOJUSTIFY] [BLANK|EXTENDED] [DOUBLE|SINGLE], at least one.
void set_format(SettingsDraft& d) {
    int given = 0;
    do {
        const int v = read_keyword(kFormat);
        const int pair = v / 100;
        if (given & (1 << pair)) raise_error(kErrInvalidOperand);
        given |= 1 << pair;
        const bool on = v % 100 != 0;
        if (pair == 1) d.view.format_justify = on;
        else if (pair == 2) d.view.format_extended = on;
        else d.view.format_double = on;
    } while (more_operands());
}

OptionItems query_format() {
    const ViewSettings& v = view_settings();
    return {v.format_justify ? "justify" : "nojustify", v.format_extended ? "extended" : "blank",
            v.format_double ? "double" : "single"};
}

void set_keyboard(SettingsDraft& d) { d.editor.keyboard = KeyboardKind(read_keyword(kKeyboard)); }
OptionItems query_keyboard() { return {keyword_name(kKeyboard, int(editor_settings().keyboard))}; }

void set_macropath(SettingsDraft& d) { d.editor.macro_path = read_search_path(); }
OptionItems query_macropath() { return {editor_settings().macro_path}; }
void set_path(SettingsDraft& d) { d.editor.file_path = read_search_path(); }
OptionItems query_path() { return {editor_settings().file_path}; }

// SET ALT n [m]: the alterations since autosave and since save, which live in
// the file record.
void set_alt() {
    const int since_autosave = read_number(0, kAlterationMax);
    FileRecord& f = current_file();
    const int since_save = more_operands() ? read_number(0, kAlterationMax) : f.save_alterations;
    expect_end();
    f.autosave_alterations = since_autosave;
    f.save_alterations = since_save;
}

}  // namespace virno
