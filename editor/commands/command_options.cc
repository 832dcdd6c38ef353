// The options of typing and running commands: = (the view's last command),
// INSERTMODE, LASTOP (the remembered operands), LINEND, SYNONYM and SYSRC.
#include <string>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/synonyms.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/commands/text_entry.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"

namespace virno {
namespace {

// The command families whose operands LASTOP sets and shows.
constexpr ValueKeyword kFamilies[] = {
    {"alter", 2, int(OperandFamily::Alter)},     {"change", 1, int(OperandFamily::Change)},
    {"clocate", 2, int(OperandFamily::Clocate)}, {"count", 3, int(OperandFamily::Count)},
    {"find", 1, int(OperandFamily::Find)},       {"locate", 1, int(OperandFamily::Locate)},
    {"schange", 3, int(OperandFamily::Schange)}, {"tfind", 2, int(OperandFamily::Tfind)}};

std::string lastop_text(int family) {
    std::string text = std::string("lastop ") + keyword_name(kFamilies, family);
    std::string_view remembered = remembered_operand(OperandFamily(family));
    if (!remembered.empty()) text.append(" ").append(remembered);
    return text;
}

// One synonym as QUERY SYNONYM * shows it ("%-12s %-12.*s ": its name and the
// name cut to its minimum abbreviation) or, for EXTRACT, starting with "%s %d "
// (its name and minimum abbreviation).
std::string synonym_line(const SynonymEntry& e, bool extract) {
    auto padded = [](std::string text) {
        if (text.size() < 12) text.resize(12, ' ');
        return text;
    };
    std::string line = extract ? e.name + " " + std::to_string(e.min_abbrev) + " "
                               : padded(e.name) + " " + padded(e.name.substr(0, e.min_abbrev)) + " ";
    if (e.linend) line += std::string("linend ") + e.linend + ' ';
    line += e.definition;
    return line;
}

// QUERY SYNONYM *: one line per synonym.
void show_synonyms() {
    for (const SynonymEntry& e : synonym_table()) show_message(synonym_line(e, false));
}

// The "*" that asks for the whole synonym table, else error 1.
void read_synonym_star() {
    next_word();
    if (word_buffer().view() != "*") raise_error(kErrInvalidOperand);
}

}  // namespace

// SET = text: the rest of the command becomes the view's last command, which
// the SET command itself then does not replace.
void set_equal_sign() {
    skip_blanks();
    current_view().last_command.assign(remaining_operands());
    set_parse_position(parse_cursor().end);
    set_dont_remember();
}

OptionItems query_equal_sign() { return {current_view().last_command}; }

// QUERY = shows the last command and leaves it the last command.
bool answer_equal_sign() {
    if (at_operands_end()) set_dont_remember();
    return false;
}

void set_insertmode(SettingsDraft& d) { d.editor.insert_mode = read_insert_mode(d.editor.insert_mode); }
OptionItems query_insertmode() { return {on_off(editor_settings().insert_mode)}; }

// SET LASTOP family [text]: the text the family's "=" reuses (after one blank).
void set_lastop() {
    skip_blanks();
    const char* name_start = parse_cursor().pos;
    const char* end = parse_cursor().end;
    const auto family = OperandFamily(read_keyword(kFamilies));
    // Blanks after the first belong to the text, as a command of the family keeps them.
    const char* text = name_start;
    while (text < end && !is_blank(*text)) ++text;
    if (text < end) ++text;
    set_remembered_operand(family, std::string_view(text, static_cast<size_t>(end - text)));
    set_parse_position(end);
}

// EXTRACT /LASTOP/: one item for each family, its name and what it remembers
// (QUERY's messages without the option's name).
OptionItems query_lastop() {
    OptionItems items;
    for (const ValueKeyword& r : kFamilies) items.push_back(lastop_text(r.value).substr(7));
    return items;
}

// MODIFY LASTOP family: the SET that remembers the family's text again.
std::string modify_lastop() {
    return "set " + lastop_text(read_keyword(kFamilies));
}

// EXTRACT /LASTOP family/: the text the family remembers.
OptionItems extract_lastop() {
    const auto family = OperandFamily(read_keyword(kFamilies));
    return {std::string(remembered_operand(family))};
}

// QUERY LASTOP [family]: one family when named, else one message for each.
bool answer_lastop() {
    if (!at_operands_end()) {
        const int family = read_keyword(kFamilies);
        expect_end();
        show_message(lastop_text(family));
        return true;
    }
    for (const ValueKeyword& r : kFamilies) show_message(lastop_text(r.value));
    return true;
}

// SET LINEND ON|OFF [character]
void set_linend(SettingsDraft& d) {
    d.view.linend = read_on_off();
    if (next_word()) {
        if (word_buffer().length != 1) raise_error(kErrInvalidOperand);
        d.view.linend_char = word_buffer().text[0];
    }
}

OptionItems query_linend() {
    return {on_off(view_settings().linend), std::string(1, view_settings().linend_char)};
}

// SET SYNONYM: the synonym table is editor-wide, its ON/OFF per view.
void set_synonym() {
    bool on_off_given = false, on = false;
    set_synonym_operands(&on_off_given, &on);
    if (on_off_given) view_settings().synonym = on;
}

OptionItems query_synonym() { return {on_off(view_settings().synonym)}; }

bool answer_synonym() {
    if (at_operands_end()) return false;
    read_synonym_star();
    expect_end();
    show_synonyms();
    return true;
}

// EXTRACT /SYNONYM */: one item per synonym.
OptionItems extract_synonyms() {
    read_synonym_star();
    OptionItems items;
    for (const SynonymEntry& e : synonym_table()) items.push_back(synonym_line(e, true));
    return items;
}

void set_sysrc(SettingsDraft& d) { d.editor.exit_code = read_number(0, 255); }
OptionItems query_sysrc() { return {std::to_string(editor_settings().exit_code)}; }

}  // namespace virno
