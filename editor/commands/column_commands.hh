// The column commands that put text at a column of the current line:
// CAPPEND, CINSERT, COVERLAY, CREPLACE, OVERLAY, and CDELETE.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace virno {

struct ViewRecord;

enum class ColumnOp : uint8_t { append, insert, overlay, replace };

struct ColumnEdit {
    std::string text;
    bool truncated = false;   // a non-blank character fell past the truncation column
};

// Writes text into line at start (columns from 0): the line is padded with
// blanks to start; insert first opens a gap; overlay writes "_" as a blank and
// leaves the existing character under a blank; nothing lands at or past trunc
// (the truncation column, from 0, plus one).
ColumnEdit apply_column_text(std::string_view line, ColumnOp op, int start, std::string_view text,
                             int trunc_end);

// The view's column pointer, from 0.
int& column_pointer(const ViewRecord& view);

}  // namespace virno
