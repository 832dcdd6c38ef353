// The errno to error number table.
#include "editor/system/os_error.hh"

#include <cerrno>
#include <cstring>

namespace virno {
namespace {

struct ErrnoRow {
    int errno_value;
    int number;
};

// Sorted by errno value.
constexpr ErrnoRow errno_rows[] = {
    {EPERM, 8},     // operation not permitted: "Invalid or protected file"
    {ENOENT, 9},    // "File not found"
    {EIO, 56},      // "I/O error on file"
    {ENOMEM, 30},   // "Memory shortage - FSA memory full"
    {EACCES, 8},    // "Invalid or protected file"
    {EXDEV, 14},    // "Not same device"
    {ENOTDIR, 10},  // "Path not found"
    {EISDIR, 8},    // "Invalid or protected file"
    {ENFILE, 11},   // "Too many open files"
    {EMFILE, 11},   // "Too many open files"
    {ENOSPC, 57},   // "Disk full error"
    {EROFS, 52},    // "Disk is write protected"
    {EDQUOT, 57},   // quota exceeded: "Disk full error"
};

}  // namespace

OsError os_error(int errno_value) {
    if (errno_value == 0) return {};
    for (const ErrnoRow& row : errno_rows)
        if (row.errno_value == errno_value) return {row.number, {}};
    const char* name = strerrorname_np(errno_value);
    return {151, name != nullptr ? name : std::to_string(errno_value)};
}

}  // namespace virno
