// The pending prefix commands of a file and the parser of their text.
#include "editor/commands/prefix_list.hh"

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>

#include "editor/commands/prefix_table.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/settings.hh"

namespace virno {
namespace {

// Keeps a sorted vector of typed prefix texts with the file record and turns each text into a
// table row, a number and operands. Entering stores the raw text alone; parsing happens later,
// when the processing loop meets an entry without the parsed bit. Lookups use binary search, so
// each change must keep the entries ascending with one entry a line, including the renumbering
// after a line is inserted or deleted. An entry that fails parsing stays in the list with its
// error bit set until it is retyped, cleared or its line is deleted.
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// The entry of a line, or entries.end().
std::vector<PendingPrefix>::iterator find_entry(PrefixList& list, LineNumber line) {
    auto it = std::lower_bound(list.entries.begin(), list.entries.end(), line,
                               [](const PendingPrefix& e, LineNumber n) { return e.line < n; });
    return it != list.entries.end() && it->line == line ? it : list.entries.end();
}

// A whole number of at most nine digits, "-" first when allowed; false otherwise.
bool read_number(std::string_view w, bool negative, int32_t& out) {
    bool minus = false;
    if (negative && !w.empty() && w.front() == '-') {
        minus = true;
        w.remove_prefix(1);
    }
    // Nine digits reach 999999999, which fits int32_t, so the loop below cannot overflow. A lone
    // minus sign is empty by now and fails.
    if (w.empty() || w.size() > 9) return false;
    int32_t n = 0;
    for (char c : w) {
        if (!is_digit(c)) return false;
        n = n * 10 + (c - '0');
    }
    out = minus ? -n : n;
    return true;
}

// The name with its synonym's command in its place.
std::string with_synonym(const std::string& name) {
    // The first matching synonym wins and its command is not looked up again, so a synonym of a
    // synonym is not followed.
    for (const auto& [synonym, command] : editor_settings().prefix_synonyms)
        if (lower(synonym) == name) return lower(command);
    return name;
}

// The checks of the parsed words against the command's properties; false for an
// entry in error.
bool check_entry(PendingPrefix& e, bool scope_display) {
    using namespace prefix_props;
    const PrefixRow& row = prefix_command_table()[static_cast<size_t>(e.row)];
    const bool on_shadow = e.state & prefix_state::shadow_row;
    if (scope_display && on_shadow && !(row.props & shadow)) return false;
    if (row.command == PrefixCommand::show && !on_shadow) return false;
    // A number on both sides of the name, as in 5d3, makes two operands and is refused.
    if (e.operands.size() > 1) return false;
    if (row.props & word) return e.operands.size() == 1;
    if (row.props & no_number) return e.operands.empty();
    e.number = 1;
    // A missing number and a typed 1 both end as number 1; has_number tells them apart, which
    // make_current, show and the second entry of a block pair depend on.
    e.has_number = !e.operands.empty();
    if (!e.has_number) return true;
    const std::string& w = e.operands.front();
    if (w == "*") {
        if (!(row.props & star)) return false;
        e.number = kPrefixStar;
        return true;
    }
    return read_number(w, row.props & negative, e.number);
}

}  // namespace

PrefixList* prefix_list(FileRecord& file, bool make) {
    if (!file.prefix_commands && make) file.prefix_commands = std::make_shared<PrefixList>();
    return static_cast<PrefixList*>(file.prefix_commands.get());
}

int enter_prefix_text(FileRecord& file, LineNumber line, std::string_view text, bool shadow_row) {
    try {
        const bool blank = trimmed(text).empty();
        // Blank text must not create a list, so make is false for it and a file without a list
        // returns at once.
        PrefixList* list = prefix_list(file, !blank);
        if (!list) return 0;
        auto it = find_entry(*list, line);
        if (blank) {
            if (it != list->entries.end()) list->entries.erase(it);
            return 0;
        }
        if (it == list->entries.end()) {
            auto at = std::lower_bound(list->entries.begin(), list->entries.end(), line,
                                       [](const PendingPrefix& e, LineNumber n) { return e.line < n; });
            it = list->entries.insert(at, PendingPrefix{});
            it->line = line;
        }
        std::string t(text.substr(0, std::min(text.size(), kPrefixWidth)));
        t.resize(kPrefixWidth, ' ');
        *it = PendingPrefix{};
        // Resetting the whole entry dropped its parsed and error bits, so the new text will be
        // parsed afresh, and the line number has to be set again.
        it->line = line;
        it->text = std::move(t);
        if (shadow_row) it->state |= prefix_state::shadow_row;
        return 0;
    } catch (const std::bad_alloc&) {
        return kErrNoMemory;
    }
}

std::string shown_prefix_text(FileRecord& file, LineNumber line) {
    PrefixList* list = prefix_list(file, false);
    if (!list) return {};
    auto it = find_entry(*list, line);
    if (it == list->entries.end()) return {};
    if (!(it->state & prefix_state::error)) return it->text;
    std::string_view typed = it->text;
    while (!typed.empty() && is_blank(typed.front())) typed.remove_prefix(1);
    std::string shown(1, '?');
    // In error, abcde is shown as ?abcd, and qq typed after two blanks as ?qq and two blanks.
    shown.append(typed.substr(0, std::min<size_t>(typed.size(), 4)));
    shown.resize(kPrefixWidth, ' ');
    return shown;
}

std::string first_pending_prefix(FileRecord& file) {
    PrefixList* list = prefix_list(file, false);
    if (!list) return {};
    for (const PendingPrefix& e : list->entries)
        if (!(e.state & prefix_state::error)) return std::string(trimmed(e.text));
    return {};
}

bool has_pending_prefix(FileRecord& file) {
    PrefixList* list = prefix_list(file, false);
    return list && !list->entries.empty();
}

void clear_prefix_list(FileRecord& file) {
    if (PrefixList* list = prefix_list(file, false)) list->entries.clear();
}

void parse_prefix_entry(PendingPrefix& e, bool scope_display) {
    // Only the shadow row bit survives, since it records where the text was typed; an earlier
    // error is judged anew.
    e.state = static_cast<uint8_t>((e.state & prefix_state::shadow_row) | prefix_state::parsed);
    e.row = -1;
    e.operands.clear();
    const std::string text = lower(e.text);
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && is_blank(text[i])) ++i;
    // A number written before the command (5d).
    size_t start = i;
    while (i < n && is_digit(text[i])) ++i;
    // 5d and d5 both leave the single operand 5, so check_entry need not know which side the
    // number was on.
    if (i > start) e.operands.push_back(text.substr(start, i - start));
    // The name: a run of letters, or of characters that are neither letters,
    // digits nor blanks.
    start = i;
    if (i < n && is_letter(text[i])) {
        while (i < n && is_letter(text[i])) ++i;
    } else {
        while (i < n && !is_letter(text[i]) && !is_digit(text[i]) && !is_blank(text[i])) ++i;
    }
    const std::string name = with_synonym(text.substr(start, i - start));
    e.row = lookup_prefix_command(name);
    // The words after it.
    while (i < n) {
        while (i < n && is_blank(text[i])) ++i;
        start = i;
        while (i < n && !is_blank(text[i])) ++i;
        // The cap is one word above kPrefixOperands; check_entry refuses more than one operand
        // anyway, so dropping further words changes no result.
        if (i > start && e.operands.size() < kPrefixOperands + 1) e.operands.push_back(text.substr(start, i - start));
    }
    // A row of -1 must be caught first, because check_entry uses the row as a table index.
    if (e.row < 0 || !check_entry(e, scope_display)) e.state |= prefix_state::error;
}

void prefix_line_inserted(FileRecord& file, LineNumber line) {
    PrefixList* list = prefix_list(file, false);
    if (!list) return;
    // With entries on 3 and 7, an insert at 5 gives 3 and 8; the order stays ascending without a
    // new sort.
    for (PendingPrefix& e : list->entries)
        if (e.line >= line) ++e.line;
}

void prefix_line_deleted(FileRecord& file, LineNumber line) {
    PrefixList* list = prefix_list(file, false);
    if (!list) return;
    std::erase_if(list->entries, [&](const PendingPrefix& e) { return e.line == line; });
    for (PendingPrefix& e : list->entries)
        if (e.line > line) --e.line;
}

}  // namespace virno
