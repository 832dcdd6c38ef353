// The display over the ring: windows laid out from their views' settings,
// lines drawn from the line store, the cursor field written back through it.
#include "editor/display/display.hh"

#include <algorithm>
#include <ctime>

#include "editor/command/executor.hh"
#include "editor/command/target.hh"
#include "editor/core/block_mark.hh"
#include "editor/core/debug_window.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/core/undo_log.hh"
#include "editor/display/debug_pane.hh"
#include "editor/display/display_options.hh"
#include "editor/display/line_assignment.hh"
#include "editor/display/prefix_hooks.hh"
#include "editor/system/cursor_shapes.hh"

namespace virno {
namespace {

PositionSpec spec(ScreenPosition p) { return {p.middle, p.offset}; }

// Lines of the current file, read through the line store. Refresh makes the
// window's file and view current while it draws.
class ViewSource final : public DisplaySource {
public:
    ViewSource(FileRecord& f, ViewRecord& v, const FileDisplay& fd) : f_(f), v_(v) {
        fill_lines();
        fill(fd);
    }
    // Only what the assignment of lines to rows reads (no drawing follows).
    struct LinesOnly {};
    ViewSource(FileRecord& f, ViewRecord& v, LinesOnly) : f_(f), v_(v) { fill_lines(); }
    const DisplayInfo& info() const override { return d_; }
    DisplayInfo& edit() { return d_; }
    std::string_view line_text(int32_t n) override {
        const LineNode* node = node_at(n);
        if (!node) return {};
        text_.resize(static_cast<size_t>(node->length()));
        node->expand_to(text_.data());
        return text_;
    }
    uint8_t line_flags(int32_t n) override {
        const LineNode* node = node_at(n);
        return node ? node->flags() & kLineOwnFlags : 0;
    }
    int line_level(int32_t n) override {
        const LineNode* node = node_at(n);
        return node ? node->level() : 0;
    }
    bool displayed(int32_t n) override {
        if (v_.settings.scope == ScopeMode::All) return true;
        // No line's level can be outside the display levels: no line is looked up.
        if (v_.settings.display_low == 0 && (f_.no_selection_levels || v_.settings.display_high >= kMaxLevel))
            return true;
        const LineNode* node = node_at(n);
        if (!node) return true;
        const int level = node->level();
        return level >= v_.settings.display_low && level <= v_.settings.display_high;
    }
    std::string_view pending_prefix(int32_t n) override {
        if (!prefix_hooks().shown_text) return {};
        prefix_text_ = prefix_hooks().shown_text(f_, n);
        return prefix_text_;
    }

private:
    const LineNode* node_at(int32_t n) {
        if (n < 1 || n > f_.lines) return nullptr;
        // Rows are read in order, so the next line is usually one link away;
        // a walk from the view's known lines could cross the whole file (all
        // lines hidden between the current line and the rows shown).
        if (node_ && n == cached_ + 1 && node_->next()) node_ = node_->next();
        else if (node_ && n == cached_ - 1 && node_->prev()) node_ = node_->prev();
        else if (n != cached_ || !node_) node_ = line_node_at(n);
        cached_ = n;
        return node_;
    }
    void fill_lines() {
        d_.size = f_.lines;
        d_.current_line = v_.current;
        d_.has_range = v_.range_top != 0 || v_.range_bottom != f_.lines + 1;
        d_.range_first = v_.range_top + 1;
        d_.range_last = v_.range_bottom - 1;
        d_.shadow = v_.settings.shadow;
    }

    void fill(const FileDisplay& fd) {
        const ViewSettings& s = v_.settings;
        const int max_len = static_cast<int>(max_line_length());
        d_.fileid = f_.display_fileid.empty() ? f_.fileid : f_.display_fileid;
        d_.lock_marker = f_.disk.lock != LockState::None ? '*'
                         : (f_.disk.have_stamp && !(f_.disk.mode & 0222)) ? '+' : 0;
        d_.longest_line = f_.longest_line;
        d_.alt_autosave = f_.autosave_alterations;
        d_.alt_save = f_.save_alterations;
        if (const auto* log = static_cast<const UndoLog*>(f_.undo_log.get())) {
            d_.undo_levels = log->done;
            d_.redo_available = log->done < log->stored();
        }
        d_.colors = fd.colors;
        d_.reserved = fd.reserved;
        d_.number = s.number;
        d_.prefix_nulls = s.prefix == PrefixMode::Nulls;
        d_.tofeof = s.tofeof;
        d_.thighlight = s.thighlight;
        switch (s.highlight) {
        case HighlightKind::Off: d_.highlight = HighlightMode::off; break;
        case HighlightKind::Altered: d_.highlight = HighlightMode::altered; break;
        case HighlightKind::Tagged: d_.highlight = HighlightMode::tagged; break;
        case HighlightKind::Select: d_.highlight = HighlightMode::select; break;
        }
        d_.highlight_low = s.highlight_low;
        d_.highlight_high = s.highlight_high;
        d_.trunc = s.trunc - 1;
        d_.zone_left = s.zone_left - 1;
        d_.zone_right = s.zone_right - 1;
        d_.margin_left = s.margin_left - 1;
        d_.margin_right = s.margin_right - 1;
        d_.margin_indent = s.margin_left - 1 + s.margin_indent;
        d_.tabs.clear();
        if (s.tabs_incr > 0) {
            for (int c = 1; c <= max_len && d_.tabs.size() < 512; c += s.tabs_incr) d_.tabs.push_back(c - 1);
        } else {
            for (int t : s.tabs) d_.tabs.push_back(t - 1);
        }
        d_.input_mode = false;   // the window's input mode is set by refresh()
        d_.command_text = v_.command_line;
        d_.column_pointer = view_column(v_);
        const FoundHighlight& found = found_highlight();
        if (found.active && found.file == &f_ && found.end > found.start) {
            d_.found_line = found.line;
            d_.found_spans = {{found.start, found.end - 1}};
            if (found.always) d_.thighlight = true;
        }
        d_.id_line = v_.current;
        d_.id_column = 1;
        if (block_exists() && block_mark().file == &f_) {
            const BlockMark& b = block_mark();
            d_.block.type = b.type == BlockType::Box    ? BlockInfo::box
                            : b.type == BlockType::Line ? BlockInfo::line
                                                        : BlockInfo::stream;
            d_.block.first_line = b.first;
            d_.block.last_line = b.last;
            d_.block.first_col = b.first_col;
            d_.block.last_col = b.last_col;
        }
        if (prefix_hooks().first_pending) d_.pending_prefix = prefix_hooks().first_pending(f_);
    }

    FileRecord& f_;
    ViewRecord& v_;
    DisplayInfo d_;
    std::string text_;
    std::string prefix_text_;
    int32_t cached_ = -1;
    const LineNode* node_ = nullptr;
};

// The cursor field's text goes to and from the current file and view.
class RingFieldStore final : public FieldStore {
public:
    std::string load_line(int32_t line) override {
        if (ring_empty() || line < 1 || line > current_file().lines) return {};
        return line_node_at(line)->text();
    }
    std::string load_prefix(int32_t line) override {
        if (ring_empty() || !prefix_hooks().shown_text) return {};
        return prefix_hooks().shown_text(current_file(), line);
    }
    std::string command_text() override { return ring_empty() ? std::string() : current_view().command_line; }
    int store_line(int32_t line, const std::string& text) override {
        if (ring_empty()) return 0;
        const LineNumber before = current_view().current;
        goto_line(line);
        if (current_view().current != line) return 0;   // the line is gone
        int error = replace_line(text, true);
        if (before != line) goto_line(before);
        // What was typed is a level of its own: later changes of the action
        // form a new one.
        if (!error && undo_level_in_action(current_file())) undo_begin_action();
        return error;
    }
    int store_prefix(int32_t line, const std::string& text, bool shadow_row) override {
        if (ring_empty() || !prefix_hooks().enter_text) return 0;
        return prefix_hooks().enter_text(line, text, shadow_row);
    }
    void store_command(const std::string& text) override {
        if (!ring_empty()) current_view().command_line = text;
    }
    void report(const std::string& message) override { show_message(message, kMessageError); }
};

RingFieldStore g_field_store;

}  // namespace

Display& display() {
    static Display d;
    return d;
}

void Display::attach(platform::Console* console) {
    console_ = console;
    platform::ScreenSize size = console ? console->size() : platform::ScreenSize{};
    EditorSettings& es = editor_settings();
    es.screen_rows = size.rows;
    es.screen_columns = size.cols;
    buffer_ = std::make_unique<ScreenBuffer>(size.rows, size.cols, console);
    renderer_ = std::make_unique<Renderer>(*buffer_);
    plan_.clear();
    // A new screen starts with no cursor field and no remembered records.
    cursor_ = CursorField{};
    cursor_window_ = -1;
    shown_views_.fill(nullptr);
    files_.clear();
    views_.clear();
    mark_all();
}

ScreenSettings Display::screen_settings() const {
    const EditorSettings& es = editor_settings();
    ScreenSettings s;
    s.rows = es.screen_rows;
    s.cols = es.screen_columns;
    s.statusline = !es.statusline ? StatusPlace::off : es.statusline_top ? StatusPlace::top : StatusPlace::bottom;
    s.mousebar = es.mousebar;
    s.debugging_rows = debug_window().open ? debug_window().rows : 0;
    s.vertical_bar = es.scrollbar && es.scrollbar_kind != ScrollBarKind::Horizontal;
    s.horizontal_bar = es.scrollbar && es.scrollbar_kind != ScrollBarKind::Vertical;
    return s;
}

FileDisplay& Display::file_state(const FileRecord* file) { return files_[file]; }

ViewDisplay& Display::view_state(const ViewRecord* view) {
    auto [it, added] = views_.try_emplace(view);
    if (added && view) it->second.file = view->file;
    return it->second;
}

// A file leaves the ring with its views: what the display kept for them goes
// too, so that records made later at the same addresses start afresh.
void Display::forget_file(const FileRecord* file) {
    files_.erase(file);
    for (auto it = views_.begin(); it != views_.end();) {
        if (it->second.file == file) it = views_.erase(it);
        else ++it;
    }
}
void Display::forget_view(const ViewRecord* view) { views_.erase(view); }
FieldStore& Display::field_store() { return g_field_store; }

void Display::mark_all() {
    for (WindowLayout& w : layouts_) {
        w.layout_needed = w.assign_needed = w.full_redraw = true;
    }
    first_status_ = true;
}

void Display::resize(int rows, int cols) {
    EditorSettings& es = editor_settings();
    es.screen_rows = rows;
    es.screen_columns = cols;
    if (buffer_) buffer_->resize(rows, cols);
    plan_ = refit_plan(plan_, screen_settings());
    mark_all();
}

LayoutSettings Display::layout_settings(const ViewRecord& view) {
    LayoutSettings s;
    fill_layout_settings(view, s);
    return s;
}

// In place, so that a record filled for every cursor move keeps the storage
// of its lists.
void Display::fill_layout_settings(const ViewRecord& view, LayoutSettings& s) {
    const ViewSettings& v = view.settings;
    s.idline = v.idline;
    s.arrow = v.arrow;
    switch (v.cmdline) {
    case CmdLinePos::Off: s.cmdline = CmdLinePlace::off; break;
    case CmdLinePos::On: s.cmdline = CmdLinePlace::on; break;
    case CmdLinePos::Top: s.cmdline = CmdLinePlace::top; break;
    case CmdLinePos::Bottom: s.cmdline = CmdLinePlace::bottom; break;
    }
    s.curline = spec(v.curline);
    s.msgline = true;
    s.msgline_pos = spec(v.msgline);
    s.msgline_lines = v.msgline_lines;
    s.msgline_overlay = v.msgline_overlay;
    s.scale = v.scale;
    s.scale_pos = spec(v.scale_pos);
    s.tabline = v.tabline;
    s.tabline_pos = spec(v.tabline_pos);
    if (view.file) s.reserved = file_state(view.file).reserved_positions;
    else s.reserved.clear();
    s.full_input = false;
    s.prefix = v.prefix == PrefixMode::Off ? PrefixPlace::none : v.prefix_right ? PrefixPlace::right : PrefixPlace::left;
    for (int i = 0; i < ring().window_count; ++i)
        if (ring().windows[i].view.get() == &view) s.full_input = window_input_mode(i) == InputMode::Full;
    const ViewDisplay& vd = view_state(&view);
    const int max_len = static_cast<int>(max_line_length());
    if (vd.verify.empty()) s.verify.assign(1, VerifyGroup{false, 0, max_len - 1});
    else s.verify = vd.verify;
    s.vershift = vd.vershift;
}

int Display::set_screen(std::string_view operands, std::string& operand) {
    ScreenPlan p = plan_screen(operands, screen_settings());
    if (p.error) {
        operand = p.operand;
        return p.error;
    }
    const int n = window_count(p.rows);
    RingState& r = ring();
    if (!ring_empty()) {
        write_back_cursor_field();
        FileRecord& file = current_file();
        for (int i = r.window_count; i < n; ++i) {
            if (int e = show_file_in_window(i, file)) {
                // The old layout stays: the windows just made are given up again.
                for (int j = r.window_count; j <= i; ++j) {
                    r.windows[j].view.reset();
                    r.windows[j].file = nullptr;
                }
                return e;
            }
        }
        for (int i = n; i < r.window_count; ++i) {
            WindowRecord& w = r.windows[i];
            if (w.file && w.view) {
                bool shown = false;
                for (int j = 0; j < n; ++j) shown = shown || r.windows[j].file == w.file;
                if (!shown && !w.file->parked_view) w.file->parked_view = std::move(w.view);
                forget_view(w.view.get());
            }
            w.view.reset();
            w.file = nullptr;
        }
        if (r.current_window >= n) {
            r.current_window = 0;
            r.current_file = r.windows[0].file;
            r.current_view = r.windows[0].view.get();
        }
    }
    r.window_count = ring_empty() ? r.window_count : n;
    plan_ = p.rows;
    mark_all();
    return 0;
}

CursorContext Display::cursor_context() {
    const int i = ring().current_window;
    ViewDisplay& vd = view_state(ring_empty() ? nullptr : &current_view());
    static LayoutSettings none;
    static LayoutSettings current;
    if (ring_empty()) return CursorContext{layouts_[i], none, -1, 511, static_cast<int>(max_line_length()), &vd.command_offset};
    fill_layout_settings(current_view(), current);
    const ViewSettings& v = current_view().settings;
    return CursorContext{layouts_[i], current, v.autoscroll, v.trunc - 1, static_cast<int>(max_line_length()),
                         &vd.command_offset};
}

void Display::set_cursor(int row, int col) {
    if (ring_empty()) return;
    // Going to a window position takes the field that is there: the text
    // never shifts, so the layout settings are not gathered.
    CursorContext ctx = plain_cursor_context();
    cursor_.set_cursor(ctx, g_field_store, row, col);
    cursor_window_ = ring().current_window;
}

bool Display::cursor_to_field_column(int c) {
    if (!ring_empty() && cursor_.state().kind == FieldKind::command) {
        // On the command line only the window and the command's offset count:
        // the view's layout settings are not gathered for every typed character.
        CursorContext ctx = plain_cursor_context();
        return cursor_.cursor_to_field_column(ctx, c);
    }
    CursorContext ctx = cursor_context();
    const int before = ctx.s.vershift;
    const bool ok = cursor_.cursor_to_field_column(ctx, c);
    if (ctx.s.vershift != before) {
        view_state(&current_view()).vershift = ctx.s.vershift;
        current_window().full_repaint = true;
    }
    return ok;
}

CursorContext Display::plain_cursor_context() {
    static LayoutSettings unused;  // read and written only by a move that shifts the text
    const ViewSettings& v = current_view().settings;
    return CursorContext{layouts_[ring().current_window], unused, v.autoscroll, v.trunc - 1,
                         static_cast<int>(max_line_length()), &view_state(&current_view()).command_offset};
}

bool Display::field_run_reachable(int last) {
    if (ring_empty()) return false;
    const FieldKind kind = cursor_.state().kind;
    if (kind != FieldKind::command && kind != FieldKind::prefix) return false;
    return cursor_.run_reachable(plain_cursor_context(), last);
}

void Display::cursor_along_field(int last) {
    if (!field_run_reachable(last)) return;
    CursorContext ctx = plain_cursor_context();
    const int first = cursor_.state().field_col + 1;
    if (last < first) return;
    cursor_.cursor_to_field_column(ctx, first);
    if (last > first) cursor_.cursor_to_field_column(ctx, last);
}

void Display::write_back_cursor_field() {
    if (ring_empty() || cursor_window_ < 0) return;
    cursor_.write_back(layouts_[cursor_window_], g_field_store);
}

void Display::reset_field() {
    if (ring_empty() || cursor_window_ != ring().current_window) return;
    CursorContext ctx = cursor_context();
    cursor_.reset_field(ctx, g_field_store);
}

void Display::load_cursor_field() {
    // Loads the field under the cursor when none is loaded; typed text in a
    // loaded field stays.
    if (ring_empty() || cursor_window_ < 0 || cursor_.state().loaded) return;
    cursor_.load(layouts_[cursor_window_], g_field_store);
}

void Display::load_field_at_cursor() {
    if (cursor_.state().row < 0) {
        WindowLayout& w = layouts_[ring().current_window];
        set_cursor(w.command_row >= 0 ? w.command_row : w.current_row, w.cmd_start);
    }
    load_cursor_field();
}

void Display::lay_out_window(int index) {
    WindowRecord& wr = ring().windows[index];
    WindowLayout& w = layouts_[index];
    lay_out_rows(w, layout_settings(*wr.view));
    if (index == ring().current_window) {
        CursorContext ctx = cursor_context();
        if (cursor_window_ != index) {
            cursor_window_ = index;
            cursor_.state().row = -1;
        }
        cursor_.after_layout(ctx, g_field_store);
    }
}

// Without a screen, whether the windows are as the last pass left them: no
// window, view or screen setting changed since. Asked before and after every
// command, so it reads the settings the screen depends on as they are; a new
// plan (SET SCREEN, a new size) marks every window for layout.
bool Display::unseen_windows_current() const {
    if (!unseen_done_) return false;
    const EditorSettings& es = editor_settings();
    const UnseenScreen now{es.screen_rows, es.screen_columns, es.statusline, es.statusline_top,
                           es.mousebar,    es.scrollbar,      es.scrollbar_kind};
    if (!(now == unseen_screen_)) return false;
    const RingState& r = ring();
    if (r.window_count != unseen_windows_) return false;
    for (int i = 0; i < r.window_count; ++i) {
        const WindowRecord& wr = r.windows[i];
        const WindowLayout& w = layouts_[i];
        if (wr.layout_changed || wr.contents_changed || wr.full_repaint || w.layout_needed || w.assign_needed ||
            shown_views_[i] != wr.view.get())
            return false;
    }
    return true;
}

void Display::rebuild_windows() {
    if (!buffer_ || ring_empty()) return;
    const bool unseen = noscreen();
    if (unseen && unseen_windows_current()) return;
    RingState& r = ring();
    const ScreenSettings ss = screen_settings();
    unseen_done_ = false;
    if (plan_.empty() || window_count(plan_) != r.window_count) {
        // Windows made elsewhere than SET SCREEN: stacked, or one when they do not fit.
        ScreenPlan p = plan_screen(std::to_string(std::max(r.window_count, 1)), ss);
        plan_ = p.error ? std::vector<WindowRowSpec>{{usable_end(ss) - usable_first(ss), false}} : p.rows;
        mark_all();
    }
    {
        // STATUSLINE, MOUSEBAR or the screen size changed the usable rows: re-fit.
        int total = 0;
        for (const WindowRowSpec& row : plan_) total += row.height;
        if (total != usable_end(ss) - usable_first(ss) || first_row_ != usable_first(ss)) {
            plan_ = refit_plan(plan_, ss);
            first_row_ = usable_first(ss);
            mark_all();
        }
    }
    const std::vector<WindowGeometry> geometry = place_windows(plan_, ss);
    for (int i = 0; i < r.window_count && i < static_cast<int>(geometry.size()); ++i) {
        WindowRecord& wr = r.windows[i];
        if (!wr.file || !wr.view) continue;
        WindowLayout& w = layouts_[i];
        const WindowGeometry& g = geometry[i];
        if (w.top != g.top || w.left != g.left || w.nrows != g.nrows || w.ncols != g.ncols) {
            w.top = g.top;
            w.bottom = g.bottom;
            w.left = g.left;
            w.right = g.right;
            w.nrows = g.nrows;
            w.ncols = g.ncols;
            w.left_of_pair = g.left_of_pair;
            w.layout_needed = true;
        }
        wr.top = g.top;
        wr.left = g.left;
        wr.rows = g.bottom - g.top + 1;
        wr.columns = g.right - g.left + 1;
        if (shown_views_[i] != wr.view.get()) {
            shown_views_[i] = wr.view.get();
            w.layout_needed = true;
        }
        // The layout is made here once; the window's changed-contents mark
        // stays for the drawing, which then redraws it whole.
        if (wr.layout_changed) {
            w.layout_needed = true;
            wr.layout_changed = false;
        }
        if (wr.contents_changed || wr.full_repaint) w.full_redraw = true;

        // Without a screen nothing is drawn: the rows are only assigned again
        // when the window's lines or layout may have changed, and the marks
        // are cleared here instead of by the drawing.
        if (unseen && !w.layout_needed && !w.assign_needed && !wr.contents_changed && !wr.full_repaint) continue;
        CurrentSwitch sw(*wr.file, *wr.view);
        if (w.layout_needed) lay_out_window(i);
        ViewSource src(*wr.file, *wr.view, ViewSource::LinesOnly{});
        assign_lines(w, src);
        if (unseen) {
            w.assign_needed = false;
            wr.contents_changed = wr.full_repaint = false;
        }
        if (i == r.current_window && cursor_window_ == i) {
            // A field that was written back follows its row: after the file
            // moved, the row shows another line and typing goes there.
            const CursorState& c = cursor_.state();
            if (!c.loaded && c.row >= 0 && c.row < w.nrows && c.row != w.command_row &&
                (w.rows[c.row].line != c.line || w.rows[c.row].kind != c.row_kind)) {
                CursorContext ctx = cursor_context();
                if (w.rows[c.row].kind == RowKind::file_area) cursor_.set_cursor(ctx, g_field_store, c.row, c.col);
                else cursor_.after_layout(ctx, g_field_store);
            }
        }
    }
    unseen_done_ = unseen;
    const EditorSettings& es = editor_settings();
    unseen_screen_ = {es.screen_rows, es.screen_columns, es.statusline, es.statusline_top,
                      es.mousebar,    es.scrollbar,      es.scrollbar_kind};
    unseen_windows_ = r.window_count;
}

void Display::restore_cursor() {
    if (ring_empty() || cursor_window_ != ring().current_window) return;
    const CursorState& c = cursor_.state();
    // A field with typed text keeps it; any other goes back under the cursor,
    // loaded from what its row shows now.
    if (c.row < 0 || (c.loaded && c.modified)) return;
    const WindowLayout& w = layouts_[cursor_window_];
    if (c.row >= w.nrows || w.rows[c.row].kind != c.row_kind) {
        CursorContext ctx = cursor_context();
        cursor_.after_layout(ctx, g_field_store);
        return;
    }
    // Loaded in place: the cursor did not move, so input mode and the column
    // the field was entered at stay as they are.
    if (!c.loaded) cursor_.load(w, g_field_store);
}

void Display::place_cursor_on_line(int32_t line) {
    if (ring_empty() || !buffer_) return;
    rebuild_windows();
    const int i = ring().current_window;
    WindowLayout& w = layouts_[i];
    auto row_of = [&]() {
        for (int r = 0; r < w.nrows; ++r)
            if (w.rows[r].kind == RowKind::file_area && w.rows[r].line == line) return r;
        return -1;
    };
    int row = row_of();
    if (row < 0) {
        // Off the screen: the line becomes current after all.
        goto_line(line);
        ring().windows[i].contents_changed = true;
        rebuild_windows();
        row = row_of();
        if (row < 0) return;
    }
    const int col = cursor_window_ == i && cursor_.state().row >= 0 && cursor_.state().row != w.command_row
                        ? cursor_.state().col
                        : w.text_start;
    set_cursor(row, col);
}

void Display::show_line_on_cursor_row(int32_t line) {
    if (ring_empty() || !buffer_) return;
    const int i = ring().current_window;
    WindowLayout& w = layouts_[i];
    const int want = cursor_window_ == i ? cursor_.state().row : -1;
    goto_line(line);
    ring().windows[i].contents_changed = true;
    rebuild_windows();
    if (want < 0 || want >= w.nrows || want == w.command_row) {
        place_cursor_on_line(line);
        return;
    }
    auto row_of = [&]() {
        for (int r = 0; r < w.nrows; ++r)
            if (w.rows[r].kind == RowKind::file_area && w.rows[r].line == line) return r;
        return -1;
    };
    // One line in scope at a time: a shadow row, the scale or the tab line may
    // sit between the rows, so each step is checked on the rebuilt rows.
    for (int steps = 0; steps < w.nrows; ++steps) {
        const int row = row_of();
        if (row < 0 || row == want) break;
        const bool up = row < want;  // the line shows above the row: the window scrolls down
        if (up ? move_backward(1) : move_forward(1)) break;
        ring().windows[i].contents_changed = true;
        rebuild_windows();
        const int now = row_of();
        if (now < 0 || (up ? now > want : now < want)) {
            // One step too far (over a shadow row): back to the nearer side.
            if (up) move_forward(1);
            else move_backward(1);
            ring().windows[i].contents_changed = true;
            rebuild_windows();
            break;
        }
    }
    place_cursor_on_line(line);
}

void Display::refresh(bool status_changed_only) {
    if (!buffer_ || ring_empty()) return;
    if (noscreen()) {
        // NOSCREEN: the windows are laid out and their rows assigned (the
        // cursor field needs them), but no cell is composed.
        buffer_->set_console(nullptr);
        if (immediate_mode()) end_immediate_mode();
        rebuild_windows();
        return;
    }
    buffer_->set_console(console_);
    if (immediate_mode()) {
        // Messages were written over the screen: once they are read, all of it
        // is drawn again.
        wait_after_immediate_messages();
        end_immediate_mode();
        mark_all();
    }
    rebuild_windows();
    RingState& r = ring();
    const ScreenSettings ss = screen_settings();
    for (int i = 0; i < r.window_count && i < static_cast<int>(layouts_.size()); ++i) {
        WindowRecord& wr = r.windows[i];
        if (!wr.file || !wr.view) continue;
        WindowLayout& w = layouts_[i];
        CurrentSwitch sw(*wr.file, *wr.view);
        ViewSource src(*wr.file, *wr.view, file_state(wr.file));
        src.edit().input_mode = window_input_mode(i) != InputMode::Off;
        CursorPaint paint;
        if (i == r.current_window && cursor_window_ == i) {
            const CursorState& c = cursor_.state();
            paint.in_window = true;
            paint.row = c.row;
            paint.field = static_cast<CursorPaint::Field>(c.kind);
            paint.loaded = c.loaded;
            paint.buffer = c.buffer;
            paint.modified = c.modified;
            if (c.row != w.command_row && c.row >= 0) {
                src.edit().id_line = c.view_line < 0 ? 0 : c.view_line;
                // In the prefix area, or past a verify segment, the cursor is on no column.
                src.edit().id_column = c.kind == FieldKind::text && c.field_col >= 0 ? c.field_col + 1 : 0;
            }
            if (c.redraw && c.row >= 0 && c.row < w.nrows) w.rows[c.row].flags |= row_flags::redraw;
        }
        src.edit().command_offset = view_state(wr.view.get()).command_offset;
        if (w.id_row >= 0) w.rows[w.id_row].flags |= row_flags::redraw;
        if (w.command_row >= 0 && paint.in_window && paint.row == w.command_row)
            w.rows[w.command_row].flags |= row_flags::redraw;
        renderer_->refresh_window(w, src, paint, wr.view->messages, {ss.vertical_bar, ss.horizontal_bar});
        wr.layout_changed = wr.contents_changed = wr.full_repaint = false;
    }
    const int srow = status_row(ss);
    if (srow >= 0) {
        const EditorSettings& es = editor_settings();
        StatusInfo st;
        st.files = r.file_count;
        st.clock = es.clock;
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        st.hour = tm.tm_hour;
        st.minute = tm.tm_min;
        st.hexdisplay = es.hexdisplay;
        const CursorState& c = cursor_.state();
        if (c.loaded && c.field_col >= 0 && c.field_col < static_cast<int>(c.buffer.size())) {
            st.has_char = true;
            st.character = static_cast<uint8_t>(c.buffer[static_cast<size_t>(c.field_col)]);
        }
        st.shiftstate = es.shiftstate;
        st.insert = es.insert_mode;
        if (block_exists()) {
            const BlockMark& b = block_mark();
            const char letter = b.type == BlockType::Box ? 'B' : b.type == BlockType::Line ? 'L' : 'S';
            st.block = b.file == r.current_file ? letter : static_cast<char>(letter - 'A' + 'a');
        }
        if (shift_source_) {
            const uint16_t shift = shift_source_();
            st.caps = shift & 0x40;
            st.num = shift & 0x20;
            st.scroll = shift & 0x10;
        }
        const int from = es.statusline_top ? 0 : r.window_count - 1;
        if (r.windows[from].file) st.attribute = at(file_state(r.windows[from].file).colors, ColorArea::statarea).attribute;
        renderer_->draw_status(srow, st, status_changed_only && !first_status_);
        first_status_ = false;
    }
    draw_mouse_bar();
    draw_debug_pane(*this, false);
    place_cursor();
    buffer_->flush();
}

const char* const kDefaultMouseText =
    "[Move] [Copy] [Delete] [Undo] [Redo]      [Help]                   [Save] [Quit]";
const char* const kListingMouseText =
    "[SrtName] [SrtExt] [SrtSize] [SrtDate]    [Help]                     [..] [Quit]";

std::string Display::mouse_bar_text() {
    if (ring_empty()) return kDefaultMouseText;
    const FileDisplay& fd = file_state(&current_file());
    if (fd.user_mouse_text) return fd.mouse_text;
    return current_file().kind == FileKind::DirectoryListing ? kListingMouseText : kDefaultMouseText;
}

void Display::set_mouse_bar_item(int first, int last) {
    bar_item_first_ = first;
    bar_item_last_ = last;
    draw_mouse_bar();
    buffer_->flush();
}

void Display::draw_mouse_bar() {
    if (!buffer_ || ring_empty() || !editor_settings().mousebar || buffer_->rows() < 1) return;
    const uint8_t a = at(file_state(&current_file()).colors, ColorArea::mousebar).attribute;
    RowStage row;
    row.reset(buffer_->cols(), a);
    row.text(0, mouse_bar_text(), a, editor_settings().charset_utf8);
    for (int c = std::max(bar_item_first_, 0); c <= bar_item_last_ && c < buffer_->cols(); ++c)
        row.at(c).attribute = static_cast<uint8_t>(a ^ 0x08);
    buffer_->show(buffer_->rows() - 1, 0, row.cells());
}

void Display::place_cursor() {
    if (!console_ || noscreen() || cursor_window_ < 0) return;
    const WindowLayout& w = layouts_[cursor_window_];
    const CursorState& c = cursor_.state();
    if (c.row < 0) return;
    console_->set_cursor(w.top + c.row, w.left + c.col);
    const CursorShapes shapes = default_cursor_shapes();
    console_->set_cursor_shape(terminal_cursor_shape(editor_settings().insert_mode ? shapes.insert : shapes.overtype));
}

namespace {

void (*g_previous_file_removed)(FileRecord&) = nullptr;

void on_file_removed(FileRecord& f) {
    display().forget_file(&f);
    if (g_previous_file_removed) g_previous_file_removed(f);
}

}  // namespace

void install_display_hooks() {
    LineStoreHooks& h = line_store_hooks();
    if (h.file_removed != on_file_removed) {
        g_previous_file_removed = h.file_removed;
        h.file_removed = on_file_removed;
    }
}

void reset_display_state() {
    display() = Display{};
    g_previous_file_removed = nullptr;
}

}  // namespace virno
