// libFuzzer target: the viewer's command line and keys. The bytes give the topic
// words, the screen's size and a stream of keys, typed commands and mouse actions,
// all run against the test database on a virtual console until the viewer ends or
// the input does. Whatever they do, the viewer must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/virtual_console.hh"
#include "tests/vhelp/help_fixtures.hh"
#include "vhelp/app/viewer.hh"
#include "vhelp/input/event_queue.hh"

namespace {

// The start-up folder, with the test database compiled into it once.
const std::string& start_folder() {
    static const std::string dir = [] {
        std::ifstream in(vhelp::test::source_root() + "/tests/vhelp/viewer_data/viewer.vhs");
        std::ostringstream text;
        text << in.rdbuf();
        vhelp::HelpSource source;
        std::vector<uint8_t> db = vhelp::test::compile({{"viewer.vhs", text.str()}}, source);
        std::string d = vhelp::test::temp_dir();
        vhelp::test::write_file(d, "VREF50.HLP", db);
        return d;
    }();
    return dir;
}

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_at < m_size; }
    uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

constexpr uint16_t kMouseCodes[] = {vhelp::kMousePress1, vhelp::kMouseRelease1, vhelp::kMousePress2,
                                    vhelp::kMouseRelease2, vhelp::kMouseMove1,   vhelp::kMouseMove2,
                                    vhelp::kMouseTimer,    vhelp::kMouseWheelUp, vhelp::kMouseWheelDown};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    // Up to three topic words of up to 40 bytes each, ended by a 0 byte.
    std::vector<std::string> words;
    const int count = in.next() % 4;
    for (int w = 0; w < count; ++w) {
        std::string word;
        for (uint8_t c; (c = in.next()) != 0 && word.size() < 40;) word.push_back(static_cast<char>(c));
        if (!word.empty()) words.push_back(word);
    }
    const int rows = 1 + in.next() % 70;
    const int cols = 80 + in.next() % 100;

    std::vector<vhelp::InputEvent> events;
    while (in.more() && events.size() < 4000) {
        const uint8_t op = in.next();
        switch (op % 8) {
            case 0: case 1: case 2: case 3: {   // any key code
                const uint8_t scan = in.next(), ch = in.next();
                events.push_back({vhelp::EventType::kKey, vhelp::key_code(scan, ch), 0, 0});
                break;
            }
            case 4:   // a character typed
                events.push_back({vhelp::EventType::kKey, vhelp::key_code(0, in.next()), 0, 0});
                break;
            case 5:   // Enter
                events.push_back({vhelp::EventType::kKey, 0x1C0D, 0, 0});
                break;
            case 6: {   // a mouse action anywhere, off the screen too
                const uint16_t code = kMouseCodes[in.next() % std::size(kMouseCodes)];
                const uint16_t row = in.next(), col = in.next();
                events.push_back({vhelp::EventType::kMouse, code, col, row});
                break;
            }
            case 7: {   // a command typed and run
                const int length = in.next() % 24;
                for (int i = 0; i < length; ++i) events.push_back({vhelp::EventType::kKey, in.next(), 0, 0});
                events.push_back({vhelp::EventType::kKey, 0x1C0D, 0, 0});
                break;
            }
        }
    }

    virno::platform::VirtualConsole console({rows, cols});
    vhelp::EventQueue queue;
    queue.post_all(events);
    queue.close();   // once the events are used up, the viewer's input ends
    vhelp::ViewerOptions options;
    options.words = words;
    options.cwd = start_folder();
    options.start_threads = false;
    // Printing goes nowhere; no spooler is started.
    options.printers = "lpt1=/dev/null;lpt2=/dev/null;lpt3=/dev/null;com1=/dev/null;com2=/dev/null";
    {
        vhelp::Viewer viewer(console, queue, options);
        if (!viewer.start()) viewer.run();
    }
    // Copies made by the run go, so that the folder does not grow from run to run.
    std::remove((start_folder() + "/VHELP.TXT").c_str());
    return 0;
}
