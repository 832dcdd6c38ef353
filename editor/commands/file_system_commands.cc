// CHDIR, CHDRIVE, RENAME and ERASE: the small file-system commands. They
// change neither the ring nor any listing.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/file_lock.hh"
#include "editor/core/fileid.hh"
#include "editor/core/messages.hh"
#include "editor/core/os_errors.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

// A fileid operand completed as ".:.\=.=" against the current file: the
// current folder, and the current file's name and extension for parts left out.
std::string completed_fileid() {
    std::string typed = next_fileid();
    if (typed.empty()) raise_error(kErrTooFewOperands);
    const std::string reference = ring_empty() ? std::string() : current_file().fileid;
    std::string out;
    raise_if_error(complete_fileid(typed, kPatternInRing, reference, false, out), typed);
    return out;
}

// Another handle holds a lock on the file: one of the ring's (LOCK, LOCKING
// ON) or another program's. A file that cannot be opened holds none.
bool locked(const std::string& name) {
    bool held = false;
    for_each_file([&](FileRecord& f) { held = held || (f.fileid == name && f.disk.lock != LockState::None); });
    if (held) return true;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    held = check_foreign_lock(fd, true) != 0;
    ::close(fd);
    return held;
}

// No write permission: the file's read-only attribute. The superuser may write
// anything, so for it a file without any write bit counts as read-only.
bool read_only(const std::string& name, const struct stat& st) {
    if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return ::access(name.c_str(), W_OK) != 0 && errno == EACCES;
}

int rename_no_replace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace form: refuse an existing name first.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

void cmd_chdir() {
    std::string path = next_fileid();
    expect_end();
    if (path.empty()) {
        // The current folder, as the shell's pwd shows it.
        char* cwd = ::getcwd(nullptr, 0);
        show_message(cwd ? cwd : "/");
        std::free(cwd);
        return;
    }
    if (::chdir(path.c_str()) == 0) return;
    const int err = errno;
    // A folder that is not there is a path not found, as changing folders goes.
    if (err == ENOENT || err == ENOTDIR) raise_error(kErrPathNotFound, path);
    FileError e = file_error(err, path);
    raise_error(e.number, e.operand);
}

void cmd_chdrive() {
    std::string drive = next_fileid();
    if (drive.empty()) raise_error(kErrTooFewOperands);
    // Linux has one tree of folders and no drive letters.
    raise_error(kErrInvalidDrive, drive);
}

void cmd_rename() {
    const std::string from = completed_fileid();
    const std::string to = completed_fileid();
    expect_end();
    if (locked(from)) raise_error(kErrExclusiveAccess, "file");
    const int err = rename_no_replace(from, to);
    if (err == 0) return;
    if (err == EEXIST) raise_error(kErrProtectedFile, "");
    FileError e = file_error(err, "");
    raise_error(e.number, e.operand);
}

void cmd_erase() {
    const std::string name = completed_fileid();
    expect_end();
    struct stat st;
    // The name itself, never what a symbolic link points to.
    if (::lstat(name.c_str(), &st) != 0) {
        FileError e = file_error(errno, name);
        raise_error(e.number, e.operand);
    }
    if (S_ISDIR(st.st_mode)) raise_error(kErrProtectedFile, name);
    if (!S_ISLNK(st.st_mode) && read_only(name, st)) raise_error(kErrProtectedFile, name);
    if (!S_ISLNK(st.st_mode) && locked(name)) raise_error(kErrExclusiveAccess, name);
    if (::unlink(name.c_str()) == 0) return;
    FileError e = file_error(errno, name);
    raise_error(e.number, e.operand);
}

}  // namespace virno
