// The editor's own ring with one loaded file, drawn on a 25 by 80 virtual console.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "editor/app/console_input.hh"
#include "platform/virtual_console.hh"
#include "tests/support/editor_test.hh"

namespace virno::test {

class ScreenTest : public EditorTest {
public:
    // What capture_console() has kept, one line a message.
    static std::vector<std::string>& console_lines() {
        static std::vector<std::string> lines;
        return lines;
    }

protected:
    platform::VirtualConsole console{{25, 80}};

    void TearDown() override {
        clear_ring();
        set_message_host(MessageHost{});
    }

    // `name` holding `lines` in the empty ring the test starts with, the last
    // line current, and the display on the console.
    void open_file(std::string_view name, const std::vector<std::string>& lines) {
        ASSERT_EQ(add_file_to_ring(name, false), 0);
        current_file().load_state = LoadState::Loaded;
        for (const std::string& l : lines) ASSERT_EQ(insert_line(l, 0, 0), 0);
        display().attach(&console);
    }
    // Messages go to the console (MSGMODE on) and are kept in console_lines().
    static void capture_console() {
        console_lines().clear();
        MessageHost host;
        host.target = [] {
            MessageTarget t;
            t.msgmode = true;
            return t;
        };
        host.write_console = [](std::string_view line) { console_lines().emplace_back(line); };
        set_message_host(host);
    }
    // Keys from the console, the screen drawn, and the cursor on the command line.
    void start_console() {
        install_console_hooks();
        display().refresh();
        to_command_line();
    }
    void to_command_line() {
        display().set_cursor(layout().command_row, layout().cmd_start);
        display().refresh();
    }

    WindowLayout& layout() { return display().layout(ring().current_window); }
    CursorState& cursor() { return display().cursor().state(); }
    // Screen row r without its trailing blanks.
    std::string shown(int r) {
        std::string s = console.row_text(r);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    // The text of line n of the current file.
    std::string line(LineNumber n) { return line_node_at(n)->text(); }
    // The file-area row showing line n, -1 when none does.
    int row_of(LineNumber n) {
        for (int r = 0; r < layout().nrows; ++r)
            if (layout().rows[r].kind == RowKind::file_area && layout().rows[r].line == n) return r;
        return -1;
    }
};

}  // namespace virno::test
