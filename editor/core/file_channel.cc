// Opening files for the line channels.
#include "editor/core/file_channel.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "editor/core/error_numbers.hh"
#include "editor/core/file_lock.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

// Opens regular files as channels and matches them with the locks held by the ring's own files. A
// match is made by device and inode, so two different names of one file still meet. Reading looks
// for such a holder first and borrows its descriptor, rewound to the start; otherwise, and for
// appending, a new descriptor is opened. A borrowed descriptor shares its file position with the
// holder and must stay open, because closing it would drop the lock.
FileRecord* holder_of(dev_t dev, ino_t ino) {
    FileRecord* found = nullptr;
    for_each_file([&](FileRecord& f) {
        struct stat st;
        if (!found && f.disk.lock_fd >= 0 && fstat(f.disk.lock_fd, &st) == 0 && st.st_dev == dev &&
            st.st_ino == ino)
            found = &f;
    });
    return found;
}

// Opens a regular file (a FIFO or device would block or never end) without
// waiting on the open, then blocking for the reads and writes. A lock another
// process holds refuses it, unless one of our own files holds the lock.
FileError open_regular(const std::string& name, int flags, bool writing, FileChannel& out) {
    int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) return file_error(errno, name);
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {kErrProtectedFile, name};
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The new descriptor has its own open file description, so a lock of our own ring file would
    // look foreign to it; a writer skips the test then. Readers come here only after open_for_read
    // found no holder.
    if (!writing || !holder_of(st.st_dev, st.st_ino)) {
        if (int err = check_foreign_lock(fd, writing)) {
            ::close(fd);
            return {err, name};
        }
    }
    out.fd = fd;
    return {};
}

}  // namespace

void FileChannel::close() {
    if (fd >= 0 && !borrowed) ::close(fd);
    // Resetting the fields lets the destructor run after an explicit close without closing the
    // number twice.
    fd = -1;
    borrowed = false;
}

bool read_only_file(const std::string& name) {
    struct stat st;
    if (stat(name.c_str(), &st) != 0) return false;
    if ((st.st_mode & 0222) == 0) return true;
    // Other access() failures do not count as read-only; they are left for the later open to
    // report.
    return access(name.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

FileRecord* lock_holder_of(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return nullptr;
    return holder_of(st.st_dev, st.st_ino);
}

FileRecord* lock_holder_of(const std::string& name) {
    struct stat st;
    if (stat(name.c_str(), &st) != 0) return nullptr;
    return holder_of(st.st_dev, st.st_ino);
}

FileError open_for_read(const std::string& name, FileChannel& out) {
    out.close();
    if (FileRecord* holder = lock_holder_of(name)) {
        if (lseek(holder->disk.lock_fd, 0, SEEK_SET) < 0) return file_error(errno, name);
        out.fd = holder->disk.lock_fd;
        out.borrowed = true;
        return {};
    }
    return open_regular(name, O_RDONLY, false, out);
}

FileError open_for_append(const std::string& name, FileChannel& out) {
    out.close();
    if (read_only_file(name)) return {kErrReadOnlyFile, name};
    if (FileError e = open_regular(name, O_RDWR | O_CREAT, true, out)) return e;
    const int fd = out.fd;
    off_t end = lseek(fd, 0, SEEK_END);
    // With 100 bytes ending in Ctrl-Z (26), the byte at offset 99 is read and writing starts at
    // 99. An empty file has no last byte and stays at 0.
    if (end > 0) {
        char last = 0;
        if (pread(fd, &last, 1, end - 1) == 1 && last == 26) lseek(fd, end - 1, SEEK_SET);
    }
    return {};
}

}  // namespace virno
