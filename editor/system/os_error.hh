// Operating-system failures (errno values) as the editor's error numbers.
#pragma once

#include <string>

namespace virno {

struct OsError {
    int number = 0;       // 0 for success
    std::string operand;  // for error 151: the system's name of the error
};

// The error number for an errno value, from the table the file operations use
// (error_from_errno); one it has no row for is 151 with the errno's bare name
// ("EINVAL"). Errors whose message quotes a file name get it from the caller.
OsError os_error(int errno_value);

}  // namespace virno
