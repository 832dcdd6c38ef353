// Service-layer failures through the one errno table of the file operations.
#include "editor/system/os_error.hh"

#include <cstring>

#include "editor/core/error_numbers.hh"
#include "editor/core/os_errors.hh"

namespace virno {

OsError os_error(int errno_value) {
    const int number = error_from_errno(errno_value);
    if (number != kErrSystemError) return {number, {}};
    const char* name = strerrorname_np(errno_value);
    return {kErrSystemError, name != nullptr ? name : std::to_string(errno_value)};
}

}  // namespace virno
