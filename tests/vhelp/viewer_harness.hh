// Runs the viewer on a virtual console with a help database compiled from a
// source, feeding its event queue and reading its screen after each step.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/virtual_console.hh"
#include "vhelp/app/viewer.hh"
#include "vhelp/input/event_queue.hh"

namespace vhelp::test {

// Key codes the tests press.
namespace key {
inline constexpr uint16_t kEsc = 0x011B, kEnter = 0x1C0D, kTab = 0x0F09, kShiftTab = 0x0F00, kF1 = 0x3B00,
                          kF3 = 0x3D00, kF5 = 0x3F00, kF6 = 0x4000, kShiftF1 = 0x5400, kUp = 0x4800,
                          kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00, kEnd = 0x4F00, kHome = 0x4700,
                          kIns = 0x5200, kDel = 0x5300, kBackspace = 0x0E08, kPgUp = 0x4900, kPgDn = 0x5100,
                          kCtrlPgUp = 0x8400, kCtrlPgDn = 0x7600, kCtrlHome = 0x7700, kPadPlus = 0x4E2B,
                          kPadMinus = 0x4A2D, kCtrlT = 0x1414, kCtrlS = 0x1F13, kCtrlD = 0x2004,
                          kCtrlF = 0x2106, kCtrlH = 0x2308, kCtrlL = 0x260C, kCtrlX = 0x2D18, kAltF = 0x2100,
                          kAltE = 0x1200, kAltV = 0x2F00, kAltS = 0x1F00, kAltH = 0x2300;
}  // namespace key

// The database every viewer test starts from (tests/vhelp/viewer_data/viewer.vhs).
std::string viewer_source();

struct HarnessOptions {
    std::vector<std::string> words{};        // the command line's topic words
    virno::platform::ScreenSize size{25, 80};
    std::string source = viewer_source();    // compiled into VREF50.HLP in the start-up folder
    std::optional<std::vector<uint8_t>> database{};   // these bytes instead (a damaged file)
    bool no_database = false;
    std::string profile{};                   // VHELP.PRO's text, when not empty
    std::string printers{};                  // as $VHELP_PRINTERS
};

class ViewerHarness {
public:
    explicit ViewerHarness(HarnessOptions options = {});
    ~ViewerHarness();

    // Starts the viewer and waits until it waits for input (or has ended).
    void start();
    // Posts events, then waits until the viewer waits again.
    void key(uint16_t code);
    void keys(std::initializer_list<uint16_t> codes);
    // Keys queued all at once, so that the viewer finds the later ones waiting.
    void burst(std::initializer_list<uint16_t> codes);
    void type(std::string_view text);     // characters, as typed
    void command(std::string_view text);  // typed on the command line, then Enter
    void mouse(uint16_t code, int row, int col);
    void click(int row, int col, int button = 1);   // press and release
    void resize(int rows, int cols);

    bool ended() const { return m_ended; }
    // Waits for the viewer to end and gives its exit code.
    int exit_code();

    std::string row(int r) const;   // code page 437 box bytes as ASCII: + - |
    std::string screen() const;
    uint8_t attribute(int r, int c) const;
    bool shows(std::string_view text) const { return screen().find(text) != std::string::npos; }
    std::string title() const;      // the topic window's title (row 1)
    Viewer& viewer() { return *m_viewer; }
    const std::string& dir() const { return m_dir; }
    virno::platform::VirtualConsole& console() { return *m_console; }

private:
    void post(const InputEvent& event);
    void settle();

    HarnessOptions m_options;
    std::string m_dir;
    std::unique_ptr<virno::platform::VirtualConsole> m_console;
    EventQueue m_queue;
    std::unique_ptr<Viewer> m_viewer;
    std::thread m_thread;
    std::atomic<bool> m_ended{false};
    int m_code = -1;
};

}  // namespace vhelp::test
