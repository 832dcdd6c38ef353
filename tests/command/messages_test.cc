// Messages written over the screen: one per row from the top, "Press any key to
// continue" when the screen is full, and Ctrl-Break while waiting ends the command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command/parse_cursor.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "tests/support/editor_test.hh"

namespace virno {
namespace {

struct FakeScreen {
    std::vector<std::pair<int, std::string>> rows;  // row, text, in the order written
    int clears = 0;
    int waits = 0;
    bool break_while_waiting = false;
};
FakeScreen g_screen;
MessageQueue g_queue;
std::string g_last;

MessageTarget target() {
    MessageTarget t;
    t.queue = &g_queue;
    t.last_message = &g_last;
    t.queue_limit = 3;
    return t;
}

class ImmediateMessages : public test::EditorTest {
protected:
    void SetUp() override {
        g_screen = {};
        g_queue.clear();
        MessageHost host;
        host.target = target;
        host.screen_rows = [] { return 6; };
        host.clear_message_area = [] { ++g_screen.clears; };
        host.write_screen_row = [](int row, std::string_view text) { g_screen.rows.emplace_back(row, text); };
        host.wait_for_key = [] {
            ++g_screen.waits;
            if (g_screen.break_while_waiting) break_flag().store(true);
        };
        set_message_host(host);
        set_noscreen(false);
        end_immediate_mode();
    }
    void TearDown() override {
        end_immediate_mode();
        clear_break();
        set_message_host({});
    }
};

TEST_F(ImmediateMessages, FullScreenWaitsForAKeyAndStartsAgainAtTheTop) {
    for (int i = 1; i <= 3; ++i) show_message("m" + std::to_string(i));
    EXPECT_TRUE(g_screen.rows.empty());  // queued for the message lines
    flush_messages();
    for (int i = 4; i <= 7; ++i) show_message("m" + std::to_string(i));
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "m1"}, {1, "m2"}, {2, "m3"}, {3, "m4"}, {4, "m5"},
        {5, "Press any key to continue"}, {0, "m6"}, {1, "m7"},
    };
    EXPECT_EQ(g_screen.rows, expected);
    EXPECT_EQ(g_screen.waits, 1);
    EXPECT_EQ(g_screen.clears, 2);  // before the first row of each screenful
    EXPECT_EQ(g_last, "m7");
}

TEST_F(ImmediateMessages, BreakWhileWaitingAbandonsTheCommand) {
    g_screen.break_while_waiting = true;
    flush_messages();
    int raised = 0;
    try {
        for (int i = 1; i <= 10; ++i) show_message("m" + std::to_string(i));
    } catch (const BreakInterrupt& e) {
        raised = e.number();
    }
    EXPECT_EQ(raised, 80);
    EXPECT_EQ(g_screen.waits, 1);
    // The break unwinds unreported: the executor names the command it ended.
    EXPECT_EQ(g_screen.rows.back().second, "Press any key to continue");
}

TEST_F(ImmediateMessages, LongTextIsCutTo160) {
    show_message(std::string(200, 'x'));
    ASSERT_EQ(g_queue.size(), 1u);
    EXPECT_EQ(g_queue[0].size(), kMaxMessageLength);
    EXPECT_EQ(g_last.size(), kMaxMessageLength);
}

TEST_F(ImmediateMessages, ErrorFormsOnTheConsole) {
    set_message_host({});  // no file in the ring: the console, with the number
    std::vector<std::string> lines;
    static std::vector<std::string>* sink;
    sink = &lines;
    MessageHost host;
    host.write_console = [](std::string_view l) { sink->emplace_back(l); };
    set_message_host(host);
    word_buffer().clear();
    show_error(3);
    show_error(1);
    word_buffer().assign("abc");
    show_error(1);
    // The line with its number is cut to 160 as a whole.
    word_buffer().assign(std::string(200, 'y'));
    show_error(1);
    word_buffer().assign("abc");
    show_error(82);
    clear_fatal_error_before_up();
    const std::vector<std::string> expected = {
        "Error 3: Too few operands", "Error 1: Invalid operand", "Error 1: Invalid operand: abc",
        ("Error 1: Invalid operand: " + std::string(200, 'y')).substr(0, kMaxMessageLength),
        "Error 82: Error in REXX macro \"abc\""};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(command_return_code(), 98);
}

}  // namespace
}  // namespace virno
