// The errno table. Rows are sorted by errno so one binary search finds a row.
#include "editor/core/os_errors.hh"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "editor/core/error_numbers.hh"

namespace virno {
namespace {

struct ErrnoRow {
    int err;
    int number;
};

constexpr ErrnoRow kErrnoRows[] = {
    {EPERM, 8},          // operation not permitted: a protected file
    {ENOENT, 9},         // "File not found"
    {EIO, 56},           // "I/O error on file"
    {ENXIO, 54},         // no such device: "Device not ready"
    {EBADF, 12},         // a bad handle: "Memory management error"
    {EAGAIN, 132},       // a lock is held by another process
    {ENOMEM, 30},        // "Memory shortage - FSA memory full"
    {EACCES, 8},         // "Invalid or protected file"
    {EBUSY, 132},        // in use elsewhere
    {EXDEV, 14},         // "Not same device"
    {ENODEV, 54},        // "Device not ready"
    {ENOTDIR, 10},       // "Path not found"
    {EISDIR, 8},         // a directory is not a file to edit
    {ENFILE, 11},        // "Too many open files"
    {EMFILE, 11},        // "Too many open files"
    {ETXTBSY, 132},      // a running program's file
    {EFBIG, 57},         // a file-size limit: "Disk full error"
    {ENOSPC, 57},        // "Disk full error"
    {EROFS, 52},         // "Disk is write protected"
    {ENAMETOOLONG, 7},   // "Invalid fileid"
    {ELOOP, 10},         // a loop of symbolic links: the path cannot be followed
    {EDQUOT, 57},        // quota exhausted: "Disk full error"
};

constexpr bool rows_sorted() {
    for (size_t i = 1; i < std::size(kErrnoRows); ++i)
        if (kErrnoRows[i - 1].err >= kErrnoRows[i].err) return false;
    return true;
}
static_assert(rows_sorted(), "errno rows must be sorted and unique");

}  // namespace

int error_from_errno(int err) {
    if (err == 0) return 0;
    auto it = std::lower_bound(std::begin(kErrnoRows), std::end(kErrnoRows), err,
                               [](const ErrnoRow& r, int e) { return r.err < e; });
    return it != std::end(kErrnoRows) && it->err == err ? it->number : kErrSystemError;
}

std::string errno_name(int err) {
    const char* name = strerrorname_np(err);
    std::string out = name ? name : std::to_string(err);
    out += " (";
    out += std::strerror(err);
    out += ')';
    return out;
}

FileError file_error(int err, std::string_view name) {
    int number = error_from_errno(err);
    if (number == kErrSystemError) return {kErrSystemError, errno_name(err)};
    return {number, std::string(name)};
}

}  // namespace virno
