// The printer table and sending output to a file or a spooler.
#include "vhelp/app/printer.hh"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "vhelp/engine/help_format.hh"

// Maps printer device names to targets and delivers bytes to them. A target is either a file to
// append to or a program that reads the bytes from its standard input. The table starts with lpr
// commands for the usual ports, and the entries given to its constructor are laid over them.
// Lookup and constructor normalise names through the same function, so both agree on the key.
extern char** environ;

namespace vhelp {
namespace {

PrinterTarget spooler(std::vector<std::string> argv) {
    PrinterTarget t;
    t.pipe = true;
    t.argv = std::move(argv);
    return t;
}

PrinterTarget parse_target(std::string_view text) {
    PrinterTarget t;
    if (text.starts_with('|')) {
        text.remove_prefix(1);
        while (!text.empty()) {
            size_t start = text.find_first_not_of(' ');
            if (start == std::string_view::npos) break;
            text.remove_prefix(start);
            size_t end = text.find(' ');
            // Words are split at spaces only, and substr with npos takes the rest as the last
            // word. "|lp -d office" gives the arguments "lp", "-d" and "office"; a lone "|" gives
            // none, which to_spooler refuses.
            t.argv.emplace_back(text.substr(0, end));
            if (end == std::string_view::npos) break;
            text.remove_prefix(end);
        }
        t.pipe = true;
    } else {
        t.pipe = false;
        t.path = text;
    }
    return t;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool to_file(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool to_spooler(const std::vector<std::string>& argv, std::string_view bytes) {
    if (argv.empty()) return false;
    int fds[2];
    // Close-on-exec keeps the child from inheriting the write end; holding it open itself, it
    // would never see the end of its input.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 does not carry close-on-exec, so descriptor 0 survives into the
    // spooler.
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    // The spooler's messages would land on the viewer's screen.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Has to follow the opening of descriptor 1, because it copies what that refers to at this
    // point.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    // posix_spawnp returns the error number itself, and no child has to be waited for in this
    // case.
    if (rc != 0) {
        ::close(fds[1]);
        return false;
    }
    // A spooler that ends early makes the write fail with EPIPE: SIGPIPE is held back
    // for this thread while it writes, and one that came is taken off again.
    sigset_t pipe_signal, old_mask;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
    bool ok = write_all(fds[1], bytes);
    const timespec no_wait{0, 0};
    // Has to run before the old mask returns, or a pending SIGPIPE would be delivered then. The
    // zero timeout makes it return at once when none is pending.
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    // Closing the write end tells the spooler that its input is complete. Waiting first could
    // block forever, with each side waiting for the other.
    ok = ::close(fds[1]) == 0 && ok;
    int status = 0;
    // Reached after a failed write as well, so that the child is reaped.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// "LPT1:" and "lpt1" both become "lpt1".
std::string printer_key(std::string_view device) {
    if (device.ends_with(':')) device.remove_suffix(1);
    return lower_ascii(std::string(device));
}

PrinterTable::PrinterTable(std::string_view entries) {
    m_targets["lpt1"] = spooler({"lpr"});
    for (const char* name : {"lpt2", "lpt3", "com1", "com2"}) m_targets[name] = spooler({"lpr", "-P", name});
    while (!entries.empty()) {
        size_t semi = entries.find(';');
        std::string_view entry = entries.substr(0, semi);
        entries = semi == std::string_view::npos ? std::string_view() : entries.substr(semi + 1);
        size_t eq = entry.find('=');
        // An entry without "=" or without a name is skipped, and the ones after it still count.
        if (eq == std::string_view::npos || eq == 0) continue;
        // Assignment replaces a default or an earlier entry for the same device, so the last one
        // wins.
        m_targets[printer_key(entry.substr(0, eq))] = parse_target(entry.substr(eq + 1));
    }
}

PrinterTarget PrinterTable::target(std::string_view device) const {
    const std::string key = printer_key(device);
    auto at = m_targets.find(key);
    if (at != m_targets.end()) return at->second;
    // An unlisted device is passed to lpr as a queue name: "LPT9:" becomes "lpr -P lpt9".
    return spooler({"lpr", "-P", key});
}

bool send_to_printer(const PrinterTarget& target, std::string_view bytes) {
    return target.pipe ? to_spooler(target.argv, bytes) : to_file(target.path, bytes);
}

}  // namespace vhelp
