// The service layer over the virtual console: the wait's order, Break, the
// end-of-run hook, timers, and child programs.
#include "editor/system/services.hh"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "editor/system/os_error.hh"
#include "editor/system/system_commands.hh"
#include "platform/signals.hh"
#include "platform/terminal_console.hh"
#include "platform/virtual_console.hh"

namespace virno {
namespace {

using platform::ConsoleEvent;
using platform::EventKind;
using platform::KeyEvent;
using platform::MouseAction;
using platform::MouseEvent;
using platform::VirtualConsole;

// Waits (polling) until the condition holds; false after two seconds.
template <typename F>
bool eventually(F condition) {
    // The condition is tried before the first sleep and may run 400 times, so it must be one that
    // can be repeated without changing anything.
    for (int i = 0; i < 400; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

struct ServicesTest : testing::Test {
    VirtualConsole console{{25, 80}};
    // Declared after the console it refers to: members are built in this order and destroyed in
    // reverse, so the console outlives the services.
    Services services{console};
    void SetUp() override { ASSERT_EQ(services.start(), 0); }
    // The break request belongs to the process, not to the fixture. Left set, it would end the
    // first read of a later test.
    void TearDown() override { platform::signals::clear_break(); }
};

TEST_F(ServicesTest, WaitTakesKeysBeforeMouseBeforeScreenEvents) {
    console.push_mouse(MouseEvent{MouseAction::press, 1, 3, 4, 0});
    console.resize({30, 100});
    console.push_key(KeyEvent{'a', 0x1E, 0, false});
    // The events must have left the console and reached the services before the first wait.
    // Otherwise wait() could report whichever came first instead of choosing by rank.
    ASSERT_TRUE(eventually([&] { return console.pending_events() == 0 && services.key_waiting(); }));
    ASSERT_TRUE(eventually([&] { return !services.mouse_queue_empty(); }));

    // Pushed as mouse, resize, key, but reported as key, mouse, resize.
    WaitResult first = services.wait(1000);
    EXPECT_EQ(first.kind, WaitKind::key);
    EXPECT_EQ(first.key.character, 'a');
    WaitResult second = services.wait(1000);
    EXPECT_EQ(second.kind, WaitKind::mouse);
    EXPECT_EQ(second.mouse.kind, MouseKind::button_down);
    EXPECT_EQ(second.mouse.row, 3);
    EXPECT_TRUE(services.button_down(1));
    EXPECT_EQ(services.wait(1000).kind, WaitKind::resize);
    EXPECT_EQ(services.wait(20).kind, WaitKind::timeout);

    console.close_input();
    EXPECT_EQ(services.wait(1000).kind, WaitKind::end_of_input);
    EXPECT_EQ(services.read_key(), KeyEvent{});  // no key will come: empty, not a hang
}

TEST_F(ServicesTest, ShiftStateComesFromTheLastKey) {
    console.push_key(KeyEvent{0, 0x8D, platform::shift_bits::any_ctrl | platform::shift_bits::left_shift, false});
    const KeyEvent key = services.read_key();
    EXPECT_EQ(key.scan, 0x8D);
    const ShiftKeys keys = services.shift_state();
    EXPECT_TRUE(keys.shift);
    EXPECT_TRUE(keys.ctrl);
    EXPECT_FALSE(keys.scroll_lock);
}

TEST_F(ServicesTest, BreakEndsAWaitingReadWithAnEmptyKey) {
    std::thread breaker([] {
        // The delay gives the main thread time to be inside read_key() when the request comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        platform::signals::request_break();
    });
    EXPECT_EQ(services.read_key(), KeyEvent{});
    breaker.join();
    // The read that was ended does not use up the request, which stays pending until it is
    // cleared.
    EXPECT_TRUE(services.break_pending());
}

TEST_F(ServicesTest, TerminationRunsTheHookOnTheWaitingThreadFirst) {
    std::thread::id hook_thread;
    int hook_signal = 0;
    services.set_terminate_hook([&](int sig) {
        hook_thread = std::this_thread::get_id();
        hook_signal = sig;
    });
    // The key goes in ahead of the termination, so arrival order alone would report it first.
    console.push_key(KeyEvent{'x', 0x2D, 0, false});
    ConsoleEvent term;
    term.kind = EventKind::terminate;
    term.signal = 15;
    console.push_event(term);
    ASSERT_TRUE(eventually([&] { return console.pending_events() == 0; }));
    const WaitResult result = services.wait(1000);
    EXPECT_EQ(result.kind, WaitKind::terminate);  // before the waiting key
    EXPECT_EQ(result.signal, 15);
    EXPECT_EQ(hook_signal, 15);
    // The hook ran inside wait() on the caller's thread, not on the one that reads input.
    EXPECT_EQ(hook_thread, std::this_thread::get_id());
    EXPECT_EQ(services.wait(1000).kind, WaitKind::key);  // reported once
}

TEST_F(ServicesTest, RepeatTimerTicksUntilStopped) {
    services.start_repeat_timer(std::chrono::milliseconds(5));
    const WaitResult tick = services.wait(2000);
    EXPECT_EQ(tick.kind, WaitKind::repeat);
    EXPECT_EQ(tick.mouse.kind, MouseKind::tick);
    services.stop_repeat_timer();
    // 50 ms is ten periods of the timer, so one that still ran would show up here.
    EXPECT_EQ(services.wait(50).kind, WaitKind::timeout);
}

TEST_F(ServicesTest, FullMouseQueueDropsAndBeeps) {
    for (int i = 0; i < 41; ++i) console.push_mouse(MouseEvent{MouseAction::press, 1, 0, i, 0});
    // Waits for the beep as well as for the empty console, because the beep shows that the 41st
    // press was handled and dropped.
    ASSERT_TRUE(eventually([&] { return console.pending_events() == 0 && console.beeps() == 1; }));
    int taken = 0;
    QueuedMouseEvent event;
    while (services.take_mouse_event(event)) ++taken;
    EXPECT_EQ(taken, 40);
}

// A script on a pipe reaches the main thread whole and in order, although the
// input thread hands it over a buffer at a time and the script is longer than
// the key queue holds: taking keys one by one (wait) and in runs
// (take_waiting_keys) gives back exactly the bytes written, and a run stops at
// the first key its filter refuses, which the next wait reports.
TEST(ServicesStream, LongScriptArrivesWholeAndInOrder) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string script;
    // Each line is 10 bytes: "line", five digits and the newline. 9000 of them make 90000 bytes,
    // more than the 65536 checked below.
    for (int i = 0; i < 9000; ++i) script += "line" + std::to_string(10000 + i) + "\n";
    ASSERT_GT(script.size(), 65536u);
    // Writing needs its own thread, since a full pipe blocks the writer until the other side
    // reads. Closing the write end afterwards lets the console see the end of input.
    std::thread writer([&] {
        for (size_t at = 0; at < script.size();) {
            const ssize_t n = ::write(fds[1], script.data() + at, std::min<size_t>(script.size() - at, 7000));
            if (n <= 0) break;
            // write() may accept fewer bytes than asked for, so the position moves by what it
            // reports.
            at += static_cast<size_t>(n);
        }
        ::close(fds[1]);
    });
    std::unique_ptr<platform::Console> console = platform::open_stream_console(fds[0]);
    std::string got;
    {
        Services services(*console);
        ASSERT_EQ(services.start(), 0);
        // Let the queue fill up to its limit before anything is taken.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The newline of the script arrives as the Enter key, '\r', and is turned back so that the
        // result can be compared byte for byte.
        auto text_of = [](const KeyEvent& k) { return k.character == '\r' ? '\n' : static_cast<char>(k.character); };
        KeyEvent run[50];
        for (;;) {
            const WaitResult r = services.wait(5000);
            // A timeout also lands here and fails the check, so lost input ends the loop instead
            // of hanging it.
            if (r.kind != WaitKind::key) {
                EXPECT_EQ(r.kind, WaitKind::end_of_input);
                break;
            }
            got += text_of(r.key);
            // Letters and digits in runs; the Enter each line ends with is left to the wait.
            const size_t n = services.take_waiting_keys(50, [](const KeyEvent& k) { return k.character != '\r'; }, run);
            // For the first line the wait gives "l" and the run at most the 8 characters
            // "ine10000". The next wait then gives the Enter. A run may be shorter, even empty,
            // when no more keys are waiting.
            for (size_t i = 0; i < n; ++i) got += text_of(run[i]);
            EXPECT_LE(n, 50u);
        }
        services.stop();
    }
    // The writer must finish before the read end is closed, because writing to a pipe without a
    // reader raises SIGPIPE.
    writer.join();
    ::close(fds[0]);
    EXPECT_EQ(got.size(), script.size());
    // A plain truth check keeps a failure from printing both 90000-byte texts.
    EXPECT_TRUE(got == script) << "keys lost or out of order";
}

// Sets an environment variable for one test.
struct ScopedEnv {
    std::string name;
    // Empty when the variable was not set, so the destructor removes it instead of leaving an
    // empty value behind.
    std::optional<std::string> old;
    ScopedEnv(const char* n, const char* value) : name(n) {
        // The value is copied before setenv(), which may invalidate the pointer that getenv()
        // returned. A null value removes the variable for the test.
        if (const char* v = std::getenv(n)) old = v;
        if (value) setenv(n, value, 1);
        else unsetenv(n);
    }
    ~ScopedEnv() {
        if (old) setenv(name.c_str(), old->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

// A file that cannot be opened reads as an empty string.
std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ServicesTest, ShellCommandCapturesOutputIntoAFile) {
    ScopedEnv shell("SHELL", "/bin/sh");
    const std::string path = testing::TempDir() + "virno_capture.txt";
    // The temporary stream is closed at the end of this statement, so the old contents are on disk
    // before the command runs.
    std::ofstream(path) << "old contents that must go\n";
    testing::internal::CaptureStdout();
    const ChildResult result =
        run_system_command(services, ShellMode::dos_nowait, "/C " + path + " echo captured; echo to-err >&2; exit 3");
    const std::string shown = testing::internal::GetCapturedStdout();
    // The line sent to standard error is here too: the child's two output streams are joined, on
    // the screen as in the file.
    EXPECT_EQ(shown, "captured\nto-err\n");  // shown as it is written to the file
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.exit_status, 3);  // seen, but not an error of the command
    EXPECT_EQ(read_file(path), "captured\nto-err\n");
    EXPECT_FALSE(console.suspended());
    EXPECT_TRUE(console.pause_prompts().empty());
    EXPECT_EQ(services.wait(1000).kind, WaitKind::repaint);
    std::remove(path.c_str());
}

TEST_F(ServicesTest, DosWithACommandWaitsForAKeyAfterwards) {
    ScopedEnv shell("SHELL", "/bin/sh");
    // The child's run is a pause in which the console hands out no input.
    const ChildResult result = run_system_command(services, ShellMode::dos, "true");
    EXPECT_EQ(result.error, 0);
    // Must be an ASSERT, since the next line takes element 0.
    ASSERT_EQ(console.pause_prompts().size(), 1u);
    EXPECT_NE(console.pause_prompts()[0].find("Press any key to continue"), std::string::npos);
}

TEST_F(ServicesTest, ShellCommandErrors) {
    {
        ScopedEnv shell("SHELL", "/bin/sh");
        // Blanks alone count as no command, and so does a capture file with nothing after it: both
        // give error 3.
        EXPECT_EQ(run_system_command(services, ShellMode::dos_quiet, "  ").error, 3);
        EXPECT_EQ(run_system_command(services, ShellMode::dos_nowait, "").error, 3);
        EXPECT_EQ(run_system_command(services, ShellMode::dos, "/c out.txt").error, 3);
        // The directory does not exist, so the output file cannot be created. The error is the one
        // for ENOENT, 9, with the path as its operand.
        const ChildResult missing_dir = run_system_command(services, ShellMode::dos_nowait, "/c /nonexistent/dir/f true");
        EXPECT_EQ(missing_dir.error, 9);
        EXPECT_EQ(missing_dir.operand, "/nonexistent/dir/f");
    }
    {
        ScopedEnv shell("SHELL", "/nonexistent/shell");
        EXPECT_EQ(run_system_command(services, ShellMode::dos_nowait, "true").error, 40);
    }
    // A command that could not start must still give the console back.
    EXPECT_FALSE(console.suspended());
}

TEST_F(ServicesTest, HelpViewerMissing) {
    // With no usable directory in PATH the viewer cannot be found, whatever is installed on the
    // machine.
    ScopedEnv path("PATH", "/nonexistent");
    EXPECT_EQ(run_help_viewer(services, {"set", "color"}).error, 159);
}

TEST(OsError, ErrnoValuesMapToErrorNumbers) {
    const std::pair<int, int> cases[] = {{0, 0},        {ENOENT, 9},  {ENOTDIR, 10}, {EMFILE, 11}, {EACCES, 8},
                                         {EPERM, 8},    {EISDIR, 8},  {ENOMEM, 30},  {EXDEV, 14},  {EROFS, 52},
                                         {ENOSPC, 57},  {EIO, 56},    {ETXTBSY, 132}, {EINVAL, 151}};
    for (auto [value, number] : cases) EXPECT_EQ(os_error(value).number, number) << value;
    // EINVAL passes its symbolic name on as the operand, while ENOENT leaves the operand empty for
    // the caller to fill.
    EXPECT_EQ(os_error(EINVAL).operand, "EINVAL");
    EXPECT_EQ(os_error(ENOENT).operand, "");
}

}  // namespace
}  // namespace virno

#include "editor/system/cursor_shapes.hh"

namespace virno {
namespace {

TEST(CursorShapes, DefaultsAndTerminalShapes) {
    EXPECT_EQ(default_cursor_shapes(), (CursorShapes{{13, 14}, {7, 14}}));
    // With an argument of 14 or 8 both shapes end one below it, at 13 and 7.
    EXPECT_EQ(default_cursor_shapes(14), (CursorShapes{{11, 13}, {5, 13}}));
    EXPECT_EQ(default_cursor_shapes(8), (CursorShapes{{6, 7}, {2, 7}}));
    const CursorShapes d = default_cursor_shapes();
    EXPECT_EQ(terminal_cursor_shape(d.overtype), platform::CursorShape::underline);
    EXPECT_EQ(terminal_cursor_shape(d.insert), platform::CursorShape::block);
    // A start greater than the end hides the cursor, while an end far too large, as in {0, 99},
    // still gives a block.
    EXPECT_EQ(terminal_cursor_shape({5, 3}), platform::CursorShape::hidden);
    EXPECT_EQ(terminal_cursor_shape({0, 99}), platform::CursorShape::block);
}

}  // namespace
}  // namespace virno
