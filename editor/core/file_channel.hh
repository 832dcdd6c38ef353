// Opening files for the line reader and writer with the editor's sharing rules:
// a handle a locked ring file already holds is borrowed, a lock held by another
// process refuses the open, and only ordinary files are opened.
#pragma once

#include <string>

#include "editor/core/os_errors.hh"

namespace virno {

struct FileRecord;

// An open file for reading or appending. A borrowed handle belongs to a lock and
// is not closed by close().
struct FileChannel {
    int fd = -1;
    bool borrowed = false;
    ~FileChannel() { close(); }
    void close();
};

// Opens an existing file for reading from its start. 9 when missing, 8 when not
// an ordinary file, 132 when another process holds an exclusive lock.
FileError open_for_read(const std::string& name, FileChannel& out);

// Opens (creating) a file for appending lines: positioned at the end, or just
// before a final Ctrl-Z so that the new lines replace the old end mark.
FileError open_for_append(const std::string& name, FileChannel& out);

// True for an existing file this process may not write: one with no write
// permission for anybody (even for root), or one access() refuses.
bool read_only_file(const std::string& name);

// The ring file whose lock handle is on the same file as `fd`, or null.
FileRecord* lock_holder_of(int fd);
FileRecord* lock_holder_of(const std::string& name);

}  // namespace virno
