// SOS, TEXT, DEFINE (keys) and READV.
#include "editor/input/input_commands.hh"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/run_state.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/display/display.hh"
#include "editor/system/services.hh"
#include "editor/input/input_state.hh"
#include "editor/input/key_dispatch.hh"
#include "editor/input/sos_table.hh"
#include "editor/vexx/macro_host.hh"

namespace virno {
namespace {

// Both live in the input layer's record (input_state.hh); the short names are
// this file's.
VariableAccess*& g_clause_variables = input_state().clause_variables;
SavedCursor& g_saved = input_state().sos_saved;

CursorState& cur() { return display().cursor().state(); }
WindowLayout& win() { return display().layout(ring().current_window); }

bool on_command_line() {
    const CursorState& c = cur();
    return c.row < 0 || c.row == win().command_row || c.kind == FieldKind::command;
}

void ensure_loaded() { display().load_field_at_cursor(); }

// The command line set to `text`, shown from its first character; with
// `cursor_there` the cursor goes to its start.
void put_command_line(WindowLayout& w, std::string text, bool cursor_there = true) {
    current_view().command_line = std::move(text);
    display().view_state(&current_view()).command_offset = 0;
    if (w.command_row < 0) return;
    w.rows[w.command_row].flags |= row_flags::redraw;
    if (cursor_there) display().set_cursor(w.command_row, w.cmd_start);
}

// The screen column kept when the cursor changes rows.
void move_to_row(int row) {
    if (row < 0) return;
    display().set_cursor(row, cur().col);
}

bool to_column(int c) {
    CursorContext ctx = display().cursor_context();
    const int shift = ctx.s.vershift;
    bool ok = display().cursor().cursor_to_field_column(ctx, c);
    if (ctx.s.vershift != shift) {
        display().view_state(&current_view()).vershift = ctx.s.vershift;
        ring().windows[ring().current_window].full_repaint = true;
    }
    return ok;
}

int field_col() { return std::max(cur().field_col, 0); }

void changed() {
    CursorState& c = cur();
    c.modified = true;
    c.redraw = true;
}

void require_editable() {
    ensure_loaded();
    if (!cur().editable) raise_error(kErrImproperCursorPosition);
}

int first_nonblank(const std::string& s) {
    size_t p = s.find_first_not_of(' ');
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int end_of_text(const std::string& s) {
    size_t p = s.find_last_not_of(' ');
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

// Word classes: with NONBLANK every non-blank is one class; with ALPHANUM
// letters, digits, "_" and characters from 128 up are one, other non-blanks another.
int char_class(char ch) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (ch == ' ') return 0;
    if (ring_empty() || current_view().settings.word == WordMode::NonBlank) return 1;
    return (std::isalnum(u) || ch == '_' || u >= 128) ? 1 : 2;
}

int word_start(const std::string& s, int at) {
    if (at >= static_cast<int>(s.size()) || char_class(s[at]) == 0) return at;
    const int k = char_class(s[at]);
    while (at > 0 && char_class(s[at - 1]) == k) --at;
    return at;
}

int word_end(const std::string& s, int at) {
    if (at >= static_cast<int>(s.size()) || char_class(s[at]) == 0) return at;
    const int k = char_class(s[at]);
    while (at + 1 < static_cast<int>(s.size()) && char_class(s[at + 1]) == k) ++at;
    return at;
}

int next_word(const std::string& s, int at) {
    const int n = static_cast<int>(s.size());
    if (at < n && char_class(s[at]) != 0) at = word_end(s, at) + 1;
    while (at < n && s[at] == ' ') ++at;
    return at < n ? at : -1;
}

int prev_word(const std::string& s, int at) {
    at = std::min(at, static_cast<int>(s.size()));
    --at;
    while (at >= 0 && s[at] == ' ') --at;
    if (at < 0) return -1;
    if (at < static_cast<int>(s.size()) && at >= 0) {
        int start = word_start(s, at);
        return start;
    }
    return -1;
}

void beep_now() {
    const EditorSettings& es = editor_settings();
    if (display().console()) display().console()->beep(es.beep_frequency, es.beep_duration);
}

int file_row_of(int32_t line) {
    const WindowLayout& w = win();
    for (int r = 0; r < w.nrows; ++r)
        if (w.rows[r].kind == RowKind::file_area && w.rows[r].line == line && !(w.rows[r].flags & row_flags::shadow))
            return r;
    return -1;
}

int edge_row(bool top) {
    const WindowLayout& w = win();
    int found = -1;
    for (int r = 0; r < w.nrows; ++r) {
        if (w.rows[r].kind == RowKind::file_area && w.rows[r].line >= 0) {
            if (top) return r;
            found = r;
        }
    }
    return found;
}

// The row the cursor works on for line operations: its own, or the
// current-line row from the command line.
int32_t focus_line() { return on_command_line() ? current_view().current : cur().line; }

std::vector<int> tab_stops() {
    std::vector<int> stops;
    const ViewSettings& v = current_view().settings;
    if (v.tabs_incr > 0) {
        for (int c = 1; c <= static_cast<int>(max_line_length()); c += v.tabs_incr) stops.push_back(c - 1);
    } else {
        for (int t : v.tabs) stops.push_back(t - 1);
    }
    return stops;
}

void relocate_after_assign(int row, int col) {
    display().refresh();
    display().set_cursor(row, col);
}

// From the command line the cursor line is the current line, on its row.
void sos_lineadd() {
    display().write_back_cursor_field();
    const bool from_command = on_command_line();
    const int32_t after = focus_line();
    const int row_before = from_command ? win().current_row : cur().row;
    const int col = from_command ? win().text_start : cur().col;
    const int32_t keep_current = current_view().current;
    goto_line(after);
    raise_if_error(insert_line("", current_view().settings.display_low, 0));
    const int32_t added = current_view().current;
    goto_line(keep_current);
    ring().windows[ring().current_window].contents_changed = true;
    display().refresh();
    int target = file_row_of(added);
    switch (current_view().settings.newlines) {
    case NewLines::SameLine:
        // The file moves up under the cursor: the new line comes to its row.
        goto_line(current_view().current + 1);
        ring().windows[ring().current_window].contents_changed = true;
        display().refresh();
        target = file_row_of(added);
        if (target < 0) target = row_before;
        break;
    case NewLines::Below:
        if (target < 0) target = row_before;
        break;
    case NewLines::BelowCurr:
        if (target < 0) target = win().current_row;
        break;
    }
    relocate_after_assign(target, col);
}

void sos_linedel() {
    display().write_back_cursor_field();
    const int32_t line = focus_line();
    if (!on_command_line() && (cur().shadow_row || line <= 0 || line > current_file().lines)) raise_error(kErrImproperCursorPosition);
    if (line <= 0 || line > current_file().lines) raise_error(kErrImproperCursorPosition);
    const int32_t keep = current_view().current;
    const int row = cur().row, col = cur().col;
    goto_line(line);
    raise_if_error(delete_line());
    if (keep != line) goto_line(keep < line ? keep : keep - 1);
    ring().windows[ring().current_window].contents_changed = true;
    relocate_after_assign(row, col);
}

void sos_check() {
    ensure_loaded();
    const std::string& s = cur().buffer;
    int end = end_of_text(s);
    if (cur().kind == FieldKind::text) end = std::min(end, current_view().settings.trunc);
    uint16_t all = 0, upto = 0;
    const int at = field_col();
    for (int i = 0; i < end; ++i) {
        const uint16_t term = static_cast<uint16_t>(static_cast<unsigned char>(s[i]) * (i + 1));
        all = static_cast<uint16_t>(all + term);
        if (i < at) upto = static_cast<uint16_t>(upto + term);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "Checksum: %u/%u", all, upto);
    show_message(buf);
    const std::string_view text(s.data(), static_cast<size_t>(end));
    auto count = [&](char c) { return std::count(text.begin(), text.end(), c); };
    if (count('(') != count(')')) show_message("Warning: unbalanced parentheses");
    if (count('\'') % 2) show_message("Warning: unbalanced single quotes");
    if (count('"') % 2) show_message("Warning: unbalanced double quotes");
}

void sos_retrieve(int direction) {
    display().write_back_cursor_field();
    size_t& pos = recall_position();
    const size_t n = history_size();
    if (n == 0) return;
    if (direction < 0) pos = pos == kNotRecalled || pos + 1 >= n ? 0 : pos + 1;
    else pos = pos == kNotRecalled || pos == 0 ? n - 1 : pos - 1;
    current_view().command_line = std::string(history_entry(pos));
    WindowLayout& w = win();
    display().set_cursor(w.command_row, w.cmd_start);
    to_column(static_cast<int>(current_view().command_line.size()));
    if (w.command_row >= 0) w.rows[w.command_row].flags |= row_flags::redraw;
}

void sos_tab(int direction) {
    ensure_loaded();
    if (on_command_line() || cur().kind == FieldKind::prefix) {
        // From the command line or the prefix area the tab goes to the text of the row.
        if (cur().kind == FieldKind::prefix) display().set_cursor(cur().row, win().text_start);
        return;
    }
    std::vector<int> stops = tab_stops();
    const int at = field_col();
    int target = -1;
    if (direction > 0) {
        for (int s : stops)
            if (s > at) { target = s; break; }
    } else {
        for (auto it = stops.rbegin(); it != stops.rend(); ++it)
            if (*it < at) { target = *it; break; }
    }
    if (target >= 0 && to_column(target)) return;
    // Past the last (or before the first) stop: the next row's first (or the previous row's last).
    const int row = next_cursor_row(win(), cur().row, direction);
    if (row < 0) return;
    display().set_cursor(row, direction > 0 ? win().text_start : win().text_start);
    if (!on_command_line() && !stops.empty()) to_column(direction > 0 ? stops.front() : stops.back());
}

void sos_tabfield(int direction) {
    ensure_loaded();
    WindowLayout& w = win();
    const bool has_prefix = w.prefix != PrefixPlace::none;
    const FieldKind k = on_command_line() ? FieldKind::command : cur().kind;
    const bool prefix_first = w.prefix == PrefixPlace::left;
    const int first_col = has_prefix && prefix_first ? w.prefix_start : w.text_start;
    const int last_col = has_prefix && !prefix_first ? w.prefix_start : w.text_start;
    if (direction > 0) {
        if (has_prefix && k != FieldKind::command && ((prefix_first && k == FieldKind::prefix) || (!prefix_first && k == FieldKind::text))) {
            display().set_cursor(cur().row, prefix_first ? w.text_start : w.prefix_start);
            return;
        }
        const int row = next_cursor_row(w, on_command_line() ? w.command_row : cur().row, +1);
        display().set_cursor(row, row == w.command_row ? w.cmd_start : first_col);
    } else {
        if (has_prefix && k != FieldKind::command && ((prefix_first && k == FieldKind::text) || (!prefix_first && k == FieldKind::prefix))) {
            display().set_cursor(cur().row, prefix_first ? w.prefix_start : w.text_start);
            return;
        }
        const int row = next_cursor_row(w, on_command_line() ? w.command_row : cur().row, -1);
        display().set_cursor(row, row == w.command_row ? w.cmd_start : last_col);
    }
}

void sos_tabcmd_window(int direction) {
    display().write_back_cursor_field();
    RingState& r = ring();
    if (r.window_count > 1) {
        int i = (r.current_window + direction + r.window_count) % r.window_count;
        r.current_window = i;
        r.current_file = r.windows[i].file;
        r.current_view = r.windows[i].view.get();
        display().cursor().state().row = -1;
        display().refresh();
    }
    WindowLayout& w = win();
    display().set_cursor(w.command_row >= 0 ? w.command_row : w.current_row, w.cmd_start);
}

void sos_blank(int direction) {
    display().write_back_cursor_field();
    const int trunc = current_view().settings.trunc;
    while (true) {
        const int32_t before = current_view().current;
        if (direction > 0 ? move_forward(1) : move_backward(1)) break;
        if (current_view().current == before || at_tof_or_eof()) break;
        std::string s = line_node_at(current_view().current)->text();
        s.resize(std::min<size_t>(s.size(), static_cast<size_t>(trunc)));
        if (s.find_first_not_of(' ') == std::string::npos) break;
        if (break_requested()) break;
    }
    ring().windows[ring().current_window].contents_changed = true;
}

}  // namespace

void set_command_clause_variables(VariableAccess* variables) { g_clause_variables = variables; }
bool in_macro_command() { return g_clause_variables != nullptr; }
VariableAccess* clause_variables() { return g_clause_variables; }

void set_input_option(std::string_view name) {
    if (!next_word_lower()) raise_error(kErrTooFewOperands);
    const std::string word(word_buffer().view());
    auto is = [&](const char* full, int min) { return keyword_matches(word, full, min); };
    if (name == "keyboard") {
        const char* value = is("standard", 1) ? "standard" : is("enhanced", 3) ? "enhanced" : is("enhforce", 4) ? "enhforce" : nullptr;
        if (!value) raise_error(kErrInvalidOperand, word);
        expect_end();
        editor_settings().keyboard = value;
    } else if (name == "rightctrl") {
        if (word != "on" && word != "off") raise_error(kErrInvalidOperand, word);
        expect_end();
        editor_settings().rightctrl = word == "on";
    } else if (name == "newlines") {
        NewLines v;
        if (is("sameline", 1)) v = NewLines::SameLine;
        else if (is("belowcurr", 6)) v = NewLines::BelowCurr;
        else if (is("below", 1) && word.size() <= 5) v = NewLines::Below;
        else raise_error(kErrInvalidOperand, word);
        expect_end();
        current_view().settings.newlines = v;
    } else {
        raise_error(kErrInvalidOperand, name);
    }
}

std::vector<std::string> query_input_items(std::string_view name) {
    if (name == "keyboard") return {editor_settings().keyboard};
    if (name == "rightctrl") return {editor_settings().rightctrl ? "on" : "off"};
    if (name == "newlines") {
        switch (current_view().settings.newlines) {
        case NewLines::SameLine: return {"sameline"};
        case NewLines::Below: return {"below"};
        case NewLines::BelowCurr: return {"belowcurr"};
        }
    }
    return {};
}

std::vector<std::string> key_event_items(const KeyEvent& k) {
    auto bits = [](unsigned v) {
        std::string s;
        for (int b = 7; b >= 0; --b) s += (v >> b) & 1 ? '1' : '0';
        return s;
    };
    unsigned shift = k.shift;
    const bool none = k.character == 0 && k.scan == 0;
    // An event with neither code: the shift state now, Insert from INSERTMODE.
    if (none) shift = (shift & ~0x80u) | (editor_settings().insert_mode ? 0x80u : 0u);
    return {none ? std::string() : key_table().key_name(k),
            k.character ? std::string(1, static_cast<char>(k.character)) : std::string(), std::to_string(k.scan),
            bits(shift & 0xFF), bits((shift >> 8) & 0xFF)};
}

std::vector<std::string> query_lastkey_items(int n) {
    if (n < 1 || n > KeyHistory::size) raise_error(n < 1 ? 5 : 6, std::to_string(n));
    return key_event_items(key_history().at(n - 1));
}

std::vector<std::string> query_field_items() {
    ensure_loaded();
    const CursorState& c = cur();
    std::string text = c.buffer;
    if (c.kind == FieldKind::text) text = text.substr(0, static_cast<size_t>(std::max(current_view().settings.trunc, 0)));
    const int at = field_col();
    const std::string under(1, at < static_cast<int>(c.buffer.size()) ? c.buffer[static_cast<size_t>(at)] : ' ');
    return {text, under, std::to_string(at + 1)};
}

bool type_into_field(std::string_view text) {
    ensure_loaded();
    CursorState& c = cur();
    if (!c.editable) return false;
    const bool insert = editor_settings().insert_mode;
    for (char ch : text) {
        int at = c.field_col;
        if (at < 0 || at > c.field_last) return false;
        std::string& b = c.buffer;
        if (static_cast<int>(b.size()) < at) b.resize(static_cast<size_t>(at), ' ');
        if (insert) {
            if (static_cast<int>(end_of_text(b)) > c.field_last) return false;
            b.insert(b.begin() + at, ch);
            if (static_cast<int>(b.size()) > c.field_last + 1) b.resize(static_cast<size_t>(c.field_last + 1));
        } else if (at < static_cast<int>(b.size())) {
            b[static_cast<size_t>(at)] = ch;
        } else {
            b.push_back(ch);
        }
        if (c.kind == FieldKind::prefix && b.size() > 5) b.resize(5);
        changed();
        to_column(at + 1);
    }
    return true;
}

void run_sos_operation(std::string_view word) {
    const int i = find_sos(word);
    if (i < 0) raise_error(kErrInvalidOperand, word);
    const SosOp op = sos_table()[static_cast<size_t>(i)].op;
    CursorState& c = cur();
    WindowLayout& w = win();
    switch (op) {
    case SosOp::abort: abort_editor(); break;
    case SosOp::addline:
    case SosOp::lineadd: sos_lineadd(); break;
    case SosOp::alarm:
    case SosOp::beep: beep_now(); break;
    case SosOp::errorbeep:
        if (editor_settings().beep) beep_now();
        break;
    case SosOp::mousebeep:
        if (editor_settings().mouse_beep && display().console())
            display().console()->beep(editor_settings().mouse_beep_frequency, editor_settings().mouse_beep_duration);
        break;
    case SosOp::blankdown: sos_blank(+1); break;
    case SosOp::blankup: sos_blank(-1); break;
    case SosOp::blockend:
    case SosOp::blockstart: raise_error(kErrNoMarkedBlock);   // blocks cannot be marked yet: there is none
    case SosOp::bottomedge: move_to_row(edge_row(false)); break;
    case SosOp::topedge: move_to_row(edge_row(true)); break;
    case SosOp::cdn: execute_command("cursor down"); break;
    case SosOp::check: sos_check(); break;
    case SosOp::cleft:
        ensure_loaded();
        if (c.field_col > 0) to_column(c.field_col - 1);
        break;
    case SosOp::cright:
        ensure_loaded();
        to_column(field_col() + 1);
        break;
    case SosOp::cup: move_to_row(next_cursor_row(w, c.row, -1)); break;
    case SosOp::current: move_to_row(w.current_row); break;
    case SosOp::cursoradjust: {
        require_editable();
        const int first = first_nonblank(c.buffer);
        if (first < 0) break;
        const int at = field_col();
        if (first > at) c.buffer.erase(static_cast<size_t>(at), static_cast<size_t>(first - at));
        else if (first < at) c.buffer.insert(0, static_cast<size_t>(at - first), ' ');
        if (static_cast<int>(c.buffer.size()) > c.field_last + 1) c.buffer.resize(static_cast<size_t>(c.field_last + 1));
        changed();
        break;
    }
    case SosOp::delback:
        require_editable();
        if (c.field_col > 0) {
            const int at = c.field_col - 1;
            if (at < static_cast<int>(c.buffer.size())) c.buffer.erase(static_cast<size_t>(at), 1);
            changed();
            to_column(at);
        }
        break;
    case SosOp::delbegin: {
        require_editable();
        const int at = std::min(field_col(), static_cast<int>(c.buffer.size()));
        c.buffer.erase(0, static_cast<size_t>(at));
        changed();
        to_column(0);
        break;
    }
    case SosOp::delchar:
        require_editable();
        if (field_col() < static_cast<int>(c.buffer.size())) c.buffer.erase(static_cast<size_t>(field_col()), 1);
        changed();
        break;
    case SosOp::delend:
        require_editable();
        if (field_col() < static_cast<int>(c.buffer.size())) c.buffer.resize(static_cast<size_t>(field_col()));
        changed();
        break;
    case SosOp::delline:
    case SosOp::linedel: sos_linedel(); break;
    case SosOp::delword: {
        require_editable();
        const int at = field_col();
        if (at >= static_cast<int>(c.buffer.size()) || c.buffer[static_cast<size_t>(at)] == ' ') break;
        const int from = word_start(c.buffer, at);
        int to = word_end(c.buffer, at) + 1;
        while (to < static_cast<int>(c.buffer.size()) && c.buffer[static_cast<size_t>(to)] == ' ') ++to;
        c.buffer.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
        changed();
        to_column(from);
        break;
    }
    case SosOp::doprefix:
        // Prefix commands cannot be entered yet, so none is ever pending.
        display().write_back_cursor_field();
        break;
    case SosOp::endchar:
        ensure_loaded();
        to_column(end_of_text(c.buffer));
        break;
    case SosOp::endword:
        ensure_loaded();
        to_column(word_end(c.buffer, field_col()));
        break;
    case SosOp::startword:
        ensure_loaded();
        to_column(word_start(c.buffer, field_col()));
        break;
    case SosOp::execute: {
        ensure_loaded();
        std::string text = c.kind == FieldKind::command && c.loaded ? c.buffer : current_view().command_line;
        // The command line empties before the command runs; the cursor stays there.
        c.buffer.clear();
        c.modified = false;
        c.loaded = false;
        put_command_line(w, {});
        execute_command_line(std::move(text));
        break;
    }
    case SosOp::firstchar:
        ensure_loaded();
        to_column(std::max(first_nonblank(c.buffer), 0));
        break;
    case SosOp::firstcol:
        ensure_loaded();
        to_column(0);
        break;
    case SosOp::instab: {
        require_editable();
        const int at = field_col();
        int next = at + 1;
        for (int s : tab_stops())
            if (s > at) { next = s; break; }
        if (at < static_cast<int>(c.buffer.size())) c.buffer.insert(static_cast<size_t>(at), static_cast<size_t>(next - at), ' ');
        if (static_cast<int>(c.buffer.size()) > c.field_last + 1) c.buffer.resize(static_cast<size_t>(c.field_last + 1));
        changed();
        to_column(next);
        break;
    }
    case SosOp::leftedge:
        ensure_loaded();
        display().set_cursor(c.row, on_command_line() ? w.cmd_start : w.text_start);
        break;
    case SosOp::rightedge:
        ensure_loaded();
        display().set_cursor(c.row, on_command_line() ? w.cmd_start + w.cmd_width - 1 : w.text_start + w.text_width - 1);
        break;
    case SosOp::makecurr:
        if (!on_command_line() && c.line >= 0) {
            const int col = c.col;
            display().write_back_cursor_field();
            goto_line(c.line);
            ring().windows[ring().current_window].contents_changed = true;
            relocate_after_assign(w.current_row, col);
        }
        break;
    case SosOp::marginl:
    case SosOp::marginr:
    case SosOp::parindent: {
        const ViewSettings& v = current_view().settings;
        const int col = op == SosOp::marginl ? v.margin_left - 1
                        : op == SosOp::marginr ? v.margin_right - 1
                                               : v.margin_left - 1 + v.margin_indent;
        if (on_command_line() || c.kind != FieldKind::text) display().set_cursor(on_command_line() ? w.current_row : c.row, w.text_start);
        to_column(std::max(col, 0));
        break;
    }
    case SosOp::prefix:
        if (w.prefix != PrefixPlace::none && !on_command_line()) display().set_cursor(c.row, w.prefix_start);
        break;
    case SosOp::qcmnd:
        display().write_back_cursor_field();
        put_command_line(w, {});
        break;
    case SosOp::save: g_saved = {c.line, field_col()}; break;
    case SosOp::savecol: g_saved.col = field_col(); break;
    case SosOp::saveline: g_saved.line = c.line; break;
    case SosOp::restore:
    case SosOp::restoreline: {
        const int row = file_row_of(g_saved.line);
        if (row >= 0) move_to_row(row);
        if (op == SosOp::restore) to_column(g_saved.col);
        break;
    }
    case SosOp::restorecol: to_column(g_saved.col); break;
    case SosOp::retrieveb: sos_retrieve(-1); break;
    case SosOp::retrievef: sos_retrieve(+1); break;
    case SosOp::setcolptr:
    case SosOp::setleftm:
    case SosOp::settab: {
        if (on_command_line() || c.kind != FieldKind::text || c.field_col < 0) raise_error(kErrImproperCursorPosition);
        ViewSettings& v = current_view().settings;
        const int col = c.field_col + 1;   // counted from 1
        if (op == SosOp::setleftm) {
            v.margin_left = std::min(col, v.trunc);
            if (v.margin_right < v.margin_left) v.margin_right = v.margin_left;
        } else if (op == SosOp::settab) {
            if (v.tabs_incr > 0) {
                // TABS INCR becomes a list: its stops up to the right margin (a
                // list holds 32 at most, an INCR runs to the maximum line length).
                std::vector<int> stops;
                for (int s : tab_stops())
                    if (s + 1 <= v.margin_right && stops.size() < 32) stops.push_back(s + 1);
                v.tabs = stops;
                v.tabs_incr = 0;
            }
            if (std::find(v.tabs.begin(), v.tabs.end(), col) == v.tabs.end()) {
                if (v.tabs.size() >= 32) raise_error(kErrTooManyOperands);
                v.tabs.push_back(col);
                std::sort(v.tabs.begin(), v.tabs.end());
            }
        } else {
            set_view_column(current_view(), clamp_to_zone(current_view(), c.field_col));
        }
        ring().windows[ring().current_window].full_repaint = true;
        break;
    }
    case SosOp::tabb: sos_tab(-1); break;
    case SosOp::tabf: sos_tab(+1); break;
    case SosOp::tabcmd:
        display().set_cursor(w.command_row >= 0 ? w.command_row : w.current_row, w.cmd_start);
        break;
    case SosOp::tabcmdb: sos_tabcmd_window(-1); break;
    case SosOp::tabcmdf: sos_tabcmd_window(+1); break;
    case SosOp::tabfieldb: sos_tabfield(-1); break;
    case SosOp::tabfieldf: sos_tabfield(+1); break;
    case SosOp::tabwordb: {
        ensure_loaded();
        const int p = prev_word(c.buffer, field_col());
        if (p >= 0) to_column(p);
        break;
    }
    case SosOp::tabwordf: {
        ensure_loaded();
        const int p = next_word(c.buffer, field_col());
        if (p >= 0) to_column(p);
        break;
    }
    }
}

void cmd_sos() {
    if (ring_empty()) {
        set_command_return_code(6);
        return;
    }
    while (next_word()) run_sos_operation(word_buffer().view());
}

namespace {

// The operand text after the word read last (the command word, or DEFINE's
// name) and exactly one blank: the readers have skipped every blank by now.
std::string_view text_after_word() {
    const ParseCursor& pc = parse_cursor();
    const char* from = pc.word_end && pc.word_end <= pc.end ? pc.word_end : pc.pos;
    if (from < pc.end && *from == ' ') ++from;
    return std::string_view(from, static_cast<size_t>(pc.end - from));
}

}  // namespace


void cmd_define() {
    // DEFINE name [text]: a key name defines that key; other names are
    // in-storage macros, stored by the macro store.
    skip_blanks();
    if (!next_word()) raise_error(kErrTooFewOperands);
    std::string name(word_buffer().view());
    const int entry = KeyTable::find_key(name);
    if (entry < 0) raise_error(kErrInvalidOperand, "DEFINE of macros is not yet available");
    const std::string_view text = text_after_word();
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        // DEFINE key: shows the definition, a line a message.
        const KeyEntry& e = key_table().entry(entry);
        const std::string shown = (e.flags & key_flags::defined) ? e.definition : key_table().undefined_text(entry);
        size_t start = 0;
        while (start <= shown.size()) {
            size_t end = shown.find('\n', start);
            if (end == std::string::npos) end = shown.size();
            show_message(std::string_view(shown).substr(start, end - start));
            start = end + 1;
        }
        return;
    }
    if (text.size() > 250) raise_error(kErrMacroLineTooLong);
    if (text.find('\0') != std::string_view::npos) raise_error(kErrNullCharacter);
    key_table().define(entry, std::string(text));
}

void cmd_readv() {
    if (!g_clause_variables) raise_error(kErrMacroOnly);
    if (!next_word_lower()) raise_error(kErrTooFewOperands);
    std::string what(word_buffer().view());
    if (what.size() >= 1 && std::string_view("key").substr(0, what.size()) == what) {
        bool ignore_mouse = true;
        if (next_word_lower()) {
            std::string opt(word_buffer().view());
            if (opt.size() >= 1 && std::string_view("ignoremouse").substr(0, opt.size()) == opt) ignore_mouse = true;
            else if (opt.size() >= 3 && std::string_view("noignoremouse").substr(0, opt.size()) == opt) ignore_mouse = false;
            else raise_error(kErrInvalidOperand, opt);
        }
        expect_end();
        platform::Console* console = display().console();
        Services* services = running_services();
        if (!console) raise_error(kErrInvalidOperand, "READV KEY needs the screen");
        display().refresh();
        VariableAccess* vars = g_clause_variables;
        while (true) {
            // One event, from the service layer when it runs, else the console.
            std::optional<platform::ConsoleEvent> ev;
            if (services) {
                WaitResult w = services->wait(-1);
                platform::ConsoleEvent e;
                switch (w.kind) {
                case WaitKind::key: e.kind = platform::EventKind::key; e.key = w.key; break;
                case WaitKind::mouse: e.kind = platform::EventKind::mouse; e.mouse.action = platform::MouseAction::press; break;
                case WaitKind::resize: e.kind = platform::EventKind::resize; break;
                case WaitKind::terminate: e.kind = platform::EventKind::terminate; break;
                case WaitKind::end_of_input: e.kind = platform::EventKind::end_of_input; break;
                default: continue;
                }
                ev = e;
                if (services->break_pending()) {
                    services->clear_break();
                    break_flag().store(true);
                }
            } else {
                ev = console->poll_event(-1);
            }
            if (!ev) continue;
            if (break_requested()) raise_break();
            if (ev->kind == platform::EventKind::mouse) {
                if (ev->mouse.action != platform::MouseAction::press) continue;
                if (!ignore_mouse) {
                    set_command_return_code(2);
                    return;
                }
                const EditorSettings& es = editor_settings();
                console->beep(es.mouse_beep_frequency, es.mouse_beep_duration);
                continue;
            }
            if (ev->kind == platform::EventKind::resize) {
                platform::ScreenSize s = console->size();
                display().resize(s.rows, s.cols);
                display().refresh();
                continue;
            }
            if (ev->kind != platform::EventKind::key) raise_break();
            const KeyEvent& k = ev->key;
            if (k.scan != 0 && k.character == 0 && key_table().find_event(k) < 0) continue;
            key_history().push(k);
            std::vector<std::string> items = key_event_items(k);
            bool ok = vars->assign("READV.0", "5");
            for (size_t i = 0; i < items.size(); ++i)
                ok = ok && vars->assign("READV." + std::to_string(i + 1), items[i]);
            if (!ok) raise_error(kErrRexxVariableAccess);
            return;
        }
    }
    if (what.size() >= 1 && std::string_view("cmdline").substr(0, what.size()) == what) {
        // READV CMDLINE [text]: the text waits on the command line for editing;
        // Enter ends it and hands back the line as entered.
        WindowLayout& w = win();
        if (w.command_row < 0) raise_error(kErrNoCommandLine);
        std::string initial(text_after_word());
        set_parse_position(parse_cursor().end);
        VariableAccess* vars = g_clause_variables;
        display().write_back_cursor_field();
        put_command_line(w, initial);
        to_column(static_cast<int>(initial.size()));
        platform::Console* console = display().console();
        Services* services = running_services();
        if (!console) raise_error(kErrInvalidOperand, "READV CMDLINE needs the screen");
        while (true) {
            display().refresh();
            KeyEvent k;
            if (services) {
                WaitResult r = services->wait(-1);
                if (r.kind == WaitKind::terminate || r.kind == WaitKind::end_of_input) raise_break();
                if (r.kind != WaitKind::key) continue;
                k = r.key;
            } else {
                std::optional<platform::ConsoleEvent> ev = console->poll_event(-1);
                if (!ev) continue;
                if (ev->kind == platform::EventKind::terminate || ev->kind == platform::EventKind::end_of_input)
                    raise_break();
                if (ev->kind != platform::EventKind::key) continue;
                k = ev->key;
            }
            if (break_requested()) raise_break();
            const int entry = key_table().find_event(k);
            const int key = entry >= 0 ? KeyTable::key_of(entry) : -1;
            const bool enter = (key == platform::keys::enter || key == platform::keys::numenter) &&
                               KeyTable::state_of(entry) == KeyState::plain;
            if (enter && on_command_line()) {
                ensure_loaded();
                std::string line = cur().buffer;
                cur().buffer.clear();
                cur().modified = false;
                put_command_line(w, {}, false);
                if (!vars->assign("READV.0", "1") || !vars->assign("READV.1", line)) raise_error(kErrRexxVariableAccess);
                return;
            }
            // Everything else is an ordinary key, its definition and all.
            VariableAccess* saved = g_clause_variables;
            g_clause_variables = nullptr;
            try {
                dispatch_key(k);
            } catch (...) {
                g_clause_variables = saved;
                throw;
            }
            g_clause_variables = saved;
        }
    }
    raise_error(kErrInvalidOperand, what);
}

}  // namespace virno
