// The UNDO history: recording, the limits, and replaying a level. Records are
// packed bytes in their level (type byte, then the fields little-endian), so a
// level of many small changes costs little more than the bytes that changed.
#include "editor/core/undo_log.hh"

#include "editor/core/undo_records.hh"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "editor/core/break_flag.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

using undo::Buffer;
using undo::Reader;
using undo::kAddedBytes;
using undo::kRangeBytes;
using undo::put_added;
using undo::put_changed;
using undo::put_deleted;
using undo::put_name;
using undo::put_range;
using undo::put_sort;

// The undo subsystem's own state.
struct UndoState {
    // Starts at 1 so that a new log, whose action and failed_action are both 0, matches no action:
    // it has no current level and recording in it has not failed.
    uint64_t action = 1;             // the user action in progress
    UndoSnapshot snapshot;           // taken at its beginning for the current view
    bool applying = false;           // UNDO or REDO runs: nothing records
    std::vector<std::weak_ptr<UndoLog>> grown;   // logs that grew in this action
    UndoViewHooks hooks;
};

// A function-local static, so the state is built on first use and does not depend on the order in
// which other source files initialise their globals.
UndoState& state() {
    static UndoState s;
    return s;
}

// ---- levels ----

int window_of(const FileRecord& f, const ViewRecord* v) {
    // The current window is tried first, so it wins over a lower-numbered window that holds the
    // same view. The result is -1 when no window holds it.
    RingState& r = ring();
    if (r.windows[r.current_window].view.get() == v) return r.current_window;
    for (int i = 0; i < r.window_count; ++i)
        if (r.windows[i].file == &f && r.windows[i].view.get() == v) return i;
    return -1;
}

// Copies the range, the current line, the display settings and both alteration counts. Without a
// view, the range and settings keep the defaults of UndoSnapshot and the window stays -1.
UndoSnapshot take_snapshot(FileRecord& f) {
    UndoSnapshot s;
    ViewRecord* v = view_of(f);
    s.file = &f;
    s.view = v;
    s.autosave_alterations = f.autosave_alterations;
    s.save_alterations = f.save_alterations;
    if (v) {
        s.window = window_of(f, v);
        s.range_top = v->range_top;
        s.range_bottom = v->range_bottom;
        s.current = v->current;
        s.scope = v->settings.scope;
        s.display_low = v->settings.display_low;
        s.display_high = v->settings.display_high;
        s.highlight = v->settings.highlight;
    }
    UndoState& g = state();
    // The cursor is asked for just when the view is in the current window. In other cases the row
    // and column stay -1, which stands for unknown.
    if (s.window >= 0 && s.window == ring().current_window && g.hooks.save_cursor) g.hooks.save_cursor(s.window, s);
    if (g.hooks.save_block) g.hooks.save_block(s.block);
    return s;
}

// A file that is not fully loaded records nothing. After stop_recording the rest of the same
// action is skipped too: levels holding just the later part of an action would replay against
// lines they do not fit. The next action has a new number, so recording resumes by itself.
bool recording(const FileRecord& f) {
    const UndoState& g = state();
    if (g.applying || !f.settings.undoing || f.load_state != LoadState::Loaded) return false;
    const auto* log = static_cast<const UndoLog*>(f.undo_log.get());
    return !log || log->failed_action != g.action;
}

// Needs at least one level. The byte total is reduced before the pop, while the level can still
// tell its size, and done moves down because the remaining levels are renumbered from 1.
void drop_oldest(UndoLog& log) {
    log.bytes -= log.levels.front().bytes();
    log.levels.pop_front();
    log.done = std::max(0, log.done - 1);
}

// Needs at least one level. Lowering done to the new number of levels keeps it from pointing past
// the end.
void drop_newest(UndoLog& log) {
    log.bytes -= log.levels.back().bytes();
    log.levels.pop_back();
    log.done = std::min(log.done, log.stored());
}

// Leaves action and failed_action alone, so stop_recording can clear the levels and still block
// the rest of the action.
void clear_levels(UndoLog& log) {
    log.levels.clear();
    log.done = 0;
    log.bytes = 0;
}

// Recording stops for this action: every level of the file goes, and the user
// hears that the change cannot be undone.
void stop_recording(UndoLog& log, std::string_view why) {
    // The action number is stored after clearing; recording() compares it with the running action
    // to refuse further records.
    clear_levels(log);
    log.failed_action = state().action;
    show_message(why);
}

// The test on done matters because a level that has been undone must not take new records, even if
// its action number still matches.
bool level_is_current(const UndoLog& log) {
    return log.action == state().action && !log.levels.empty() && log.done == log.stored();
}

// undo_storage counts units of 1024 bytes: a setting of 64 allows 65536 bytes, level overhead
// included.
size_t memory_limit(const FileRecord& f) { return static_cast<size_t>(f.settings.undo_storage) * 1024; }

// The level of this action in `f`, made on its first record.
UndoLevel* current_level(FileRecord& f, UndoLog& log) {
    // A new change makes the undone levels useless for REDO, as they describe a text that will no
    // longer exist. With 5 levels stored and done at 3, levels 5 and 4 go before the new one is
    // added.
    UndoState& g = state();
    if (level_is_current(log)) return &log.levels.back();
    while (log.stored() > log.done) drop_newest(log);
    // At least 1, since a limit of 0 would keep the next loop running on an empty deque. The loop
    // leaves room for the level to come: with a limit of 3 and 3 stored, one goes and the push
    // brings the number back to 3.
    size_t limit = static_cast<size_t>(std::max(f.settings.undo_levels, 1));
    while (static_cast<size_t>(log.stored()) >= limit) drop_oldest(log);
    const ViewRecord* v = view_of(f);
    UndoLevel level;
    // The snapshot from the start of the action serves if it is of this file, view and window. For
    // another file changed in the same action one is taken now, which is still early enough
    // because records are made before the change itself.
    level.snapshot = g.snapshot.file == &f && g.snapshot.view == v && g.snapshot.window == window_of(f, v)
                         ? g.snapshot
                         : take_snapshot(f);
    log.levels.push_back(std::move(level));
    // Just the fixed cost is added here; record() adds the packed bytes as they are written.
    log.bytes += kUndoLevelBytes;
    log.done = log.stored();
    log.action = g.action;
    // Remembered so that undo_begin_action can trim the record buffer once the action is over. The
    // list holds weak pointers, so it does not keep the log of a closed file alive.
    if (f.undo_log) g.grown.push_back(std::static_pointer_cast<UndoLog>(f.undo_log));
    return &log.levels.back();
}

// Runs `put` into the action's level of `f`, keeping the memory limit.
template <class Put> void record(FileRecord& f, size_t size_hint, Put put) {
    // `size_hint` is the largest size the new record can take. It is checked against the limit
    // before writing, while the log is charged with the real growth afterwards, which is 0 when
    // the record is merged into the previous one.
    if (!recording(f)) return;
    UndoLog& log = undo_log_of(f);
    try {
        UndoLevel* level = current_level(f, log);
        // The oldest levels give way to the new record; the action's own level
        // never does, and a change it cannot hold cannot be undone.
        while ((log.bytes + size_hint) > memory_limit(f) && log.stored() > 1) drop_oldest(log);
        // Reached with one level left that is still too big. For example, with a limit of 1024
        // bytes, a level of 100 + 900 bytes and a hint of 50, the total would be 1050, so the
        // history is given up.
        if (log.bytes + size_hint > memory_limit(f)) {
            stop_recording(log, "UNDO memory limit reached - the change cannot be undone");
            return;
        }
        level = &log.levels.back();
        // The size is taken before `put` runs, because `put` may append a record, extend the
        // newest one or replace it. The difference gives the right total in each case.
        size_t before = level->records.size();
        put(Buffer{level->records, level->last});
        log.bytes += level->records.size() - before;
    } catch (const std::bad_alloc&) {
        // The failure may have left a half-written record at the end of the level. Dropping all
        // levels removes it, and the caller's change goes on without an exception.
        stop_recording(log, "Memory shortage - the change cannot be undone");
    }
}

}  // namespace

// The fixed cost is included, so a level with no records still counts against the memory limit.
size_t UndoLevel::bytes() const { return kUndoLevelBytes + records.size(); }

// The file record holds the log through an untyped pointer, hence the cast. Calling this creates
// the log, so functions that just look at it test f.undo_log first.
UndoLog& undo_log_of(FileRecord& f) {
    if (!f.undo_log) f.undo_log = std::make_shared<UndoLog>();
    return *static_cast<UndoLog*>(f.undo_log.get());
}

UndoViewHooks& undo_view_hooks() { return state().hooks; }

void undo_begin_action() {
    UndoState& g = state();
    // The new number closes the open level of every file at once, since level_is_current compares
    // it with the log's own number. It also ends the effect of a failed action.
    ++g.action;
    // A level is complete: give back what its buffer grew beyond its records.
    for (auto& weak : g.grown)
        if (auto log = weak.lock())
            if (!log->levels.empty()) log->levels.back().records.shrink_to_fit();
    g.grown.clear();
    // With an empty ring the snapshot has no file, so it matches none in current_level and a fresh
    // one is taken there.
    g.snapshot = ring_empty() ? UndoSnapshot{} : take_snapshot(current_file());
}

bool undo_level_in_action(const FileRecord& f) {
    const auto* log = static_cast<const UndoLog*>(f.undo_log.get());
    return log && level_is_current(*log);
}

void undo_record_insert(FileRecord& f, LineNumber line) {
    record(f, 1 + kAddedBytes, [&](Buffer b) { put_added(b, line); });
}

void undo_record_delete(FileRecord& f, LineNumber line, const LineNode& node) {
    // The 10 bytes are the type (1), line (4), level (1), flags (1), length (2) and the optional
    // byte for leading blanks (1).
    record(f, 10 + node.stored_bytes(), [&](Buffer b) { put_deleted(b, line, node); });
}

void undo_record_replace(FileRecord& f, LineNumber line, const LineNode& old_node, std::string_view new_text) {
    // Checked here as well as in record(), to save expanding the old text when nothing will be
    // recorded.
    if (!recording(f)) return;
    // Kept between calls so that a command changing many lines reuses one buffer instead of
    // allocating for each line.
    thread_local std::string old_text;
    old_text.resize(static_cast<size_t>(old_node.length()));
    old_node.expand_to(old_text.data());
    // The 12 bytes are the fixed fields of a LineChanged record. The whole old text is an upper
    // bound, as put_changed stores just the part that differs.
    record(f, 12 + old_text.size(), [&](Buffer b) { put_changed(b, line, old_node.flags(), old_text, new_text); });
}

void undo_record_level(FileRecord& f, LineNumber line, int old_level, int new_level) {
    record(f, 1 + kRangeBytes, [&](Buffer b) {
        put_range(b, UndoType::LevelsChanged, line, static_cast<uint8_t>(old_level), static_cast<uint8_t>(new_level));
    });
}

void undo_record_flags(FileRecord& f, LineNumber line, uint8_t old_flags, uint8_t new_flags) {
    record(f, 1 + kRangeBytes, [&](Buffer b) {
        // Both values are masked to the line's own flags, so other bits can neither get into the
        // record nor keep two neighbouring changes from merging.
        put_range(b, UndoType::FlagsChanged, line, old_flags & kLineOwnFlags, new_flags & kLineOwnFlags);
    });
}

void undo_record_name_removed(FileRecord& f, LineNumber line, size_t index, std::string_view name) {
    record(f, 1 + undo::kNameBytes + name.size(), [&](Buffer b) {
        put_name(b, UndoType::NameRemoved, {line, static_cast<uint32_t>(index)}, {}, name);
    });
}

void undo_record_name_set(FileRecord& f, LineNumber line, size_t index, std::string_view name) {
    record(f, 1 + undo::kNameBytes + name.size(), [&](Buffer b) {
        undo::NameRef now{line, static_cast<uint32_t>(index)};
        // SET POINT takes a name off its old line first: the pair is one move.
        if (b.last != SIZE_MAX && b.bytes[b.last] == static_cast<uint8_t>(UndoType::NameRemoved)) {
            // Steps over the type byte, reads the first line and index, skips the 8 bytes of the
            // second pair, which a NameRemoved record leaves unused, and arrives at the name's
            // length.
            Reader r{b.bytes.data() + b.last + 1};
            undo::NameRef from;
            from.line = r.get<int32_t>();
            from.index = r.get<uint32_t>();
            r.p += 8;
            uint16_t len = r.get<uint16_t>();
            if (r.bytes(len) == name) {
                // The removal is cut off and a NameMoved record of the same length takes its
                // place. `from` was copied out before this, as the resize discards the bytes it
                // was read from. No newest record exists until put_name sets one.
                b.bytes.resize(b.last);
                b.last = SIZE_MAX;
                put_name(b, UndoType::NameMoved, from, now, name);
                return;
            }
        }
        put_name(b, UndoType::NameSet, now, {}, name);
    });
}

bool undo_record_sort(FileRecord& f, LineNumber first, const std::vector<uint32_t>& earlier) {
    // True here means that nothing stands in the way of the sort: with recording off there is no
    // history to lose.
    if (!recording(f)) return true;
    if (earlier.size() > static_cast<size_t>(kMaxUndoSortLines)) {
        stop_recording(undo_log_of(f), "SORT of more than 65535 lines cannot be undone");
        return false;
    }
    // The 7 bytes are type, first line and count, followed by 2 bytes for each line: a sort of
    // 1000 lines takes 2007 bytes.
    record(f, 7 + 2 * earlier.size(), [&](Buffer b) { put_sort(b, first, earlier); });
    return true;
}

void undo_discard_all(FileRecord& f) {
    if (f.undo_log) clear_levels(undo_log_of(f));
}

void undo_apply_limits(FileRecord& f) {
    if (!f.undo_log) return;
    UndoLog& log = undo_log_of(f);
    // With undoing off the limit is 0, so the first loop empties the log and the second finds
    // nothing to do.
    int limit = f.settings.undoing ? f.settings.undo_levels : 0;
    while (log.stored() > limit) drop_oldest(log);
    while (log.stored() > 0 && log.bytes > memory_limit(f)) drop_oldest(log);
}

size_t undo_bytes(const FileRecord& f) {
    const auto* log = static_cast<const UndoLog*>(f.undo_log.get());
    return log ? log->bytes : 0;
}

size_t undo_bytes_all() {
    size_t total = 0;
    for_each_file([&](FileRecord& f) { total += undo_bytes(f); });
    return total;
}

void undo_fail_allocation_after(long n) { undo::fail_allocation_after(n); }

void reset_undo_state() {
    state() = UndoState{};
    undo::fail_allocation_after(0);
}

// Each nonzero count adds a part ending in a comma, and the last comma is removed at the end: 10
// lines and 2 flags give "UNDO affected 10 line(s), 2 line flag(s)". With all counts zero it stays
// "UNDO affected".
std::string undo_message(std::string_view what, const UndoCounts& c) {
    std::string m(what);
    m += " affected";
    auto part = [&](long n, const char* unit) {
        if (!n) return;
        m.push_back(' ');
        m.append(std::to_string(n)).append(" ").append(unit).push_back(',');
    };
    part(c.lines, "line(s)");
    part(c.names, "line name(s)");
    part(c.levels, "selection level(s)");
    part(c.sorts, "sort(s)");
    // Flags are left out of the message when a sort is counted.
    if (!c.sorts) part(c.flags, "line flag(s)");
    if (m.back() == ',') m.pop_back();
    return m;
}

// ---- replaying a level (undo_apply.cc has the records' inverses) ----

// Defined in undo_apply.cc.
int undo_apply_records(const std::vector<uint8_t>& records, std::vector<uint8_t>& inverse, size_t& inverse_last,
                       UndoCounts& counts);

namespace {

// The records of a level may touch lines anywhere in the file, so the range is opened to the whole
// file before they are replayed. restore_view narrows it again.
void set_view_range_to_file(FileRecord& f, ViewRecord& v) {
    v.range_top = 0;
    v.range_top_node = f.tof;
    v.range_bottom = f.eof_number();
    v.range_bottom_node = f.eof;
    RingState& r = ring();
    for (int i = 0; i < r.window_count; ++i)
        if (r.windows[i].file == &f) r.windows[i].contents_changed = true;
}

void restore_view(FileRecord& f, ViewRecord& v, const UndoSnapshot& s, bool lines_altered) {
    UndoState& g = state();
    if (g.hooks.restore_block) g.hooks.restore_block(s.block, f);
    // The nodes are found while the view still holds a consistent position
    // (the whole file as its range), then the view takes them.
    LineNumber eof = f.eof_number();
    LineNumber top = std::clamp<LineNumber>(s.range_top, 0, eof);
    LineNumber bottom = std::clamp<LineNumber>(s.range_bottom, top, eof);
    LineNumber current = std::clamp(s.current, top, bottom);
    LineNode* top_node = line_node_at(top);
    LineNode* bottom_node = line_node_at(bottom);
    LineNode* current_node = line_node_at(current);
    v.range_top = top;
    v.range_top_node = top_node;
    v.range_bottom = bottom;
    v.range_bottom_node = bottom_node;
    v.current = current;
    v.current_node = current_node;
    v.settings.scope = s.scope;
    v.settings.display_low = s.display_low;
    v.settings.display_high = s.display_high;
    v.settings.highlight = s.highlight;
    f.autosave_alterations = s.autosave_alterations;
    if (lines_altered) {
        f.save_alterations = s.save_alterations;
        // A restored count of 0 is raised to 1 if the file has been saved under its own name, so
        // that undoing or redoing line changes does not leave it counted as unaltered.
        if (f.save_alterations == 0 && f.disk.saved_under_own_name) f.save_alterations = 1;
    }
    // The counts are as they were: this command is no alteration of its own.
    f.changed = false;
    RingState& r = ring();
    for (int i = 0; i < r.window_count; ++i)
        if (r.windows[i].file == &f) r.windows[i].contents_changed = true;
    // The cursor goes back just when the snapshot was taken in the window and view that are
    // current now; its row and column mean nothing elsewhere.
    if (g.hooks.restore_cursor && s.window == r.current_window && s.view == &v) g.hooks.restore_cursor(s);
}

// Holds recording off for a scope. The destructor clears the flag on every way out, an exception
// included, so later changes are recorded again.
struct Applying {
    Applying() { state().applying = true; }
    ~Applying() { state().applying = false; }
};

UndoOutcome replay(bool undo) {
    UndoOutcome out;
    FileRecord& f = current_file();
    ViewRecord& v = current_view();
    UndoLog& log = undo_log_of(f);
    // `done` divides the levels: those below it can be undone, those from it on redone. At either
    // end the call returns its error before anything is touched.
    if (undo ? log.done == 0 : log.done >= log.stored()) {
        out.error = undo ? kErrNothingToUndo : kErrNothingToRedo;
        return out;
    }
    // With 3 levels stored and done at 2, UNDO takes index 1 and REDO takes index 2.
    size_t index = static_cast<size_t>(undo ? log.done - 1 : log.done);
    // Taken before the range is widened, as it serves twice: to restore the view after a failure,
    // and as the level's snapshot for going the other way.
    UndoSnapshot before = take_snapshot(f);
    std::vector<uint8_t> inverse;
    size_t inverse_last = SIZE_MAX;
    int error = 0;
    {
        Applying applying;
        set_view_range_to_file(f, v);
        error = undo_apply_records(log.levels[index].records, inverse, inverse_last, out.counts);
        if (error) {
            // Put back what was done from the inverse list, so the file is as it
            // was before this command.
            std::vector<uint8_t> again;
            size_t again_last = SIZE_MAX;
            UndoCounts ignored;
            // Switches off a simulated allocation failure, so that it cannot strike while the
            // changes are being put back.
            undo_fail_allocation_after(0);
            int second = undo_apply_records(inverse, again, again_last, ignored);
            clear_levels(log);
            if (second) {
                // The second run failed as well, so the file is partly changed and the old
                // positions may not fit it. The block is given back as empty, the whole file is
                // shown and the current line is held within the end of the file.
                if (state().hooks.restore_block) state().hooks.restore_block(UndoBlock{}, f);
                v.settings.display_low = 0;
                v.settings.display_high = kMaxLevel;
                set_view_range_to_file(f, v);
                LineNumber current = std::min(v.current, f.eof_number());
                LineNode* node = line_node_at(current);
                v.current = current;
                v.current_node = node;
                out.error = kErrUndoIncomplete;
            } else {
                restore_view(f, v, before, false);
                out.error = kErrUndoNoMemory;
            }
        }
    }
    if (!error) {
        UndoLevel& level = log.levels[index];
        bool altered = out.counts.lines || out.counts.sorts;
        restore_view(f, v, level.snapshot, altered);
        // The level now holds the way back: its records are the inverse ones and its snapshot is
        // the view just left. The same entry then serves REDO after UNDO, and UNDO after REDO.
        level.snapshot = before;
        // The old size is subtracted before the records are replaced and the new one added after,
        // since the inverse may differ in length. The level's fixed cost stays counted.
        log.bytes -= level.records.size();
        level.records = std::move(inverse);
        level.records.shrink_to_fit();
        level.last = inverse_last;
        log.bytes += level.records.size();
        log.done += undo ? -1 : 1;
        out.message = undo_message(undo ? "UNDO" : "REDO", out.counts);
    }
    // Starts a new action after success and failure alike, so the next change opens its own level
    // instead of adding to the one just replayed.
    undo_begin_action();
    return out;
}

}  // namespace

UndoOutcome undo_current_file() { return replay(true); }
UndoOutcome redo_current_file() { return replay(false); }

}  // namespace virno
