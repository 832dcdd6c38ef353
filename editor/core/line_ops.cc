// The line operations on the current file and view. Numbers are positions, so
// every insertion and deletion adjusts the remembered numbers of anchors, names
// and the other views of the file; nodes are never renumbered.
#include "editor/core/line_ops.hh"

#include <algorithm>
#include <cctype>

#include "editor/core/block_mark.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/program_values.hh"
#include "editor/core/recover_stack.hh"
#include "editor/core/undo_log.hh"

namespace virno {
namespace {


// Keeps a file's lines as a doubly linked list of pool nodes between two pseudo lines, and moves
// through it and edits it at the current view's current line. Views and anchors hold a line number
// together with a node pointer, and an edit must keep both in step. Inserting, replacing and
// deleting therefore share an order: let the hooks refuse, record undo, change the list, adjust
// whatever else refers to the line, and release an old node last. Movement comes in a plain form
// and a scoped form, which steps over lines outside the displayed levels.
LineStoreHooks g_hooks;

void mark_file_changed(FileRecord& f) {
    f.changed = true;
    ring().file_changed = true;
}

// Leading blanks of at most `limit` bytes, eight at a time while they last.
size_t count_blanks(const char* s, size_t limit) {
    // Eight bytes of 0x20, the same in either byte order. The memcpy allows any alignment of the
    // text.
    constexpr uint64_t kEight = 0x2020202020202020ULL;
    size_t n = 0;
    uint64_t word;
    while (n + 8 <= limit && (std::memcpy(&word, s + n, 8), word == kEight)) n += 8;
    while (n < limit && s[n] == ' ') ++n;
    return n;
}

// How a text is stored: trailing blanks cut unless TRAILING ON keeps them (or the
// text is put back exactly as it was, for UNDO), at most the longest line, and
// leading blanks (at most 255) folded into one count byte.
struct StoredForm {
    size_t len = 0;                  // the full text kept
    size_t blanks = 0;               // leading blanks folded (0: not compressed)
    size_t bytes() const { return blanks ? 1 + len - blanks : len; }
};

// With TRAILING off, three blanks, "ab" and two blanks give len 5 and blanks 3, stored in 3 bytes:
// the count and "ab". Of 300 blanks before a text, 255 are folded and 45 stay in the stored text.
StoredForm stored_form(const FileRecord& f, std::string_view text, bool exact) {
    StoredForm s;
    // 32767 is the largest length the node's int16 field can hold.
    s.len = exact ? std::min<size_t>(text.size(), 32767)
                  : std::min<size_t>(text.size(), static_cast<size_t>(max_line_length()));
    if (f.settings.trailing != Trailing::On && !exact)
        while (s.len > 0 && text[s.len - 1] == ' ') --s.len;
    s.blanks = count_blanks(text.data(), std::min<size_t>(s.len, 255));
    return s;
}

// Writes the length, the flags and the stored text of `node`; its level and links
// are left as they are.
void write_text(FileRecord& f, LineNode* node, std::string_view text, const StoredForm& s, uint8_t flags) {
    node->set_length(static_cast<int>(s.len));
    // The compressed bit comes from the form just computed and not from the caller. With a wrong
    // bit the blank count would be read as text, or the first text byte as a count.
    node->set_flags(static_cast<uint8_t>((flags & kLineOwnFlags) | (s.blanks ? kLineCompressed : 0)));
    char* raw = node->raw();
    if (s.blanks) {
        raw[0] = static_cast<char>(s.blanks);
        std::memcpy(raw + 1, text.data() + s.blanks, s.len - s.blanks);
    } else if (s.len) {  // an empty view may have no data at all
        std::memcpy(raw, text.data(), s.len);
    }
    if (static_cast<int>(s.len) > f.longest_line) f.longest_line = static_cast<int>(s.len);
}

// Returns an unlinked node, or null when the pool has no room. The text is copied, so it may lie
// in a node that is released afterwards. The caller must link the node or release it.
LineNode* build_node(FileRecord& f, std::string_view text, int level, uint8_t flags, bool exact = false) {
    const StoredForm s = stored_form(f, text, exact);
    void* mem = f.pool.allocate(LineNode::kHeaderBytes + s.bytes());
    if (!mem) return nullptr;
    auto* node = static_cast<LineNode*>(mem);
    node->set_level(std::clamp(level, 0, kMaxLevel));
    node->set_next(nullptr);
    node->set_prev(nullptr);
    write_text(f, node, text, s, flags);
    return node;
}

LineNode* walk(LineNode* node, LineNumber from, LineNumber to) {
    while (from < to && node->next()) {
        node = node->next();
        ++from;
    }
    while (from > to && node->prev()) {
        node = node->prev();
        --from;
    }
    return node;
}

LineNumber distance(LineNumber a, LineNumber b) { return a > b ? a - b : b - a; }

// The node of line n, walked from the nearest of the view's current line, range
// top and range bottom (and the file's own ends when they are nearer still).
LineNode* node_at(FileRecord& f, ViewRecord& v, LineNumber n) {
    n = std::clamp<LineNumber>(n, 0, f.eof_number());
    LineNumber dc = distance(n, v.current);
    LineNode* from = v.current_node;
    LineNumber at = v.current;
    // For the current line and its neighbours no better start is looked for. Otherwise, with
    // current 500, range bounds 0 and 1001 and n 990, the distances are 490, 990 and 11, so the
    // walk starts at the bottom and goes back 11 lines.
    if (dc > 1) {
        LineNumber dt = distance(n, v.range_top), db = distance(n, v.range_bottom);
        if (db < dc && db < dt) {
            from = v.range_bottom_node, at = v.range_bottom;
        } else if (dt < dc) {
            from = v.range_top_node, at = v.range_top;
        }
        LineNumber best = distance(n, at);
        if (n < best) from = f.tof, at = 0;
        else if (f.eof_number() - n < best) from = f.eof, at = f.eof_number();
    }
    return walk(from, at, n);
}

// A quick answer that spares reading levels. It relies on `no_selection_levels` being cleared when
// a line gets a level other than 0, as insert_node and set_level do.
bool all_in_scope(const FileRecord& f, const ViewRecord& v) {
    return v.settings.display_low == 0 && (f.no_selection_levels || v.settings.display_high >= kMaxLevel);
}

bool node_in_scope(const FileRecord& f, const ViewRecord& v, const LineNode* node) {
    // The range bounds count as in scope at any level, which is what ends the skipping loops in
    // forward_scoped and backward_scoped.
    if (node == v.range_top_node || node == v.range_bottom_node) return true;
    if (all_in_scope(f, v)) return true;
    int level = node->level();
    return level >= v.settings.display_low && level <= v.settings.display_high;
}

bool visible(const FileRecord& f, const ViewRecord& v) {
    return v.settings.scope == ScopeMode::All || node_in_scope(f, v, v.current_node);
}

void set_current(FileRecord& f, ViewRecord& v, LineNumber n) {
    n = std::clamp(n, v.range_top, v.range_bottom);
    // node_at starts from the old pair of current number and node, so `current` may change only
    // after it has run.
    v.current_node = node_at(f, v, n);
    v.current = n;
}

int forward_plain(FileRecord& f, ViewRecord& v, LineNumber n);
int backward_plain(FileRecord& f, ViewRecord& v, LineNumber n);

int forward_plain(FileRecord& f, ViewRecord& v, LineNumber n) {
    // The lowest 32-bit value has no positive counterpart, so the negation is tested in 64 bits
    // and INT32_MAX is taken instead.
    if (n < 0) return backward_plain(f, v, -static_cast<int64_t>(n) > INT32_MAX ? INT32_MAX : -n);
    // The sum is 64 bits wide: 900000000 plus 2000000000 does not fit in 32. Reaching the bottom
    // exactly gives 0; a target beyond it stops there and gives 1.
    int64_t target = static_cast<int64_t>(v.current) + n;
    if (target > v.range_bottom) {
        v.current = v.range_bottom;
        v.current_node = v.range_bottom_node;
        return 1;
    }
    // One line on within the range, the step of every walk over a range: the next node.
    if (n == 1 && v.current >= v.range_top && v.current_node->next()) {
        v.current_node = v.current_node->next();
        v.current = static_cast<LineNumber>(target);
        return 0;
    }
    set_current(f, v, static_cast<LineNumber>(target));
    return 0;
}

int backward_plain(FileRecord& f, ViewRecord& v, LineNumber n) {
    if (n < 0) return forward_plain(f, v, -static_cast<int64_t>(n) > INT32_MAX ? INT32_MAX : -n);
    int64_t target = static_cast<int64_t>(v.current) - n;
    if (target < v.range_top) {
        v.current = v.range_top;
        v.current_node = v.range_top_node;
        return 1;
    }
    set_current(f, v, static_cast<LineNumber>(target));
    return 0;
}

int forward_scoped(FileRecord& f, ViewRecord& v, LineNumber n);
int backward_scoped(FileRecord& f, ViewRecord& v, LineNumber n);

// Counts lines in scope, while `current` counts them all: with levels 0, 1, 1, 0 and display 0 to
// 0, one step from the first line goes to the fourth and adds 3 to `current`. Returns 1 if the
// bottom is met before n steps are done; the steps already made stand.
int forward_scoped(FileRecord& f, ViewRecord& v, LineNumber n) {
    if (v.settings.scope == ScopeMode::All || all_in_scope(f, v)) return forward_plain(f, v, n);
    if (n < 0) return backward_scoped(f, v, n == INT32_MIN ? INT32_MAX : -n);
    for (LineNumber i = 0; i < n; ++i) {
        if (v.current_node == v.range_bottom_node) return 1;
        do {
            v.current_node = v.current_node->next();
            ++v.current;
        } while (!node_in_scope(f, v, v.current_node));
    }
    return 0;
}

int backward_scoped(FileRecord& f, ViewRecord& v, LineNumber n) {
    if (v.settings.scope == ScopeMode::All || all_in_scope(f, v)) return backward_plain(f, v, n);
    if (n < 0) return forward_scoped(f, v, n == INT32_MIN ? INT32_MAX : -n);
    for (LineNumber i = 0; i < n; ++i) {
        if (v.current_node == v.range_top_node) return 1;
        do {
            v.current_node = v.current_node->prev();
            --v.current;
        } while (!node_in_scope(f, v, v.current_node));
    }
    return 0;
}

// Every view of a file other than `except`: the windows' and the parked one.
template <class Fn> void for_other_views(FileRecord& f, const ViewRecord* except, Fn fn) {
    RingState& r = ring();
    for (int i = 0; i < r.window_count; ++i) {
        WindowRecord& w = r.windows[i];
        if (w.file == &f && w.view) {
            // Marked for the excepted view's window as well, since it shows the same file;
            // `except` spares just the call of `fn`.
            w.contents_changed = true;
            if (w.view.get() != except) fn(*w.view);
        }
    }
    if (f.parked_view && f.parked_view.get() != except) fn(*f.parked_view);
}

// Tests the file's own ends; a range bound inside the file is an ordinary line here.
bool is_pseudo(const FileRecord& f, const LineNode* node) { return node == f.tof || node == f.eof; }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

LineStoreHooks& line_store_hooks() { return g_hooks; }

int make_pseudo_lines(FileRecord& f) {
    // build_node may raise longest_line for these two texts, so the old value is put back: the
    // pseudo lines are no text of the file.
    int longest = f.longest_line;
    LineNode* top = build_node(f, "tof", 0, 0);
    LineNode* end = top ? build_node(f, "eof", 0, 0) : nullptr;
    f.longest_line = longest;
    if (!end) {
        f.pool.release(top);
        return kErrFsaMemoryFull;
    }
    top->set_next(end);
    end->set_prev(top);
    f.tof = top;
    f.eof = end;
    f.lines = 0;
    return 0;
}

void reset_view(ViewRecord& v, FileRecord& f) {
    v.file = &f;
    v.current = v.range_top = 0;
    v.current_node = v.range_top_node = f.tof;
    v.range_bottom = f.eof_number();
    v.range_bottom_node = f.eof;
}

// Clearing the pool leaves the old node pointers invalid, so the anchors, the windows' views and
// the parked view are all pointed at the pseudo lines, once the new ones have been made.
int discard_lines(FileRecord& f) {
    f.pool.clear();
    f.tof = f.eof = nullptr;
    f.longest_line = 0;
    f.no_selection_levels = true;
    f.names.clear();
    block_file_gone(f);
    int err = make_pseudo_lines(f);
    for (LineAnchor* a = f.anchors; a; a = a->next) {
        a->number = 0;
        a->node = f.tof;
    }
    RingState& r = ring();
    for (int i = 0; i < r.window_count; ++i)
        if (r.windows[i].file == &f && r.windows[i].view) {
            reset_view(*r.windows[i].view, f);
            r.windows[i].contents_changed = true;
        }
    if (f.parked_view) reset_view(*f.parked_view, f);
    return err;
}

// Does not move the current line, and clamps to the whole file, not to the range.
LineNode* line_node_at(LineNumber n) { return node_at(current_file(), current_view(), n); }

void goto_line(LineNumber n) { set_current(current_file(), current_view(), n); }
int move_forward(LineNumber n) { return forward_scoped(current_file(), current_view(), n); }
int move_backward(LineNumber n) { return backward_scoped(current_file(), current_view(), n); }
int move_forward_plain(LineNumber n) { return forward_plain(current_file(), current_view(), n); }
int move_backward_plain(LineNumber n) { return backward_plain(current_file(), current_view(), n); }

void goto_range_top() {
    ViewRecord& v = current_view();
    v.current = v.range_top;
    v.current_node = v.range_top_node;
}

void goto_range_bottom() {
    ViewRecord& v = current_view();
    v.current = v.range_bottom;
    v.current_node = v.range_bottom_node;
}

// Unlike goto_line this ignores the range, so the current line can end up outside a narrower one;
// delete_line and insert_node test for file ends as well as range bounds for such cases.
void goto_file_top() {
    ViewRecord& v = current_view();
    v.current = 0;
    v.current_node = current_file().tof;
}

void goto_file_end() {
    ViewRecord& v = current_view();
    v.current = current_file().eof_number();
    v.current_node = current_file().eof;
}

bool at_range_top() { return current_view().current_node == current_view().range_top_node; }
bool at_range_bottom() { return current_view().current_node == current_view().range_bottom_node; }
// Tests the bounds of the range, which need not be the ends of the file.
bool at_tof_or_eof() { return at_range_top() || at_range_bottom(); }
bool in_scope() { return node_in_scope(current_file(), current_view(), current_view().current_node); }
bool current_line_visible() { return visible(current_file(), current_view()); }

void fetch_line(LineBuffer& out) {
    ViewRecord& v = current_view();
    if (at_tof_or_eof() || is_pseudo(current_file(), v.current_node)) {
        out.length = 0;
        out.flags = 0;
        out.level = v.settings.display_low;
        return;
    }
    const LineNode* node = v.current_node;
    size_t len = std::min<size_t>(static_cast<size_t>(node->length()), out.text.size());
    if (len == static_cast<size_t>(node->length())) {
        node->expand_to(out.text.data());
    } else {  // a buffer made before the width grew: take what fits
        std::memcpy(out.text.data(), node->text().data(), len);
    }
    out.length = static_cast<int>(len);
    out.flags = node->flags() & kLineOwnFlags;
    out.level = node->level();
}

// Avoids a copy when the stored bytes are already the full text. The view then points into the
// node and holds until that line is replaced or deleted; otherwise it points into `scratch` and
// holds until that is reused.
std::string_view peek_line(LineBuffer& scratch) {
    const ViewRecord& v = current_view();
    const LineNode* node = v.current_node;
    if (node == v.range_top_node || node == v.range_bottom_node || is_pseudo(current_file(), node) ||
        node->compressed()) {
        fetch_line(scratch);
        return scratch.view();
    }
    return node->stored_text();
}

namespace {

int insert_node(std::string_view text, int level, uint8_t flags, bool exact) {
    FileRecord& f = current_file();
    ViewRecord& v = current_view();
    if (f.lines >= kMaxLines) return kErrTooManyLines;
    bool loading = f.load_state == LoadState::Loading;  // no undo or display records yet
    LineNode* after = v.current_node;
    LineNumber after_number = v.current;
    // Nothing goes after the end of the file, even when the current line was put
    // there outside a narrower range.
    if (after == v.range_bottom_node || after == f.eof) {
        after = after->prev();
        --after_number;
    }
    LineNode* node = build_node(f, text, level, flags, exact);
    if (!node) return kErrFsaMemoryFull;
    LineNumber number = after_number + 1;
    if (g_hooks.record_insert && !loading) {
        // Asked before anything is linked, so after a refusal the list is as it was and the node
        // merely has to be released.
        if (int err = g_hooks.record_insert(f, number)) {
            f.pool.release(node);
            return err;
        }
    }
    if (!loading) undo_record_insert(f, number);  // a file being loaded records nothing
    LineNode* before = after->next();
    node->set_prev(after);
    node->set_next(before);
    after->set_next(node);
    before->set_prev(node);
    v.current_node = node;
    v.current = number;
    if (v.range_top >= number) ++v.range_top;
    if (v.range_bottom >= number) ++v.range_bottom;
    ++f.lines;
    mark_file_changed(f);
    if (node->level() != 0) f.no_selection_levels = false;

    for (LineAnchor* a = f.anchors; a; a = a->next)
        if (a->number >= number) ++a->number;
    for (LineName& n : f.names)
        if (n.number >= number) ++n.number;
    block_line_inserted(f, number);
    if (g_hooks.inserted && !loading) g_hooks.inserted(f, number);
    // The nodes of other views stay valid, so just the numbers move. A line put at another view's
    // top number pushes that top down and stays outside its range; one put at its bottom number
    // falls inside.
    for_other_views(f, &v, [&](ViewRecord& o) {
        if (o.range_top >= number) ++o.range_top;
        if (o.range_bottom >= number) ++o.range_bottom;
        if (o.current >= number) ++o.current;
    });
    return 0;
}

// A line replaced above lines still pending input: they are pending no more.
void end_pending_input_above(FileRecord& f, ViewRecord& v, LineNode* node) {
    // Goes up through the unbroken run of pending lines directly above and stops at the first line
    // without the flag; `n` follows along to give undo the right number.
    LineNumber n = v.current - 1;
    for (LineNode* p = node->prev(); p && (p->flags() & kLinePendingInput); p = p->prev(), --n) {
        uint8_t own = p->flags() & kLineOwnFlags;
        undo_record_flags(f, n, own, static_cast<uint8_t>(own & ~kLinePendingInput));
        p->set_flags(static_cast<uint8_t>(p->flags() & ~kLinePendingInput));
    }
}

// True when the new text takes the same pool units as the old node, so that it can
// be written over the old text: no allocation, no relinking, and every record that
// holds the node keeps it. Not when `text` lies in the node itself.
bool fits_in_place(const LineNode* old, std::string_view text, const StoredForm& s) {
    const size_t block = LinePool::block_bytes(old);
    const auto* at = reinterpret_cast<const char*>(old);
    if (text.data() >= at && text.data() < at + LineNode::kHeaderBytes + block) return false;
    // Sizes are rounded up to even bytes: with the 20-byte header, stored texts of 5 and 6 bytes
    // both need 26, so either can take the other's place, while 7 bytes need 28.
    return block == ((LineNode::kHeaderBytes + s.bytes() + 1) & ~size_t{1});
}

// Replaces the current line by `text` with the own flags `flags`.
int replace_node(std::string_view text, uint8_t flags, bool exact) {
    FileRecord& f = current_file();
    ViewRecord& v = current_view();
    LineNode* old = v.current_node;
    // The range bounds stand for the ends of the file and hold no text to replace.
    if (is_pseudo(f, old) || old == v.range_top_node || old == v.range_bottom_node) return 0;
    // Read now, since writing in place overwrites the flags that decide about pending lines
    // further down.
    const uint8_t old_flags = old->flags();
    const StoredForm form = stored_form(f, text, exact);
    const std::string_view kept = text.substr(0, form.len);
    // A `replaced` hook is told of an old and a new node, so while one is set the line always gets
    // a new node.
    if (!g_hooks.replaced && fits_in_place(old, text, form)) {
        if (g_hooks.record_replace)
            if (int err = g_hooks.record_replace(f, v.current, *old)) return err;
        undo_record_replace(f, v.current, *old, kept);
        recover_stack().push(*old);
        write_text(f, old, text, form, flags);
        for_other_views(f, &v, [](ViewRecord&) {});  // each window of the file shows new contents
        if (old_flags & kLinePendingInput) end_pending_input_above(f, v, old);
        mark_file_changed(f);
        return 0;
    }
    LineNode* node = build_node(f, text, old->level(), flags, exact);
    if (!node) return kErrFsaMemoryFull;
    if (g_hooks.record_replace) {
        if (int err = g_hooks.record_replace(f, v.current, *old)) {
            f.pool.release(node);
            return err;
        }
    }
    undo_record_replace(f, v.current, *old, kept);
    node->set_prev(old->prev());
    node->set_next(old->next());
    old->prev()->set_next(node);
    old->next()->set_prev(node);
    recover_stack().push(*old);

    // A view may hold the replaced node as its current line or as a bound; each such pointer must
    // move before the node is released.
    auto retarget = [&](ViewRecord& o) {
        if (o.current_node == old) o.current_node = node;
        if (o.range_top_node == old) o.range_top_node = node;
        if (o.range_bottom_node == old) o.range_bottom_node = node;
    };
    retarget(v);
    for_other_views(f, &v, retarget);
    for (LineAnchor* a = f.anchors; a; a = a->next)
        if (a->node == old) a->node = node;
    if (g_hooks.replaced) g_hooks.replaced(f, old, node);
    f.pool.release(old);

    if (old_flags & kLinePendingInput) end_pending_input_above(f, v, node);
    mark_file_changed(f);
    return 0;
}

}  // namespace

int insert_line(std::string_view text, int level, uint8_t flags) { return insert_node(text, level, flags, false); }

int insert_line_exact(std::string_view text, int level, uint8_t flags) { return insert_node(text, level, flags, true); }

int replace_line(std::string_view text, bool mark_changed) {
    const LineNode* old = current_view().current_node;
    uint8_t old_flags = old ? old->flags() : 0;
    // Both cases drop the pending bit. From 0x0a (new, pending), marking gives 0x03 (new, changed)
    // and not marking gives 0x02; the second also clears an earlier changed bit.
    uint8_t flags = mark_changed ? static_cast<uint8_t>((old_flags & 0x07) | kLineChanged)
                                 : static_cast<uint8_t>(old_flags & 0x06);
    return replace_node(text, flags, false);
}

int replace_line_exact(std::string_view text, uint8_t flags) {
    return replace_node(text, static_cast<uint8_t>(flags & kLineOwnFlags), true);
}

int delete_line() {
    FileRecord& f = current_file();
    ViewRecord& v = current_view();
    // On a range bound or file end nothing is deleted and the result is 0; from the top the view
    // also moves one line on.
    if (v.current_node == v.range_bottom_node || v.current_node == f.eof) return 0;
    if (v.current_node == v.range_top_node || v.current_node == f.tof) {
        forward_scoped(f, v, 1);
        return 0;
    }
    LineNode* node = v.current_node;
    LineNumber number = v.current;
    if (g_hooks.record_name_delete) {
        for (const LineName& n : f.names)
            if (n.number == number)
                if (int err = g_hooks.record_name_delete(f, n)) return err;
    }
    if (g_hooks.record_delete)
        if (int err = g_hooks.record_delete(f, number, *node)) return err;
    // Each name at the place it has once the names before it are gone.
    size_t index = 0, gone = 0;
    for (const LineName& n : f.names) {
        // If the line's names stand at 1 and 3 in the table, they are recorded at 1 and 2, since
        // removing the first moves the second down.
        if (n.number == number) undo_record_name_removed(f, number, index - gone++, n.name);
        ++index;
    }
    undo_record_delete(f, number, *node);
    std::erase_if(f.names, [&](const LineName& n) { return n.number == number; });

    LineNode* prev = node->prev();
    LineNode* next = node->next();
    prev->set_next(next);
    next->set_prev(prev);
    recover_stack().push(*node);
    --f.lines;
    mark_file_changed(f);

    for (LineAnchor* a = f.anchors; a; a = a->next) {
        // An anchor on the deleted line passes to the next one and keeps its number, which that
        // line now has.
        if (a->number > number) --a->number;
        else if (a->node == node) a->node = next;
    }
    for (LineName& n : f.names)
        if (n.number > number) --n.number;
    block_line_deleted(f, number, v.settings.trunc - 1);
    if (g_hooks.deleted) g_hooks.deleted(f, number);

    if (v.range_top > number) --v.range_top;
    if (v.range_bottom > number) --v.range_bottom;
    v.current_node = next;
    // `current` keeps its value, as the next line has taken the number. If that line is hidden,
    // the view goes on to the next one in scope or to the range bottom.
    if (!visible(f, v)) forward_scoped(f, v, 1);

    // Another view may have the deleted line as a bound: the top falls back to the line before,
    // the bottom passes to the line after. The bounds are set before the current line, because
    // forward_scoped relies on them to stop.
    for_other_views(f, &v, [&](ViewRecord& o) {
        if (o.range_top > number) --o.range_top;
        else if (o.range_top_node == node) o.range_top_node = prev, o.range_top = number - 1;
        if (o.range_bottom > number) --o.range_bottom;
        else if (o.range_bottom_node == node) o.range_bottom_node = next;
        if (o.current > number) {
            --o.current;
        } else if (o.current_node == node) {
            o.current_node = next;
            if (!visible(f, o)) forward_scoped(f, o, 1);
        }
    });
    f.pool.release(node);
    return 0;
}

int set_level(int level) {
    FileRecord& f = current_file();
    LineNode* node = current_view().current_node;
    if (is_pseudo(f, node)) return 0;
    level = std::clamp(level, 0, kMaxLevel);
    if (g_hooks.record_level)
        if (int err = g_hooks.record_level(f, current_view().current, node->level())) return err;
    if (level != node->level()) undo_record_level(f, current_view().current, node->level(), level);
    node->set_level(level);
    // The mark is not restored when a line goes back to 0: that costs some level tests but hides
    // no line.
    if (level != 0) f.no_selection_levels = false;
    return 0;
}

int get_level() {
    FileRecord& f = current_file();
    const LineNode* node = current_view().current_node;
    return is_pseudo(f, node) ? current_view().settings.display_low : node->level();
}

int set_line_flags(uint8_t flags) {
    FileRecord& f = current_file();
    LineNode* node = current_view().current_node;
    if (is_pseudo(f, node)) return 0;
    if (g_hooks.record_flags)
        if (int err = g_hooks.record_flags(f, current_view().current, node->flags() & kLineOwnFlags))
            return err;
    if ((flags & kLineOwnFlags) != (node->flags() & kLineOwnFlags))
        undo_record_flags(f, current_view().current, node->flags() & kLineOwnFlags, flags & kLineOwnFlags);
    // The compressed bit tells how the text is stored and must survive, or the blank count would
    // be read as text.
    node->set_flags(static_cast<uint8_t>((node->flags() & ~kLineOwnFlags) | (flags & kLineOwnFlags)));
    return 0;
}

uint8_t get_line_flags() {
    FileRecord& f = current_file();
    const LineNode* node = current_view().current_node;
    return is_pseudo(f, node) ? 0 : node->flags() & kLineOwnFlags;
}

// Moves a view whose current line is hidden forward to a line in scope, at worst to its range
// bottom. set_level moves no view by itself, so a line hidden by a new level stays current until
// this runs.
void refresh_scope_views() {
    FileRecord& f = current_file();
    auto fix = [&](ViewRecord& o) {
        if (!visible(f, o)) forward_scoped(f, o, 1);
    };
    fix(current_view());
    for_other_views(f, &current_view(), fix);
}

// Links the caller's own object into the file's list, so it must stay at its address until
// unregister_anchor. It must not be in a list already: overwriting `next` would cut the chain or
// close it into a loop.
void register_anchor(LineAnchor& a) {
    FileRecord& f = current_file();
    a.number = current_view().current;
    a.node = current_view().current_node;
    a.file = &f;
    a.next = f.anchors;
    f.anchors = &a;
}

void unregister_anchor(LineAnchor& a) {
    if (!a.file) return;
    for (LineAnchor** p = &a.file->anchors; *p; p = &(*p)->next) {
        if (*p == &a) {
            *p = a.next;
            break;
        }
    }
    // With `file` cleared, a second call returns at once.
    a.file = nullptr;
    a.next = nullptr;
}

// Appends without looking for an equal name; if there are two, find_line_name and remove_line_name
// take the earlier one in the table.
void add_line_name(std::string_view name, LineNumber line) {
    FileRecord& f = current_file();
    f.names.push_back(LineName{line, lower(name)});
    undo_record_name_set(f, line, f.names.size() - 1, f.names.back().name);
}

int remove_line_name(std::string_view name) {
    std::string key = lower(name);
    auto& names = current_file().names;
    auto it = std::find_if(names.begin(), names.end(), [&](const LineName& n) { return n.name == key; });
    if (it == names.end()) return kErrLineNameNotFound;
    // Recorded before the erase, after which `it` may no longer be used.
    undo_record_name_removed(current_file(), it->number, static_cast<size_t>(it - names.begin()), it->name);
    names.erase(it);
    return 0;
}

std::optional<LineNumber> find_line_name(std::string_view name) {
    std::string key = lower(name);
    for (const LineName& n : current_file().names)
        if (n.name == key) return n.number;
    return std::nullopt;
}

int sort_lines(LineNumber first, const std::vector<LineNode*>& nodes, const std::vector<uint32_t>& earlier) {
    FileRecord& f = current_file();
    if (nodes.empty()) return 0;
    LineNumber last = first + static_cast<LineNumber>(nodes.size()) - 1;
    if (first < 1 || last > f.lines) return kErrInvalidRange;
    undo_record_sort(f, first, earlier);
    // Both neighbours are found before any link changes, because node_at walks the existing chain.
    LineNode* prev = node_at(f, current_view(), first - 1);
    LineNode* next = node_at(f, current_view(), last + 1);
    for (LineNode* n : nodes) {
        prev->set_next(n);
        n->set_prev(prev);
        prev = n;
    }
    prev->set_next(next);
    next->set_prev(prev);
    // Numbers stay; what pointed at a node inside the range takes the node now
    // at its number.
    auto in_range = [&](LineNumber n) { return n >= first && n <= last; };
    auto fix = [&](ViewRecord& o) {
        if (in_range(o.current)) o.current_node = nodes[static_cast<size_t>(o.current - first)];
        if (in_range(o.range_top)) o.range_top_node = nodes[static_cast<size_t>(o.range_top - first)];
        if (in_range(o.range_bottom)) o.range_bottom_node = nodes[static_cast<size_t>(o.range_bottom - first)];
    };
    fix(current_view());
    for_other_views(f, &current_view(), fix);
    for (LineAnchor* a = f.anchors; a; a = a->next)
        if (in_range(a->number)) a->node = nodes[static_cast<size_t>(a->number - first)];
    mark_file_changed(f);
    return 0;
}

std::vector<std::string> line_names_at(LineNumber line) {
    std::vector<std::string> out;
    for (const LineName& n : current_file().names)
        if (n.number == line) out.push_back(n.name);
    return out;
}

}  // namespace virno
