// Operating-system failures (errno values) as the editor's error numbers.
#pragma once

#include <string>

namespace virno {

struct OsError {
    int number = 0;       // 0 for success
    std::string operand;  // for error 151: the system's name of the error
};

// The error number for an errno value: ENOENT 9, ENOTDIR 10, EMFILE and
// ENFILE 11, EACCES, EPERM and EISDIR 8, ENOMEM 30, EXDEV 14, EROFS 52,
// ENOSPC and EDQUOT 57, EIO 56; any other is 151 with the errno's name.
// Errors whose message quotes a file name get it from the caller.
OsError os_error(int errno_value);

}  // namespace virno
