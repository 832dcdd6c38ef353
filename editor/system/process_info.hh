// Small queries about the process: environment, program directory, stack
// left, and the start-up work on process limits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace virno {

// Raises the soft limit of open files to at least 110 (when the hard limit
// allows). Returns 0, or the errno of a refused change.
int init_process();

// The value of an environment variable; none for an empty name or an unset
// variable.
std::optional<std::string> environment_value(std::string_view name);

// The directory of the running program file, with its trailing "/"; empty
// when the system cannot tell.
std::string program_directory();

// Bytes left on the current thread's stack below the caller's frame.
size_t free_stack();

}  // namespace virno
