// Ctrl-Break: the signal handler's flag and the flag long loops poll are one.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "editor/command/executor.hh"
#include "tests/command/ring_fixture.hh"
#include "editor/core/break_flag.hh"
#include "editor/app/main_loop.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/app/startup.hh"
#include "editor/input/key_macros.hh"
#include "editor/macros/macro_state.hh"
#include "editor/vexx/macro_host.hh"
#include "platform/signals.hh"

namespace virno {
namespace {

using test::console;

// Raises a break through the platform call, the core flag or a real SIGINT, and checks that both
// sides see it and that a macro loop, a search, an EXTRACT and a GET stop and report it. The
// fixture clears the flag before and after each test, since a break left pending would interrupt
// the next one. It also opens a file of 2000 lines for the commands to work on. The command tests
// then compare the last line of console().
class BreakTest : public test::RingTest {
protected:
    void SetUp() override {
        // The handler must be in place before any test raises SIGINT, whose default action ends
        // the process.
        platform::signals::install();
        platform::signals::clear_break();
        std::string lines;
        for (int i = 0; i < 2000; ++i) lines += "line " + std::to_string(i) + "\n";
        open("many.txt", lines);
    }
    void TearDown() override {
        // Cleared before the base class cleans up, so that no pending break is left for that work
        // to meet.
        platform::signals::clear_break();
        RingTest::TearDown();
    }
};

TEST_F(BreakTest, OneFlagSeenAndClearedFromEitherSide) {
    platform::signals::request_break();
    EXPECT_TRUE(break_requested());
    clear_break();
    EXPECT_FALSE(platform::signals::break_pending());

    break_flag().store(true);
    EXPECT_TRUE(platform::signals::break_pending());
    platform::signals::clear_break();
    EXPECT_FALSE(break_requested());

    // The real signal, through the installed handler.
    ::raise(SIGINT);
    // raise() returns only after the handler has run in this thread, so the flag can be tested at
    // once.
    EXPECT_TRUE(break_requested());
    clear_break();
}

TEST_F(BreakTest, SigintStopsAMacroLoopThatOnlyBreakEnds) {
    // Both flags are shared by two threads, hence atomic. needed_core_flag records that the
    // fallback, not the signal, had to end the loop.
    std::atomic<bool> done{false};
    std::atomic<bool> needed_core_flag{false};
    std::thread interrupter([&] {
        // Gives the main thread time to enter the macro's endless loop before the signal comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(::getpid(), SIGINT);
        // Should the signal not reach the loop's flag, end the loop anyway so
        // the test fails instead of hanging.
        for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Reached after at most 500 waits of 10 ms, about 5 seconds.
        if (!done) {
            needed_core_flag = true;
            break_flag().store(true);
        }
    });
    int rc = run_key_macro("spin", "do forever; nop; end", "");
    // Set before join(), so the helper thread leaves its wait early. needed_core_flag is final
    // only once join() returns.
    done = true;
    interrupter.join();
    EXPECT_FALSE(needed_core_flag);
    EXPECT_NE(rc, 0);
    ASSERT_FALSE(console().empty());
    EXPECT_NE(console().back().find("spin"), std::string::npos) << console().back();
}

TEST_F(BreakTest, PendingBreakStopsAWholeFileSearchAndTheLoopClearsIt) {
    // The signal and the command belong to one event, so the break is already pending when the
    // search begins, within the same pass of the loop.
    struct Source final : InputSource {
        bool run_one_event() override {
            ::raise(SIGINT);
            execute_command_line("locate /no such text/");
            return true;
        }
        int input_ended() override { return 0; }
    } source;
    // The break ends the command and not the loop: the step returns no value.
    EXPECT_FALSE(main_loop_step(source).has_value());
    EXPECT_EQ(current_view().current, 0);
    ASSERT_FALSE(console().empty());
    EXPECT_EQ(console().back(), "Error 80: LOCATE - Operation interrupted by Ctrl-Break");
    // The pass is over: the Break is spent on both sides.
    EXPECT_FALSE(platform::signals::break_pending());
    EXPECT_FALSE(break_requested());
}

// A break while EXTRACT walks the file ends the EXTRACT as a break, not as a
// silent error of the option being extracted.
TEST_F(BreakTest, BreakDuringExtractIsReportedAsABreak) {
    // Holds the variables EXTRACT would set in a map. The std::less<> comparator lets find() take
    // a string_view without building a string.
    struct Stems final : VariableAccess {
        std::map<std::string, std::string, std::less<>> values;
        bool fetch(std::string_view name, std::string& value) override {
            auto found = values.find(name);
            if (found == values.end()) return false;
            value = found->second;
            return true;
        }
        bool assign(std::string_view name, std::string_view value) override {
            values[std::string(name)] = std::string(value);
            return true;
        }
        bool drop(std::string_view name) override { return values.erase(std::string(name)) > 0; }
    } stems;
    macro_state().clause_variables = &stems;
    break_flag().store(true);
    execute_command("extract /nbscope/size/");
    // Taken back before the checks, because a failed ASSERT returns at once and stems is a local
    // that the global state must not outlive.
    macro_state().clause_variables = nullptr;
    // The interrupted command must leave neither stem's count behind.
    EXPECT_EQ(stems.values.count("EXTRACT.0"), 0u);
    EXPECT_EQ(stems.values.count("SIZE.0"), 0u);
    ASSERT_FALSE(console().empty());
    EXPECT_EQ(console().back(), "Error 80: EXTRACT - Operation interrupted by Ctrl-Break");
}

// A break during a file command's reading is reported naming the command.
TEST_F(BreakTest, InterruptedGetNamesTheCommand) {
    std::ofstream(dir_ + "/more.txt") << "x\ny\n";
    const std::string get = "get " + dir_ + "/more.txt";
    // A member function of a local class cannot use the enclosing function's automatic variables,
    // but it can use a static one.
    static std::string command;
    command = get;
    struct Source final : InputSource {
        bool run_one_event() override {
            ::raise(SIGINT);
            execute_command_line(command);
            return true;
        }
        int input_ended() override { return 0; }
    } source;
    EXPECT_FALSE(main_loop_step(source).has_value());
    ASSERT_FALSE(console().empty());
    EXPECT_EQ(console().back(), "Error 80: GET - Operation interrupted by Ctrl-Break");
}

}  // namespace
}  // namespace virno
