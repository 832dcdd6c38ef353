// Taking, testing and dropping the advisory locks of edited files.
#include "editor/core/file_lock.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "editor/core/error_numbers.hh"
#include "editor/core/file_channel.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"

namespace virno {
namespace {

// Sets and drops advisory locks over a whole file and records them in the file's disk state. A
// lock lives as long as its open description, so lock_fd stays open while the lock is held, and
// closing it is the release. take_lock fills the lock fields only once the lock is granted;
// release_lock resets them and uses created_by_lock to decide whether an empty file is removed.
// The functions for the current file wrap these two.
int lock_fd(int fd, short type) {
    struct flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return fcntl(fd, F_OFD_SETLK, &fl);
}

}  // namespace

int check_foreign_lock(int fd, bool for_write) {
    struct flock fl{};
    fl.l_type = for_write ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return 0;  // no lock support: nothing to test
    // The query sets no lock: it turns l_type into F_UNLCK when the lock could be granted, and
    // otherwise describes the conflicting one. A shared lock elsewhere thus passes a reader but
    // gives a writer 132.
    return fl.l_type == F_UNLCK ? 0 : 132;
}

FileError take_lock(FileRecord& file, std::string_view name) {
    if (file.disk.lock != LockState::None) return {kErrAlreadyLocked, ""};
    std::string path(name);
    struct stat st;
    // This must be noted before the open, since O_CREAT would hide whether the file was there.
    bool existed = stat(path.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) return {kErrProtectedFile, path};
    if (existed && read_only_file(path)) return {kErrReadOnlyFile, path};
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return file_error(errno, path);
    bool exclusive = editor_settings().share_lock == ShareMode::DenyReadWrite;
    if (lock_fd(fd, exclusive ? F_WRLCK : F_RDLCK) != 0) {
        // Saved at once, because close and unlink may overwrite errno.
        int err = errno;
        close(fd);
        if (!existed) unlink(path.c_str());
        if (err == EAGAIN || err == EACCES) return {kErrExclusiveAccess, path};
        return file_error(err, path);
    }
    file.disk.lock_fd = fd;
    file.disk.lock = exclusive ? LockState::DenyReadWrite : LockState::DenyWrite;
    file.disk.created_by_lock = !existed;
    return {};
}

void release_lock(FileRecord& file, bool delete_created) {
    if (file.disk.lock_fd >= 0) {
        close(file.disk.lock_fd);  // closing the description drops its lock
        file.disk.lock_fd = -1;
    }
    // Only an empty file is taken away: anything else was written by someone.
    struct stat st;
    if (delete_created && file.disk.created_by_lock && !file.disk.saved_under_own_name &&
        stat(file.fileid.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        unlink(file.fileid.c_str());
    file.disk.created_by_lock = false;
    file.disk.lock = LockState::None;
}

}  // namespace virno

namespace virno {

FileError lock_current_file() {
    FileRecord& f = current_file();
    return take_lock(f, f.fileid);
}

FileError unlock_current_file() {
    FileRecord& f = current_file();
    if (f.disk.lock == LockState::None) return {kErrFileNotLocked, f.fileid};
    release_lock(f, true);
    struct stat st;
    // The release may just have removed the file; stat then fails and the old stamp is marked as
    // not valid.
    if (stat(f.fileid.c_str(), &st) == 0) {
        f.disk.mtime = st.st_mtim;
        f.disk.mode = st.st_mode;
        f.disk.have_stamp = true;
    } else {
        f.disk.have_stamp = false;
    }
    return {};
}

}  // namespace virno
