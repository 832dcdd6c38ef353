// The Boolean functions over the cursor, the window, the view, the keyboard
// and the mouse.
#include "editor/input/editor_booleans.hh"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "editor/core/file_record.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "editor/display/prefix_hooks.hh"
#include "editor/input/field_cursor.hh"
#include "editor/input/input_commands.hh"
#include "editor/input/mouse_handler.hh"
#include "editor/system/services.hh"

namespace virno {
namespace {

// Answers the macros' Boolean functions: editor_boolean finds a name by binary search and runs the
// test in its row, which reads the editor's state at that moment. Shared helpers decide whether
// the cursor is on the command line or in file text, and which line and column have the focus.
// Facts known to higher layers come through the function pointers kept here, which
// set_boolean_sources fills. Many tests use the current file, view or window without checking that
// there is one, so they rely on editor_boolean not to run them while the ring is empty.
BooleanSources g_sources;

bool from(bool (*source)()) { return source && source(); }

const CursorState& cursor() { return display().cursor().state(); }
const WindowLayout& window() { return display().layout(ring().current_window); }

bool on_command() {
    const CursorState& c = cursor();
    return c.row < 0 || c.row == window().command_row || c.kind == FieldKind::command;
}
// This means no more than "not on the command line": it is also true on the id line or the scale
// row. Tests that need a file line check the line or the field kind as well.
bool in_file_area() { return !on_command(); }
bool in_text() { return in_file_area() && cursor().kind == FieldKind::text; }

int32_t focus() { return in_file_area() ? cursor().line : current_view().current; }

// The focus line's text and the cursor's column in it (from 0): the cursor
// field while the cursor is in the file text, else the current line at the
// column pointer.
struct FocusText {
    std::string text;
    int col = 0;
};
FocusText focus_text() {
    FocusText f;
    // The field's buffer is read, not the file's line, so typing that has not been written back
    // yet already counts.
    if (in_text()) {
        f.text = cursor().buffer;
        f.col = std::max(cursor().field_col, 0);
        return f;
    }
    LineBuffer scratch = make_line_buffer();
    f.text = std::string(peek_line(scratch));
    f.col = current_view().column;
    return f;
}
int first_nonblank(const std::string& s) {
    // Only the space counts as blank here; a tab character is text.
    const size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? -1 : static_cast<int>(b);
}
int last_nonblank(const std::string& s) {
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? -1 : static_cast<int>(e);
}
bool at_pseudo_line() {
    // The lines around the file: with 10 lines, 0 is Top of File and 11 is End of File.
    const int32_t l = focus();
    return l == 0 || l == current_file().lines + 1;
}

uint16_t shift_word() {
    const MouseState& m = mouse_state();
    // During a mouse event the shift state recorded with it is used, since the keys may have been
    // released by the time a macro asks.
    if (m.in_event) return m.shift;
    Services* services = running_services();
    return services ? services->shift_word() : uint16_t{0};
}

int cursor_column() { return in_text() ? std::max(cursor().field_col, 0) : current_view().column; }

bool b_after() {
    FocusText f = focus_text();
    // In a blank text last_nonblank gives -1, so column 0 already counts as after the text.
    // b_before is true there too.
    return f.col > last_nonblank(f.text);
}
bool b_alt() {
    const FileRecord& file = current_file();
    // The cursor field's own mark is needed because typing still in the buffer has not reached the
    // file's counters.
    return file.save_alterations > 0 || file.changed || (in_text() && cursor().modified);
}
bool b_before() {
    FocusText f = focus_text();
    const int first = first_nonblank(f.text);
    return first < 0 || f.col < first;
}
bool b_blank() {
    // Top and End of File hold no text but are not blank lines. With the cursor on the command
    // line this check is skipped and the text of the current line decides.
    if (in_file_area() && at_pseudo_line()) return false;
    return first_nonblank(focus_text().text) < 0;
}
bool b_block() { return from(g_sources.block_in_file); }
// edge_row passes over rows that show no line, so in a short file this is the lowest row with a
// line and not the bottom of the window.
bool b_bottomedge() { return in_file_area() && cursor().row == input::edge_row(false) && cursor().row >= 0; }
bool b_button1() { return mouse_state().buttons & 1u; }
bool b_button2() { return mouse_state().buttons & 2u; }
// A fixed answer whatever the settings, like the one of b_cua.
bool b_classic() { return true; }
bool b_command() { return on_command(); }
bool b_ctrl() { return shift_word() & platform::shift_bits::any_ctrl; }
bool b_cua() { return false; }
bool b_current() { return in_file_area() && cursor().row == window().current_row; }
bool b_dir() {
    const FileRecord& f = current_file();
    if (f.kind == FileKind::DirectoryListing) return true;
    // Keeps size() - 4 from wrapping round to a huge position, at which substr would throw.
    if (f.fileid.size() < 4) return false;
    std::string tail = f.fileid.substr(f.fileid.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".dir";
}
bool b_end() {
    FocusText f = focus_text();
    const int last = last_nonblank(f.text);
    // True on the last non-blank itself only: in "ab c  " that is column 3, while column 4 is
    // already "after".
    return last >= 0 && f.col == last;
}
bool b_eof() { return in_file_area() && cursor().line == current_file().lines + 1; }
bool b_fileline() { return in_file_area() && cursor().line >= 1 && cursor().line <= current_file().lines; }
// The field kind is not asked, so this is also true at the start of the command line or of a
// prefix field.
bool b_first() { return cursor().field_col <= 0; }
bool b_focuseof() { return focus() == current_file().lines + 1; }
bool b_focustof() { return focus() == 0; }
bool b_fullinp() { return window_input_mode(ring().current_window) == InputMode::Full; }
bool b_inblock() { return in_file_area() && from(g_sources.cursor_in_block); }
bool b_initial() { return from(g_sources.startup_running); }
bool b_inprefix() { return in_file_area() && cursor().kind == FieldKind::prefix; }
bool b_insertmode() { return editor_settings().insert_mode; }
// Columns count from 0 and TRUNC is a number of columns: with TRUNC 72, columns 0 to 71 pass.
bool b_intrunc() { return cursor_column() < current_view().settings.trunc; }
bool b_leftedge() { return in_text() && cursor().col == window().text_start; }
bool b_lineinp() { return window_input_mode(ring().current_window) == InputMode::Line; }
bool b_modifiable() {
    return in_text() && cursor().line >= 1 && cursor().line <= current_file().lines &&
           cursor_column() < current_view().settings.trunc;
}
bool b_mouseposmodifiable() { return mouse_state().click.modifiable; }
bool b_mouseposvalid() { return mouse_state().click.valid; }
bool b_multwindow() { return ring().window_count > 1; }
bool b_noqueue() {
    Services* services = running_services();
    // Without the service layer nothing can be seen waiting, so the answer is true.
    return !(services && services->key_waiting());
}
bool b_pending() { return prefix_hooks().pending && prefix_hooks().pending(); }
bool b_prefix() { return current_view().settings.prefix != PrefixMode::Off; }
bool b_prefixleft() { return b_prefix() && !current_view().settings.prefix_right; }
bool b_profile() { return from(g_sources.profile_running) || from(g_sources.startup_running); }
// With text_start 6 and a width of 74 the last text cell is 79, hence the - 1.
bool b_rightedge() { return in_text() && cursor().col == window().text_start + window().text_width - 1; }
bool b_scrolllock() { return shift_word() & platform::shift_bits::scroll_lock; }
bool b_shadow() { return in_file_area() && cursor().shadow_row; }
bool b_shift() { return shift_word() & (platform::shift_bits::left_shift | platform::shift_bits::right_shift); }
bool b_spacechar() {
    FocusText f = focus_text();
    const int first = first_nonblank(f.text), last = last_nonblank(f.text);
    // Blanks around the text and a wholly blank text are settled here. What is left lies between
    // first and last, so the index below is in range.
    if (first < 0 || f.col < first || f.col > last) return true;
    return f.text[static_cast<size_t>(f.col)] == ' ';
}
bool b_tab() {
    // Tab stops are columns of the text, so a column within the prefix must not be compared with
    // them.
    if (in_file_area() && cursor().kind == FieldKind::prefix) return false;
    const std::vector<int> stops = input::tab_stops();
    return std::find(stops.begin(), stops.end(), cursor_column()) != stops.end();
}
bool b_tof() { return in_file_area() && cursor().line == 0; }
bool b_topedge() { return in_file_area() && cursor().row == input::edge_row(true) && cursor().row >= 0; }
bool b_verone() {
    const ViewDisplay& v = display().view_state(&current_view());
    // An empty verify list counts as showing from the first column; otherwise the first group
    // alone decides.
    return v.verify.empty() || v.verify.front().first == 0;
}

// The rows must stay in ascending byte order of their names, "prefix" before "prefixleft", because
// editor_boolean searches by halving; a row out of place may not be found.
constexpr BooleanFunction kBooleans[] = {
    {"after", b_after},
    {"alt", b_alt},
    {"before", b_before},
    {"blank", b_blank},
    {"block", b_block},
    {"bottomedge", b_bottomedge},
    {"button1", b_button1},
    {"button2", b_button2},
    {"classic", b_classic},
    {"command", b_command},
    {"ctrl", b_ctrl},
    {"cua", b_cua},
    {"current", b_current},
    {"dir", b_dir},
    {"end", b_end},
    {"eof", b_eof},
    {"fileline", b_fileline},
    {"first", b_first},
    {"focuseof", b_focuseof},
    {"focustof", b_focustof},
    {"fullinp", b_fullinp},
    {"inblock", b_inblock},
    {"initial", b_initial},
    {"inprefix", b_inprefix},
    {"insertmode", b_insertmode},
    {"intrunc", b_intrunc},
    {"leftedge", b_leftedge},
    {"lineinp", b_lineinp},
    {"modifiable", b_modifiable},
    {"mouseposmodifiable", b_mouseposmodifiable},
    {"mouseposvalid", b_mouseposvalid},
    {"multwindow", b_multwindow},
    {"noqueue", b_noqueue},
    {"pending", b_pending},
    {"prefix", b_prefix},
    {"prefixleft", b_prefixleft},
    {"profile", b_profile},
    {"rightedge", b_rightedge},
    {"scrolllock", b_scrolllock},
    {"shadow", b_shadow},
    {"shift", b_shift},
    {"spacechar", b_spacechar},
    {"tab", b_tab},
    {"tof", b_tof},
    {"topedge", b_topedge},
    {"verone", b_verone},
};

}  // namespace

std::span<const BooleanFunction> boolean_functions() { return kBooleans; }

// The whole record is replaced, so a source left null in the new one is switched off even if it
// was set before.
void set_boolean_sources(const BooleanSources& sources) { g_sources = sources; }

namespace {

// A row's name against a word, without measuring the name first: the
// comparison stops at the first byte that differs or at the name's end.
// Bytes compare unsigned; a name that ends first sorts first (the word holds
// no NUL byte).
int compare_name(const char* row, std::string_view word) {
    for (size_t i = 0; i < word.size(); ++i) {
        // Reading row[i] cannot run past the name: at its NUL the word's byte differs, and the
        // loop returns there.
        const auto r = static_cast<unsigned char>(row[i]), w = static_cast<unsigned char>(word[i]);
        if (r != w) return r < w ? -1 : 1;
    }
    // The word is used up; the name is equal only if it ends here too. Row "prefix" against the
    // word "pre" finds 'f' and sorts after it.
    return row[word.size()] == '\0' ? 0 : 1;
}

}  // namespace

bool editor_boolean(std::string_view name, bool& result) {
    // A word with a NUL byte names no function (the names end at theirs).
    if (name.find('\0') != std::string_view::npos) return false;
    const auto rows = boolean_functions();
    auto it = std::lower_bound(rows.begin(), rows.end(), name,
                               [](const BooleanFunction& r, std::string_view n) { return compare_name(r.name, n) < 0; });
    // lower_bound gives the first row not below the name, which need not be a match: "en" lands on
    // "end" and is refused here.
    if (it == rows.end() || compare_name(it->name, name) != 0) return false;
    // The ring is tested first, so no test runs without a current file. A known name still returns
    // true then, with a false result.
    result = !ring_empty() && it->test();
    return true;
}

}  // namespace virno
