// A small program on the console for the end-to-end tests: draws a frame,
// shows each decoded key and mouse event, follows resizes and signals.
// Keys: q ends, z suspends, c crashes (abort), x throws out of main's loop.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/console.hh"
#include "platform/key_layout.hh"
#include "platform/signals.hh"

using namespace virno::platform;

namespace {

struct DemoState {
    std::string last_key = "none";
    std::string last_mouse = "none";
    int repaints = 0;
    int resizes = 0;
};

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

std::string describe(const MouseEvent& mouse) {
    static const char* actions[] = {"press", "release", "motion", "wheel_up", "wheel_down"};
    return std::string(actions[static_cast<int>(mouse.action)]) + " " + std::to_string(mouse.button) + " at " +
           std::to_string(mouse.row) + "," + std::to_string(mouse.col);
}

int run() {
    auto console = open_console();
    if (const char* pid_file = std::getenv("DEMO_PID_FILE")) std::ofstream(pid_file) << getpid() << "\n";
    DemoState state;
    if (console->has_screen()) draw(*console, state);
    for (;;) {
        auto event = console->poll_event(-1);
        if (!event) continue;
        switch (event->kind) {
        case EventKind::key:
            if (!console->has_screen()) {
                std::printf("%s\n", key_event_name(event->key).c_str());
                break;
            }
            if (event->key.character == 'q' && event->key.shift == 0) return 0;
            if (event->key.character == 'z' && event->key.shift == 0) signals::suspend_process();
            if (event->key.character == 'c' && event->key.shift == 0) std::abort();
            if (event->key.character == 'x' && event->key.shift == 0) throw std::runtime_error("demo failure");
            state.last_key = describe(event->key);
            break;
        case EventKind::mouse: state.last_mouse = describe(event->mouse); break;
        case EventKind::resize: ++state.resizes; break;
        case EventKind::repaint: ++state.repaints; break;
        case EventKind::terminate:
            if (const char* done = std::getenv("DEMO_DONE_FILE")) std::ofstream(done) << "terminated " << event->signal << "\n";
            return 0;
        case EventKind::end_of_input: std::printf("end\n"); return 0;
        }
        if (console->has_screen()) draw(*console, state);
    }
}

}  // namespace

int main() {
    try {
        return run();
    } catch (const std::exception& e) {
        // The console is gone (its destructor ran): the message lands on the shell screen.
        std::fprintf(stderr, "console_demo: %s\n", e.what());
        return 1;
    }
}
