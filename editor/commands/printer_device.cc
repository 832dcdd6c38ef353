// Printer devices: a file appended to, or a pipe into a spooler program
// started without a shell, watched so that a spooler that fails is reported
// and never leaves the editor waiting.
#include "editor/commands/printer_device.hh"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"
#include "platform/child_process.hh"

// Carries printed bytes to a file or into a child process's standard input. printer_route decides
// which, open sets up the descriptors, and write, check and close then tell the two apart by
// child_, which is above 0 only for a pipe. exit_status_ stays -1 until the child has been reaped,
// and each waitpid depends on that, so that a reaped process is not waited for again. Failures of
// a started spooler end in spooler_failed, which releases the descriptors and forgets the child.
extern char** environ;

namespace virno {
namespace {

constexpr size_t kMostErrorText = 4096;
constexpr int kMostCloseWaitMs = 10000;

std::vector<std::string> split_blanks(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while ((i = text.find_first_not_of(' ', i)) != std::string_view::npos) {
        size_t j = std::min(text.find(' ', i), text.size());
        out.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// A write that ends with EPIPE instead of a SIGPIPE when the reader is gone.
ssize_t write_quietly(int fd, const char* data, size_t size) {
    sigset_t pipe_signal, old;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &old);
    const ssize_t n = ::write(fd, data, size);
    const int err = errno;
    if (n < 0 && err == EPIPE) {
        // The failed write left a SIGPIPE pending for this thread; taking it with a zero timeout
        // keeps it from being delivered when the old mask comes back. The call may change errno,
        // hence the saved copy.
        const timespec none{};
        sigtimedwait(&pipe_signal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = err;
    return n;
}

// A death by signal becomes 128 plus the signal's number, as shells report it: signal 9 gives 137.
int exit_code_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

// "LPT1:" gives the key "LPT1", so VIRNO_LPT1 is asked first and the last resort is
// virno-lpt1.prn. An empty variable counts as unset.
PrinterRoute printer_route(std::string_view device) {
    std::string key;
    for (char c : device)
        if (c != ':') key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    PrinterRoute route;
    const std::string variable = "VIRNO_" + key;
    if (const char* value = std::getenv(variable.c_str()); value && *value) {
        std::string_view v = value;
        if (v.front() == '|') {
            route.pipe = true;
            route.program = split_blanks(v.substr(1));
        } else {
            route.path = std::string(v);
        }
        return route;
    }
    if (std::string lp = platform::find_on_path("lp"); !lp.empty()) {
        route.pipe = true;
        route.program = {lp};
        return route;
    }
    std::string name = "virno-";
    for (char c : key) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    name += ".prn";
    const char* home = std::getenv("HOME");
    route.path = home && *home ? std::string(home) + "/" + name : name;
    route.announce = true;
    return route;
}

PrinterDevice::~PrinterDevice() { discard(); }

void PrinterDevice::discard() {
    if (fd_ >= 0) ::close(fd_);
    if (errors_fd_ >= 0) ::close(errors_fd_);
    fd_ = errors_fd_ = -1;
    child_ = -1;
    exit_status_ = -1;
    errors_.clear();
}

FileError PrinterDevice::open(std::string_view device, std::string& message) {
    // An open device is kept whatever name is passed, so a changed SET PRINTER value takes effect
    // only once the old device is closed or discarded.
    if (fd_ >= 0) return {};
    PrinterRoute route = printer_route(device);
    device_ = std::string(device);
    exit_status_ = -1;
    errors_.clear();
    if (!route.pipe) {
        // Opened without waiting, so that a pipe with no reader is "not ready"
        // instead of a hang; writes then wait as usual.
        fd_ = ::open(route.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
        if (fd_ < 0) return errno == ENXIO ? FileError{kErrDeviceNotReady, device_} : file_error(errno, route.path);
        ::fcntl(fd_, F_SETFL, O_APPEND);
        if (route.announce) message = "Printing to " + route.path;
        return {};
    }
    if (route.program.empty()) return {kErrDeviceNotReady, device_};
    int input[2], errors[2];
    // Close-on-exec matters here: a spooler that inherited the write end of its own input would
    // never see that input end. The copies made by dup2 for the child do not carry the flag.
    if (::pipe2(input, O_CLOEXEC) != 0) return file_error(errno, device_);
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        const int err = errno;
        ::close(input[0]);
        ::close(input[1]);
        return file_error(err, device_);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    std::vector<char*> argv;
    // The pointers lead into route.program's strings, which must stay unchanged until the spawn is
    // done.
    for (std::string& a : route.program) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The spooler starts with no signal blocked (the editor keeps SIGINT to its
    // input thread).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int err = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(errors[1]);
    if (err != 0) {
        ::close(input[1]);
        ::close(errors[0]);
        return file_error(err, route.program[0]);
    }
    // The two ends kept here are made non-blocking: write must be able to watch the child while
    // the pipe is full, and drain_errors must stop when there is nothing to read.
    fd_ = input[1];
    errors_fd_ = errors[0];
    child_ = pid;
    ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    ::fcntl(errors_fd_, F_SETFL, O_NONBLOCK);
    return {};
}

void PrinterDevice::drain_errors(int timeout_ms) {
    if (errors_fd_ < 0) {
        // Without a descriptor this is a plain sleep, which keeps close from spinning when the
        // spooler has closed its standard error early.
        if (timeout_ms > 0) ::poll(nullptr, 0, timeout_ms);
        return;
    }
    pollfd p{errors_fd_, POLLIN, 0};
    if (timeout_ms > 0 && ::poll(&p, 1, timeout_ms) <= 0) return;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(errors_fd_, buf, sizeof buf);
        if (n == 0) {
            // The spooler closed its standard error: nothing more to read.
            ::close(errors_fd_);
            errors_fd_ = -1;
            return;
        }
        if (n < 0) return;
        // Past the limit the text is still read but dropped, so that a talkative spooler does not
        // block on a full pipe. The test comes before the append: 4095 kept bytes can still grow
        // by 512 to 4607.
        if (errors_.size() < kMostErrorText) errors_.append(buf, static_cast<size_t>(n));
    }
}

// Shared end of the failures found by write, check and close: collects the last output, hands on
// its first line and closes both descriptors. The child is signalled only while it is not yet
// reaped, since a reaped process number may be given to another process.
FileError PrinterDevice::spooler_failed(std::string& detail) {
    drain_errors(0);
    const size_t end = errors_.find('\n');
    detail = errors_.substr(0, end);
    if (fd_ >= 0) ::close(fd_);
    if (errors_fd_ >= 0) ::close(errors_fd_);
    fd_ = errors_fd_ = -1;
    if (child_ > 0 && exit_status_ < 0) {
        ::kill(child_, SIGTERM);
        int status = 0;
        ::waitpid(child_, &status, 0);
    }
    child_ = -1;
    return {kErrDeviceNotReady, device_};
}

// Does not wait for a running spooler. One that ended with 0 is recorded but not reported, and a
// later close then skips its wait.
FileError PrinterDevice::check(std::string& detail) {
    if (child_ <= 0 || exit_status_ >= 0) return {};
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) != child_) return {};
    exit_status_ = exit_code_of(status);
    if (exit_status_ != 0) return spooler_failed(detail);
    return {};
}

FileError PrinterDevice::write(std::string_view bytes, std::string& detail) {
    while (!bytes.empty()) {
        const ssize_t n = write_quietly(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n == 0) return {kErrDiskFull, {}};
        if (errno == EINTR) continue;
        if (errno == EPIPE) {
            if (child_ > 0 && exit_status_ < 0) {
                int status = 0;
                ::waitpid(child_, &status, 0);
                exit_status_ = exit_code_of(status);
            }
            return spooler_failed(detail);
        }
        if (errno != EAGAIN || child_ <= 0) return file_error(errno, device_);
        // The spooler is slow: wait for room, reading what it says, until it
        // reads again or ends; a break ends the wait.
        drain_errors(0);
        // At most 100 ms a round, so that a child that ended or a break is noticed even when no
        // room appears.
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, 100);
        if (FileError e = check(detail)) return e;
        poll_break();
    }
    return {};
}

FileError PrinterDevice::close(std::string& detail) {
    if (fd_ < 0) return {};
    const bool pipe = child_ > 0;
    // Closing the write end is what ends the spooler's input, so it has to come before the wait
    // below.
    const int closed = ::close(fd_);
    const int err = errno;
    fd_ = -1;
    if (!pipe) return closed == 0 ? FileError{} : file_error(err, device_);
    // A spooler ends soon after its input does; one that does not is given up.
    for (int waited = 0; exit_status_ < 0; waited += 50) {
        int status = 0;
        if (::waitpid(child_, &status, WNOHANG) == child_) {
            exit_status_ = exit_code_of(status);
            break;
        }
        // waited grows by 50 a pass, so the spooler is given up after 200 passes of at most 50 ms
        // of polling each.
        if (waited >= kMostCloseWaitMs) return spooler_failed(detail);
        drain_errors(50);
        try {
            poll_break();
        } catch (const BreakInterrupt&) {
            // The child is ended and reaped before the break travels on; otherwise child_ would
            // stay set for a device that is already closed.
            spooler_failed(detail);
            throw;
        }
    }
    if (exit_status_ != 0) return spooler_failed(detail);
    if (errors_fd_ >= 0) ::close(errors_fd_);
    errors_fd_ = -1;
    child_ = -1;
    return {};
}

PrinterDevice& printer() {
    // Made at the first call; at program exit its destructor closes whatever is still open.
    static PrinterDevice device;
    return device;
}

void reset_printer() { printer().discard(); }

}  // namespace virno
