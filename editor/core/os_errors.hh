// Operating-system failures as the editor's error numbers: one errno table, and
// the error-and-operand pair the file operations hand back to their callers.
#pragma once

#include <string>
#include <string_view>

namespace virno {

// An error number with the operand its message quotes (usually a file name).
struct FileError {
    int number = 0;
    std::string operand;
    explicit operator bool() const { return number != 0; }
};

// The error number for an errno value (0 for 0; 151 when the table has no row).
int error_from_errno(int err);

// The system's own name for an errno value with its text ("EBADF (Bad file
// descriptor)"), the operand of error 151.
std::string errno_name(int err);

// error_from_errno with its operand: the name given, or the errno's name for 151.
FileError file_error(int err, std::string_view name);

}  // namespace virno
