// The editor's Boolean functions and query functions as macros call them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/command/executor.hh"
#include "editor/core/ring.hh"
#include "editor/input/editor_booleans.hh"
#include "editor/macros/macro_files.hh"
#include "tests/command/ring_fixture.hh"

namespace virno {
namespace {

using test::console;

// The table is sorted, holds the 46 names once each, and every name is found
// by the one lookup.
TEST(BooleanFunctions, TableInvariants) {
    const auto rows = boolean_functions();
    EXPECT_EQ(rows.size(), 46u);
    std::set<std::string> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(std::string(rows[i - 1].name), std::string(rows[i].name));
        }
        names.insert(rows[i].name);
        for (const char* c = rows[i].name; *c; ++c) EXPECT_TRUE((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9'));
        bool value = true;
        // The ring is empty here: every function is known and gives false.
        EXPECT_TRUE(editor_boolean(rows[i].name, value)) << rows[i].name;
        EXPECT_FALSE(value) << rows[i].name;
    }
    EXPECT_EQ(names.size(), rows.size());
    bool value;
    EXPECT_FALSE(editor_boolean("nosuch", value));
    EXPECT_FALSE(editor_boolean("eo", value));
}

class EditorFunctionsTest : public test::RingTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("f.txt", "alpha\n\n  beta\n")); }
    std::string run(const std::string& text) {
        console().clear();
        execute_command("immediate " + text);
        std::string out;
        for (const std::string& l : console()) out += (out.empty() ? "" : "|") + l;
        return out;
    }
};

TEST_F(EditorFunctionsTest, BooleansReadTheEditorsState) {
    EXPECT_EQ(run("say classic() cua() command() Command() tof() insertmode()"), "1 0 1 1 0 0");
    execute_command(":0");
    EXPECT_EQ(run("say focustof() focuseof() blank()"), "1 0 1");
    execute_command(":2");
    EXPECT_EQ(run("say focustof() blank() alt()"), "0 1 0");
    execute_command(":3");
    EXPECT_EQ(run("say blank() before() spacechar()"), "0 1 1");   // the column pointer at 1
    execute_command("replace changed");
    EXPECT_EQ(run("say alt()"), "1");
    execute_command("set insertmode on");
    EXPECT_EQ(run("say insertmode() profile() initial()"), "1 0 0");
    EXPECT_EQ(run("say eof(1)"), "Macro \"immediate\" line 1 col 5 - Error 111: Invalid function call");
    EXPECT_EQ(run("say eof('')"), "Macro \"immediate\" line 1 col 5 - Error 111: Invalid function call");
}

TEST_F(EditorFunctionsTest, QueryFunctionsGiveExtractItems) {
    EXPECT_EQ(run("say size.0() size.1() zone.2() case.1() equalsign.0()"), "1 3 512 MIXED 1");
    EXPECT_EQ(run("say size.2()"), "Macro \"immediate\" line 1 col 5 - Error 111: Invalid function call");
    EXPECT_EQ(run("say nosuchoption.1()"), "Macro \"immediate\" line 1 col 5 - Error 112: Function not found");
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// EXTRACT /MACRO/ takes no name: it stops there, silently, naming MACRO.
TEST_F(EditorFunctionsTest, ExtractOfMacroIsRefused) {
    EXPECT_EQ(run("'extract /size/macro/'; say rc extract.0 extract.1 size.1 macro.0()"), "5 1 macro 3 0");   // error 1, rc 5
}

// A query function names the macro in its argument: "define", the name and
// the one line. A longer definition or a missing one gives no items; an
// operand left over, or an operand to an option that reads none, is invalid.
TEST_F(EditorFunctionsTest, MacroQueryFunctionNamesItsMacro) {
    execute_command("define mq say 'one line'");
    EXPECT_EQ(run("say macro.0('MQ') macro.1('mq') macro.2(' Mq ') macro.3('mq')"), "3 define mq say 'one line'");
    EXPECT_EQ(run("say macro.3('f5') macro.0('nosuch')"), "'sos makecurr' 0");
    execute_command("define c-q 'top'");
    EXPECT_EQ(run("say macro.3('c-q')"), "'top'");
    load_library_text(":two\nsay 1\nsay 2\n", "");
    EXPECT_EQ(run("say macro.0('two')"), "0");   // error 88, silent
    const std::string invalid = "Macro \"immediate\" line 1 col 5 - Error 111: Invalid function call";
    EXPECT_EQ(run("say macro.1('mq extra')"), invalid);
    EXPECT_EQ(run("say macro.1('mq', 'x')"), invalid);
    EXPECT_EQ(run("say size.1('x')"), invalid);
}

}  // namespace
}  // namespace virno
