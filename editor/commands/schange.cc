// SCHANGE: each occurrence is shown, highlighted, and the user answers with a key:
// F5 the next occurrence, F6 change it (or, after a change, undo it), Esc or End
// leave.
#include <cctype>
#include <string>

#include "editor/command/target.hh"
#include "editor/commands/change_job.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/range_walk.hh"
#include "editor/commands/remembered_operands.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/display/cursor_field.hh"
#include "editor/display/display.hh"
#include "editor/input/key_dispatch.hh"
#include "editor/input/key_table.hh"
#include "editor/system/services.hh"

namespace virno {
namespace {

constexpr const char* kFoundMessage = "String found; F5 = next occurrence, F6 = change string, ESC = leave SCHANGE";
constexpr const char* kChangedMessage = "String changed; F5 = next occurrence, F6 = undo change, ESC = leave SCHANGE";

enum class Answer : uint8_t { Next, Change, Leave };

// The name of the next key pressed, lower-cased; the end of the input leaves.
std::string next_key_name() {
    Services* services = running_services();
    if (!services) return "esc";
    while (true) {
        WaitResult w = services->wait(-1);
        if (services->break_pending()) {
            services->clear_break();
            break_flag().store(true);
        }
        poll_break();
        if (w.kind == WaitKind::terminate || w.kind == WaitKind::end_of_input) return "esc";
        if (w.kind != WaitKind::key) continue;
        std::string name = key_table().key_name(w.key);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
}

Answer ask(const char* message) {
    show_message(message);
    while (true) {
        if (display().attached()) display().refresh();
        const std::string key = next_key_name();
        if (key == "f5") return Answer::Next;
        if (key == "f6") return Answer::Change;
        if (key == "esc" || key == "end") return Answer::Leave;
    }
}

// The row of the current window that shows file line n, or -1.
int row_showing(const WindowLayout& w, LineNumber n) {
    for (int r = 0; r < w.nrows && r < static_cast<int>(w.rows.size()); ++r)
        if (w.rows[static_cast<size_t>(r)].kind == RowKind::file_area && w.rows[static_cast<size_t>(r)].line == n)
            return r;
    return -1;
}

// Shows the found string of the line being asked about (the current line) in the
// thighlight colour with the cursor on its start. The window stays as it is when
// it shows that line on a file row; otherwise the line becomes the one shown on
// the current-line row. Afterwards the current line is the one the window is laid
// out around (`shown`). False when the string's start cannot be shown under the
// cursor.
bool show_occurrence(TargetLine& shown, int start, int end) {
    const TargetLine asked{current_view().current, current_view().current_node};
    // The string asked about is shown in the thighlight colour whatever THIGHLIGHT says.
    set_found_highlight(FoundHighlight{true, &current_file(), asked.number, start, end, true});
    current_window().contents_changed = true;
    current_window().full_repaint = true;
    if (!display().attached()) {
        shown = asked;
        return true;
    }
    // The field under the cursor holds the row it was loaded from: it is let go
    // (nothing was typed in it) before the rows move.
    {
        const WindowLayout& before = display().layout(ring().current_window);
        display().reset_field();
        if (before.command_row >= 0) display().set_cursor(before.command_row, before.cmd_start);
    }
    put_current_line(shown);
    display().rebuild_windows();
    int row = row_showing(display().layout(ring().current_window), asked.number);
    if (row < 0) {
        shown = asked;
        put_current_line(shown);
        current_window().contents_changed = true;
        display().rebuild_windows();
        row = row_showing(display().layout(ring().current_window), asked.number);
    }
    const WindowLayout& w = display().layout(ring().current_window);
    if (row < 0) return w.nrows <= 0;  // no file rows at all: nothing to show it on
    const int cell = cell_of_column(w, start);
    if (cell < 0) return w.text_width <= 0;
    display().set_cursor(row, w.text_start + cell);
    return true;
}

// One line's occurrences asked about; false when the user left SCHANGE.
bool ask_line(ChangeJob& job, TargetLine& shown) {
    const LineNumber asked = current_view().current;
    LineBuffer buf = make_line_buffer();
    fetch_line(buf);
    std::string text(buf.view());
    const bool was_changed = buf.flags & kLineChanged;
    const std::string original = text;
    int from = job.values.zone_first, zone_end = job.values.zone_last;
    const long last_acted = static_cast<long>(job.m) + job.n - 1;
    long i = 0, changed_here = 0;
    long truncating_changes = 0;      // kept changes that cut text at the truncation column
    StringMatch m;
    bool go_on = true;
    while (go_on && next_occurrence(job, text, from, zone_end, m)) {
        ++i;
        const bool empty = m.end == m.start;
        if (i < job.m) {
            from = m.end;
        } else {
            const std::string saved = text;
            const int saved_zone_end = zone_end;
            bool changed = false, truncated = false;
            int kept = 0;
            const bool visible = show_occurrence(shown, m.start, m.end);
            put_current_line({asked, nullptr});
            if (!visible) {
                // Not shown under the cursor: skipped.
                from = m.end;
                if (empty || i >= last_acted) break;
                continue;
            }
            // The window shows `shown` while the answer is awaited; the line
            // asked about is current again for the change.
            put_current_line(shown);
            Answer first_answer = ask(kFoundMessage);
            put_current_line({asked, nullptr});
            for (Answer a = first_answer;; ) {
                if (a == Answer::Leave) {
                    go_on = false;
                    break;
                }
                if (a == Answer::Next) break;
                if (!changed) {
                    truncated = false;
                    kept = replace_occurrence(job, text, m, zone_end, truncated);
                    if (truncated) ++truncating_changes;
                    raise_if_error(replace_line(text, true));
                    changed = true;
                    ++changed_here;
                    show_occurrence(shown, m.start, m.start + kept);
                    a = ask(kChangedMessage);
                    put_current_line({asked, nullptr});
                } else {
                    text = saved;
                    zone_end = saved_zone_end;
                    const bool line_back = text == original;
                    raise_if_error(replace_line(text, line_back ? was_changed : true));
                    changed = false;
                    --changed_here;
                    if (truncated) --truncating_changes;
                    show_occurrence(shown, m.start, m.end);
                    a = ask(kFoundMessage);
                    put_current_line({asked, nullptr});
                }
            }
            from = changed ? m.start + kept : m.end;
        }
        if (empty || i >= last_acted) break;
    }
    if (changed_here > 0) {
        job.totals.changed += changed_here;
        ++job.totals.lines_changed;
        if (truncating_changes > 0) ++job.totals.lines_truncated;
    }
    return go_on;
}

}  // namespace

void cmd_schange() {
    std::string again;
    use_remembered_operands(OperandFamily::Schange, again);
    ChangeJob job;
    job.kind = ChangeKind::Schange;
    parse_change_job(job);
    // The cursor goes back where it was (the command line) when SCHANGE ends.
    struct CursorBack {
        int row = -1, col = 0;
        CursorBack() {
            if (!display().attached()) return;
            row = display().cursor().state().row;
            col = display().cursor().state().col;
        }
        ~CursorBack() {
            if (row >= 0 && display().attached()) display().set_cursor(row, col);
        }
    } cursor_back;
    TargetLine shown = job.range.origin;
    walk_range(job.range, [&] { return ask_line(job, shown); });
    put_current_line(shown);
    clear_found_highlight();
    if (job.totals.lines_changed == 0) raise_error(kErrNoLinesChanged);
    show_message(change_report(job.totals));
    if (job.totals.lines_truncated > 0) set_command_return_code(3);
}

}  // namespace virno
