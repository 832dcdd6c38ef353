// EDITV's sub-commands over the editor-wide and the per-file lists.
#include "editor/macros/editv.hh"

#include <algorithm>
#include <cctype>

#include "editor/command/parse_cursor.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/macros/editor_host.hh"
#include "editor/vexx/macro_host.hh"

namespace virno {
namespace {

// Sorted by name; every minimum is the whole name.
constexpr EditvRow kEditvRows[] = {
    {"get", 3, EditvSub::Get, false},    {"getf", 4, EditvSub::Get, true},   {"list", 4, EditvSub::List, false},
    {"listf", 5, EditvSub::List, true},  {"put", 3, EditvSub::Put, false},   {"putf", 4, EditvSub::Put, true},
    {"set", 3, EditvSub::Set, false},    {"setf", 4, EditvSub::Set, true},   {"setfl", 5, EditvSub::SetL, true},
    {"setl", 4, EditvSub::SetL, false},  {"setlf", 5, EditvSub::SetL, true},
};

// GET and PUT need a running macro clause and raise an error outside one; the SET forms and LIST
// never call this and also work from elsewhere.
VariableAccess& macro_variables() {
    VariableAccess* vars = macro_clause_variables();
    if (!vars) raise_error(kErrMacroOnly);
    return *vars;
}

// The list is searched by the folded name but the macro variable is assigned under the name as
// typed: "Count.i" is looked up as "COUNT.i". A name not in the list assigns an empty string.
void get(EditvList& list) {
    VariableAccess& vars = macro_variables();
    while (next_word()) {
        const std::string typed(word_buffer().view());
        const EditvVariable* v = editv_find(list, editv_name(typed));
        if (!vars.assign(typed, v ? std::string_view(v->value) : std::string_view())) raise_error(kErrRexxVariableAccess);
    }
}

void put(EditvList& list) {
    VariableAccess& vars = macro_variables();
    while (next_word()) {
        const std::string typed(word_buffer().view());
        std::string value;
        // A variable that can't be fetched counts as empty, and editv_set then drops the name from
        // the list.
        if (!vars.fetch(typed, value)) value.clear();
        // Checked name by name, so the names before a value that is too long are already stored
        // when the error is raised.
        if (static_cast<int64_t>(value.size()) > max_line_length()) raise_error(kErrEditvTooLong);
        editv_set(list, editv_name(typed), value);
    }
}

void set_pairs(EditvList& list) {
    while (next_word()) {
        const std::string name = editv_name(word_buffer().view());
        // A last name without a value gets an empty one, which removes it: "a 1 b" sets A to "1"
        // and drops B.
        const std::string value = next_word() ? std::string(word_buffer().view()) : std::string();
        editv_set(list, name, value);
    }
}

void set_line(EditvList& list) {
    if (!next_word()) raise_error(kErrTooFewOperands);
    const std::string name = editv_name(word_buffer().view());
    const ParseCursor& pc = parse_cursor();
    const char* from = pc.word_end;
    // Just one blank separates name and value; further blanks belong to the value, so two blanks
    // before "x" store " x".
    if (from < pc.end && *from == ' ') ++from;
    const std::string value(from, pc.end);
    // The value was taken straight from the operand text, not word by word, so the position must
    // be moved past it by hand.
    set_parse_position(pc.end);
    editv_set(list, name, value);
}

std::string list_line(std::string_view name, std::string_view value) {
    std::string line(name);   // "%-12s "
    // The test keeps resize from cutting longer names. "COUNT" gets 7 blanks and then the
    // separator, so its value starts in column 14.
    if (line.size() < 12) line.resize(12, ' ');
    line.push_back(' ');
    for (char c : value) line.push_back(c == '\0' ? ' ' : c);
    return line;
}

void list(const EditvList& list) {
    if (!next_word()) {
        if (list.empty()) show_message("No values defined");
        for (const EditvVariable& v : list) show_message(list_line(v.name, v.value));
        return;
    }
    // The test above has already read the first name, so the body must run before the next word is
    // asked for.
    do {
        const std::string name = editv_name(word_buffer().view());
        const EditvVariable* v = editv_find(list, name);
        show_message(list_line(name, v ? std::string_view(v->value) : std::string_view()));
    } while (next_word());
}

}  // namespace

std::span<const EditvRow> editv_subcommands() { return kEditvRows; }
// The result is an index into kEditvRows, which cmd_editv uses directly once it has ruled out
// kNoKeyword.
int lookup_editv_subcommand(std::string_view word) { return lookup_keyword(editv_subcommands(), word); }

// Callers fold a name here before editv_find or editv_set, which compare exactly.
std::string editv_name(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c == '.') break;
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// The pointer leads into the list itself and must not be used after that variable is dropped.
const EditvVariable* editv_find(const EditvList& list, std::string_view folded) {
    auto it = std::find_if(list.begin(), list.end(), [&](const EditvVariable& v) { return v.name == folded; });
    return it == list.end() ? nullptr : &*it;
}

// An empty value is never stored, so GET and LIST can treat a missing name and an empty value
// alike. A changed variable keeps its place in the list.
void editv_set(EditvList& list, std::string_view folded, std::string_view value) {
    auto it = std::find_if(list.begin(), list.end(), [&](const EditvVariable& v) { return v.name == folded; });
    if (value.empty()) {
        if (it != list.end()) list.erase(it);
        return;
    }
    guard_allocation([&] {
        if (it != list.end()) it->value.assign(value);
        else list.insert(list.begin(), EditvVariable{std::string(folded), std::string(value)});
    });
}

EditvList& editv_global() { return macro_state().editv; }

EditvList& editv_of_current_file() {
    std::shared_ptr<void>& slot = current_file().file_variables;
    // Made on first use, even by GETF or LISTF. The slot is untyped, but make_shared remembers how
    // to destroy an EditvList; the cast below holds only while nothing else is put in the slot.
    if (!slot) slot = std::make_shared<EditvList>();
    return *static_cast<EditvList*>(slot.get());
}

void cmd_editv() {
    if (!next_word_lower()) raise_error(kErrTooFewOperands);
    const int row = lookup_editv_subcommand(word_buffer().view());
    if (row == kNoKeyword) raise_error(kErrInvalidOperand);
    const EditvRow& r = kEditvRows[row];
    // The list is chosen once here, so the handlers work the same on either one.
    EditvList& vars = r.per_file ? editv_of_current_file() : editv_global();
    switch (r.sub) {
    case EditvSub::Get: get(vars); break;
    case EditvSub::Put: put(vars); break;
    case EditvSub::Set: set_pairs(vars); break;
    case EditvSub::SetL: set_line(vars); break;
    case EditvSub::List: list(vars); break;
    }
}

}  // namespace virno
