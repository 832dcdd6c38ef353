// A small program on the console and the service layer for the end-to-end
// tests: draws a frame, shows each decoded key and mouse event, follows
// resizes and signals. Keys: q ends, z suspends, c crashes (abort), x throws
// out of the loop, d runs a shell command as DOS does, n as DOSNOWAIT.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "editor/system/services.hh"
#include "editor/system/system_commands.hh"
#include "platform/console.hh"
#include "platform/key_layout.hh"
#include "platform/signals.hh"

using namespace virno::platform;

namespace {

// Everything happens in one loop in run(): a wait on the services yields one event, the event
// changes DemoState, and the screen is redrawn whole from that state. The state is local to run()
// and draw() only reads it. Without a screen nothing is drawn and key names go to standard output
// instead. Leaving the loop by return or exception destroys the services and the console before
// main() goes on.
struct DemoState {
    std::string last_key = "none";
    std::string last_mouse = "none";
    int repaints = 0;
    int resizes = 0;
};

// The digits are a minimum width, not a limit: hex(0x1C, 4) gives "001C", while hex(0x100, 2)
// gives "100".
std::string hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

void draw(Console& console, const DemoState& state) {
    const ScreenSize size = console.size();
    fill(console, 0, 0, size.rows, size.cols, ScreenCell{' ', 0x07});
    // A double-line frame across the top row, in code page 437 box bytes.
    std::string top(static_cast<size_t>(size.cols), static_cast<char>(0xCD));
    top.front() = static_cast<char>(0xC9);
    top.back() = static_cast<char>(0xBB);
    write_text(console, 0, 0, top, 0x1E);
    // Written after the top row, so the title replaces the frame characters in columns 2 to 15.
    write_text(console, 0, 2, " console demo ", 0x1E);
    write_text(console, 1, 0, "size " + std::to_string(size.rows) + "x" + std::to_string(size.cols), 0x07);
    write_text(console, 2, 0, "key " + state.last_key, 0x0F);
    write_text(console, 3, 0, "mouse " + state.last_mouse, 0x07);
    write_text(console, 4, 0, "repaints " + std::to_string(state.repaints) + " resizes " + std::to_string(state.resizes), 0x07);
    write_text(console, 6, 0, "colours", 0x4F);  // bright white on red
    console.set_cursor(5, 10);
    console.set_cursor_shape(CursorShape::block);
    console.flush();
}

std::string describe(const KeyEvent& key) {
    return key_event_name(key) + " scan " + hex(key.scan, 2) + " char " + hex(key.character, 2) + " shift " +
           hex(key.shift, 4) + (key.pasted ? " pasted" : "");
}

std::string describe(const virno::QueuedMouseEvent& mouse) {
    // Indexed by the numeric value of the event's kind, so the order must match that enumeration
    // and values must lie in 0 to 7.
    static const char* kinds[] = {"?", "down", "up", "move", "double", "tick", "wheel_up", "wheel_down"};
    return std::string(kinds[static_cast<int>(mouse.kind)]) + " " + std::to_string(mouse.button) + " at " +
           std::to_string(mouse.row) + "," + std::to_string(mouse.col);
}

int run() {
    auto console = open_console();
    virno::Services services(*console);
    if (services.start() != 0) throw std::runtime_error("no input thread");
    // Written only after start() has succeeded; the temporary stream closes the file at the end of
    // the statement.
    if (const char* pid_file = std::getenv("DEMO_PID_FILE")) std::ofstream(pid_file) << getpid() << "\n";
    services.set_terminate_hook([](int sig) {
        if (const char* done = std::getenv("DEMO_DONE_FILE")) std::ofstream(done) << "terminated " << sig << "\n";
    });
    DemoState state;
    if (console->has_screen()) draw(*console, state);
    for (;;) {
        const virno::WaitResult event = services.wait(-1);
        switch (event.kind) {
        case virno::WaitKind::key: {
            const KeyEvent& key = event.key;
            // Here keys are only printed, so q does not end the program. The flush passes each
            // line on at once even when standard output is a pipe.
            if (!console->has_screen()) {
                std::printf("%s\n", key_event_name(key).c_str());
                std::fflush(stdout);
                break;
            }
            // A pasted or shifted letter is no command: a pasted q is merely shown by describe().
            const bool plain = key.shift == 0 && key.scan != 0 && !key.pasted;
            if (plain && key.character == 'q') return 0;
            // When the call returns, z matches none of the tests below and is shown as the last
            // key.
            if (plain && key.character == 'z') signals::suspend_process();
            if (plain && key.character == 'c') std::abort();
            if (plain && key.character == 'x') throw std::runtime_error("demo failure");
            if (plain && (key.character == 'd' || key.character == 'n')) {
                const auto mode = key.character == 'd' ? virno::ShellMode::dos : virno::ShellMode::dos_nowait;
                const virno::ChildResult result =
                    virno::run_system_command(services, mode, "stty -a > child.txt; echo CHILD-RAN");
                // The break keeps this result from being overwritten by describe(key) below.
                state.last_key = "child error " + std::to_string(result.error) + " status " +
                                 std::to_string(result.exit_status);
                break;
            }
            state.last_key = describe(key);
            break;
        }
        case virno::WaitKind::mouse: state.last_mouse = describe(event.mouse); break;
        // Counting is enough, since draw() asks the console for its size each time.
        case virno::WaitKind::resize: ++state.resizes; break;
        case virno::WaitKind::repaint: ++state.repaints; break;
        case virno::WaitKind::terminate: return 0;  // the hook has run
        case virno::WaitKind::end_of_input: std::printf("end\n"); return 0;
        default: break;
        }
        // The breaks above leave only the switch, so each event that does not end the loop leads
        // to a redraw.
        if (console->has_screen()) draw(*console, state);
    }
}

}  // namespace

// Status 0 stands for q, termination and end of input, 1 for an exception such as the one from x.
// The abort from c never reaches the handler.
int main() {
    try {
        return run();
    } catch (const std::exception& e) {
        // The console is gone (its destructor ran): the message lands on the shell screen.
        std::fprintf(stderr, "console_demo: %s\n", e.what());
        return 1;
    }
}
