// DOS, DOSNOWAIT, DOSQUIET and the help viewer.
#include "editor/system/system_commands.hh"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "editor/core/error_numbers.hh"
#include "editor/system/os_error.hh"
#include "editor/system/process_info.hh"
#include "platform/child_process.hh"

namespace virno {
namespace {

// Cuts blanks only, so a tab stays. The result is a view into the caller's text and must not
// outlive it; a text of blanks alone comes back empty.
std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Loops because write may take only part of the data. An interrupted call is repeated; on another
// failure the rest is dropped without a report.
void write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data.remove_prefix(static_cast<size_t>(n));
    }
}

ChildResult start_error(int errno_value, std::string operand) {
    ChildResult result;
    OsError e = os_error(errno_value);
    result.error = e.number;
    // A system error keeps the operand that os_error made for it; the other numbers name the file
    // or program the caller was working on.
    result.operand = e.number == kErrSystemError ? e.operand : std::move(operand);
    return result;
}

}  // namespace

ChildResult run_system_command(Services& services, ShellMode mode, std::string_view operands) {
    return run_system_command(&services, mode, operands);
}

ChildResult run_system_command(Services* services, ShellMode mode, std::string_view operands) {
    std::string_view command = trim(operands);
    std::string output_file;
    // The option counts only with a blank behind its letter. "/c out.txt ls -l" gives the file
    // "out.txt" and the command "ls -l"; "/cat x" is left whole as a command.
    if (command.size() >= 3 && (command[0] == '/') && (command[1] == 'c' || command[1] == 'C') && command[2] == ' ') {
        command = trim(command.substr(3));
        const size_t end = command.find(' ');
        output_file = std::string(command.substr(0, end));
        command = end == std::string_view::npos ? std::string_view() : trim(command.substr(end));
        if (command.empty()) return {kErrTooFewOperands, {}, {}, -1};
    }
    // Only DOS may come without a command, since it then opens a shell for the user.
    if (command.empty() && mode != ShellMode::dos) return {kErrTooFewOperands, {}, {}, -1};
    const std::string shell = platform::command_shell();
    if (shell.empty()) return {kErrNoCommandProcessor, {}, {}, -1};

    std::vector<std::string> argv{shell};
    if (!command.empty()) {
        argv.push_back("-c");
        argv.emplace_back(command);
    }

    int file = -1;
    if (!output_file.empty()) {
        // Opened before the terminal is handed over, so a failure returns with no begin_child to
        // undo. Close-on-exec keeps the descriptor out of the child, and an existing file is
        // emptied even if the command then fails.
        file = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (file < 0) return start_error(errno, output_file);
    }

    // Without a screen (batch input, the line loop) there is no terminal to
    // hand over: the child writes to the same standard output as the messages,
    // and reads nothing of the editor's input unless that is a terminal.
    const bool screen = services && services->console().has_screen();
    const bool null_input = services ? !screen : !::isatty(STDIN_FILENO);
    // The child writes to the descriptor directly, so messages still in the stdio buffer would
    // otherwise come out after its output.
    std::fflush(stdout);
    if (screen) services->begin_child(mode == ShellMode::dos_quiet);
    if (command.empty() && screen) write_all(1, "Use the EXIT command to return to VIRNO\n");

    platform::ChildOutcome outcome;
    int pipe_errno = 0;
    if (file >= 0) {
        // Holds the first failure to write the file. From then on the file gets nothing more, but
        // the output is still shown until the child ends.
        int write_errno = 0;
        outcome = platform::run_child(
            argv,
            [&](std::string_view bytes) {
                write_all(1, bytes);
                if (write_errno == 0 && ::write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
                    write_errno = errno != 0 ? errno : ENOSPC;
            },
            &pipe_errno, null_input);
        ::close(file);
        // A child that could not start is the earlier cause, so its error is kept over a write
        // error.
        if (write_errno != 0 && outcome.start_errno == 0) outcome.start_errno = write_errno;
    } else {
        outcome = platform::run_child(argv, nullptr, nullptr, null_input);
    }
    if (screen) {
        // The pause comes before end_child, while the command's output is still on the screen. A
        // bare shell, which the user left on purpose, and a failed start need none.
        if (mode == ShellMode::dos && !command.empty() && outcome.start_errno == 0)
            services->console().pause_for_key("\r\n\r\nPress any key to continue");
        services->end_child();
    }

    ChildResult result;
    result.exit_status = outcome.exit_status;
    // Running out of descriptors for the pipe is told as a message with error left at 0, so it has
    // to be tested before start_errno.
    if (pipe_errno == EMFILE || pipe_errno == ENFILE) {
        result.message = "not enough handles for /C option";
        return result;
    }
    if (outcome.start_errno != 0) return start_error(outcome.start_errno, output_file.empty() ? shell : output_file);
    return result;
}

std::string find_help_viewer() {
    const std::string beside = program_directory() + "vhelp";
    // A program directory that is empty or relative leaves a path without a leading slash, and the
    // search then goes on along PATH.
    if (beside.front() == '/' && platform::is_executable_file(beside)) return beside;
    return platform::find_on_path("vhelp");
}

ChildResult run_help_viewer(Services& services, const std::vector<std::string>& topic_words) {
    const std::string viewer = find_help_viewer();
    if (viewer.empty()) return {kErrHelpNotFound, {}, {}, -1};
    std::vector<std::string> argv{viewer};
    // Each topic word becomes one argument of its own; with no shell between, blanks and quotes in
    // it reach the viewer unchanged.
    argv.insert(argv.end(), topic_words.begin(), topic_words.end());
    services.begin_child(true);
    const platform::ChildOutcome outcome = platform::run_child(argv);
    // Pairs with begin_child and runs before the outcome is looked at, so a viewer that failed to
    // start also gives the terminal back.
    services.end_child();
    if (outcome.start_errno != 0) return start_error(outcome.start_errno, viewer);
    ChildResult result;
    result.exit_status = outcome.exit_status;
    return result;
}

}  // namespace virno
