// The values of options: the SET draft, the operand readers the options share
// (ON/OFF, keywords, numbers, characters, screen positions) and the writers of
// their QUERY items. An option whose value is one ON/OFF field of a record
// needs no code of its own: its row names set_on_off<&Record::field> and
// query_on_off<&Record::field>.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "editor/command/option_table.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"

namespace virno {

// The copies of the three records that SET parses its operands into; SET
// writes them back only when every operand was accepted.
struct SettingsDraft {
    EditorSettings editor;
    FileSettings file;
    ViewSettings view;
};

// The live records of the current file and view.
inline FileSettings& file_settings() { return current_file().settings; }
inline ViewSettings& view_settings() { return current_view().settings; }

// The limits of BEEP's and MOUSEBEEP's tone: the frequencies a PC speaker can
// sound, in hertz, and durations in milliseconds.
inline constexpr int kToneFrequencyMin = 37, kToneFrequencyMax = 32767;
inline constexpr int kToneDurationMax = 65535;

// ON or OFF, exactly (error 3 without a word, 1 for any other).
bool read_on_off();
// A keyword of `rows`, abbreviations allowed (error 1 otherwise): its value.
int read_keyword(std::span<const ValueKeyword> rows);
// A number from min to max.
int32_t read_number(int32_t min, int32_t max);
// One character (ARBCHAR's and LINEND's): anything longer is error 1.
char read_character();
// Whether an operand is left.
bool more_operands();
// Error 2 when an operand is left.
void expect_operands_end();
// A screen position: a non-zero row (negative from the bottom), M, M+n or M-n.
ScreenPosition read_screen_position();
// The same of the word just read.
ScreenPosition screen_position_of_word();

const char* on_off(bool b);
// The name of the keyword of `rows` with `value` ("" when none has it).
const char* keyword_name(std::span<const ValueKeyword> rows, int value);
std::string screen_position_text(const ScreenPosition& p);
std::string upper_case(std::string_view s);

template <class Record> Record& draft_record(SettingsDraft& d) {
    if constexpr (std::is_same_v<Record, EditorSettings>) return d.editor;
    else if constexpr (std::is_same_v<Record, FileSettings>) return d.file;
    else return d.view;
}

template <class Record> const Record& live_record() {
    if constexpr (std::is_same_v<Record, EditorSettings>) return editor_settings();
    else if constexpr (std::is_same_v<Record, FileSettings>) return file_settings();
    else return view_settings();
}

template <class Record> Record record_of_field(bool Record::*);  // only for decltype

// The copies written back into the live records (the file's and the view's
// only while the ring holds a file).
void commit_draft(const SettingsDraft& d);
SettingsDraft live_draft();

// SET of a row that changes its records directly (0x01) but whose operands
// read into the draft: every operand is checked (nothing may be left over),
// then the copies become the live records and `after` carries the change to
// what shows it.
template <void (*draft)(SettingsDraft&), void (*after)() = nullptr> void set_directly() {
    SettingsDraft d = live_draft();
    draft(d);
    expect_operands_end();
    commit_draft(d);
    if constexpr (after != nullptr) after();
}

// SET and QUERY of an option that is one ON/OFF field of a record.
template <auto field> void set_on_off(SettingsDraft& d) {
    using Record = decltype(record_of_field(field));
    draft_record<Record>(d).*field = read_on_off();
}

template <auto field> OptionItems query_on_off() {
    using Record = decltype(record_of_field(field));
    return {on_off(live_record<Record>().*field)};
}

}  // namespace virno
