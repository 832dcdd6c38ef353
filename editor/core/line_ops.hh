// The shared line operations: moving the current line of the current view, and
// reading, replacing, inserting and deleting lines of the current file while every
// view, anchor, line name and hooked record stays in step. Results are error
// numbers (0 success) unless stated.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "editor/core/file_record.hh"
#include "editor/core/ring.hh"

namespace virno {

// Creates the top-of-file and end-of-file lines of an empty file. 0 or 30.
int make_pseudo_lines(FileRecord& file);

// Points a view at the pseudo-lines of its file: current and range top on line 0,
// range bottom on the end of file.
void reset_view(ViewRecord& view, FileRecord& file);

// Frees every line of a file at once (a failed load): the pool is emptied, the
// pseudo-lines made again, and every view, anchor and name goes to line 0.
// 0 or 30.
int discard_lines(FileRecord& file);

// The node of line n of the current file (n clamped into the file), found from the
// nearest known position.
LineNode* line_node_at(LineNumber n);

// Position.
void goto_line(LineNumber n);        // clamped into the range of the view
int move_forward(LineNumber n);      // 0, or 1 when the range stopped the move
int move_backward(LineNumber n);
int move_forward_plain(LineNumber n);
int move_backward_plain(LineNumber n);
void goto_range_top();
void goto_range_bottom();
void goto_file_top();
void goto_file_end();
bool at_range_top();
bool at_range_bottom();
bool at_tof_or_eof();
bool in_scope();
bool current_line_visible();

// Reading and changing the current line.
void fetch_line(LineBuffer& out);
// The current line's text without a copy where the node holds it as it is (a
// node with folded leading blanks is fetched into `scratch`). Valid until the line
// changes; empty on the pseudo-lines.
std::string_view peek_line(LineBuffer& scratch);
int replace_line(std::string_view text, bool mark_changed);
int insert_line(std::string_view text, int level, uint8_t flags);
int delete_line();
int set_level(int level);
int get_level();
int set_line_flags(uint8_t flags);
uint8_t get_line_flags();

// For UNDO and REDO: a line put back exactly as it was (trailing blanks and all),
// inserted after the current line or replacing it with the given own flags.
int insert_line_exact(std::string_view text, int level, uint8_t flags);
int replace_line_exact(std::string_view text, uint8_t flags);

// Relinks lines first .. first + n - 1 of the current file in the order of
// `nodes` (those same nodes); `earlier` gives each one's position in the range
// before, for the undo log. No text is copied. 0, or 28 for a range outside the
// file.
int sort_lines(LineNumber first, const std::vector<LineNode*>& nodes, const std::vector<uint32_t>& earlier);

// After SCOPE, DISPLAY or levels changed: every window showing the current file
// is marked changed and its current line, if not visible, moves on in scope.
void refresh_scope_views();

// Anchors.
void register_anchor(LineAnchor& anchor);
void unregister_anchor(LineAnchor& anchor);

class ScopedAnchor {
public:
    ScopedAnchor() { register_anchor(anchor); }
    ~ScopedAnchor() { unregister_anchor(anchor); }
    ScopedAnchor(const ScopedAnchor&) = delete;
    ScopedAnchor& operator=(const ScopedAnchor&) = delete;
    LineAnchor anchor;
};

// Line names of the current file (names compare case-blind, stored lower-case).
void add_line_name(std::string_view name, LineNumber line);
int remove_line_name(std::string_view name);   // 0 or 60
std::optional<LineNumber> find_line_name(std::string_view name);
// The names of one line, in the order they were added.
std::vector<std::string> line_names_at(LineNumber line);

// Hooks for the records other subsystems keep by line (undo log, marked block,
// pending prefix commands, the display's line table). Each may be null. The
// record_* ones run before the change and can refuse it with an error number
// (the change is then not made); the others tell what changed.
struct LineStoreHooks {
    int (*record_insert)(FileRecord& file, LineNumber line) = nullptr;
    int (*record_replace)(FileRecord& file, LineNumber line, const LineNode& old_node) = nullptr;
    int (*record_delete)(FileRecord& file, LineNumber line, const LineNode& node) = nullptr;
    int (*record_name_delete)(FileRecord& file, const LineName& name) = nullptr;
    int (*record_level)(FileRecord& file, LineNumber line, int old_level) = nullptr;
    int (*record_flags)(FileRecord& file, LineNumber line, uint8_t old_flags) = nullptr;
    void (*inserted)(FileRecord& file, LineNumber line) = nullptr;
    void (*deleted)(FileRecord& file, LineNumber line) = nullptr;
    void (*replaced)(FileRecord& file, const LineNode* old_node, LineNode* new_node) = nullptr;
    void (*file_removed)(FileRecord& file) = nullptr;
};
LineStoreHooks& line_store_hooks();

}  // namespace virno
