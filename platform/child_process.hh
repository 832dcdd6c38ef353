// Child programs: started from an argument vector (never through a shell
// unless the caller names one), waited for, output optionally captured.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace virno::platform {

struct ChildOutcome {
    int start_errno = 0;  // non-zero: the program could not be started
    int exit_status = -1;  // the exit code, or 128 + the signal that ended it
};

// Runs argv[0] (looked up along PATH when it has no "/") and waits for it.
// With on_output, the child's standard output and standard error go to a
// pipe whose bytes are handed to on_output as they come; pipe_errno reports
// a pipe that could not be made (nothing is started then).
// With null_input the child reads /dev/null instead of this process's input.
ChildOutcome run_child(const std::vector<std::string>& argv,
                       const std::function<void(std::string_view)>& on_output = nullptr, int* pipe_errno = nullptr,
                       bool null_input = false);

// The shell for command text: $SHELL when set, else /bin/sh; empty when
// that program is not executable.
std::string command_shell();

// The first executable named name along PATH, or empty.
std::string find_on_path(std::string_view name);

// True for a regular file this process may run (a folder is not one).
bool is_executable_file(const std::string& path);

}  // namespace virno::platform
