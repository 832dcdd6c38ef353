// Cursor field: cell/column mapping, gap cell, row stepping, autoscroll,
// load and write-back, RESET FIELD.
#include "editor/display/cursor_field.hh"

#include <gtest/gtest.h>

#include <map>

namespace virno {
namespace {

// Drives CursorField against a store held in memory, so a test can see exactly what was loaded,
// written back or reported. set_cursor loads the field under the cursor into the state's buffer,
// and moving to another field passes a modified buffer to store_line; a nonzero fail makes that
// call refuse and leave the line as it was. The fixture lends its settings and command-line offset
// through CursorContext, so scrolling done by the cursor field shows up in s.vershift and offset.
// The free functions tested first map screen cells to fields and columns without a store.
struct Store : FieldStore {
    std::map<int32_t, std::string> lines;
    std::map<int32_t, std::string> prefixes;
    std::string command;
    std::vector<std::string> reports;
    int fail = 0;
    std::string load_line(int32_t n) override { return lines[n]; }
    std::string load_prefix(int32_t n) override { return prefixes[n]; }
    std::string command_text() override { return command; }
    int store_line(int32_t n, const std::string& t) override {
        if (fail) return fail;
        lines[n] = t;
        return 0;
    }
    int store_prefix(int32_t n, const std::string& t, bool) override {
        prefixes[n] = t;
        return 0;
    }
    void store_command(const std::string& t) override { command = t; }
    void report(const std::string& m) override { reports.push_back(m); }
};

// A 12-row, 80-column window: id line, file rows 1-10 showing lines 1-10, command line 11.
struct Fixture {
    LayoutSettings s;
    WindowLayout w;
    int offset = 0;
    Store store;
    CursorField cf;
    explicit Fixture(PrefixPlace prefix = PrefixPlace::left, int rows = 12) {
        s.prefix = prefix;
        w.nrows = rows;
        w.ncols = 80;
        lay_out_rows(w, s);
        for (int r = 1; r < rows - 1; ++r) w.rows[r].line = r;
    }
    CursorContext ctx(int autoscroll = -1) { return CursorContext{w, s, autoscroll, 511, 512, &offset}; }
};

TEST(CursorField, CellsAndColumnsThroughSegments) {
    Fixture f(PrefixPlace::left);
    // Columns 0 to 3 are shown twice: as text in cells 6 to 9, then as hex in cells 10 to 17, two
    // cells a column. Column 3 in hex therefore starts at 10 + 2 * 3 = 16.
    f.s.verify = {{false, 0, 3}, {true, 0, 3}};
    lay_out_columns(f.w, f.s);
    struct Case { int cell; int column; int digit; };
    const Case cases[] = {
        {2, outside_text, 0},   // in the prefix area
        {6, 0, 0}, {9, 3, 0},
        {10, 0, 2}, {11, 0, 1}, {16, 3, 2}, {17, 3, 1},   // the two cells of one hex character
        {18, -1, 0},            // past the last segment's columns
    };
    for (const Case& c : cases) {
        ColumnHit h = column_of_cell(f.w, c.cell);
        EXPECT_EQ(h.column, c.column) << c.cell;
        EXPECT_EQ(h.hex_digit, c.digit) << c.cell;
    }
    // The result counts from the start of the text area, not of the window: column 2 stands in
    // window cell 8, which is 8 - 6 = 2. A column that no segment shows gives -1.
    EXPECT_EQ(cell_of_column(f.w, 2), 2);
    EXPECT_EQ(cell_of_column(f.w, 4), -1);
}

TEST(CursorField, FieldAtGapCellAndCommandLine) {
    Fixture left(PrefixPlace::left);
    FieldPlace p = field_at(left.w, 3, 5);   // the gap cell
    EXPECT_EQ(p.kind, FieldKind::text);
    EXPECT_EQ(p.col, 6);
    EXPECT_TRUE(p.adjusted);
    EXPECT_EQ(field_at(left.w, 3, 4).kind, FieldKind::prefix);
    Fixture right(PrefixPlace::right);
    // With the prefix on the right, text fills cells 0 to 73 and the gap is cell 74. The cursor
    // again moves one cell right, which here lands in the prefix area instead of the text.
    p = field_at(right.w, 3, 74);
    EXPECT_EQ(p.kind, FieldKind::prefix);
    EXPECT_EQ(p.col, 75);
    p = field_at(right.w, 11, 2);            // left of the command text
    EXPECT_EQ(p.kind, FieldKind::command);
    EXPECT_EQ(p.col, 6);
}

TEST(CursorField, RowSteppingWrapsThroughTheCommandLine) {
    Fixture f;
    // Stepping goes round rows 1 to 11 and leaves out the id line in row 0.
    EXPECT_EQ(next_cursor_row(f.w, 10, +1), 11);   // last file row: command line
    EXPECT_EQ(next_cursor_row(f.w, 11, +1), 1);    // command line: first file row
    EXPECT_EQ(next_cursor_row(f.w, 1, -1), 11);
    EXPECT_EQ(next_cursor_row(f.w, 11, -1), 10);
    f.w.rows[4].line = -1;                         // a blank row is skipped
    EXPECT_EQ(next_cursor_row(f.w, 3, +1), 5);
}

TEST(CursorField, AutoscrollHalfAndOff) {
    Fixture f(PrefixPlace::left);   // 74-column text area
    f.s.prefix = PrefixPlace::none;
    // Without a prefix area the text takes the full 72 cells, so cell and field column are equal
    // while vershift is 0, and half a width is 36.
    f.w.ncols = 72;
    lay_out_columns(f.w, f.s);
    auto ctx = f.ctx(-1);
    f.cf.set_cursor(ctx, f.store, 3, 71);
    EXPECT_EQ(f.cf.state().field_col, 71);
    // Column 72 is one past the last visible column, 71. The view shifts by half a width, 36, and
    // the cursor lands in cell 72 - 36 = 36.
    ASSERT_TRUE(f.cf.cursor_to_field_column(ctx, 72));
    EXPECT_EQ(f.s.vershift, 36);
    EXPECT_EQ(f.cf.state().col, 36);
    ASSERT_TRUE(f.cf.cursor_to_field_column(ctx, 0));   // and back
    EXPECT_EQ(f.s.vershift, 0);

    auto off = f.ctx(0);
    f.cf.set_cursor(off, f.store, 3, 10);
    EXPECT_FALSE(f.cf.cursor_to_field_column(off, 90));
    EXPECT_EQ(f.cf.state().col, 10);
    EXPECT_EQ(f.s.vershift, 0);
}

TEST(CursorField, CommandLineScrollsToReachAColumn) {
    Fixture f;
    auto ctx = f.ctx();
    f.cf.set_cursor(ctx, f.store, 11, 6);
    ASSERT_TRUE(f.cf.cursor_to_field_column(ctx, 100));
    // The command text has 80 - 6 = 74 cells. Unlike the file area, it scrolls just far enough to
    // put column 100 in the last cell: offset 27 shows columns 27 to 100.
    EXPECT_EQ(f.offset, 100 - 74 + 1);
    EXPECT_EQ(f.cf.state().col, 6 + 73);
    EXPECT_TRUE(f.cf.state().redraw);
    EXPECT_FALSE(f.cf.cursor_to_field_column(ctx, 512));
    EXPECT_FALSE(f.cf.cursor_to_field_column(ctx, -1));
}

TEST(CursorField, LoadWriteBackAndReset) {
    Fixture f;
    f.store.lines[3] = "hello";
    auto ctx = f.ctx();
    f.cf.set_cursor(ctx, f.store, 3, 8);
    // A reference to the live state, so the checks below follow later set_cursor calls.
    CursorState& c = f.cf.state();
    EXPECT_EQ(c.buffer, "hello");
    // Counted in field columns: cell 8 less the 6 cells before the text.
    EXPECT_EQ(c.col_at_load, 2);
    c.buffer = "HELLO";
    c.modified = true;
    f.cf.set_cursor(ctx, f.store, 3, 10);     // same field: nothing written yet
    EXPECT_EQ(f.store.lines[3], "hello");
    f.cf.reset_field(ctx, f.store);           // typed text dropped, back to the column of entry
    EXPECT_EQ(c.buffer, "hello");
    EXPECT_EQ(c.col, 8);
    c.buffer = "HELLO";
    // The buffer is changed directly here, so the test also has to set the flag that marks it for
    // writing back.
    c.modified = true;
    f.cf.set_cursor(ctx, f.store, 4, 8);      // leaving the field writes it back
    EXPECT_EQ(f.store.lines[3], "HELLO");
    EXPECT_EQ(c.last_file_line, 4);

    c.buffer = "x";
    c.modified = true;
    // The refused write is reported once, and the cursor still leaves for the command line. The
    // text x must not stay loaded as a file field.
    f.store.fail = 91;
    f.cf.set_cursor(ctx, f.store, 11, 6);
    EXPECT_EQ(f.store.reports, std::vector<std::string>{"Error 135: Memory shortage - cursor field reset"});
    EXPECT_FALSE(c.loaded && c.kind != FieldKind::command);
    EXPECT_EQ(c.last_file_line, 4);           // kept while on the command line
}

TEST(CursorField, MarkerAndShadowRowsAreNotEditable) {
    Fixture f;
    f.w.rows[1].flags |= row_flags::marker;
    f.w.rows[1].line = 0;
    f.w.rows[2].flags |= row_flags::shadow;
    auto ctx = f.ctx();
    f.cf.set_cursor(ctx, f.store, 1, 10);
    EXPECT_FALSE(f.cf.state().editable);
    f.cf.set_cursor(ctx, f.store, 2, 10);
    EXPECT_FALSE(f.cf.state().editable);
    f.cf.set_cursor(ctx, f.store, 2, 2);      // a shadow row's prefix area takes prefix commands
    EXPECT_TRUE(f.cf.state().editable);
    // The state is worked out anew for the row entered, so an ordinary row is editable again.
    f.cf.set_cursor(ctx, f.store, 3, 10);
    EXPECT_TRUE(f.cf.state().editable);
}

TEST(CursorField, LayoutThatRemovesTheRowMovesToCommandLine) {
    Fixture f;
    auto ctx = f.ctx();
    f.cf.set_cursor(ctx, f.store, 6, 10);
    f.s.scale = true;
    // Position 7 counts from 1, so the scale takes row index 6, where the cursor stands.
    // after_layout has to follow lay_out_rows, because it judges the cursor against the new rows.
    f.s.scale_pos = {false, 7};
    lay_out_rows(f.w, f.s);
    f.cf.after_layout(ctx, f.store);
    EXPECT_EQ(f.cf.state().row, f.w.command_row);
    EXPECT_EQ(f.cf.state().col, f.w.cmd_start);
}

}  // namespace
}  // namespace virno
