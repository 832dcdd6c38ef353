// The macro store through the editor's commands: definitions and how they
// show, a text redefined or purged while it runs, keys run through the
// store, HIT, IMMEDIATE, the nesting limit, the unwinding of a failed macro
// and the error a missing macro gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "editor/command/executor.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/input/key_dispatch.hh"
#include "editor/macros/macro_files.hh"
#include "editor/macros/macro_run.hh"
#include "editor/macros/macro_state.hh"
#include "editor/macros/macro_store.hh"
#include "editor/macros/rexx_interface.hh"
#include "editor/system/process_info.hh"
#include "platform/key_layout.hh"
#include "tests/command/ring_fixture.hh"

namespace virno {
namespace {

using test::console;

class MacroStoreTest : public test::RingTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("notes.txt", "one\ntwo\nthree\n")); }
    std::string said() {
        std::string out;
        for (const std::string& l : console()) out += (out.empty() ? "" : "|") + l;
        console().clear();
        return out;
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ + "/" + name) << text; }
};

TEST_F(MacroStoreTest, DefineStoresAndShowsKeysAndMacros) {
    EXPECT_EQ(execute_command("define Greet say 'hi' arg(1)"), 0);
    EXPECT_EQ(execute_command("greet  two  words"), 0);   // implied: one blank after the name goes
    EXPECT_EQ(said(), "hi  two  words");
    execute_command("macro greet   three");
    execute_command("macro \"greet\"  quoted");
    EXPECT_EQ(said(), "hi   three|hi  quoted");
    execute_command("define greet");
    EXPECT_EQ(said(), "say 'hi' arg(1)");
    execute_command("define c-q 'macro greet'");            // a key name defines that key
    EXPECT_FALSE(stored_macro_exists("c-q"));
    execute_command("macro c-q");
    EXPECT_EQ(said(), "hi ");
    execute_command("define c-w");                           // an undefined key that types nothing
    EXPECT_EQ(said(), "nop");
    execute_command("define nosuch");
    EXPECT_EQ(said(), "Error 152: Macro nosuch not currently in storage");
    execute_command("query macro greet");
    EXPECT_EQ(said(), "say 'hi' arg(1)");
    execute_command(("define " + std::string(41, 'n') + " nop").c_str());
    EXPECT_EQ(said(), "Error 84: Invalid macro name: " + std::string(41, 'n'));
    execute_command("define x " + std::string(251, 'y'));
    EXPECT_EQ(said(), "Error 69: Macro line exceeds 250 character limit");
    // A file: named by its name without the extension, every line kept.
    write("twice.vex", "say 'a'\n  say 'b'\n");
    execute_command("define " + dir_ + "/twice.vex");
    execute_command("twice");
    EXPECT_EQ(said(), "a|b");
    execute_command("define twice");
    EXPECT_EQ(said(), "say 'a'|  say 'b'");
    // Tabs and form feeds at a line's start are shown as the blanks they count for.
    write("tabs.vex", "say 'a'\n\t\fsay 'b'\n");
    execute_command("define " + dir_ + "/tabs.vex");
    execute_command("define tabs");
    EXPECT_EQ(said(), "say 'a'|  say 'b'");
}

TEST_F(MacroStoreTest, MissingMacrosByHowTheyWereAskedFor) {
    EXPECT_EQ(execute_command("macro"), 5);
    EXPECT_EQ(said(), "Error 3: Too few operands");
    execute_command("macro NoSuch");
    EXPECT_EQ(said(), "Error 71: Macro not found: nosuch");
    execute_command("nosuch 1 2");
    EXPECT_EQ(said(), "Error 21: Invalid command: nosuch");
    EXPECT_EQ(execute_command("macro \"nosuch\"", kContextQuietMacro), 0);   // the default profile
    EXPECT_EQ(said(), "");
    execute_command("set impmacro off");
    write("mine.vex", "say 'mine'");
    execute_command("macro " + dir_ + "/mine");
    EXPECT_EQ(said(), "mine");
    // The name is folded to lower case (not its directories); a file named
    // with capitals is found by its name as typed.
    write("Caps.vex", "say 'caps'");
    execute_command("macro " + dir_ + "/MINE");
    execute_command("macro " + dir_ + "/Caps");
    execute_command("macro " + dir_ + "/CAPS");
    EXPECT_EQ(said(), "mine|caps|Error 71: Macro not found: " + dir_ + "/caps");
}

// The macro's result, a whole number in 16 bits, is the return code.
TEST_F(MacroStoreTest, AResultIsTheReturnCode) {
    struct Case {
        const char* text;
        int rc;
    } cases[] = {{"exit 7", 7},   {"exit -32768", -32768}, {"exit 32768", 0}, {"exit 'x'", 0},
                 {"exit ' 3 '", 3}, {"exit '+004'", 4},     {"exit '- 4'", 0}, {"exit '3.0'", 0}, {"nop", 0}};
    for (const Case& c : cases) {
        execute_command(std::string("define r ") + c.text);
        EXPECT_EQ(execute_command("macro r"), c.rc) << c.text;
    }
}

// A text redefined or purged while it runs stays valid until its run ends.
TEST_F(MacroStoreTest, RedefiningOrPurgingARunningMacro) {
    execute_command("define mx 'define mx say ''new'''; 'mx'; say 'old goes on'; 'purge mx'; say 'still'");
    execute_command("mx");
    EXPECT_EQ(said(), "new|old goes on|still");
    EXPECT_FALSE(stored_macro_exists("mx"));
    EXPECT_EQ(running_macro_count(), 0);
}

// A failed macro is reported once, with its own name, line and column, and
// the macros around it end too, with the error's return code.
// A redefined macro runs its new text: its own labels and branches, none of
// what the old text kept from its runs.
TEST_F(MacroStoreTest, RedefinedMacrosKeepNothingOfTheOldText) {
    auto define = [&](const std::string& text) {
        write("lb.vex", text);
        execute_command("define " + dir_ + "/lb.vex");
    };
    define("if arg(1) then call f; else say 'no'\nexit\nf: say 'f'");
    execute_command("lb 1");
    execute_command("lb 0");
    define("if arg(1) then call g; else say 'none'\nexit\nf: say 'old'; return\ng: say 'g'");
    execute_command("lb 1");
    execute_command("lb 0");
    execute_command("purge lb");
    define("if arg(1) then call f\nexit\nf: say 'back'");
    execute_command("lb 1");
    execute_command("lb 0");
    EXPECT_EQ(said(), "f|no|g|none|back");
}

TEST_F(MacroStoreTest, AFailureInANestedMacroEndsTheOuterOnes) {
    write("inner.vex", "say 'in'\nsay 1 +\nsay 'not reached'\n");
    write("outer.vex", "'macro " + dir_ + "/inner'\nsay 'outer not reached'\n");
    EXPECT_EQ(execute_command("macro " + dir_ + "/outer"), 98);
    EXPECT_EQ(said(), "in|Macro \"" + dir_ + "/inner\" line 2 col 8 - Error 96: Invalid expression");
    // A command's failure only sets RC.
    execute_command("define cc 'locate /zzz/'; say rc");
    execute_command("cc");
    EXPECT_EQ(said(), "Error 17: Target not found|2");
    EXPECT_FALSE(macro_state().unwinding);
}

TEST_F(MacroStoreTest, MacrosNestFortyDeep) {
    execute_command("define deep parse arg n; if n < 40 then 'macro deep' n + 1; else say 'deepest' n");
    EXPECT_EQ(execute_command("macro deep 1"), 0);
    EXPECT_EQ(said(), "deepest 40");
    execute_command("define self 'macro self'");
    EXPECT_EQ(execute_command("self"), 98);
    EXPECT_EQ(said(), "Macro \"self\" line 1 col 13 - Error 100: Control stack full");
    EXPECT_EQ(running_macro_count(), 0);
}

// Keys run their definitions through the store: compiled once, kept while
// the definition stays, made again when it changes.
TEST_F(MacroStoreTest, KeysRunThroughTheStore) {
    const KeyEvent f5 = platform::key_event(platform::keys::f1 + 4, 0);
    execute_command("define f5 say 'first'");
    dispatch_key(f5);
    const int entry = KeyTable::find_key("f5");
    const StoredMacro* compiled = macro_state().store.key_texts[static_cast<size_t>(entry)].get();
    dispatch_key(f5);
    EXPECT_EQ(macro_state().store.key_texts[static_cast<size_t>(entry)].get(), compiled);
    execute_command("define f5 say 'second'");
    dispatch_key(f5);
    EXPECT_EQ(said(), "first|first|second");
    execute_command("purge f5");
    dispatch_key(f5);
    EXPECT_EQ(said(), "");
    EXPECT_EQ(key_table().entry(entry).flags & key_flags::defined, 0);
}

TEST_F(MacroStoreTest, HitQueuesKeysAndMacros) {
    execute_command("define hm say 'hit' arg()");
    EXPECT_EQ(execute_command("hit hm f5"), 0);
    execute_command("hit nosuch");
    EXPECT_EQ(said(), "Error 71: Macro not found: nosuch");
    for (int i = 0; i < 10; ++i) execute_command("hit hm");
    execute_command("hit hm");   // the 13th name
    EXPECT_EQ(said(), "Error 78: Hit queue full");
    // f5, purged meanwhile, is skipped.
    execute_command("purge f5");
    run_hit_queue();
    std::string eleven = "hit 0";
    for (int i = 0; i < 10; ++i) eleven += "|hit 0";
    EXPECT_EQ(said(), eleven);
    EXPECT_TRUE(hit_queue().empty());
}

TEST_F(MacroStoreTest, ImmediateRunsOneLine) {
    execute_command("immediate do i = 1 to 3; s = s || i; end; say s");
    EXPECT_EQ(said(), "S123");
    execute_command("immediate say '" + std::string(246, 'y') + "'");
    EXPECT_EQ(said(), "Error 69: Macro line exceeds 250 character limit");
    // A text that begins with a comment runs in the external interpreter;
    // without its library it is error 134.
    execute_command("immediate /* a comment first */ say 'rexx'");
    EXPECT_EQ(said(), "rexx");
    reset_rexx_state();
    setenv("VIRNO_REXX_LIBRARY", "/nonexistent/librexx.so", 1);
    execute_command("immediate /* a comment first */ say 'rexx'");
    unsetenv("VIRNO_REXX_LIBRARY");
    EXPECT_EQ(said(), "Error 134: REXX macro encountered, but REXX is not available");
    reset_rexx_state();
}

// The candidates in order; only names without a directory go to the user's
// and the installed folders and to the program's own folder.
TEST(MacroSearch, CandidatesInOrder) {
    setenv("VIRNO_TEST_MACROS", "/a:/b", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    editor_settings().macro_path = "VIRNO_TEST_MACROS";
    const std::vector<std::string> plain = {"wc.vex", "/a/wc.vex", "/b/wc.vex", "/cfg/virno/wc.vex",
                                            installed_macro_folder() + "/wc.vex", program_directory() + "wc.vex"};
    EXPECT_EQ(macro_file_candidates("wc"), plain);
    EXPECT_EQ(macro_file_candidates("sub/wc.vml"), (std::vector<std::string>{"sub/wc.vml", "/a/sub/wc.vml", "/b/sub/wc.vml"}));
    EXPECT_EQ(macro_file_candidates("./wc"), (std::vector<std::string>{"./wc.vex"}));
    EXPECT_EQ(macro_file_candidates("/abs/wc"), (std::vector<std::string>{"/abs/wc.vex"}));
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/u", 1);
    editor_settings().macro_path = "off";
    EXPECT_EQ(macro_file_candidates("wc")[1], "/home/u/.config/virno/wc.vex");
    editor_settings() = editor_settings_image();
    unsetenv("VIRNO_TEST_MACROS");
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// Library headers: extensions compared over their first three characters
// without regard to case, with or without a leading "."; the lines before
// the first header; an empty body.
TEST_F(MacroStoreTest, LibraryHeadersAndExtensions) {
    struct Case {
        const char* header;
        const char* extension;
        bool defined;
    } cases[] = {
        {":lm", "txt", true},           {":lm c h", "c", true},      {":lm c h", "cpp", false},
        {":lm .C", "c", true},          {":lm html", "htm", true},   {":lm htm", "html", true},
        {":lm TXT", "txt", true},       {":lm c", "", false},
    };
    for (const Case& c : cases) {
        remove_stored_macro("lm");
        load_library_text(std::string("* comment\n\n") + c.header + "\nsay 'x'\n", c.extension);
        EXPECT_EQ(stored_macro_exists("lm"), c.defined) << c.header << " in ." << c.extension;
    }
    load_library_text(":lm\n", "");
    execute_command("define lm");
    EXPECT_EQ(said(), "nop");
    EXPECT_THROW(load_library_text("* only comments\n", ""), EditorError);
    EXPECT_EQ(said(), "Error 79: Invalid .VML file header line");
    EXPECT_THROW(load_library_text(":\nsay 1\n", ""), EditorError);
    EXPECT_EQ(said(), "Error 84: Invalid macro name");
    // A bad line stops the load there; what came before stays defined.
    EXPECT_THROW(load_library_text(":good\nsay 1\n:bad\nsay '" + std::string(250, 'z') + "'\n:after\nnop\n", ""),
                 EditorError);
    EXPECT_TRUE(stored_macro_exists("good"));
    EXPECT_FALSE(stored_macro_exists("bad"));
    EXPECT_FALSE(stored_macro_exists("after"));
}

}  // namespace
}  // namespace virno
