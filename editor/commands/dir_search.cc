// DIR's search: a filespec resolved to a folder and a pattern, then read.
#include "editor/commands/dir_search.hh"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"

namespace virno {
namespace {

bool has_wildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// On failure the path comes back unchanged and err holds the errno, so the caller decides whether
// the failure matters.
std::string canonical(const std::string& path, int& err) {
    char buf[PATH_MAX];
    if (!::realpath(path.c_str(), buf)) {
        err = errno;
        return path;
    }
    err = 0;
    return buf;
}

// stat follows symbolic links, so a link to a folder counts as a folder. A path that cannot be
// examined counts as none.
bool is_directory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry `name` of the open folder, as what a symbolic link points to.
// False when it is gone; errno is then set when that is an error.
bool stat_entry(int dir_fd, const char* name, struct stat& st) {
    if (::fstatat(dir_fd, name, &st, 0) == 0) return true;
    // These two errors can mean a dangling link or a loop of links, so the entry itself is looked
    // at next, without following it.
    if (errno != ENOENT && errno != ELOOP) return false;
    if (::fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) return true;
    // A zero errno tells search_entries that the entry vanished, which it passes over without an
    // error.
    if (errno == ENOENT) errno = 0;
    return false;
}

void add_entry(std::vector<DirEntry>& out, const std::string& path, const char* name, const struct stat& st) {
    DirEntry& e = out.emplace_back();
    e.name = name;
    e.path = path;
    e.directory = S_ISDIR(st.st_mode);
    e.size = static_cast<uint64_t>(st.st_size);
    e.mtime = st.st_mtim.tv_sec;
}

// Lets unique_ptr close the folder on each way out of search_entries, early error returns
// included.
struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

FileError resolve_filespec(std::string_view filespec, std::string_view base, DirQuery& out) {
    std::string full;
    if (filespec.empty() || filespec.front() != '/') {
        full = std::string(base);
        if (full.empty() || full.back() != '/') full += '/';
    }
    full += filespec;
    std::string dir = full, pattern = "*";
    // The folder test comes before the split, so an existing folder is listed even if its name
    // holds a wildcard character. A final "/" skips the test: the whole filespec is then taken as
    // the folder.
    if (!filespec.empty() && filespec.back() != '/' && !is_directory(full)) {
        const size_t slash = full.rfind('/');
        // For a name directly under the root, such as "/notes", the part before the slash is
        // empty, so "/" is put in its place.
        dir = slash == 0 ? "/" : full.substr(0, slash);
        pattern = full.substr(slash + 1);
        if (pattern == "*.*") pattern = "*";
    }
    int err = 0;
    out.directory = canonical(dir, err);
    out.pattern = pattern;
    // A missing folder is no error here. The query keeps the path as built, and search_entries
    // finds no entries for it.
    if (err == ENOENT || err == 0) return {};
    return file_error(err, dir);
}

FileError search_entries(const DirQuery& query, std::vector<DirEntry>& out) {
    if (!has_wildcard(query.pattern)) {
        // One exact name: no need to read the folder.
        int dir_fd = ::open(query.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir_fd < 0) return errno == ENOENT ? FileError{} : file_error(errno, query.directory);
        struct stat st;
        // stat_entry is not called for "." and "..", so an old errno would otherwise be taken for
        // a failure of this lookup.
        errno = 0;
        bool found = query.pattern != "." && query.pattern != ".." && stat_entry(dir_fd, query.pattern.c_str(), st);
        // Saved before close, which may change errno.
        const int err = errno;
        ::close(dir_fd);
        if (found) add_entry(out, query.directory, query.pattern.c_str(), st);
        else if (err != 0 && err != ENOENT) return file_error(err, query.directory + "/" + query.pattern);
        return {};
    }
    std::unique_ptr<DIR, DirCloser> dir(::opendir(query.directory.c_str()));
    if (!dir) return errno == ENOENT ? FileError{} : file_error(errno, query.directory);
    const int dir_fd = ::dirfd(dir.get());
    const bool every = query.pattern == "*";
    size_t seen = 0;
    for (;;) {
        // readdir returns null both at the end and on failure, and errno alone tells them apart.
        // It must be cleared on each pass because stat_entry can succeed on a dangling link and
        // still leave ENOENT behind.
        errno = 0;
        const dirent* d = ::readdir(dir.get());
        if (!d) {
            if (errno != 0) return file_error(errno, query.directory);
            break;
        }
        if ((++seen & 1023) == 0) poll_break();
        const char* name = d->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        // For "*" a test of the first character gives what FNM_PERIOD would, without calling
        // fnmatch. FNM_NOESCAPE makes a backslash in the pattern an ordinary character.
        if (every ? name[0] == '.' : ::fnmatch(query.pattern.c_str(), name, FNM_PERIOD | FNM_NOESCAPE) != 0)
            continue;
        struct stat st;
        if (!stat_entry(dir_fd, name, st)) {
            // One entry that cannot be examined ends the search; those found before it remain in
            // out.
            if (errno != 0) return file_error(errno, query.directory + "/" + name);
            continue;  // gone while the folder was read
        }
        add_entry(out, query.directory, name, st);
    }
    return {};
}

}  // namespace virno
