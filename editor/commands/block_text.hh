// Text operations on the columns of one line, shared by the box and stream
// block commands, and writing a line of any file of the ring.
#pragma once

#include <string>
#include <string_view>

#include "editor/core/file_record.hh"

namespace virno {

// Columns from .. to (from 0) of a line, padded with blanks to their width.
std::string take_columns(std::string_view line, int from, int to);
// Removes columns from .. to, the text right of them moving left.
void remove_columns(std::string& line, int from, int to);
// Writes `text` at column `col` (the line padded to it); with `open_gap` the
// text from `col` on moves right first. The line is cut at `trunc_col` (from 0,
// the last column kept); true when a non-blank was lost so.
bool put_columns(std::string& line, int col, std::string_view text, bool open_gap, int trunc_col);
// The line cut after `trunc_col`; true when a non-blank was lost.
bool cut_at(std::string& line, int trunc_col);

// Line n of `file` seen through `view`: read, replaced (marked changed),
// inserted after it. These make the file current for the call.
std::string read_line_of(FileRecord& file, ViewRecord& view, LineNumber n);
void write_line_of(FileRecord& file, ViewRecord& view, LineNumber n, const std::string& text);

// "%ld lines truncated" with return code 3 when `count` is not 0.
void report_truncated(long count);

}  // namespace virno
