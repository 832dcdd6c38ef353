// The external REXX interface against the real interpreter library: commands
// and their return codes, the variable pool, functions, SAY and PULL, the
// source cache, a Break, and an interpreter that cannot be loaded.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "editor/app/startup.hh"
#include "editor/command/command_line_options.hh"
#include "editor/command/executor.hh"
#include "editor/commands/option_parts.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/macros/rexx_interface.hh"
#include "editor/vexx/macro_host.hh"
#include "tests/support/editor_test.hh"

namespace virno {
namespace {

// Answers commands, functions and I/O the way the editor's host does, with
// fixed answers; records what the macro asked for.
class RexxTestHost : public MacroHost {
public:
    std::vector<std::string> commands;
    std::vector<std::string> said;
    std::deque<std::string> input;
    std::map<std::string, std::string> fetched;   // "fetch NAME": what the pool gave
    bool eof = false;
    int inner_identity = 0;
    bool window_open = false;
    std::vector<std::string> debug;               // lines written to the debugging window
    std::deque<std::string> debug_input;

    int run_command(std::string_view command, VariableAccess& variables) override {
        commands.emplace_back(command);
        if (command == "fail") return 5;
        if (command == "unknown") return -1;
        if (command == "extract") {   // as EXTRACT fills a stem, with the names as written
            variables.assign("curline.0", "3");
            variables.assign("curline.3", "third line");
            return 0;
        }
        if (command.substr(0, 6) == "fetch ") {
            const std::string name(command.substr(6));
            std::string value;
            fetched[name] = variables.fetch(name, value) ? value : "<unset>";
            return 0;
        }
        if (command == "break") {   // a Ctrl-Break while the command runs
            break_flag().store(true);
            return 0;
        }
        if (command == "nested") {
            RexxMacroCall call;
            call.name = "inner";
            call.identity = &inner_identity;
            call.text = "/* inner */ x = 'inner'; 'fetch x'; return 4\n";
            return run_rexx_macro(call, *this);
        }
        if (command == "bad name") return variables.assign("a b", "value") ? 0 : 3;
        if (command.substr(0, 5) == "drop ") return variables.drop(command.substr(5)) ? 0 : 1;
        return 0;
    }
    void say(std::string_view text) override { said.emplace_back(text); }
    bool debug_window_open() override { return window_open; }
    void debug_write(std::string_view text, int) override { debug.emplace_back(text); }
    bool debug_read(std::string& line) override {
        if (debug_input.empty()) return false;
        line = debug_input.front();
        debug_input.pop_front();
        return true;
    }
    bool pull(std::string& line) override {
        if (input.empty()) return false;
        line = input.front();
        input.pop_front();
        return true;
    }
    HostFunction call_function(std::string_view name, std::span<const MacroArgument> args, std::string& result,
                               VariableAccess&) override {
        if (name == "eof") {
            if (!args.empty()) return HostFunction::invalid;
            result = eof ? "1" : "0";
            return HostFunction::done;
        }
        if (name == "curline.3") {
            result = "third line";
            return HostFunction::done;
        }
        return HostFunction::not_found;
    }
};

class RexxInterfaceTest : public test::EditorTest {
protected:
    // A macro held in storage: its text and the identity the store gives it.
    int run(std::string_view text, std::string_view arguments = {}, const void* identity = nullptr) {
        RexxMacroCall call;
        call.name = "test";
        call.identity = identity ? identity : &m_identity;
        call.text = text;
        call.arguments = arguments;
        struct Forget {
            const void* identity;
            ~Forget() { rexx_forget(identity); }
        } forget{call.identity};
        return run_rexx_macro(call, host);
    }
    // The error a run raised, 0 when none.
    int run_error(std::string_view text) {
        try {
            run(text);
        } catch (const EditorError& e) {
            return e.number();
        }
        return 0;
    }
    void SetUp() override { ASSERT_TRUE(rexx_available()) << "the interpreter library cannot be loaded"; }

    RexxTestHost host;
    int m_identity = 0;
};

TEST_F(RexxInterfaceTest, CommandsReachTheHostAndTheirCodesSetTheConditionFlags) {
    // The interpreter's normal trace names the flag of a failing command
    // (1 error, 2 failure); with the debugging window open it comes here.
    host.window_open = true;
    const int rc = run(
        "/* commands */\n"
        "call on error name failed\n"
        "'locate /x/'; say 'rc' rc\n"
        "'fail'\n"
        "'unknown'\n"
        "exit 7\n"
        "failed: say 'condition' rc; return\n");
    EXPECT_EQ(rc, 7);
    EXPECT_EQ(host.commands, (std::vector<std::string>{"locate /x/", "fail", "unknown"}));
    // This interpreter raises ERROR for both flags.
    EXPECT_EQ(host.said, (std::vector<std::string>{"rc 0", "condition 5", "condition -1"}));
    EXPECT_EQ(host.debug, (std::vector<std::string>{"     4 *-* 'fail'", "       +++ RC=1 +++",
                                                    "     5 *-* 'unknown'", "       +++ RC=2 +++"}));
}

TEST_F(RexxInterfaceTest, ArgumentsAndTheMacrosResult) {
    EXPECT_EQ(run("/* */ parse arg a; say arg() '<'a'>'; exit 0", "one two"), 0);
    EXPECT_EQ(run("/* */ say arg(); return 12"), 12);
    EXPECT_EQ(host.said, (std::vector<std::string>{"1 <one two>", "0"}));
    EXPECT_EQ(command_return_code(), 12);
}

TEST_F(RexxInterfaceTest, VariablesGoBothWaysThroughThePool) {
    run("/* */\n"
        "x = 'hello'; stem.2 = 'two'; i = 2\n"
        "'fetch x'; 'fetch stem.i'; 'fetch nothing'\n"
        "'extract'; say curline.0 curline.3\n"
        "j = 3; say curline.j\n"
        "'drop x'; say symbol('x')\n");
    EXPECT_EQ(host.fetched["x"], "hello");
    EXPECT_EQ(host.fetched["stem.i"], "two");
    EXPECT_EQ(host.fetched["nothing"], "<unset>");
    EXPECT_EQ(host.said, (std::vector<std::string>{"3 third line", "third line", "LIT"}));
}

TEST_F(RexxInterfaceTest, AVariableThePoolRefusesIsError25) {
    testing::internal::CaptureStdout();
    run("/* */ 'bad name'; say rc\n");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Error accessing REXX variable"), std::string::npos);
    EXPECT_EQ(host.said, (std::vector<std::string>{"99"}));
}

TEST_F(RexxInterfaceTest, InteractiveTraceReadsAndEchoesInTheDebuggingWindow) {
    host.window_open = true;
    host.debug_input = {"say 'typed'", ""};
    run("/* */ trace ?r\nx = 1\nsay 'done'\n");
    EXPECT_EQ(host.said, (std::vector<std::string>{"typed", "done"}));
    EXPECT_NE(std::find(host.debug.begin(), host.debug.end(), "say 'typed'"), host.debug.end())
        << "the typed line is echoed";
}

TEST_F(RexxInterfaceTest, FunctionsAreAnsweredByTheHostThenByTheBuiltins) {
    host.eof = true;
    run("/* */ say eof() curline.3(); say lower('ABC') dosenv('VIRNO_REXX_TEST')\n");
    host.eof = false;
    setenv("VIRNO_REXX_TEST", "set", 1);
    run("/* */ say eof() dosenv('VIRNO_REXX_TEST')\n");
    // A name that nothing knows is left to the interpreter, which does not find it.
    run("/* */ signal on syntax; x = nosuchfunction(); exit; syntax: say 'syntax' rc\n");
    unsetenv("VIRNO_REXX_TEST");
    EXPECT_EQ(host.said, (std::vector<std::string>{"1 third line", "abc ", "0 set", "syntax 43"}));
}

TEST_F(RexxInterfaceTest, AFailingFunctionComesBackWithTheErrorFlag) {
    // Bad arguments for the host's function and for a built-in: the
    // interpreter raises its own error, which the macro can trap.
    run("/* */ signal on syntax name bad1; x = eof(1); say 'no error'; exit\n"
        "bad1: say 'syntax' rc; signal on syntax name bad2; x = lower(); exit\n"
        "bad2: say 'syntax' rc\n");
    EXPECT_EQ(host.said, (std::vector<std::string>{"syntax 40", "syntax 40"}));
}

TEST_F(RexxInterfaceTest, SayAndPullGoThroughTheHostWhileRexxioIsOn) {
    host.input = {"hello world"};
    run("/* */ say 'who?'; pull a; say 'got' a; parse pull line; say '<'line'>'\n");
    EXPECT_EQ(host.said, (std::vector<std::string>{"who?", "got HELLO WORLD", "<>"}));

    // With REXXIO off the interpreter writes to the terminal itself, and the
    // screen is to be redrawn afterwards.
    static int redraws;
    redraws = 0;
    RexxHooks hooks;
    hooks.screen_written = [] { ++redraws; };
    set_rexx_hooks(hooks);
    run("/* */ say 'through the editor'\n");
    EXPECT_EQ(redraws, 0);
    editor_settings().rexxio = false;
    host.said.clear();
    testing::internal::CaptureStdout();
    run("/* */ say 'to the terminal'\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to the terminal\n");
    EXPECT_TRUE(host.said.empty());
    EXPECT_EQ(redraws, 1);
    // A line is still read through the editor, whose input thread owns the
    // terminal; so is interactive trace input without the debugging window.
    host.input = {"typed", "", "again"};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run("/* */ parse pull a; trace ?r; x = 1; trace off; parse pull b; say a b\n");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "typed again\n");
    EXPECT_TRUE(host.input.empty());
}

TEST_F(RexxInterfaceTest, SayLinesLoseNulsAndAreCutToTheLineLength) {
    run("/* */ say 'a'd2c(0)'b'; say copies('x', 600)\n");
    ASSERT_EQ(host.said.size(), 2u);
    EXPECT_EQ(host.said[0], "a b");
    EXPECT_EQ(host.said[1], std::string(511, 'x'));
}

TEST_F(RexxInterfaceTest, TheTokenizedImageIsReusedUntilTheTextIsForgotten) {
    // The same identity with another text: while the image is kept, the first
    // text is what runs; once forgotten, the new one.
    int identity = 0;
    RexxMacroCall call;
    call.name = "cached";
    call.identity = &identity;
    call.text = "/* */\nsay 'first'\n";
    run_rexx_macro(call, host);
    call.text = "/* */\nsay 'second'\n";
    run_rexx_macro(call, host);
    rexx_forget(&identity);
    run_rexx_macro(call, host);
    rexx_forget(&identity);
    EXPECT_EQ(host.said, (std::vector<std::string>{"first", "first", "second"}));
}

TEST_F(RexxInterfaceTest, AnInterpreterErrorIsError82WithTheMacrosName) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_error("/* */ say (\n"), kErrRexxMacro);
    const std::string interpreter_message = testing::internal::GetCapturedStderr();
    EXPECT_NE(interpreter_message.find("Error"), std::string::npos) << interpreter_message;
    EXPECT_FALSE(rexx_running());
}

TEST_F(RexxInterfaceTest, ABreakHaltsALoopThatNeverCallsBack) {
    std::thread breaker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        break_flag().store(true);
    });
    testing::internal::CaptureStderr();
    const auto started = std::chrono::steady_clock::now();
    const int error = run_error("/* */ do forever; end\n");
    testing::internal::GetCapturedStderr();
    breaker.join();
    EXPECT_EQ(error, kErrRexxMacro);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(break_requested()) << "the break is spent once the macro has stopped";
    // The next macro runs normally.
    EXPECT_EQ(run("/* */ return 3"), 3);
}

TEST_F(RexxInterfaceTest, ABreakDuringTheLastCommandLeavesNoHaltForTheNextMacro) {
    testing::internal::CaptureStderr();
    int error = 0;
    try {
        run("/* */ 'break'\n");
    } catch (const EditorError& e) {
        error = e.number();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(error == 0 || error == kErrRexxMacro) << error;
    EXPECT_FALSE(break_requested());
    host.said.clear();
    EXPECT_EQ(run("/* */ say 'runs'; return 2"), 2);
    EXPECT_EQ(host.said, (std::vector<std::string>{"runs"}));
}

TEST_F(RexxInterfaceTest, AMacroRunFromACommandKeepsItsOwnVariables) {
    EXPECT_EQ(run("/* outer */ x = 'outer'; 'nested'; say rc; 'fetch x'\n"), 0);
    rexx_forget(&host.inner_identity);
    EXPECT_EQ(host.said, (std::vector<std::string>{"4"}));
    EXPECT_EQ(host.fetched["x"], "outer");
    EXPECT_FALSE(rexx_running());
}

// By its full path, or by a path relative to the current directory, which
// the interpreter itself would look for along its own search path.
TEST_F(RexxInterfaceTest, AMacroFileRunsFromItsPath) {
    const std::string dir = testing::TempDir() + "virno-rexx-file";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/walk.vex") << "/* from a file */\nparse source . . name\nsay 'file' name\n";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const std::string full = std::filesystem::current_path().string() + "/walk.vex";
    RexxMacroCall call;
    call.name = "walk";
    for (const std::string& path : {full, std::string("walk.vex")}) {
        call.path = path;
        EXPECT_NO_THROW(run_rexx_macro(call, host)) << path;
    }
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(host.said, (std::vector<std::string>{"file " + full, "file " + full}));
}

TEST_F(RexxInterfaceTest, ALongFunctionResultComesBackWhole) {
    // Past the interpreter's 256-byte buffer, within the built-ins' limit.
    run("/* */ say length(lower(copies('A', 400))) right(lower(copies('AB', 250)), 4)\n");
    EXPECT_EQ(host.said, (std::vector<std::string>{"400 abab"}));
}

// The exit raises an error: this interpreter then ends the macro at once.
TEST_F(RexxInterfaceTest, ABreakWhilePullWaitsEndsTheMacro) {
    class BreakingHost : public RexxTestHost {
        bool pull(std::string&) override {
            break_flag().store(true);
            return false;
        }
    } breaking;
    RexxMacroCall call;
    call.name = "pulling";
    call.text = "/* */ pull a; say 'not reached'\n";
    testing::internal::CaptureStderr();
    try {
        run_rexx_macro(call, breaking);
    } catch (const EditorError& e) {
        EXPECT_EQ(e.number(), kErrRexxMacro);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(breaking.said.empty());
    EXPECT_FALSE(break_requested());
    EXPECT_EQ(run("/* */ return 1"), 1);
}

std::vector<std::string> g_console;

// Error 82 reaches the user even with MSGMODE off, which it leaves off.
TEST_F(RexxInterfaceTest, Error82IsShownWithMsgmodeOff) {
    const std::string dir = testing::TempDir() + "virno-rexx-msgmode";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/f.txt") << "line\n";
    MessageHost messages;
    messages.target = ring_message_target;
    messages.write_console = [](std::string_view line) { g_console.emplace_back(line); };
    set_message_host(messages);
    set_noscreen(true);
    execute_command("v " + dir + "/f.txt", kContextEmptyRing);
    ASSERT_FALSE(ring_empty());
    current_view().settings.msgmode = false;
    g_console.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_error("/* */ say (\n"), kErrRexxMacro);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_console, (std::vector<std::string>{"Error 82: Error in REXX macro \"test\""}));
    EXPECT_FALSE(current_view().settings.msgmode);
    clear_ring();
    set_noscreen(false);
    std::filesystem::remove_all(dir);
}

TEST_F(RexxInterfaceTest, TheEditorKeepsItsSignalHandlers) {
    struct sigaction before[3], after[3];
    const int signals[3] = {SIGINT, SIGTERM, SIGHUP};
    for (int i = 0; i < 3; ++i) sigaction(signals[i], nullptr, &before[i]);
    run("/* */ 'locate /x/'; say 'x'\n");
    for (int i = 0; i < 3; ++i) {
        sigaction(signals[i], nullptr, &after[i]);
        EXPECT_EQ(after[i].sa_handler, before[i].sa_handler) << "signal " << signals[i];
    }
}

TEST_F(RexxInterfaceTest, ALongCommandIsError92) {
    run("/* */ 'x'copies('y', 600); say rc\n");
    EXPECT_TRUE(host.commands.empty());
    EXPECT_EQ(host.said, (std::vector<std::string>{"95"}));   // error 92's return code
}

// The library's macro-space calls are stubs that claim every name: it has no
// macro space, or every macro of the editor would be looked for there.
TEST_F(RexxInterfaceTest, AMacroSpaceThatClaimsEveryNameHoldsNone) {
    EXPECT_FALSE(rexx_macro_space_has("profile"));
    startup_options().macrospace = true;
    EXPECT_FALSE(rexx_macro_space_has("profile"));
}

TEST_F(RexxInterfaceTest, VersionItemsNameTheInterpreterAndTheSystem) {
    const std::vector<std::string> items = rexx_version_items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], "REXXSAA");
    EXPECT_TRUE(items[1].size() >= 4 && items[1][items[1].size() - 3] == '.') << items[1];
    EXPECT_EQ(items[2], "");
}

// Without the library: error 134 for a macro, no version items, and the
// library is not looked for again while the process lives.
TEST(RexxUnavailableTest, AMissingLibraryIsError134AndIsNotTriedAgain) {
    reset_editor_state();
    setenv("VIRNO_REXX_LIBRARY", "/nonexistent/libnothing.so", 1);
    EXPECT_FALSE(rexx_available());
    RexxTestHost host;
    RexxMacroCall call;
    call.name = "m";
    call.text = "/* */ say 'x'\n";
    int error = 0;
    try {
        run_rexx_macro(call, host);
    } catch (const EditorError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, kErrRexxNotAvailable);
    EXPECT_TRUE(rexx_version_items().empty());
    EXPECT_TRUE(extract_rexxversion().empty());
    error = 0;
    try {
        query_rexxversion();
    } catch (const EditorError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, kErrRexxNotAccessible);
    unsetenv("VIRNO_REXX_LIBRARY");
    EXPECT_FALSE(rexx_available()) << "a library that failed once is not tried again";
    reset_editor_state();
    EXPECT_TRUE(rexx_available()) << "a new run tries again";
    reset_editor_state();
}

}  // namespace
}  // namespace virno
