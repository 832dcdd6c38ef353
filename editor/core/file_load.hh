// Loading the current file from disk, and reading another file's lines into it
// (GET).
#pragma once

#include <string>

#include "editor/core/line_node.hh"
#include "editor/core/os_errors.hh"

namespace virno {

struct LoadOutcome {
    FileError error;                 // 0, or the error and its operand
    bool new_file = false;           // nothing on disk: the caller shows "New file..."
    long truncated = 0;              // lines cut by tab expansion ("%ld line(s) truncated", rc 3)
    long split = 0;                  // records longer than the maximum line length ("%ld line(s) split")
};

// Fills the current file from disk (deferred loading). The load state becomes
// Loaded or Failed; a failed load leaves the file empty.
LoadOutcome load_current_file();

// load_current_file, showing "New file...", the count of records split into
// lines, or the count of lines cut by tab expansion. Returns the load's error number (0 when loaded) and leaves its
// operand in the WordBuffer.
int load_current_file_reporting();

struct GetOutcome {
    FileError error;
    long added = 0;
    long truncated = 0;
};

// Reads lines of `name` (with the current file's EOLIN, EOFIN and TABSIN) and
// inserts them after the current line with the NEW flag; the last one inserted
// becomes current. `first` counts from 1 (0 means 1 too); `count` 0 means all.
GetOutcome get_file_lines(const std::string& name, LineNumber first, LineNumber count);

}  // namespace virno
