// The processing loop of the prefix commands: passes over the pending list in
// line order, one action a pass, and the rule that picks the new current line.
#include "editor/commands/prefix_process.hh"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/command/target.hh"
#include "editor/commands/block_text.hh"
#include "editor/commands/prefix_lines.hh"
#include "editor/commands/prefix_list.hh"
#include "editor/commands/prefix_table.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

using C = PrefixCommand;

// The new current line each action proposes, kept as an anchor so that later
// actions move it with the lines. Priorities: delete 10; copy, move, shift,
// exclude and show 30; duplicate 40; / 50; add 60.
class Proposal {
public:
    void propose(LineNumber line, int priority, bool slash = false) {
        if (set_ && priority <= priority_ && !(slash && slash_)) return;
        set_ = true;
        priority_ = priority;
        slash_ = slash;
        anchor_.anchor.number = line;
        anchor_.anchor.node = line_node_at(line);
    }
    bool set() const { return set_; }
    LineNumber line() const { return anchor_.anchor.number; }

private:
    ScopedAnchor anchor_;
    bool set_ = false, slash_ = false;
    int priority_ = 0;
};

struct Action {
    C command;
    LineNumber line = 0, last = 0;     // the line, or the block's first and last
    int32_t number = 1;
    bool has_number = false;
    bool shadow_row = false;
    std::string word;
};

const PrefixRow& row_of(const PendingPrefix& e) { return prefix_command_table()[static_cast<size_t>(e.row)]; }

bool scope_display() { return current_view().settings.scope == ScopeMode::Display; }

void parse_if_needed(PendingPrefix& e) {
    if (!(e.state & prefix_state::parsed)) parse_prefix_entry(e, scope_display());
}

// The next entry after i with the same command and no error, or -1.
int partner_of(PrefixList& list, size_t i) {
    for (size_t j = i + 1; j < list.entries.size(); ++j) {
        PendingPrefix& e = list.entries[j];
        parse_if_needed(e);
        if (!(e.state & prefix_state::error) && e.row == list.entries[i].row) return static_cast<int>(j);
    }
    return -1;
}

Action action_of(const PendingPrefix& e) {
    Action a{row_of(e).command, e.line, e.line, e.number, e.has_number,
             (e.state & prefix_state::shadow_row) != 0, e.operands.empty() ? std::string() : e.operands.front()};
    return a;
}

// The window row of a line in the current window, -1 when it is not shown.
int row_of_line(LineNumber line) {
    if (!display().attached()) return -1;
    const WindowLayout& w = display().layout(ring().current_window);
    for (int r = 0; r < w.nrows && r < static_cast<int>(w.rows.size()); ++r)
        if (w.rows[r].kind == RowKind::file_area && w.rows[r].line == line) return r;
    return -1;
}

// SCALE and TABL: the row goes into the view's setting.
void place_row(LineNumber line, bool scale) {
    const int r = row_of_line(line);
    if (r < 0) return;
    ViewSettings& s = current_view().settings;
    const ScreenPosition p{false, r + 1};
    if (scale) {
        s.scale = true;
        s.scale_pos = p;
    } else {
        s.tabline = true;
        s.tabline_pos = p;
    }
    current_window().layout_changed = true;
}

// A line with its excluded run, when the entry was typed on a shadow row.
LineNumber run_end(const Action& a) { return a.shadow_row ? end_of_excluded_run(a.line) : a.line; }

// The commands that act on their own line (or block) at once.
void act(const Action& a, Proposal& p) {
    const LineNumber last_line = current_view().range_bottom - 1;
    switch (a.command) {
    case C::duplicate:
        copy_lines(a.line, run_end(a), run_end(a), a.number);
        p.propose(run_end(a) + 1, 40);
        break;
    case C::duplicate_block:
        copy_lines(a.line, a.last, a.last, a.number);
        p.propose(a.last + 1, 40);
        break;
    case C::name_line: {
        const std::string name = "." + a.word;
        remove_line_name(name);
        add_line_name(name, a.line);
        break;
    }
    case C::make_current:
        p.propose(a.line, 50, true);
        if (a.has_number) set_view_column(current_view(), clamp_to_zone(current_view(), a.number - 1));
        break;
    case C::shift_left:
    case C::shift_right:
        report_truncated(shift_lines(a.line, run_end(a), a.number, a.command == C::shift_right));
        p.propose(a.line, 30);
        break;
    case C::shift_left_block:
    case C::shift_right_block:
        report_truncated(shift_lines(a.line, a.last, a.number, a.command == C::shift_right_block));
        p.propose(a.line, 30);
        break;
    case C::add:
    case C::insert: {
        const LineNumber after = std::min(run_end(a), last_line);
        add_blank_lines(after, a.number);
        if (a.number > 0) p.propose(after + 1, 60);
        break;
    }
    case C::delete_lines:
        delete_lines(a.line, clip_run(a.line, a.number));
        p.propose(a.line, 10);
        break;
    case C::delete_block:
        delete_lines(a.line, a.last);
        p.propose(a.line, 10);
        break;
    case C::exclude:
        exclude_lines(a.line, clip_run(a.line, a.number));
        p.propose(a.line, 30);
        break;
    case C::exclude_block:
        exclude_lines(a.line, a.last);
        p.propose(a.line, 30);
        break;
    case C::show: {
        const LineNumber end = end_of_excluded_run(a.line);
        LineNumber first = a.line, last = end;
        if (a.has_number && a.number >= 0) last = std::min<int64_t>(end, int64_t{first} + a.number - 1);
        if (a.has_number && a.number < 0) first = std::max<int64_t>(a.line, int64_t{end} + a.number + 1);
        if (first <= last) {
            show_lines(first, last);
            p.propose(first, 30);
        }
        break;
    }
    case C::scale: place_row(a.line, true); break;
    case C::tabline: place_row(a.line, false); break;
    default: break;
    }
}

// The line new lines go after: the F line (the end of its excluded run), or the
// line before the P line; never past the last line.
LineNumber destination(const Action& dest) {
    const LineNumber after = dest.command == C::following ? run_end(dest) : dest.line - 1;
    return std::clamp<LineNumber>(after, current_view().range_top, current_view().range_bottom - 1);
}

// What may stand on the Top and End of File lines: adding, a destination, /, and
// the rows of the scale and the tab line.
bool allowed_on_marker(C c) {
    return c == C::add || c == C::insert || c == C::following || c == C::preceding || c == C::make_current ||
           c == C::scale || c == C::tabline;
}

bool is_move(const Action& source) { return source.command == C::move || source.command == C::move_block; }

// The source's last line: n lines from a C or M line, else the block's end.
LineNumber source_last(const Action& source) {
    return source.command == C::copy || source.command == C::move ? clip_run(source.line, source.number)
                                                                  : source.last;
}

// The destination falls inside the source's lines (after one of them but the last).
bool inside_source(const Action& source, LineNumber after) {
    return after >= source.line && after < source_last(source);
}

// Copies or moves the source to the destination; a copy into its own lines goes
// after the last of them.
void copy_or_move(const Action& source, const Action& dest, Proposal& p) {
    const LineNumber first = source.line, last = source_last(source);
    LineNumber after = destination(dest);
    if (is_move(source)) {
        p.propose(move_lines(first, last, after), 30);
        return;
    }
    if (inside_source(source, after)) after = last;
    copy_lines(first, last, after, 1);
    p.propose(after + 1, 30);
}

void remove_entries(PrefixList& list, std::initializer_list<int> which) {
    // Highest index first, so that the others keep their places.
    std::vector<int> order(which);
    std::sort(order.rbegin(), order.rend());
    for (int i : order)
        if (i >= 0) list.entries.erase(list.entries.begin() + i);
}

// One pass: the first entry that can act does, and true is returned.
bool one_pass(PrefixList& list, Proposal& p) {
    int source = -1, source_end = -1, dest = -1;
    for (size_t i = 0; i < list.entries.size(); ++i) {
        PendingPrefix& e = list.entries[i];
        parse_if_needed(e);
        if (e.state & prefix_state::error) continue;
        const PrefixRow& row = row_of(e);
        const ViewRecord& v = current_view();
        if ((e.line <= v.range_top || e.line >= v.range_bottom) && !allowed_on_marker(row.command)) {
            e.state |= prefix_state::error;
            continue;
        }
        switch (row.command) {
        case C::copy:
        case C::move:
            if (source < 0) source = static_cast<int>(i);
            break;
        case C::copy_block:
        case C::move_block:
            if (source < 0) {
                const int j = partner_of(list, i);
                if (j >= 0) source = static_cast<int>(i), source_end = j;
            }
            break;
        case C::following:
        case C::preceding:
            if (dest < 0) dest = static_cast<int>(i);
            break;
        default:
            if (row.props & prefix_props::block) {
                const int j = partner_of(list, i);
                if (j < 0) break;
                const PendingPrefix& second = list.entries[static_cast<size_t>(j)];
                Action a = action_of(e);
                a.last = second.line;
                if (second.has_number) a.number = second.number, a.has_number = true;
                remove_entries(list, {static_cast<int>(i), j});
                act(a, p);
                return true;
            }
            const Action a = action_of(e);
            remove_entries(list, {static_cast<int>(i)});
            act(a, p);
            return true;
        }
        if (source >= 0 && dest >= 0) {
            Action s = action_of(list.entries[static_cast<size_t>(source)]);
            if (source_end >= 0) s.last = list.entries[static_cast<size_t>(source_end)].line;
            const Action d = action_of(list.entries[static_cast<size_t>(dest)]);
            if (is_move(s) && inside_source(s, destination(d))) {
                // A move into its own lines: the destination is refused, the
                // source waits for another.
                list.entries[static_cast<size_t>(dest)].state |= prefix_state::error;
                return true;
            }
            remove_entries(list, {source, source_end, dest});
            copy_or_move(s, d, p);
            return true;
        }
    }
    return false;
}

}  // namespace

void process_prefix_commands() {
    if (ring_empty()) return;
    FileRecord& file = current_file();
    PrefixList* list = prefix_list(file, false);
    if (!list || list->entries.empty()) return;
    ScopedAnchor origin;
    Proposal proposal;
    try {
        while (one_pass(*list, proposal)) {
        }
    } catch (...) {
        goto_line(proposal.set() ? proposal.line() : origin.anchor.number);
        refresh_scope_views();
        throw;
    }
    goto_line(proposal.set() ? proposal.line() : origin.anchor.number);
    refresh_scope_views();
    current_window().contents_changed = true;
}

}  // namespace virno
