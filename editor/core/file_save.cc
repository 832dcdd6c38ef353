// Safe saving. The common way: write a temporary file in the same directory,
// fsync it, give it the old file's mode, owner and attributes, and rename it over
// the old one. When the old file has other hard links, when its owner cannot be
// given to a new file, or when the directory takes no new files, the lines are
// written into the old file itself after a copy of it was put aside; a failure
// writes the copy back. Either way a failed save leaves the disk as it was.
#include "editor/core/file_save.hh"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "editor/core/break_flag.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/file_attributes.hh"
#include "editor/core/file_channel.hh"
#include "editor/core/file_lock.hh"
#include "editor/core/fileid.hh"
#include "editor/core/line_io.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"

namespace virno {
namespace {


std::string directory_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the file they lead to (which may not exist yet).
std::string follow_links(const std::string& path) {
    std::string p = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        ssize_t n = readlink(p.c_str(), buf.data(), buf.size());
        if (n < 0) return p;
        std::string target(buf.data(), static_cast<size_t>(n));
        p = target.starts_with('/') ? target : directory_of(p) + "/" + target;
    }
    return p;
}

// Names of the files a save makes beside the file NAME: ".NAME.XXXXXXXX.tmp" for
// the new text until it takes NAME's place, ".NAME.XXXXXXXX.oldtext" for the copy
// of the old text put aside while the new text is written into NAME itself. The
// maker holds an flock on each while it lives, so a file of these names without
// one was left by a save that did not finish.
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kOldTextSuffix = ".oldtext";
constexpr size_t kTagLength = 8;

// A new file with a fresh name in `dir`, created with 0666 less the umask and
// locked for as long as it stays open.
int create_temp(const std::string& dir, const std::string& base, std::string& name,
                std::string_view suffix = kTempSuffix) {
    static std::mt19937_64 rng{std::random_device{}()};
    for (int tries = 0; tries < 100; ++tries) {
        char tag[20];
        snprintf(tag, sizeof tag, "%08llx", static_cast<unsigned long long>(rng() & 0xffffffffULL));
        name = dir + "/." + base + "." + tag + std::string(suffix);
        int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// Whether `entry` is ".BASE.XXXXXXXX" + suffix with eight hexadecimal digits.
bool made_by_a_save(std::string_view entry, const std::string& base, std::string_view suffix) {
    const size_t head = base.size() + 2;
    if (entry.size() != head + kTagLength + suffix.size() || !entry.starts_with('.') ||
        entry.substr(1, base.size()) != base || entry[head - 1] != '.' || !entry.ends_with(suffix))
        return false;
    for (char c : entry.substr(head, kTagLength))
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Calls fn(path, fd) for each regular file in `dir` of a save's naming for `base`
// that no live process holds; fd is open and locked by us during the call.
template <typename Fn>
void for_each_left_over(const std::string& dir, const std::string& base, std::string_view suffix, Fn fn) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    std::vector<std::string> names;
    while (struct dirent* e = readdir(d))
        if (made_by_a_save(e->d_name, base, suffix)) names.emplace_back(e->d_name);
    closedir(d);
    for (const std::string& n : names) {
        std::string path = dir + "/" + n;
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) fn(path, fd);
        close(fd);
    }
}

// Removes the temporaries that earlier saves of `base` in `dir` left when they were
// killed: only files of the save's own naming that nobody holds, and only the one
// that was looked at (a name replaced meanwhile stays).
void remove_stale_temporaries(const std::string& dir, const std::string& base) {
    for_each_left_over(dir, base, kTempSuffix, [](const std::string& path, int fd) {
        struct stat open_st, named_st;
        if (fstat(fd, &open_st) == 0 && lstat(path.c_str(), &named_st) == 0 &&
            open_st.st_dev == named_st.st_dev && open_st.st_ino == named_st.st_ino)
            unlink(path.c_str());
    });
}

std::string temp_folder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

void sync_directory(const std::string& dir) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Writes the file's lines to fd from its current position. 0 or an error number.
FileError write_lines(const FileRecord& f, int fd, const std::string& name) {
    LineWriter writer(fd, write_rules_of(f.settings));
    auto written = [](const LineNode* n) { return !(n->flags() & kLinePendingInput); };
    const LineNode* node = f.tof->next();
    while (node != f.eof && !written(node)) node = node->next();
    while (node != f.eof) {
        if (break_requested()) return {kErrBreak, name};
        const LineNode* next = node->next();
        while (next != f.eof && !written(next)) next = next->next();
        if (node->compressed()) {
            writer.write_line(static_cast<size_t>(node->leading_blanks()), node->stored_text(),
                              next == f.eof);
        } else {
            writer.write_line(node->stored_text(), next == f.eof);
        }
        if (writer.error()) break;
        node = next;
    }
    if (int err = writer.finish()) return file_error(err, name);
    return {};
}

// Copies the bytes of one open file to another from both starts, whatever the
// files' positions were (a failed write leaves `to` at the failure); 0 or an errno.
int copy_bytes(int from, int to) {
    std::vector<char> buf(65536);
    off_t at = 0;
    if (lseek(to, 0, SEEK_SET) != 0) return errno;
    for (;;) {
        ssize_t n = pread(from, buf.data(), buf.size(), at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        if (int err = write_all(to, buf.data(), static_cast<size_t>(n))) return err;
        at += n;
    }
    if (ftruncate(to, at) != 0) return errno;
    return 0;
}

// A full copy of an existing file (bytes, mode, attributes, times) under a new
// name in `dir`, or at `exact` when given. The copy's name is left in `name`.
// With `kept`, the copy stays open (and so locked) there for the caller to close.
FileError copy_aside(int old_fd, const struct stat& st, const std::string& dir,
                     const std::string& base, const std::string& exact, std::string& name,
                     std::string_view suffix = kTempSuffix, int* kept = nullptr) {
    int fd;
    if (!exact.empty()) {
        name = exact;
        fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    } else {
        fd = create_temp(dir, base, name, suffix);
    }
    if (fd < 0) return file_error(errno, exact.empty() ? dir : exact);
    int err = copy_bytes(old_fd, fd);
    if (!err && fsync(fd) != 0) err = errno;
    if (!err) {
        fchmod(fd, st.st_mode & 07777);
        copy_all_attributes(old_fd, fd);
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        futimens(fd, times);  // a backup keeps the old file's date and time
    }
    if (err) {
        unlink(name.c_str());
        close(fd);
        return file_error(err, name);
    }
    if (kept) *kept = fd;
    else close(fd);
    return {};
}

// Puts a finished backup copy in place of any older backup.
FileError install_backup(const std::string& made, const std::string& backup) {
    if (rename(made.c_str(), backup.c_str()) != 0) {
        int err = errno;
        unlink(made.c_str());
        return file_error(err, backup);
    }
    remove_long_name(backup);
    return {};
}

// Writes the lines into the old file itself (it keeps its inode, so every hard
// link sees the new text), after a copy was put aside; the copy goes back on failure.
FileError write_in_place(const WriteRequest& rq, const std::string& path, int old_fd,
                         const struct stat& st) {
    const std::string dir = directory_of(path);
    std::string aside;
    // The copy of the old text is held open (locked) until the new text is whole:
    // if the editor dies before, it stays under its name and the next open or
    // save of the file tells where it is.
    int aside_fd = -1;
    FileError e = copy_aside(old_fd, st, dir, base_of(path), "", aside, kOldTextSuffix, &aside_fd);
    if (e) {
        // The backup must sit beside the file; without one wanted the copy can
        // wait in the temporary folder.
        if (!rq.backup.empty()) return {e.number, rq.backup};
        e = copy_aside(old_fd, st, temp_folder(), base_of(path), "", aside, kOldTextSuffix, &aside_fd);
        if (e) return {e.number, path};
    }
    struct AsideCloser {
        int& fd;
        ~AsideCloser() {
            if (fd >= 0) close(fd);
        }
    } aside_closer{aside_fd};
    sync_directory(directory_of(aside));
    int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        e = file_error(errno, path);
        unlink(aside.c_str());
        return e;
    }
    e = write_lines(*rq.file, fd, path);
    if (!e) {
        off_t end = lseek(fd, 0, SEEK_CUR);
        if (ftruncate(fd, end) != 0 || fsync(fd) != 0) e = file_error(errno, path);
    }
    if (e) {
        // Put the old bytes back; the aside copy stays on disk if even that fails.
        int src = open(aside.c_str(), O_RDONLY | O_CLOEXEC);
        bool restored = src >= 0 && copy_bytes(src, fd) == 0 && fsync(fd) == 0;
        if (src >= 0) close(src);
        if (restored) {
            struct timespec times[2] = {st.st_atim, st.st_mtim};
            futimens(fd, times);
            unlink(aside.c_str());
        }
        close(fd);
        return e;
    }
    if (rq.attrs) write_attributes(fd, *rq.attrs);
    close(fd);
    if (!rq.backup.empty()) return install_backup(aside, rq.backup);
    unlink(aside.c_str());
    return {};
}


}  // namespace

std::vector<std::string> left_over_old_texts(const std::string& fileid) {
    const std::string path = follow_links(fileid);
    std::vector<std::string> found;
    for (const std::string& dir : {directory_of(path), temp_folder()}) {
        if (!found.empty() && dir == directory_of(path)) continue;
        for_each_left_over(dir, base_of(path), kOldTextSuffix,
                           [&](const std::string& copy, int) { found.push_back(copy); });
    }
    return found;
}

void report_left_over_old_texts(const std::string& fileid, const std::string& path) {
    for (const std::string& copy : left_over_old_texts(path))
        show_message("The old text of " + fileid + " from an interrupted save is in " + copy);
}

std::string with_extension(const std::string& fileid, std::string_view ext) {
    FileidParts p = split_fileid(fileid);
    p.ext = ext;
    if (p.path.empty()) return p.name + "." + std::string(ext);
    return compose_fileid(p);
}

FileError write_file_safely(const WriteRequest& rq) {
    const std::string path = follow_links(rq.path);
    const std::string dir = directory_of(path);
    struct stat st;
    bool exists = stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return file_error(errno, rq.path);
    if (exists && !S_ISREG(st.st_mode)) return {kErrProtectedFile, rq.path};

    int old_fd = -1;
    if (exists) {
        old_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (old_fd < 0) return file_error(errno, rq.path);
        if (!lock_holder_of(old_fd)) {
            if (int err = check_foreign_lock(old_fd, true)) {
                close(old_fd);
                return {err, rq.path};
            }
        }
    }
    struct Closer {
        int& fd;
        ~Closer() {
            if (fd >= 0) close(fd);
        }
    } closer{old_fd};

    remove_stale_temporaries(dir, base_of(path));
    bool in_place = exists && st.st_nlink > 1;
    std::string temp;
    int fd = -1;
    if (!in_place) {
        fd = create_temp(dir, base_of(path), temp);
        if (fd < 0) {
            int err = errno;
            if (!exists) return err == ENOENT ? FileError{kErrPathNotFound, rq.path} : file_error(err, rq.path);
            in_place = true;     // a directory that takes no new files
        } else if (exists) {
            fchmod(fd, st.st_mode & 07777);
            if ((st.st_uid != geteuid() || st.st_gid != getegid()) &&
                fchown(fd, st.st_uid, st.st_gid) != 0) {
                // The new file would change hands: write into the old one instead.
                close(fd);
                unlink(temp.c_str());
                fd = -1;
                in_place = true;
            } else {
                fchmod(fd, st.st_mode & 07777);  // chown may have cleared set-id bits
                copy_all_attributes(old_fd, fd);
            }
        }
    }
    if (in_place) return write_in_place(rq, path, old_fd, st);

    auto discard = [&](FileError e) {
        if (fd >= 0) close(fd);
        unlink(temp.c_str());
        return e;
    };
    if (rq.attrs) write_attributes(fd, *rq.attrs);
    if (FileError e = write_lines(*rq.file, fd, rq.path)) return discard(std::move(e));
    if (fsync(fd) != 0) return discard(file_error(errno, rq.path));
    if (close(fd) != 0) {
        fd = -1;
        return discard(file_error(errno, rq.path));
    }
    fd = -1;

    // The old inode itself becomes the backup: a second name for it is made now and
    // takes the backup's name once the new file is in place.
    std::string made;
    if (exists && !rq.backup.empty()) {
        int bfd = create_temp(dir, base_of(rq.backup), made);
        if (bfd >= 0) {
            close(bfd);
            unlink(made.c_str());
        }
        if (bfd < 0 || link(path.c_str(), made.c_str()) != 0) {
            if (FileError e = copy_aside(old_fd, st, dir, base_of(path), "", made))
                return discard({e.number, rq.backup});
        }
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        if (!made.empty()) unlink(made.c_str());
        return discard(file_error(err, rq.path));
    }
    sync_directory(dir);
    if (!made.empty()) return install_backup(made, rq.backup);
    return {};
}

FileError save_file(SaveMode mode, std::string_view typed) {
    FileRecord& f = current_file();
    std::string target = f.fileid;
    if (!typed.empty()) {
        if (int err = complete_fileid(typed, kPatternSave, f.fileid, editor_settings().defext, target))
            return {err, std::string(typed)};
    }
    const bool own_name = target == f.fileid;
    auto finish = [&]() {
        f.autosave_alterations = f.save_alterations = 0;
        f.changed = false;
        if (f.disk.autosave_exists && split_fileid(f.fileid).ext != "aus") {
            unlink(with_extension(f.fileid, "aus").c_str());
            f.disk.autosave_exists = false;
        }
    };
    if (f.lines == 0) {  // nothing to write: the disk copy stays as it is
        finish();
        return {};
    }

    struct stat st;
    bool exists = stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return {kErrProtectedFile, target};
    if (exists && read_only_file(target)) return {kErrReadOnlyFile, target};
    if (exists && mode == SaveMode::Check) {
        bool ours = own_name && (f.disk.created_by_lock || f.disk.saved_under_own_name ||
                                 target == f.disk.loaded_name);
        if (!ours) return {kErrFileExists, target};
        bool stamp_changed = !f.disk.have_stamp || st.st_mtim.tv_sec != f.disk.mtime.tv_sec ||
                             st.st_mtim.tv_nsec != f.disk.mtime.tv_nsec;
        if (!f.disk.created_by_lock && f.settings.timecheck && f.kind == FileKind::Ordinary &&
            stamp_changed)
            return {kErrTimestampChanged, target};
    }

    WriteRequest rq;
    rq.file = &f;
    rq.path = target;
    if (exists && f.settings.backup != BackupMode::Off && split_fileid(target).ext != "bak")
        rq.backup = with_extension(target, "bak");
    std::vector<ExtendedAttribute> attrs;
    if (f.settings.eapreserve != EaPreserve::Off) {
        attrs = attributes_to_keep(f.disk.attributes, f.settings.eapreserve);
        if (!own_name)
            std::erase_if(attrs, [](const ExtendedAttribute& a) { return a.name == ".LONGNAME"; });
    }
    rq.attrs = &attrs;

    // A lock of ours on the old file must move to the new one.
    bool relock = own_name && f.disk.lock != LockState::None;
    report_left_over_old_texts(f.fileid, target);
    if (FileError e = write_file_safely(rq)) return e;
    if (relock) {
        release_lock(f, false);
        take_lock(f, target);
    }
    if (own_name) {
        f.disk.saved_under_own_name = true;
        f.disk.created_by_lock = false;
        struct stat now;
        if (stat(target.c_str(), &now) == 0) {
            f.disk.mtime = now.st_mtim;
            f.disk.mode = now.st_mode;
            f.disk.have_stamp = true;
        }
    }
    if (!rq.backup.empty() && f.settings.backup == BackupMode::Temp) unlink(rq.backup.c_str());
    finish();
    return {};
}

bool empty_save_keeps_old_text(std::string_view typed, std::string& target) {
    const FileRecord& f = current_file();
    if (f.lines != 0) return false;
    target = f.fileid;
    if (!typed.empty() && complete_fileid(typed, kPatternSave, f.fileid, editor_settings().defext, target) != 0)
        return false;
    // Unchanged since it was read (a disk file of nothing but an end-of-file
    // mark reads as no lines): nothing would be lost.
    if (target == f.fileid && f.save_alterations == 0 && !f.changed) return false;
    struct stat st;
    return stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

FileError autosave_current_file() {
    FileRecord& f = current_file();
    if (f.lines > 0) {
        WriteRequest rq;
        rq.file = &f;
        rq.path = with_extension(f.fileid, "aus");
        std::vector<ExtendedAttribute> none;
        rq.attrs = &none;
        if (FileError e = write_file_safely(rq)) {
            f.autosave_alterations = 1;
            return e;
        }
        f.disk.autosave_exists = true;
    }
    f.autosave_alterations = 0;
    return {};
}

}  // namespace virno
