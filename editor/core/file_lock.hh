// Advisory locks on edited files. They are open-file-description locks (fcntl
// F_OFD_SETLK), so closing another handle of the same file never drops them, and
// they conflict with the classic POSIX locks of other programs.
#pragma once

#include <string_view>

#include "editor/core/file_record.hh"
#include "editor/core/os_errors.hh"

namespace virno {

// Opens (creating when missing) and locks `name` for the file: DENYREADWRITE is
// an exclusive lock, DENYWRITE a shared one. 132 when another process holds a
// conflicting lock, 141 for a read-only file, 136 when the file is locked already.
FileError take_lock(FileRecord& file, std::string_view name);

// Drops the file's lock and closes its handle. With `delete_created`, a file the
// lock created and that was never saved is removed again.
void release_lock(FileRecord& file, bool delete_created);

// 0, or 132 when another process holds a lock on `fd`'s file that conflicts with
// reading (`for_write` false: an exclusive lock) or writing (any lock).
int check_foreign_lock(int fd, bool for_write);

}  // namespace virno

namespace virno {

// LOCK: locks the current file under its fileid (136 when locked already, 141 for
// a read-only file, 132 when another process holds a lock).
FileError lock_current_file();

// UNLOCK: 133 "File not locked" (with the fileid) when there is no lock; else
// closes the handle (a file the lock created and nothing saved is removed) and
// reads the file's date and time again.
FileError unlock_current_file();

}  // namespace virno
