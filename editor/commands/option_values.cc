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

namespace {

// A signed whole number of at most 9 digits after leading zeros, as the number
// reader takes it; false for anything else.
bool position_offset(std::string_view w, int& out) {
    const bool negative = !w.empty() && w[0] == '-';
    if (!w.empty() && (w[0] == '+' || w[0] == '-')) w.remove_prefix(1);
    if (w.empty()) return false;
    for (char c : w)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    while (w.size() > 1 && w[0] == '0') w.remove_prefix(1);
    if (w.size() > 9) return false;
    int n = 0;
    for (char c : w) n = n * 10 + (c - '0');
    out = negative ? -n : n;
    return true;
}

}  // namespace

// n or -n (not 0), M, M+n or M-n; anything else is error 4 naming the whole
// word. A row beyond the window is not an error: the window falls back to the
// option's default when it lays itself out.
ScreenPosition screen_position_of_word() {
    const std::string word(word_buffer().view());
    std::string_view w = word;
    ScreenPosition p;
    if (!w.empty() && w[0] == 'm') {
        p.middle = true;
        if (w.size() == 1) return p;
        if ((w[1] != '+' && w[1] != '-') || !position_offset(w.substr(1), p.offset))
            raise_error(kErrInvalidNumber, word);
        return p;
    }
    if (!position_offset(w, p.offset) || p.offset == 0) raise_error(kErrInvalidNumber, word);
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
