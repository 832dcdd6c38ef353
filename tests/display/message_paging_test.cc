// More messages than the message lines hold, on the 25x80 screen: they are
// written over the screen, one a row, and every one of them is on the screen
// at some key wait before the windows are drawn again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/core/debug_window.hh"
#include "editor/input/key_macros.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

// "m1", "m2", ...
std::string numbered(int i) {
    std::string s = "m";
    s += std::to_string(i);
    return s;
}

std::vector<std::vector<std::string>>* g_waits;  // the screen rows at each wait, in order
platform::VirtualConsole* g_console;

class MessagePaging : public test::ScreenTest {
protected:
    std::vector<std::vector<std::string>> waits;

    void SetUp() override {
        open_file("notes.txt", {"one", "two", "three"});
        start_console();
        g_waits = &waits;
        g_console = &console;
        // The key wait looks at the screen the user has in front of them.
        MessageHost host = message_host();
        host.wait_for_key = [] {
            std::vector<std::string> rows;
            for (int r = 0; r < g_console->shown().rows; ++r) {
                std::string s = g_console->row_text(r);
                s.erase(s.find_last_not_of(' ') + 1);
                rows.push_back(s);
            }
            g_waits->push_back(rows);
        };
        set_message_host(host);
    }

    // The main loop's refresh after the command line.
    void end_of_command() { display().refresh(); }

    // The messages seen, in order: the rows above the prompt at each wait.
    std::vector<std::string> seen() const {
        std::vector<std::string> out;
        for (const std::vector<std::string>& rows : waits) {
            EXPECT_EQ(rows.back(), "Press any key to continue");
            for (size_t r = 0; r + 1 < rows.size() && !rows[r].empty(); ++r) out.push_back(rows[r]);
        }
        return out;
    }
};

TEST_F(MessagePaging, SixMessagesOfOneKeyStayUntilAKeyIsPressed) {
    std::string macro;
    std::vector<std::string> expected;
    for (int i = 1; i <= 6; ++i) {
        macro += "'msg " + numbered(i) + "'; ";
        expected.push_back(numbered(i));
    }
    run_key_macro("f5", macro, {});
    end_of_command();
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(seen(), expected);
    // Then the windows are back.
    EXPECT_EQ(shown(layout().command_row), "====>");
    EXPECT_FALSE(immediate_mode());
}

TEST_F(MessagePaging, ThirtyMessagesAreShownAsAFullScreenAndTheRest) {
    std::vector<std::string> expected;
    for (int i = 1; i <= 30; ++i) expected.push_back(numbered(i));
    for (const std::string& m : expected) show_message(m);
    end_of_command();
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(seen(), expected);
    // The second screenful begins at the top, on a cleared area.
    EXPECT_EQ(waits[1][0], "m25");
    EXPECT_EQ(waits[1][6], "");
}

TEST_F(MessagePaging, AFullScreenExactlyWaitsOnce) {
    // 24 rows and the prompt fill the 25-row screen: the pause already came.
    for (int i = 1; i <= 24; ++i) show_message(numbered(i));
    ASSERT_EQ(waits.size(), 1u);
    end_of_command();
    EXPECT_EQ(waits.size(), 1u);
    EXPECT_EQ(seen().size(), 24u);
}

TEST_F(MessagePaging, TheDebuggingWindowKeepsItsRows) {
    debug_window().open = true;
    debug_window().rows = 10;
    for (int r = 15; r < 25; ++r) write_text(console, r, 0, "debugging", 0x07);
    std::vector<std::string> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back(numbered(i));
    for (const std::string& m : expected) show_message(m);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0][15], "debugging");
    EXPECT_EQ(waits[0][24].substr(0, 9), "debugging");
    end_of_command();
    debug_window().open = false;
    ASSERT_EQ(waits.size(), 2u);
    // 15 rows above the window: 14 messages and the prompt in the last of them.
    EXPECT_EQ(waits[0][13], "m14");
    EXPECT_EQ(waits[0][14], "Press any key to continue");
    EXPECT_EQ(waits[1][5], "m20");
    EXPECT_EQ(waits[1][6], "");
    EXPECT_EQ(waits[1][14], "Press any key to continue");
    EXPECT_EQ(waits[1][15], "debugging");
}

TEST_F(MessagePaging, QueryColorShowsAllTwentySixAreas) {
    execute_command_line("query color");
    end_of_command();
    const std::vector<std::string> got = seen();
    ASSERT_EQ(got.size(), 26u);
    EXPECT_EQ(got.front().substr(0, 12), "color alert ");
    EXPECT_EQ(got[24].substr(0, 17), "color thighlight ");
    EXPECT_EQ(got.back().substr(0, 13), "color tofeof ");
}

TEST_F(MessagePaging, FewMessagesStayInTheMessageLinesWithoutAWait) {
    show_message("m1");
    show_message("m2");
    end_of_command();
    EXPECT_TRUE(waits.empty());
    EXPECT_NE(console.screen_text().find("m2"), std::string::npos);
}

TEST_F(MessagePaging, WithoutAScreenEveryMessageGoesToTheConsoleInOrder) {
    set_noscreen(true);
    std::vector<std::string> lines;
    static std::vector<std::string>* sink;
    sink = &lines;
    MessageHost host = message_host();
    host.write_console = [](std::string_view l) { sink->emplace_back(l); };
    set_message_host(host);
    std::vector<std::string> expected;
    for (int i = 1; i <= 30; ++i) expected.push_back(numbered(i));
    for (const std::string& m : expected) show_message(m);
    end_of_command();
    set_noscreen(false);
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(waits.empty());
}

}  // namespace
}  // namespace virno
