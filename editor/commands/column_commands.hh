// The column commands that put text at a column of the current line:
// CAPPEND, CINSERT, COVERLAY, CREPLACE, OVERLAY, and CDELETE.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace virno {

enum class ColumnOp : uint8_t { append, insert, overlay, replace };

struct ColumnEdit {
    std::string text;
    bool truncated = false;   // a non-blank character was lost at the truncation column
};

// Writes text into line at start (columns from 0). The line is padded with
// blanks to start; insert first opens a gap there, shifting only the text
// within the truncation column; overlay writes "_" as a blank and leaves the
// existing character under a blank. Nothing lands at or past trunc_end (the
// truncation column counted from 1); text beyond it is kept as it was.
ColumnEdit apply_column_text(std::string_view line, ColumnOp op, int start, std::string_view text,
                             int trunc_end);

// Deletes columns [from, to) of line (from 0); false when the line has no
// character there.
bool delete_columns(std::string& line, int from, int to);

// The text operand of a column command or TEXT: the rest of the command after
// one blank, with HEX ON converted from x'..' or d'..' when `hex` is set.
std::string text_operand(bool hex = true);

}  // namespace virno
