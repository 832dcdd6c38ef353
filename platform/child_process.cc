// Child programs through posix_spawn, with signals at their defaults.
#include "platform/child_process.hh"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

// Finds programs and runs one at a time to its end. run_child spawns the program, drains its
// output through a pipe when a callback is given, and then waits for its status. command_shell
// resolves a bare shell name through find_on_path, and both accept a path only if
// is_executable_file does.
extern char** environ;

namespace virno::platform {

bool is_executable_file(const std::string& path) {
    // A folder is searchable with X_OK too; only a regular file can be run.
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string command_shell() {
    const char* shell = std::getenv("SHELL");
    std::string path = shell != nullptr && *shell != 0 ? shell : "/bin/sh";
    if (path.find('/') == std::string::npos) path = find_on_path(path);
    if (path.empty() || !is_executable_file(path)) return {};
    return path;
}

std::string find_on_path(std::string_view name) {
    if (name.empty()) return {};
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
    while (true) {
        const size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        // An empty field in PATH means the current directory: "/bin::/opt" tries /bin, then ".",
        // then /opt.
        if (dir.empty()) dir = ".";
        std::string candidate(dir);
        candidate += '/';
        candidate.append(name);
        if (is_executable_file(candidate)) return candidate;
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return {};
}

ChildOutcome run_child(const std::vector<std::string>& argv, const std::function<void(std::string_view)>& on_output,
                       int* pipe_errno, bool null_input) {
    ChildOutcome outcome;
    if (argv.empty()) {
        outcome.start_errno = ENOENT;
        return outcome;
    }
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which must stay unchanged until the spawn returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int fds[2] = {-1, -1};
    // Close-on-exec keeps both pipe ends out of the child; the copies dup2 makes on 1 and 2 lack
    // that flag and stay open.
    if (on_output && pipe2(fds, O_CLOEXEC) != 0) {
        if (pipe_errno != nullptr) *pipe_errno = errno;
        outcome.start_errno = errno;
        return outcome;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (null_input) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (on_output) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    }
    // The child starts with every signal at its default and none blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // The handling of SIGKILL and SIGSTOP cannot be changed, so neither is asked for.
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int started = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent's write end must go before the read loop, which would otherwise never see the end
    // of the pipe.
    if (fds[1] >= 0) close(fds[1]);
    if (started != 0) {
        if (fds[0] >= 0) close(fds[0]);
        outcome.start_errno = started;
        return outcome;
    }
    if (on_output) {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            // Zero means that every holder of the write end has closed it, including processes the
            // child started that inherited it; so this can come later than the child's own exit.
            if (n <= 0) break;
            on_output(std::string_view(buffer, static_cast<size_t>(n)));
        }
        close(fds[0]);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // Any other failure leaves exit_status at -1 with start_errno 0: started, but with no
        // known result.
        if (errno != EINTR) return outcome;
    }
    if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) outcome.exit_status = 128 + WTERMSIG(status);
    return outcome;
}

}  // namespace virno::platform
