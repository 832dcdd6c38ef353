// vhelp: the help viewer of the virno editor. Started with the words of a topic,
// it shows the topic of the help database VREF50.HLP and ends on QUIT or Ctrl+X.
#include <limits.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.hh"
#include "platform/signals.hh"
#include "platform/terminal_console.hh"
#include "vhelp/app/vhelp_usage.hh"
#include "vhelp/app/viewer.hh"

#ifndef VHELP_DATA_DIR
// Starts the viewer and hands its exit code to the shell. Requests for help or the version are
// answered first, then the terminal is checked, and the environment is gathered into one options
// structure before the console is opened. The viewer's start may already yield an exit code, in
// which case its run is skipped. The console outlives the viewer and is given back before anything
// more is printed.
#define VHELP_DATA_DIR "/usr/local/share/virno"
#endif
#ifndef VHELP_VERSION
#define VHELP_VERSION "5.0"
#endif

namespace {

std::string env(const char* name) {
    // getenv returns null for an unset variable, which a std::string can't be built from; unset
    // and empty therefore look the same to callers.
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string current_directory() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
        // Only ERANGE, a buffer too small for the path, is worth another try with double the size.
        if (errno != ERANGE) return ".";
        buffer.resize(buffer.size() * 2);
    }
}

std::string program_directory(const char* argv0) {
    std::vector<char> buffer(PATH_MAX + 1);
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // readlink adds no terminating null, so the length must come from n. The result keeps its
    // slash: "/usr/bin/vhelp" gives "/usr/bin/", and a bare "vhelp" from argv gives an empty
    // string.
    std::string path = n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string config_directory() {
    std::string base = env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over as if unset.
    if (base.empty() || base[0] != '/') {
        std::string home = env("HOME");
        if (home.empty()) return {};
        base = home + "/.config";
    }
    return base + "/vhelp";
}

int terminal_columns() {
    struct winsize ws {};
    // Any of the three may be redirected, so the first that reports a nonzero width decides.
    for (int fd : {STDOUT_FILENO, STDIN_FILENO, STDERR_FILENO})
        if (::ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
    return 80;
}

// The refusal of a narrow screen: a message on the terminal, then one key.
int refuse_narrow_screen() {
    std::fprintf(stderr, "VHELP Error: VHELP requires at least an %u column display\n", vhelp::kMinimumColumns);
    std::fprintf(stderr, "Press any key...\n");
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) == 0) {
        termios raw = saved;
        // Without ICANON a single key arrives without Enter.
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
        char c;
        // Only a read interrupted by a signal is repeated; end of input or another error ends the
        // wait too.
        while (::read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) {
        }
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    }
    return vhelp::kNarrowExitCode;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(vhelp::kUsageText, stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vhelp %s\n", VHELP_VERSION);
        return 0;
    }
    if (!::isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "vhelp: the help viewer needs a terminal (standard input is not one)\n");
        return 1;
    }
    // Ctrl+C and Ctrl+Break set the break flag; the console's handlers give the
    // terminal back on every way out. A spooler that ends early must not end us.
    virno::platform::signals::install();
    ::signal(SIGPIPE, SIG_IGN);
    if (terminal_columns() < vhelp::kMinimumColumns) return refuse_narrow_screen();

    vhelp::ViewerOptions options;
    options.words.assign(argv + 1, argv + argc);
    options.cwd = current_directory();
    options.program_dir = program_directory(argv[0]);
    options.vhelp_variable = env("VHELP");
    options.path_variable = env("PATH");
    options.config_dir = config_directory();
    options.data_dir = VHELP_DATA_DIR;
    options.printers = env("VHELP_PRINTERS");
    options.utf8 = virno::platform::locale_is_utf8();
    options.mono = !env("NO_COLOR").empty();

    std::unique_ptr<virno::platform::Console> console;
    try {
        console = virno::platform::open_console();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vhelp: cannot use the terminal: %s\n", e.what());
        return 1;
    }
    int code = 0;
    bool narrow = false;
    {
        // The inner block destroys the viewer, then the queue it was given, while the console
        // still exists.
        vhelp::EventQueue queue;
        vhelp::Viewer viewer(*console, queue, options);
        std::optional<int> ended = viewer.start();
        if (ended) {
            code = *ended;
            narrow = code == vhelp::kNarrowExitCode;
        } else {
            code = viewer.run();
        }
    }
    console->restore();
    console.reset();
    // The message has to wait until here, when the console has let go of the terminal.
    if (narrow) return refuse_narrow_screen();
    return code;
}
