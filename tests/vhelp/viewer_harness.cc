// The viewer harness.
#include "tests/vhelp/viewer_harness.hh"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/vhelp/help_fixtures.hh"

namespace vhelp::test {

// Drives a Viewer on a thread of its own while the test's thread posts events and reads the
// virtual console. The constructor fills the start-up folder and builds the viewer, start launches
// the thread, and the input methods post and then settle, so that the screen is read once the
// viewer waits again. The threads share the queue, m_ended and m_code; m_code is set before
// m_ended, and exit_code joins the thread before reading it.
std::string viewer_source() {
    std::ifstream in(source_root() + "/tests/vhelp/viewer_data/viewer.vhs");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ViewerHarness::ViewerHarness(HarnessOptions options) : m_options(std::move(options)), m_dir(temp_dir()) {
    m_console = std::make_unique<virno::platform::VirtualConsole>(m_options.size);
    // Given bytes win even when no_database is set; the source is compiled only when neither is.
    if (m_options.database) {
        write_file(m_dir, "VREF50.HLP", *m_options.database);
    } else if (!m_options.no_database) {
        HelpSource source;
        std::vector<uint8_t> db = compile({{"viewer.vhs", m_options.source}}, source);
        // A constructor cannot use gtest's fatal ASSERT macros, so a failure is recorded and the
        // set-up goes on.
        EXPECT_TRUE(source.errors.empty()) << "the test database does not compile";
        write_file(m_dir, "VREF50.HLP", db);
    }
    if (!m_options.profile.empty()) write_file(m_dir, "VHELP.PRO", bytes_of(m_options.profile));
    ViewerOptions v;
    v.words = m_options.words;
    v.cwd = m_dir;
    v.printers = m_options.printers;
    v.start_threads = false;
    v.utf8 = true;
    m_viewer = std::make_unique<Viewer>(*m_console, m_queue, v);
}

ViewerHarness::~ViewerHarness() {
    // Closing the queue ends the viewer's input so that the join can return; destroying a thread
    // still joinable would terminate the program.
    m_queue.close();
    if (m_thread.joinable()) m_thread.join();
}

void ViewerHarness::start() {
    m_thread = std::thread([this] {
        std::optional<int> code = m_viewer->start();
        // A value from start is already the exit code, and run is then skipped.
        m_code = code ? *code : m_viewer->run();
        m_ended = true;
    });
    settle();
}

void ViewerHarness::settle() {
    // Waits at most about 5 seconds, 200 rounds of 25 ms. m_ended is tested each round because a
    // viewer that has ended will not wait for input again.
    for (int i = 0; i < 200; ++i) {
        if (m_ended || m_queue.wait_idle(std::chrono::milliseconds(25))) return;
    }
    ADD_FAILURE() << "the viewer did not come back to wait for input";
}

void ViewerHarness::post(const InputEvent& event) {
    if (m_ended) return;
    m_queue.post(event);
}

void ViewerHarness::key(uint16_t code) {
    post({EventType::kKey, code, 0, 0});
    settle();
}

void ViewerHarness::keys(std::initializer_list<uint16_t> codes) {
    for (uint16_t c : codes) key(c);
}

void ViewerHarness::burst(std::initializer_list<uint16_t> codes) {
    std::vector<InputEvent> events;
    for (uint16_t c : codes) events.push_back({EventType::kKey, c, 0, 0});
    if (!m_ended) m_queue.post_all(events);
    settle();
}

void ViewerHarness::type(std::string_view text) {
    for (char c : text) {
        // Without this cast a signed char such as 0xE9 would widen to 0xFFE9 and fill the high
        // byte of the key code.
        const uint8_t ch = static_cast<uint8_t>(c);
        post({EventType::kKey, static_cast<uint16_t>(ch == ' ' ? 0x3920 : ch), 0, 0});
    }
    settle();
}

void ViewerHarness::command(std::string_view text) {
    type(text);
    key(key::kEnter);
}

void ViewerHarness::mouse(uint16_t code, int row, int col) {
    // The event takes the column before the row, the reverse of this method's parameters.
    post({EventType::kMouse, code, static_cast<uint16_t>(col), static_cast<uint16_t>(row)});
    settle();
}

void ViewerHarness::click(int row, int col, int button) {
    mouse(button == 1 ? kMousePress1 : kMousePress2, row, col);
    mouse(button == 1 ? kMouseRelease1 : kMouseRelease2, row, col);
}

void ViewerHarness::resize(int rows, int cols) {
    // The console changes first, so the viewer finds the new size when it handles the event.
    m_console->resize({rows, cols});
    post({EventType::kConsole, kConsoleResize, 0, 0});
    settle();
}

int ViewerHarness::exit_code() {
    // Allows about 2 seconds, 400 times 5 ms. After that the test fails, and the queue is closed
    // to let the join finish.
    for (int i = 0; i < 400 && !m_ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(m_ended) << "the viewer did not end";
    if (!m_ended) m_queue.close();
    if (m_thread.joinable()) m_thread.join();
    return m_code;
}

std::string ViewerHarness::row(int r) const {
    std::string text = m_console->row_text(r);
    for (char& c : text) {
        // Where char is signed, 0xC4 would be negative and match no case without the cast.
        switch (static_cast<uint8_t>(c)) {
            case 0xC4: c = '-'; break;
            case 0xB3: c = '|'; break;
            case 0xDA: case 0xBF: case 0xC0: case 0xD9: case 0xC3: case 0xB4: c = '+'; break;
            default: break;
        }
    }
    return text;
}

std::string ViewerHarness::screen() const {
    std::string s;
    for (int r = 0; r < m_console->shown().rows; ++r) s += row(r) + "\n";
    return s;
}

uint8_t ViewerHarness::attribute(int r, int c) const { return m_console->shown().at(r, c).attribute; }

// Strips the border from both ends, then one blank each side: "+-- A long topic --+" becomes " A
// long topic " and then "A long topic". A row of border alone gives an empty title.
std::string ViewerHarness::title() const {
    std::string t = row(1);
    size_t a = t.find_first_not_of("+-");
    size_t b = t.find_last_not_of("+-");
    if (a == std::string::npos) return {};
    t = t.substr(a, b - a + 1);
    return t.size() >= 2 ? t.substr(1, t.size() - 2) : t;
}

}  // namespace vhelp::test
