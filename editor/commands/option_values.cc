// The operand readers and item writers the options share.
#include "editor/commands/option_values.hh"

#include <cctype>
#include <cstdio>

#include "editor/command/parse_cursor.hh"
#include "editor/core/editor_error.hh"

namespace virno {

bool read_on_off() {
    require_word();
    std::string_view w = word_buffer().view();
    if (w == "on") return true;
    if (w == "off") return false;
    raise_error(kErrInvalidOperand);
}

int read_keyword(std::span<const ValueKeyword> rows) {
    require_word();
    int i = lookup_keyword(rows, word_buffer().view());
    if (i == kNoKeyword) raise_error(kErrInvalidOperand);
    return rows[static_cast<size_t>(i)].value;
}

int32_t read_number(int32_t min, int32_t max) { return next_number(min, max, 0, 0, 0); }

char read_character() {
    require_word();
    if (word_buffer().length != 1) raise_error(kErrInvalidOperand);
    return word_buffer().text[0];
}

bool more_operands() { return !at_operands_end(); }
void expect_operands_end() { expect_end(); }

SettingsDraft live_draft() {
    return {editor_settings(), ring_empty() ? FileSettings{} : file_settings(),
            ring_empty() ? ViewSettings{} : view_settings()};
}

void commit_draft(const SettingsDraft& d) {
    editor_settings() = d.editor;
    if (ring_empty()) return;
    file_settings() = d.file;
    view_settings() = d.view;
}

ScreenPosition read_screen_position() {
    require_word();
    return screen_position_of_word();
}

ScreenPosition screen_position_of_word() {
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

const char* on_off(bool b) { return b ? "on" : "off"; }

const char* keyword_name(std::span<const ValueKeyword> rows, int value) {
    for (const ValueKeyword& r : rows)
        if (r.value == value) return r.name;
    return "";
}

std::string screen_position_text(const ScreenPosition& p) {
    if (!p.middle) return std::to_string(p.offset);
    if (p.offset == 0) return "m";
    char text[16];
    std::snprintf(text, sizeof text, "m%+d", p.offset);
    return text;
}

std::string upper_case(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace virno
