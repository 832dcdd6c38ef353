// The executor on a real file in the ring: command words, implied SET, errors and
// their messages, nesting, synonyms, LINEND, "=", "&", history and the stack guard.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "editor/command/command_table.hh"
#include "editor/command/executor.hh"
#include "editor/command/option_table.hh"
#include "editor/command/synonyms.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/app/startup.hh"
#include "tests/support/editor_test.hh"

namespace virno {
namespace {

std::vector<std::string> g_console;
void capture(std::string_view line) { g_console.emplace_back(line); }

class ExecutorTest : public test::EditorTest {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/virno-executor-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        path_ = dir_ + "/lines.txt";
        std::ofstream(path_) << "l1\nl2\nl3\nl4\nl5\nl6\nl7\nl8\nl9\nl10\n";
        g_console.clear();
        MessageHost host;
        host.target = ring_message_target;
        host.write_console = capture;
        set_message_host(host);
        set_noscreen(true);
        execute_command("v " + path_, kContextEmptyRing);
        ASSERT_FALSE(ring_empty()) << (g_console.empty() ? "" : g_console.front());
        g_console.clear();
    }
    void TearDown() override {
        clear_ring();
        set_noscreen(false);
        std::filesystem::remove_all(dir_);
    }
    int32_t line() const { return current_view().current; }
    std::string console() const {
        std::string all;
        for (const std::string& l : g_console) all += (all.empty() ? "" : "\n") + l;
        return all;
    }

    std::string dir_, path_;
};

TEST_F(ExecutorTest, CommandWordsAndTheirOutcomes) {
    struct Case {
        std::string text;
        int rc;
        const char* message;  // "" for none
    };
    const Case cases[] = {
        {"xyz", -1, "Error 21: Invalid command: xyz"},
        {"XyZ 1 2", -1, "Error 21: Invalid command: xyz"},
        {"t", -1, "Error 21: Invalid command: t"},       // one letter: no macro search
        {"w", -1, "Error 21: Invalid command: w"},       // WIDTH can only be queried
        {"les", -1, "Error 21: Invalid command: les"},
        {"size", -1, "Error 21: Invalid command: size"},  // query-only: not an implied SET
        {"j5", 5, "Error 1: Invalid operand: 5"},  // word = run of letters: JOIN with the operand 5
        {"z 1 40", 0, ""},                                 // implied SET ZONE
        {"pscreen 25", 0, ""},                             // implied SET PSCREEN: the size it has
        {"/no such text/", 2, "Error 17: Target not found"},  // a target is a LOCATE
        {"", 0, ""},
        {"   ", 0, ""},
        {std::string(513, 'a'), 95, "Error 92: Command too long"},
        {"down 99", 1, ""},
        {"top", 1, ""},
    };
    for (const Case& c : cases) {
        g_console.clear();
        EXPECT_EQ(execute_command(c.text), c.rc) << c.text.substr(0, 20);
        EXPECT_EQ(console(), c.message) << c.text.substr(0, 20);
    }
}

TEST_F(ExecutorTest, ImpliedSetChangesTheSettingAndAFailedSetChangesNothing) {
    execute_command("eolout crlf");
    EXPECT_EQ(current_file().settings.eolout, EolOut::CrLf);
    execute_command("tabsin on 4");
    EXPECT_EQ(current_file().settings.tabsin, TabsIn::On);
    EXPECT_EQ(current_file().settings.tabsin_width, 4);
    // The first value is valid, the second is not: nothing is committed.
    EXPECT_EQ(execute_command("set tabsin off 1"), 5);
    EXPECT_EQ(current_file().settings.tabsin, TabsIn::On);
    EXPECT_EQ(execute_command("set eolout lf extra"), 5);
    EXPECT_EQ(current_file().settings.eolout, EolOut::CrLf);
}

TEST_F(ExecutorTest, ModifyPutsTheSetCommandOnTheCommandLine) {
    execute_command("eolout crlf");
    EXPECT_EQ(execute_command("modify eolout"), 0);
    EXPECT_EQ(current_view().command_line, "set eolout crlf");
    EXPECT_EQ(execute_command("modify size"), 5);  // query-only
    EXPECT_EQ(execute_command("modify ring"), 5);
}

TEST_F(ExecutorTest, MsgmodeOffHidesErrorsButKeepsRcAndTheLastMessage) {
    execute_command("set msgmode off");
    g_console.clear();
    EXPECT_EQ(execute_command("xyz"), -1);
    EXPECT_EQ(console(), "");
    EXPECT_EQ(current_view().last_message, "Invalid command: xyz");
}

TEST_F(ExecutorTest, SilentErrorsLeaveRcAndScreenButStillAbandon) {
    {
        SilentErrors quiet;
        EXPECT_EQ(execute_command("quit 300"), 0);
    }
    EXPECT_EQ(console(), "");
    EXPECT_EQ(last_error_number(), 6);
    EXPECT_FALSE(ring_empty());  // QUIT did not go on
}

TEST_F(ExecutorTest, MessagesQueueForTheMessageLinesWithoutTheirNumber) {
    set_noscreen(false);
    current_view().settings.msgline_lines = 2;
    execute_command("xyz");
    execute_command("t");
    EXPECT_EQ(console(), "");
    ASSERT_EQ(current_view().messages.size(), 2u);
    EXPECT_EQ(current_view().messages[0], "Invalid command: xyz");
    // A third message does not fit: the queue is written out and the display
    // stays in immediate mode until its next full refresh.
    execute_command("les");
    EXPECT_EQ(console(), "Invalid command: xyz\nInvalid command: t\nInvalid command: les");
    EXPECT_TRUE(current_view().messages.empty());
    EXPECT_TRUE(immediate_mode());
    end_immediate_mode();
    execute_command("xyz");
    EXPECT_EQ(current_view().messages.size(), 1u);
}

TEST_F(ExecutorTest, NestedErrorReturnsToTheEnclosingCommand) {
    std::string outer = "outer text";
    set_parse_text(outer);
    const char* before = parse_cursor().pos;
    EXPECT_EQ(execute_command("command xyz"), -1);
    EXPECT_EQ(console(), "Error 21: Invalid command: xyz");
    EXPECT_EQ(parse_cursor().pos, before);
    EXPECT_EQ(current_context(), nullptr);
    EXPECT_EQ(execute_command("command"), 5);  // no text: error 3
}

TEST_F(ExecutorTest, RepeatRunsTheLastCommandOncePerEqualsSign) {
    execute_command_text("down", true);
    EXPECT_EQ(line(), 1);
    execute_command_text("= =", true);
    EXPECT_EQ(line(), 3);
    EXPECT_EQ(current_view().last_command, "down");
    execute_command_text("=top", true);  // the command after the signs runs first
    EXPECT_EQ(line(), 1);
}

TEST_F(ExecutorTest, SynonymWithLinendRunsEachPiece) {
    execute_command("set synonym linend # llama 2 top#down");
    EXPECT_EQ(console(), "");
    execute_command_text("down 5", true);
    execute_command_text("ll 4", true);  // top, then down 4
    EXPECT_EQ(line(), 4);
    EXPECT_EQ(current_view().last_command, "ll 4");
    // An error ends the expansion: the second piece does not run.
    execute_command("set synonym bad xyz#down");
    execute_command("set synonym linend # bad xyz#down");
    execute_command_text("bad 2", false);
    EXPECT_EQ(line(), 4);
    EXPECT_EQ(console(), "Error 21: Invalid command: xyz");
    // With SYNONYM off the name is no command.
    execute_command("set synonym off");
    EXPECT_EQ(execute_command_text("llama", false), -1);
}

TEST_F(ExecutorTest, SynonymDefinitionsAndTheirErrors) {
    struct Case {
        const char* operands;
        int rc;
    };
    const Case cases[] = {
        {"set synonym 1x top", 5},           // a longer name must be letters only
        {"set synonym linend ab x top", 5},  // one character, not a letter or digit
        {"set synonym linend a x top", 5},
        {"set synonym xx", 5},               // no definition: error 3
        {"set synonym xx 5 top", 5},         // abbreviation longer than the name
        {"set synonym = top", 0},            // a one-character name may be anything
        {"set synonym tt 1 top", 0},
        {"set synonym tt 2", 0},             // a number alone is the definition
    };
    for (const Case& c : cases) EXPECT_EQ(execute_command(c.operands), c.rc) << c.operands;
    g_console.clear();
    execute_command("set synonym linend # ll 2 top#down");
    execute_command("query synonym *");
    EXPECT_EQ(console(), "=            =            top\n"
                         "ll           ll           linend # top#down\n"
                         "tt           tt           2");
    for (int i = 0; i < 97; ++i) {
        std::string name(1, 'a' + i % 26);
        name += std::string(1, 'a' + i / 26) + "q";
        ASSERT_EQ(execute_command("set synonym " + name + " top"), 0) << name;
    }
    EXPECT_EQ(execute_command("set synonym zzz top"), 95);  // the 101st: error 29
    EXPECT_EQ(execute_command("set synonym tt top"), 0);    // replacing still works
}

TEST_F(ExecutorTest, LinendSplitsTheCommandLineAndAmpersandKeepsIt) {
    execute_command("set linend on #");
    execute_command_line("top#down 3");
    EXPECT_EQ(line(), 3);
    EXPECT_EQ(current_view().last_command, "down 3");
    execute_command_line("=");
    EXPECT_EQ(line(), 6);
    execute_command_line("&top");
    EXPECT_EQ(line(), 0);
    EXPECT_EQ(current_view().command_line, "&top");
}

TEST_F(ExecutorTest, HistoryAndRecall) {
    execute_command_line("top");
    execute_command_line("down 2");
    execute_command_line("down 2");  // equal to the newest: not added again
    EXPECT_EQ(history_entry(0), "down 2");
    EXPECT_EQ(history_entry(1), "top");
    execute_command_line("??");      // the second newest; recalls are never added
    EXPECT_EQ(current_view().command_line, "top");
    EXPECT_EQ(history_size(), 2u);
    current_view().command_line.clear();
    execute_command_line("?");       // on from there, round to the newest again
    EXPECT_EQ(current_view().command_line, "down 2");
    current_view().command_line.clear();
    execute_command_line("?+");      // the other way
    EXPECT_EQ(current_view().command_line, "top");
    for (int i = 0; i < 50; ++i) execute_command_line("down " + std::to_string(i));
    EXPECT_EQ(history_size(), kHistorySize);
    EXPECT_EQ(history_entry(0), "down 49");
}

TEST_F(ExecutorTest, EndlessNestingStopsWithError90) {
    execute_command("set synonym again synex again");
    execute_command_text("again", false);
    ASSERT_FALSE(g_console.empty());
    EXPECT_EQ(g_console.front(), "Error 90: Internal VIRNO stack full");
    EXPECT_EQ(g_console.size(), 1u);
    EXPECT_EQ(current_context(), nullptr);
    EXPECT_EQ(execute_command("down"), 0);  // the executor is sound afterwards
}

// A focus-line command given with the cursor in the file area works on the line
// under the cursor; the current line then goes back and the cursor follows.
int32_t g_cursor_line = -1;
int32_t g_cursor_placed = -1;

TEST_F(ExecutorTest, FocusLineCommandsWorkOnTheLineUnderTheCursor) {
    ExecutorHooks hooks;
    hooks.cursor_file_line = [](int32_t* line) {
        if (g_cursor_line < 0) return false;
        *line = g_cursor_line;
        return true;
    };
    hooks.place_cursor_on_line = [](int32_t line) { g_cursor_placed = line; };
    set_executor_hooks(hooks);
    execute_command("down 2");
    g_cursor_line = 5;
    execute_command("down 3");  // from the cursor's line 5 to line 8
    EXPECT_EQ(line(), 2);        // the current line stays
    EXPECT_EQ(g_cursor_placed, 8);
    g_cursor_placed = -1;
    execute_command("query size");  // not a focus-line command
    EXPECT_EQ(g_cursor_placed, -1);
    g_cursor_line = -1;
    execute_command("down 3");  // cursor on the command line: the current line moves
    EXPECT_EQ(line(), 5);
    set_executor_hooks({});
}

// Loading is deferred: a command that needs the lines loads the file first; one
// marked as needing no file does not; after a failed load every command gets 61.
TEST_F(ExecutorTest, DeferredLoadingBeforeTheCommand) {
    ASSERT_EQ(add_file_to_ring(path_, false), 0);  // the same file again, not yet loaded
    EXPECT_EQ(current_file().load_state, LoadState::NotLoaded);
    execute_command("query size");  // QUERY needs no loaded file
    EXPECT_EQ(current_file().load_state, LoadState::NotLoaded);
    EXPECT_EQ(execute_command("down 4"), 0);
    EXPECT_EQ(current_file().load_state, LoadState::Loaded);
    EXPECT_EQ(current_file().lines, 10);
    EXPECT_EQ(line(), 4);

    ASSERT_EQ(add_file_to_ring(dir_, false), 0);  // a directory cannot be loaded
    g_console.clear();
    EXPECT_EQ(execute_command("down"), 12);
    EXPECT_EQ(console(), "Error 8: Invalid or protected file: " + dir_);
    EXPECT_EQ(execute_command("down"), 6);  // error 61
    EXPECT_EQ(last_error_number(), 61);
    EXPECT_EQ(execute_command("qquit"), 6);  // every command: the VIRNO command removes it
}

TEST_F(ExecutorTest, CommandsNeedAFileButStartUpOnesDoNot) {
    execute_command("qquit");
    ASSERT_TRUE(ring_empty());
    EXPECT_EQ(execute_command("down"), 6);
    EXPECT_EQ(console(), "");
}

// Which rows of the command table have a handler in this build; a row that loses
// its handler, or gains one, shows up here.
TEST(CommandTable, BuiltRows) {
    std::vector<std::string> built, unbuilt;
    for (const CommandEntry& e : command_table()) (e.handler ? built : unbuilt).emplace_back(e.name);
    const std::vector<std::string> expected = {
        "=", "?", "add", "alert", "all", "alter", "backward", "bottom", "cancel", "cappend",
        "cdelete", "center", "cfirst", "change", "chdir", "chdrive", "cinsert", "clast", "clocate",
        "cmatch", "cmsg", "command", "compress", "copy", "count", "coverlay", "creplace", "cursor",
        "debug", "define", "delete", "dialog", "dir", "dirappend", "dirsort", "dmsg", "dos", "dosnowait",
        "dosquiet", "down", "duplicate", "editv", "emsg", "erase", "expand", "extract", "ffile",
        "file", "fillbox", "find", "findup", "flow", "forward", "fup", "get", "help", "hextype",
        "hit", "immediate", "input", "join", "left", "leftadjust", "less", "locate", "lock",
        "lowercase", "lprefix", "macro", "macros", "mark", "merge", "modify", "more", "move", "msg",
        "next", "nfind", "nfindup", "nfup", "nomsg", "overlay", "overlaybox", "preserve", "print",
        "purge", "put", "putd", "qquit", "query", "quit", "readv", "recover", "redo", "refresh",
        "rename", "repeat", "replace", "reset", "restore", "rgtleft", "right", "rightadjust",
        "save", "schange", "set", "shift", "sort", "sos", "split", "spltjoin", "ssave", "status",
        "synex", "tag", "text", "tfind", "top", "undo", "unlock", "up", "uppercase", "vhelp",
        "virno", "xedit",
    };
    EXPECT_EQ(built, expected);
    EXPECT_EQ(built.size() + unbuilt.size(), 125u);
    // The rows still to build, in the test's output.
    std::string list;
    for (const std::string& name : unbuilt) list += (list.empty() ? "" : " ") + name;
    RecordProperty("unbuilt", list);
    std::cout << "unbuilt commands (" << unbuilt.size() << "): " << list << "\n";
}

// SET marks its option changed since start (STATUS CHANGED) beside the rows,
// also when it is an implied SET; a refused SET marks nothing.
TEST_F(ExecutorTest, SetMarksTheOptionChangedOutsideItsRow) {
    const int wrap = option_index("wrap"), zone = option_index("zone"), stay = option_index("stay");
    execute_command("set stay on extra");
    EXPECT_FALSE(option_flags(stay) & kOptChanged);
    execute_command("set wrap on");
    execute_command("zone 2 40");
    for (int row : {wrap, zone}) {
        EXPECT_TRUE(option_flags(row) & kOptChanged) << option_table()[row].name;
        EXPECT_FALSE(option_table()[row].flags & kOptChanged) << option_table()[row].name;
    }
    EXPECT_EQ(option_flags(wrap) & ~kOptChanged, option_table()[wrap].flags);
}

TEST_F(ExecutorTest, BareCommandKeepsTheRememberedOperands) {
    set_remembered_operand(OperandFamily::Locate, "");
    execute_command("locate /l3/", kContextRemember);
    const std::string remembered(remembered_operand(OperandFamily::Locate));
    EXPECT_NE(remembered.find("/l3/"), std::string::npos) << remembered;
    for (const char* bare : {"locate", "locate   ", "locate ="}) {
        execute_command(bare, kContextRemember);
        EXPECT_EQ(remembered_operand(OperandFamily::Locate), remembered) << bare;
    }
}

// The options SET and QUERY handle so far; every one must be found through the
// sorted handler table, and SET must hold for exactly the settable ones.
TEST(OptionHandlers, BuiltOptions) {
    // The rows still waiting for their subsystem; every other row has its parts.
    std::vector<std::string> unqueried, unsettable;
    for (const OptionEntry& e : option_table()) {
        if (!option_has_query_handler(e.name)) unqueried.emplace_back(e.name);
        if (option_settable(option_index(e.name)) && !option_has_set_handler(e.name)) unsettable.emplace_back(e.name);
    }
    const std::vector<std::string> expected_unqueried = {
    };
    const std::vector<std::string> expected_unsettable = {
    };
    EXPECT_EQ(unqueried, expected_unqueried);
    EXPECT_EQ(unsettable, expected_unsettable);
    for (const OptionEntry& e : option_table())
        if (option_has_set_handler(e.name)) {
            EXPECT_TRUE(option_settable(option_index(e.name))) << e.name;
        }
}

}  // namespace
}  // namespace virno
