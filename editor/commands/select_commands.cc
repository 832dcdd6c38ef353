// ALL, MORE and LESS (selection levels and DISPLAY) and TAG, MORE TAG and LESS TAG
// (the TAG line flag): a target resolved again and again from the last line it
// named marks every line it finds.
#include <cctype>
#include <functional>
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/range_walk.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

// Every window showing the current file is drawn again.
void redraw_file_windows() {
    for (WindowRecord& w : ring().windows)
        if (w.file == &current_file()) w.contents_changed = true;
}

// Calls `visit` on every line of the file, inside the range or not (scoped: only
// those in scope), each made current in turn; the current line is put back after.
void for_every_line(bool scoped, const std::function<void()>& visit) {
    ViewRecord& v = current_view();
    FileRecord& f = current_file();
    const TargetLine keep{v.current, v.current_node};
    try {
        LineNode* node = f.tof->next();
        for (LineNumber n = 1; n <= f.lines; ++n) {
            poll_break();
            v.current = n;
            v.current_node = node;
            if (!scoped || current_line_visible()) visit();
            node = v.current_node->next();
        }
    } catch (const BreakInterrupt&) {
        put_current_line(keep);
        throw;
    }
    put_current_line(keep);
}

// SCOPE ALL while a selection is searched for, put back on every way out.
class ScopeAll {
public:
    ScopeAll() : m_keep(current_view().settings.scope) { current_view().settings.scope = ScopeMode::All; }
    ~ScopeAll() { current_view().settings.scope = m_keep; }
    ScopeAll(const ScopeAll&) = delete;
    ScopeAll& operator=(const ScopeAll&) = delete;

private:
    ScopeMode m_keep;
};

// The target at the parse position, resolved first from the range top and then
// from each line found, until a resolution fails or names no line below the
// last. `before_first` runs once, just before the first line is marked. Returns
// the number of lines marked; the first resolution's error is raised, except a
// target not found when `report_nothing` is not set.
long mark_target_lines(bool report_nothing, const std::function<void()>& before_first,
                       const std::function<void()>& mark) {
    ViewRecord& v = current_view();
    const TargetLine origin{v.current, v.current_node};
    const char* text_at = parse_cursor().pos;
    long marked = 0;
    LineNumber previous = v.range_top;
    goto_range_top();
    try {
        for (bool first = true;; first = false) {
            set_parse_position(text_at);
            TargetRequest req;
            req.flags = kTargetCatchErrors | kTargetSilent | kTargetLast | kTargetBoxBlockOk | kTargetStreamBlockOk |
                        kTargetAnyStart;
            resolve_target(req);
            if (req.kind == TargetKind::All || req.kind == TargetKind::Paragraph) {
                put_current_line(origin);
                set_parse_position(text_at);
                next_word();
                raise_error(kErrInvalidOperand);
            }
            // A break inside the silent resolution was not shown: it ends the command here.
            if (req.error == kErrBreak) raise_break();
            if (req.error != 0) {
                // Finding nothing may be no error; a malformed target always is.
                if (first && (report_nothing || req.error != kErrTargetNotFound)) {
                    put_current_line(origin);
                    // Resolved again, not silent, to report the error with its operand.
                    set_parse_position(text_at);
                    TargetRequest loud;
                    loud.flags = kTargetLast | kTargetBoxBlockOk | kTargetStreamBlockOk | kTargetAnyStart;
                    goto_range_top();
                    resolve_target(loud);
                    raise_error(req.error);
                }
                break;
            }
            const bool block = req.kind == TargetKind::Block;
            const LineNumber named = block ? req.target.number - 1 : req.target.number;
            if (named <= previous) break;
            if (first) before_first();
            const LineNumber from = block ? req.start.number : req.target.number;
            for (LineNumber n = from; n <= named; ++n) {
                put_current_line({n, nullptr});
                if (at_tof_or_eof() || v.current == v.range_top || v.current == v.range_bottom) continue;
                mark();
                ++marked;
            }
            previous = named;
            put_current_line({named, nullptr});
            if (v.current >= v.range_bottom) break;
        }
    } catch (...) {
        put_current_line(origin);
        throw;
    }
    put_current_line(origin);
    return marked;
}

void set_display(int low, int high) {
    current_view().settings.display_low = low;
    current_view().settings.display_high = high;
    refresh_scope_views();
    redraw_file_windows();
}

void set_every_level(int level) {
    for_every_line(false, [&] { raise_if_error(set_level(level)); });
}

void set_tag(bool on) {
    const uint8_t f = get_line_flags();
    raise_if_error(set_line_flags(on ? static_cast<uint8_t>(f | kLineTagged) : static_cast<uint8_t>(f & ~kLineTagged)));
}

// TAG, MORE TAG, LESS TAG.
enum class TagMode : uint8_t { Tag, More, Less };

void tag_lines(TagMode mode) {
    ViewRecord& v = current_view();
    skip_blanks();
    if (at_operands_end()) {
        if (mode != TagMode::Tag) raise_error(kErrTooFewOperands);
        for_every_line(true, [] { set_tag(false); });
    } else {
        const bool skip_reset = mode != TagMode::Tag && v.settings.highlight == HighlightKind::Tagged;
        auto reset = [&] {
            if (!skip_reset) for_every_line(true, [&] { set_tag(mode == TagMode::Less); });
        };
        mark_target_lines(!skip_reset, reset, [&] { set_tag(mode != TagMode::Less); });
    }
    v.settings.highlight = HighlightKind::Tagged;
    redraw_file_windows();
}

// MORE and LESS: with TAG first, the tags; otherwise selection levels.
void more_or_less(bool more) {
    skip_blanks();
    std::string_view ops = remaining_operands();
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    if (ops.size() >= 3 && lower(ops[0]) == 't' && lower(ops[1]) == 'a' && lower(ops[2]) == 'g' &&
        (ops.size() == 3 || ops[3] == ' ')) {
        set_parse_position(parse_cursor().pos + 3);
        tag_lines(more ? TagMode::More : TagMode::Less);
        return;
    }
    if (at_operands_end()) raise_error(kErrTooFewOperands);
    ViewRecord& v = current_view();
    const bool add = v.settings.display_high == 1;
    {
        ScopeAll all;
        auto reset = [&] {
            if (!add) set_every_level(more ? 0 : 1);
        };
        mark_target_lines(true, reset, [&] { raise_if_error(set_level(more ? 1 : 0)); });
    }
    set_display(1, 1);
}

}  // namespace

void cmd_all() {
    skip_blanks();
    if (at_operands_end()) {
        set_every_level(0);
        set_display(0, 0);
        return;
    }
    LineNumber first_selected = -1;
    {
        ScopeAll all;
        mark_target_lines(true, [] { set_every_level(0); }, [&] {
            if (first_selected < 0) first_selected = current_view().current;
            raise_if_error(set_level(1));
        });
    }
    set_display(1, 1);
    if (first_selected >= 0) goto_line(first_selected);
}

void cmd_more() { more_or_less(true); }
void cmd_less() { more_or_less(false); }
void cmd_tag() { tag_lines(TagMode::Tag); }

}  // namespace virno
