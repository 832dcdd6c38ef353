// EDITV: the editor-wide and per-file lists, the forms of SET and SETL, and
// which sub-commands only a macro may use.
#include <gtest/gtest.h>

#include <string>

#include "editor/command/executor.hh"
#include "editor/core/ring.hh"
#include "tests/command/ring_fixture.hh"

namespace virno {
namespace {

using test::console;

class EditvTest : public test::RingTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("a.txt", "x\n")); }
    std::string said() {
        std::string out;
        for (const std::string& l : console()) out += (out.empty() ? "" : "|") + l;
        console().clear();
        return out;
    }
};

TEST_F(EditvTest, SetListAndFolding) {
    execute_command("editv list");
    EXPECT_EQ(said(), "No values defined");
    execute_command("editv set abc 1 def");        // DEF has no value: dropped
    execute_command("editv list abc xyz");
    EXPECT_EQ(said(), "ABC          1|XYZ          ");
    execute_command("editv setl msg hello  world");
    execute_command("editv set a.b 2");             // folded up to the first "."
    execute_command("editv list");
    EXPECT_EQ(said(), "A.b          2|MSG          hello  world|ABC          1");
    execute_command("editv setl msg");              // an empty rest drops it
    execute_command("editv set abc");
    execute_command("editv list");
    EXPECT_EQ(said(), "A.b          2");
    execute_command("editv setl");
    EXPECT_EQ(said(), "Error 3: Too few operands");
    execute_command("editv sets x 1");
    EXPECT_EQ(said(), "Error 1: Invalid operand: sets");
    execute_command("editv se x 1");                // no abbreviations
    EXPECT_EQ(said(), "Error 1: Invalid operand: se");
}

TEST_F(EditvTest, GetAndPutOnlyFromAMacro) {
    for (const char* c : {"editv get x", "editv getf x", "editv put x", "editv putf x"}) {
        execute_command(c);
        EXPECT_EQ(said(), "Error 53: Command valid only when issued from a macro") << c;
    }
    // A value made by one macro is read by another; a value with a NUL is
    // kept whole and listed with a blank for it.
    execute_command("define keep v = 'a' || '00'x || 'b'; 'editv put v'; w = ''; 'editv put w'");
    execute_command("keep");
    execute_command("define show 'editv get v w none'; say length(v) c2x(substr(v, 2, 1)) '['w']' '['none']'");
    execute_command("show");
    EXPECT_EQ(said(), "3 00 [] []");
    execute_command("editv list v");
    EXPECT_EQ(said(), "V            a b");
    // Longer than the maximum line length: error 37, nothing stored.
    execute_command("define big long = copies('x', 600); 'editv put long'; say rc");
    execute_command("big");
    EXPECT_EQ(said(), "Error 37: Maximum EDITV variable length exceeded|95");
    execute_command("editv list long");
    EXPECT_EQ(said(), "LONG         ");
}

TEST_F(EditvTest, PerFileValuesStayWithTheirFile) {
    execute_command("editv setf here 1");
    execute_command("editv set everywhere 2");
    execute_command("v " + dir_ + "/b.txt");
    execute_command("define look 'editv getf here'; 'editv get everywhere'; say '['here']' everywhere");
    execute_command("look");
    EXPECT_EQ(said(), "New file...|[] 2");
    execute_command("editv listf");
    EXPECT_EQ(said(), "No values defined");
    execute_command("v " + dir_ + "/a.txt");
    execute_command("look");
    EXPECT_EQ(said(), "[1] 2");
    execute_command("editv setfl here two  words");
    execute_command("editv listf");
    EXPECT_EQ(said(), "HERE         two  words");
}

}  // namespace
}  // namespace virno
