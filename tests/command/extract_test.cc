// EXTRACT from a running macro: option values into stem variables, keywords in
// upper case, the first error stopping the list silently.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "tests/command/ring_fixture.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/app/startup.hh"
#include "editor/input/key_macros.hh"

namespace virno {
namespace {

using test::console;

class ExtractTest : public test::RingTest {
protected:
    void SetUp() override { open("x.txt", "a\nb\nc\n"); }
    // What the macro SAYs, one line.
    std::string say(const std::string& macro) {
        console().clear();
        run_key_macro("t", macro, "");
        std::string all;
        for (const std::string& l : console()) all += (all.empty() ? "" : "|") + l;
        return all;
    }
};

TEST_F(ExtractTest, StemsPerOptionWithKeywordsInUpperCase) {
    execute_command("set zone 3 40");
    execute_command("set = locate /b/");
    EXPECT_EQ(say("'extract /zone/size/'; say zone.0 zone.1 zone.2 size.0 size.1 rc"), "2 3 40 1 3 0");
    EXPECT_EQ(say("'extract ,case, = ,'; say case.0 case.1 case.3 equalsign.1"), "3 MIXED RESPECT locate /b/");
    // Names may be abbreviated as on the command line.
    EXPECT_EQ(say("'extract /z/'; say zone.1"), "3");
}

TEST_F(ExtractTest, FirstErrorStopsSilentlyAndNamesTheOption) {
    EXPECT_EQ(say("'extract /zone/nosuch/size/'; say rc extract.0 extract.1 zone.0 size.0"),
              "5 1 nosuch 2 SIZE.0");
    // A letter or digit is no delimiter.
    EXPECT_EQ(say("'extract xzonex'; say rc"), "Error 27: Invalid delimiter|5");
}

TEST_F(ExtractTest, OnlyFromAMacro) {
    EXPECT_EQ(execute_command("extract /zone/"), -3);
    ASSERT_FALSE(console().empty());
    EXPECT_EQ(console().back(), "Error 53: Command valid only when issued from a macro");
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// CHARSET: SET with its keywords and errors, QUERY, EXTRACT (upper case),
// and the start-up option.
TEST_F(ExtractTest, CharsetSetQueryAndExtract) {
    struct Case {
        const char* command;
        int rc;
        const char* message;
        const char* query;
    } cases[] = {
        {"set charset cp437", 0, "", "charset cp437"},
        {"set charset u", 0, "", "charset utf8"},
        {"char cp", 0, "", "charset cp437"},          // implied SET, abbreviations
        {"set charset", 5, "Error 3: Too few operands", "charset cp437"},
        {"set charset c", 5, "Error 1: Invalid operand: c", "charset cp437"},
        {"set charset utf8 x", 5, "Error 2: Too many operands", "charset cp437"},
        {"set charset UTF8", 0, "", "charset utf8"},
    };
    for (const Case& c : cases) {
        console().clear();
        EXPECT_EQ(execute_command(c.command), c.rc) << c.command;
        std::string shown;
        for (const std::string& l : console()) shown += l;
        EXPECT_EQ(shown, c.message) << c.command;
        EXPECT_EQ(say("'query charset'"), c.query) << c.command;
    }
    EXPECT_EQ(say("'extract /charset/'; say charset.0 charset.1 rc"), "1 UTF8 0");
    execute_command("set charset cp437");
    EXPECT_EQ(say("'extract /charset/'; say charset.1"), "CP437");
}

}  // namespace
}  // namespace virno
