// FileRecord construction and teardown: the pool goes with the file, all at once.
#include "editor/core/file_record.hh"

#include <unistd.h>

namespace virno {

FileRecord::FileRecord() = default;

FileRecord::~FileRecord() {
    if (disk.lock_fd >= 0) ::close(disk.lock_fd);
}

}  // namespace virno
