// The values of the options that are only queried (the focus line's and
// column's place, the file's size and state, the window's place, the last
// message and return code, the program's version and limits, the clock), and
// ALT.
#include <langinfo.h>
#include <sys/time.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "editor/command/command_line_options.hh"
#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/commands/scroll_commands.hh"
#include "editor/core/block_mark.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/display/display.hh"
#include "editor/input/field_words.hh"
#include "editor/input/input_commands.hh"
#include "editor/macros/rexx_interface.hh"

namespace virno {

namespace {

// A change typed into the cursor field and not yet written back counts as one
// more alteration.
int pending_field_change() {
    return display().attached() && display().cursor().state().modified ? 1 : 0;
}

// The cursor's column when the cursor is in the file text, else the current
// column; from 0.
int focus_column() {
    if (display().attached()) {
        const CursorState& c = display().cursor().state();
        const WindowLayout& w = display().layout(ring().current_window);
        if (c.row >= 0 && c.row != w.command_row && c.kind == FieldKind::text && c.field_col >= 0)
            return c.field_col;
    }
    return view_column(current_view());
}

std::string number_text(long n) { return std::to_string(n); }

}  // namespace

OptionItems query_alt() {
    const int pending = pending_field_change();
    return {number_text(current_file().autosave_alterations + pending),
            number_text(current_file().save_alterations + pending)};
}

OptionItems query_column() { return {std::to_string(focus_column() + 1)}; }
OptionItems query_defprofile() { return {editor_settings().default_profile}; }
OptionItems query_efileid() { return {current_file().disk.loaded_name}; }
OptionItems query_eof() { return {on_off(focus_line() == current_view().range_bottom)}; }

OptionItems query_filestatus() {
    const FileRecord& f = current_file();
    OptionItems items;
    switch (f.disk.lock) {
    case LockState::DenyReadWrite: items.push_back("denyreadwrite"); break;
    case LockState::DenyWrite: items.push_back("denywrite"); break;
    case LockState::None: items.push_back("none"); break;
    }
    items.push_back(f.disk.have_stamp && !(f.disk.mode & 0222) ? "readonly" : "readwrite");
    return items;
}

OptionItems query_isa() {
    return {std::to_string(startup_options().isa_size ? startup_options().isa_size : 10)};
}

OptionItems query_lastkey() { return query_lastkey_items(1); }

// QUERY LASTKEY n: the n-th most recent key.
bool answer_lastkey() {
    if (at_operands_end()) return false;
    const int n = next_number(-999999, 999999, 0, 0, kNumberLast);
    std::string text = "lastkey";
    for (const std::string& item : query_lastkey_items(n)) text += ' ' + item;
    show_message(text);
    return true;
}

// EXTRACT /LASTKEY n/ and LASTKEY.i(n): the n-th most recent key.
OptionItems extract_lastkey() {
    return query_lastkey_items(next_number(-999999, 999999, 0, 0, kNumberLast));
}

OptionItems query_lastmsg() { return {current_view().last_message}; }
OptionItems query_lastrc() { return {std::to_string(previous_return_code())}; }

// QUERY LENGTH: the focus line up to the truncation column, without its
// trailing blanks unless TRAILING is ON.
OptionItems query_length() {
    const int32_t n = focus_line();
    std::string text;
    if (n >= 1 && n <= current_file().lines) {
        const LineNode* node = line_node_at(n);
        text.resize(static_cast<size_t>(node->length()));
        node->expand_to(text.data());
    }
    size_t length = std::min(text.size(), static_cast<size_t>(std::max(view_settings().trunc, 0)));
    if (file_settings().trailing != Trailing::On)
        while (length > 0 && text[length - 1] == ' ') --length;
    return {std::to_string(length)};
}

OptionItems query_line() { return {std::to_string(focus_line())}; }
OptionItems query_nbfile() { return {std::to_string(ring().file_count), "100"}; }
OptionItems query_size() { return {std::to_string(current_file().lines)}; }
OptionItems query_tof() { return {on_off(focus_line() == current_view().range_top)}; }
OptionItems query_vershift() { return {std::to_string(vershift())}; }
OptionItems query_version() { return {"VIRNO", "5.00", "P4", "Oct 30 1997 "}; }
OptionItems query_width() { return {std::to_string(max_line_length())}; }

// CURRENT and FOCUS have no items: QUERY shows the name alone.
OptionItems query_no_items() { return {}; }

OptionItems query_eol() { return {on_off(focus_column() > view_settings().zone_right - 1)}; }
OptionItems query_tol() { return {on_off(focus_column() < view_settings().zone_left - 1)}; }

// QUERY DIRECTORY: the current directory (there are no drives: a drive operand
// is refused).
OptionItems query_directory() {
    std::string path(4096, '\0');
    if (!::getcwd(path.data(), path.size())) return {""};
    path.resize(path.find('\0'));
    return {path};
}

bool answer_directory() {
    skip_blanks();
    if (more_operands()) raise_error(kErrInvalidOperand, std::string(remaining_operands()));
    return false;
}

// QUERY FLSCREEN: the first and last file lines shown in the window.
OptionItems query_flscreen() {
    int32_t first = -1, last = -1;
    if (display().attached()) {
        for (const RowDesc& r : display().layout(ring().current_window).rows) {
            if (r.line < 0 || r.kind != RowKind::file_area || (r.flags & row_flags::shadow)) continue;
            if (first < 0) first = r.line;
            last = r.line;
        }
    }
    if (first < 0) first = last = current_view().current;
    return {number_text(first), number_text(last)};
}

// QUERY LSCREEN: the window's rows and columns and its first row and column
// on the screen, then the screen's rows and columns.
OptionItems query_lscreen() {
    const EditorSettings& e = editor_settings();
    int rows = e.screen_rows, cols = e.screen_columns, top = 0, left = 0;
    if (display().attached()) {
        const WindowLayout& w = display().layout(ring().current_window);
        rows = w.nrows;
        cols = w.ncols;
        top = w.top;
        left = w.left;
    }
    return {number_text(rows), number_text(cols), number_text(top + 1), number_text(left + 1),
            number_text(e.screen_rows), number_text(e.screen_columns)};
}

// QUERY NBSCOPE: the lines of the range in scope, and the focus line's place
// among them (0 when it is not one of them).
OptionItems query_nbscope() {
    const FileRecord& f = current_file();
    const ViewRecord& v = current_view();
    const bool all = v.settings.scope == ScopeMode::All ||
                     (v.settings.display_low == 0 && (f.no_selection_levels || v.settings.display_high >= 127));
    const int32_t focus = focus_line();
    long count = 0, place = 0;
    int32_t n = v.range_top + 1;
    for (const LineNode* node = v.range_top_node->next(); node && node != v.range_bottom_node;
         node = node->next(), ++n) {
        poll_break();
        if (!all && (node->level() < v.settings.display_low || node->level() > v.settings.display_high)) continue;
        ++count;
        if (n == focus) place = count;
    }
    return {number_text(count), number_text(place)};
}

// QUERY OPMODE: how the editor is seen: on the screen of a terminal window, or
// detached from any when standard input is not a terminal. The Linux console
// itself counts as full screen.
OptionItems query_opmode() {
    if (!::isatty(STDIN_FILENO)) return {"detached"};
    const char* term = std::getenv("TERM");
    if (term && std::string_view(term) == "linux") return {"fullscreen"};
    return {"textwindow"};
}

// QUERY OPSYS: the system's name and release ("%d.%02d") and an empty item.
OptionItems query_opsys() {
    struct utsname u {};
    int major = 0, minor = 0;
    if (::uname(&u) == 0) std::sscanf(u.release, "%d.%d", &major, &minor);
    char version[32];
    std::snprintf(version, sizeof version, "%d.%02d", major, minor);
    return {::uname(&u) == 0 ? u.sysname : "Linux", version, ""};
}

// QUERY REXXVERSION: the external interpreter's name, version and an empty
// item; without an interpreter QUERY is error 153 and EXTRACT gives no items.
OptionItems query_rexxversion() {
    OptionItems items = rexx_version_items();
    if (items.empty()) raise_error(kErrRexxNotAccessible);
    return items;
}

OptionItems extract_rexxversion() { return rexx_version_items(); }

// QUERY RING: one item per file from the current one, in the form of its
// message; QUERY shows a count first.
OptionItems query_block() {
    if (!block_exists()) return {"none"};
    const BlockMark& b = block_mark();
    const char* type = b.type == BlockType::Box ? "box" : b.type == BlockType::Line ? "line" : "stream";
    int first_col = b.first_col + 1, last_col = b.last_col + 1;
    if (b.type == BlockType::Line) {
        const ViewRecord* v = b.file == &current_file() ? &current_view() : view_of(*b.file);
        first_col = 1;
        last_col = v ? v->settings.trunc : last_col;
    }
    return {type, std::to_string(b.first), std::to_string(first_col), std::to_string(b.last),
            std::to_string(last_col), b.file->fileid};
}

OptionItems query_ring() {
    OptionItems items;
    for_each_file([&](FileRecord& f) {
        const ViewRecord* v = view_of(f);
        // "%-32s Line=%-5ld Col=%-4d Size=%-5ld Alt=%d,%d", the fileid whole
        // however long its path.
        std::string text = f.fileid;
        if (text.size() < 32) text.resize(32, ' ');
        char counts[128];
        std::snprintf(counts, sizeof counts, " Line=%-5ld Col=%-4d Size=%-5ld Alt=%d,%d",
                      static_cast<long>(v ? v->current : 0), v ? view_column(*v) + 1 : 1,
                      static_cast<long>(f.lines), f.autosave_alterations, f.save_alterations);
        items.push_back(text + counts);
    });
    return items;
}

bool answer_ring() {
    expect_end();
    const OptionItems items = query_ring();
    show_message(std::to_string(items.size()) + " file(s) in ring");
    for (const std::string& item : items) show_message(item);
    return true;
}

namespace {

// The date in the locale's order with a two-digit year and the time of day;
// with `more`, then yy-mm-dd, the time to hundredths and yyyy-mm-dd.
OptionItems time_items(bool more) {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    std::tm tm{};
    localtime_r(&now.tv_sec, &tm);
    std::string format = nl_langinfo(D_FMT);
    for (size_t i = format.find("%Y"); i != std::string::npos; i = format.find("%Y")) format[i + 1] = 'y';
    char date[64], clock[16];
    std::strftime(date, sizeof date, format.c_str(), &tm);
    std::snprintf(clock, sizeof clock, "%02d:%02d", tm.tm_hour, tm.tm_min);
    OptionItems items{date, clock};
    if (!more) return items;
    char text[64];
    std::snprintf(text, sizeof text, "%02u-%02u-%02u", unsigned(tm.tm_year % 100), unsigned(tm.tm_mon + 1),
                  unsigned(tm.tm_mday));
    items.emplace_back(text);
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(now.tv_usec / 10000));
    items.emplace_back(text);
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned(tm.tm_year + 1900), unsigned(tm.tm_mon + 1),
                  unsigned(tm.tm_mday));
    items.emplace_back(text);
    return items;
}

}  // namespace

namespace {

std::string focus_line_text() {
    const int32_t n = focus_line();
    std::string text;
    if (n >= 1 && n <= current_file().lines) {
        const LineNode* node = line_node_at(n);
        text.resize(static_cast<size_t>(node->length()));
        node->expand_to(text.data());
    }
    return text;
}

}  // namespace

OptionItems query_fieldword() { return query_fieldword_items(); }
OptionItems query_focusword() { return {input::word_at(focus_line_text(), focus_column())}; }

// QUERY LINEFLAG: the focus line's NEW, CHANGE and TAG flags.
OptionItems query_lineflag() {
    const int32_t n = focus_line();
    const uint8_t flags = n >= 1 && n <= current_file().lines ? line_node_at(n)->flags() : uint8_t{0};
    return {flags & kLineNew ? "new" : "nonew", flags & kLineChanged ? "change" : "nochange",
            flags & kLineTagged ? "tag" : "notag"};
}

// QUERY TARGET: the first line and column and the last line and column of the
// last target found (all 0 before the first).
OptionItems query_target() {
    const FoundTarget& t = last_found_target();
    return {number_text(t.first_line), number_text(t.first_column), number_text(t.last_line),
            number_text(t.last_column)};
}

// QUERY TIME; EXTRACT /TIME/ has three items more.
OptionItems query_time() { return time_items(false); }
OptionItems extract_time() { return time_items(true); }

}  // namespace virno
