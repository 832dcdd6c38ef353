// The cursor and the field under it: screen cells to file columns through
// the verify segments, moving between fields with load and write-back of
// the cursor-field buffer, keeping the cursor's column visible, row stepping.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "editor/display/window_layout.hh"

namespace virno {

enum class FieldKind : uint8_t { prefix = 0, text = 1, command = 2 };

// The column of a cell that is not on the file text.
constexpr int outside_text = INT16_MIN;

struct ColumnHit {
    int column = outside_text;   // file column from 0, outside_text, or -1 past its segment
    int hex_digit = 0;           // 2 high digit, 1 low digit, 0 not hexadecimal
};

// The file column under screen column `col` of the window.
ColumnHit column_of_cell(const WindowLayout& w, int col);
// The cell of file column c relative to the file-text start, or -1 when not shown.
int cell_of_column(const WindowLayout& w, int c);

struct FieldPlace {
    FieldKind kind = FieldKind::command;
    int col = 0;          // the column, moved off the gap cell or onto the command text
    bool adjusted = false;
    int first_cell = 0;   // the field's first screen column in the window
    int width = 0;
};
// The field at a window position.
FieldPlace field_at(const WindowLayout& w, int row, int col);

// The next row down (+1) or up (-1) that can hold the cursor.
int next_cursor_row(const WindowLayout& w, int row, int direction);

// Where the field's text comes from and goes back to (the line store, the
// pending prefix commands and the view's command line).
class FieldStore {
public:
    virtual ~FieldStore() = default;
    virtual std::string load_line(int32_t line) = 0;
    virtual std::string load_prefix(int32_t line) = 0;     // the pending prefix text, or empty
    virtual std::string command_text() = 0;
    // 0, or an error number (a memory shortage loses the typed text).
    virtual int store_line(int32_t line, const std::string& text) = 0;
    virtual int store_prefix(int32_t line, const std::string& text, bool shadow_row) = 0;
    virtual void store_command(const std::string& text) = 0;
    // The message for a text that could not be stored.
    virtual void report(const std::string& message) = 0;
};

// What the cursor moves within: the window, its layout settings (VERSHIFT
// changes under AUTOSCROLL) and the view's values.
struct CursorContext {
    WindowLayout& w;
    LayoutSettings& s;
    int autoscroll = -1;          // -1 HALF, 0 OFF, else columns
    int trunc = 511;              // truncation column, from 0
    int max_line_length = 512;
    int* command_offset = nullptr;   // the view's first command-line character shown
};

struct CursorState {
    int row = 0, col = 0;
    bool editable = false, modified = false, redraw = false, loaded = false;
    int field_start = 0, field_width = 0, field_last = 0;
    FieldKind kind = FieldKind::command;
    RowKind row_kind = RowKind::command;
    int field_col = 0;
    int hex_digit = 0;
    int32_t line = -1;            // the row's line when it was entered
    bool shadow_row = false;
    int col_at_load = 0;
    std::string buffer;           // the cursor-field buffer

    // The view's remembered positions.
    int32_t view_line = -1;
    int view_col = 0;
    int32_t last_file_line = -1;
    int last_file_col = -1;
};

class CursorField {
public:
    CursorState& state() { return c_; }
    const CursorState& state() const { return c_; }

    // Moves the cursor to a window position, writing back and loading fields.
    void set_cursor(CursorContext& ctx, FieldStore& store, int row, int col);
    // Puts the cursor on field column c of the present field; false when c
    // cannot be reached (the cursor stays).
    bool cursor_to_field_column(CursorContext& ctx, int c);
    // On the command line and in the prefix area: whether every field column
    // from the cursor's up to `last` can be reached. There one move to the
    // first of them and one to the last leave the cursor, the command line's
    // offset and the redraw mark as a move to each in turn does. False in the
    // file text, where a move may shift the text.
    bool run_reachable(const CursorContext& ctx, int last) const;
    void load(const WindowLayout& w, FieldStore& store);
    void write_back(WindowLayout& w, FieldStore& store);
    // RESET FIELD: drops the typed changes and returns to the column of entry.
    void reset_field(CursorContext& ctx, FieldStore& store);
    // After a layout: a cursor whose row changed kind goes to the command
    // line, or without one to the current-line row.
    void after_layout(CursorContext& ctx, FieldStore& store);
    // Called when the cursor reaches the command line (ends input mode).
    void set_on_command_line(void (*fn)(void*), void* data) { end_input_ = fn; end_input_data_ = data; }

private:
    void compute_field_column(const WindowLayout& w, int command_offset);
    CursorState c_;
    void (*end_input_)(void*) = nullptr;
    void* end_input_data_ = nullptr;
};

}  // namespace virno
