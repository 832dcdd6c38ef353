// The UNDO history of each file: levels of change records, one level per user
// action, each with a snapshot of the view taken before the action. The line
// store records every change here; UNDO and REDO replay a level backwards and
// keep its inverse, so the same level can go either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/file_record.hh"

namespace virno {

// The marked block as a level keeps it (the block commands fill and restore it
// through their hooks).
struct UndoBlock {
    int type = 0;                    // 0 none; else the block's own type number
    const FileRecord* file = nullptr;
    LineNumber first = 0, last = 0;
    int first_col = 0, last_col = 0;
};

// The view state before an action.
struct UndoSnapshot {
    const FileRecord* file = nullptr;
    const ViewRecord* view = nullptr;
    int window = -1;
    int cursor_row = -1, cursor_col = -1;   // -1: unknown (the cursor goes to the command line)
    int window_rows = 0, window_cols = 0;
    LineNumber range_top = 0, range_bottom = 1, current = 0;
    ScopeMode scope = ScopeMode::Display;
    int display_low = 0, display_high = 0;
    HighlightKind highlight = HighlightKind::Off;
    int autosave_alterations = 0, save_alterations = 0;
    UndoBlock block;
};

// Record types (the first byte of each packed record).
enum class UndoType : uint8_t {
    LinesAdded = 1,
    LineDeleted = 2,
    LineChanged = 3,
    LevelsChanged = 4,
    FlagsChanged = 5,
    NameRemoved = 6,
    NameSet = 7,
    NameMoved = 8,
    Sort = 9,
};

struct UndoLevel {
    UndoSnapshot snapshot;
    // Packed records, oldest first; a level is replayed from its end.
    std::vector<uint8_t> records;
    size_t last = SIZE_MAX;          // offset of the newest record (for merging)
    size_t bytes() const;
};

// Bytes a level costs besides its records.
constexpr size_t kUndoLevelBytes = 100;
// The most lines one SORT can record.
constexpr LineNumber kMaxUndoSortLines = 65535;

struct UndoLog {
    std::deque<UndoLevel> levels;    // oldest first
    int done = 0;                    // levels 1..done can be undone, done+1.. redone
    size_t bytes = 0;                // held by the levels (compared as bytes / 1024)
    uint64_t action = 0;             // the action the newest level belongs to
    uint64_t failed_action = 0;      // the action in which recording stopped
    int stored() const { return static_cast<int>(levels.size()); }
};

// The log of a file, made on first use.
UndoLog& undo_log_of(FileRecord& file);

// What the display and the block commands keep in a snapshot and put back.
struct UndoViewHooks {
    // The cursor row and column in window `window` (the field column while a
    // field is open), and the window's rows and columns.
    void (*save_cursor)(int window, UndoSnapshot& snapshot) = nullptr;
    void (*restore_cursor)(const UndoSnapshot& snapshot) = nullptr;
    void (*save_block)(UndoBlock& block) = nullptr;
    // Puts the block back (a block of another file stays as it is; a block of
    // `file` that the snapshot did not have is removed).
    void (*restore_block)(const UndoBlock& block, FileRecord& file) = nullptr;
};
UndoViewHooks& undo_view_hooks();

// Begins a user action in every file of the ring: the next change of each file
// opens a new level. The snapshot is taken for the current view.
void undo_begin_action();

// True when `file` already has a level for the action in progress.
bool undo_level_in_action(const FileRecord& file);

// Record operations, called by the line store before each change. Each does
// nothing while recording is off for the file; a record that cannot be kept
// drops history instead of refusing the change.
void undo_record_insert(FileRecord& file, LineNumber line);
void undo_record_delete(FileRecord& file, LineNumber line, const LineNode& node);
// `new_text` is the whole new text as it is stored.
void undo_record_replace(FileRecord& file, LineNumber line, const LineNode& old_node, std::string_view new_text);
void undo_record_level(FileRecord& file, LineNumber line, int old_level, int new_level);
void undo_record_flags(FileRecord& file, LineNumber line, uint8_t old_flags, uint8_t new_flags);
// Line names by their place in the file's list of names (index).
void undo_record_name_removed(FileRecord& file, LineNumber line, size_t index, std::string_view name);
void undo_record_name_set(FileRecord& file, LineNumber line, size_t index, std::string_view name);
// `earlier` gives, for each line of the range in its new order, its position
// before the sort. False when the sort cannot be recorded (too many lines);
// the file's levels are then gone.
bool undo_record_sort(FileRecord& file, LineNumber first, const std::vector<uint32_t>& earlier);

// Drops every level of a file (DIR after a new listing, failures).
void undo_discard_all(FileRecord& file);

// Applies the file's limits (SET UNDOING): the oldest levels go while more are
// stored than the level limit allows (0 when OFF) or more memory is held.
void undo_apply_limits(FileRecord& file);

// What an UNDO or REDO touched.
struct UndoCounts {
    long lines = 0, names = 0, levels = 0, flags = 0, sorts = 0;
};

// UNDO and REDO of the current file. The result is 0 with the counts and the
// message "%s affected ...", or an error number (144, 145, 146, 147).
struct UndoOutcome {
    int error = 0;
    UndoCounts counts;
    std::string message;
};
UndoOutcome undo_current_file();
UndoOutcome redo_current_file();

// "UNDO affected 10 line(s)" and its kin.
std::string undo_message(std::string_view what, const UndoCounts& counts);

// Bytes held by the undo records of one file and of every file (QUERY UNDO,
// QUERY MEMORY).
size_t undo_bytes(const FileRecord& file);
size_t undo_bytes_all();

// Back to a new run: no action begun, no hooks, nothing failing.
void reset_undo_state();

// Test builds: the nth record allocation from now fails (0: none fails).
void undo_fail_allocation_after(long n);

}  // namespace virno
