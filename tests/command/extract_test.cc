// EXTRACT from a running macro: option values into stem variables, keywords in
// upper case, the first error stopping the list silently.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/core/startup.hh"
#include "editor/input/key_macros.hh"

namespace virno {
namespace {

std::vector<std::string> g_console;
void capture(std::string_view line) { g_console.emplace_back(line); }

class ExtractTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/virno-extract-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        std::ofstream(dir_ + "/x.txt") << "a\nb\nc\n";
        g_console.clear();
        MessageHost host;
        host.target = ring_message_target;
        host.write_console = capture;
        set_message_host(host);
        set_noscreen(true);
        editor_settings() = editor_settings_image();
        execute_command("v " + dir_ + "/x.txt", kContextEmptyRing);
        ASSERT_FALSE(ring_empty());
        g_console.clear();
    }
    void TearDown() override {
        clear_ring();
        set_noscreen(false);
        std::filesystem::remove_all(dir_);
    }
    // What the macro SAYs, one line.
    std::string say(const std::string& macro) {
        g_console.clear();
        run_key_macro("t", macro, "");
        std::string all;
        for (const std::string& l : g_console) all += (all.empty() ? "" : "|") + l;
        return all;
    }
    std::string dir_;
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
    ASSERT_FALSE(g_console.empty());
    EXPECT_EQ(g_console.back(), "Error 53: Command valid only when issued from a macro");
}

}  // namespace
}  // namespace virno
