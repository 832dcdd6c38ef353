// The vhelpc program: its exit codes, its file:line messages, and that a failed
// run leaves no database behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/vhelp/help_fixtures.hh"
#include "vhelp/engine/help_engine.hh"

namespace vhelp {
namespace {

using ::testing::HasSubstr;

// Runs the vhelpc program through the shell in a temporary folder and checks its status, its
// merged output and the files it leaves. The tests write their sources there, pass run_vhelpc an
// argument string and compare the RunResult. The compile test also opens the database with
// HelpEngine to see that topics of both sources are found. A status of -1 means that popen failed
// or the shell did not exit normally, so it matches no expected code.
struct RunResult {
    int status = -1;
    std::string output;   // standard output and standard error together
};

RunResult run_vhelpc(const std::string& dir, const std::string& args) {
    const char* build = std::getenv("VIRNO_BUILD");
    // The cd makes relative names in args refer to dir. Both paths stand in single quotes and so
    // must contain none, while args is left bare for the shell to split into words. popen reads
    // only standard output, hence the 2>&1.
    std::string cmd = "cd '" + dir + "' && '" + std::string(build && *build ? build : VHELP_TEST_BUILD_DIR) +
                      "/vhelpc' " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    // pclose gives a wait status, not the exit code, so it must be unpacked before it is compared
    // with 0, 1 or 2.
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Vhelpc, CompilesFilesIntoOneDatabase) {
    std::string dir = test::temp_dir();
    test::write_file(dir, "a.vhs", test::bytes_of(".topic first\nSee {l second}.\n"));
    test::write_file(dir, "b.vhs", test::bytes_of(".topic second\n.toc first\nBack.\n"));
    RunResult r = run_vhelpc(dir, "-o out.hlp a.vhs b.vhs");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "");
    HelpEngine e;
    ContextHandle first = e.help_open(dir + "/out.hlp");
    ASSERT_FALSE(is_open_error(first));
    EXPECT_EQ(e.help_context_name(first), "out.hlp!first");
    // The search starts from a topic of a.vhs and must reach one that only b.vhs defines.
    EXPECT_NE(e.help_find_context("second", first), 0u);

    // Without -o the database is VREF50.HLP in the current directory.
    ASSERT_EQ(run_vhelpc(dir, "a.vhs b.vhs").status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir + "/VREF50.HLP"));
}

TEST(Vhelpc, ListsADatabase) {
    std::string dir = test::temp_dir();
    test::write_file(dir, "a.vhs", test::bytes_of(".topic first \"other name\"\n.title First\nSee {l second} now.\n"
                                                  ".topic second\n{b Bold} line\n"));
    ASSERT_EQ(run_vhelpc(dir, "-o db.hlp a.vhs").status, 0);
    RunResult r = run_vhelpc(dir, "-d db.hlp");
    EXPECT_EQ(r.status, 0);
    // The link's range counts columns from 1 in the text without markup: "See " fills 1 to 4, so
    // "second" is 5-10. The second topic has no .title and so no [n] line.
    EXPECT_EQ(r.output,
              "== topic 0: db.hlp!first\n"
              "[n] First\n"
              "See second now.\n"
              "  -> 5-10 #3 second\n"
              "== topic 1: db.hlp!second\n"
              "Bold line\n");
    EXPECT_EQ(run_vhelpc(dir, "-d a.vhs").status, 0) << "a text file is a help file of the plain kind";
    r = run_vhelpc(dir, "-d missing.hlp");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.output, HasSubstr("does not open"));
}

TEST(Vhelpc, BrokenReferenceFailsWithItsPlace) {
    std::string dir = test::temp_dir();
    test::write_file(dir, "a.vhs", test::bytes_of(".topic first\nline\nSee {l nowhere}.\n"));
    // These eight bytes make the size check below show whether the failed run truncated or
    // replaced the file.
    test::write_file(dir, "old.hlp", test::bytes_of("previous"));
    RunResult r = run_vhelpc(dir, "-o old.hlp a.vhs");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.output, HasSubstr("a.vhs:3: cross reference to unknown topic \"nowhere\""));
    EXPECT_THAT(r.output, HasSubstr("old.hlp not written"));
    // The database of the last good run is left as it was, with no temporary beside it.
    EXPECT_EQ(std::filesystem::file_size(dir + "/old.hlp"), 8u);
    EXPECT_FALSE(std::filesystem::exists(dir + "/old.hlp.tmp"));
}

TEST(Vhelpc, UsageAndFileErrors) {
    std::string dir = test::temp_dir();
    // A bad command line gives 2, an unreadable source 1. The usage text comes with either 2 or 0,
    // depending on whether it was asked for.
    struct Case {
        const char* args;
        int status;
        const char* message;
    } cases[] = {
        {"", 2, "usage: vhelpc"},
        {"-o", 2, "-o needs a file name"},
        {"-x a.vhs", 2, "unknown option -x"},
        {"missing.vhs", 1, "missing.vhs: No such file or directory"},
        {"--help", 0, "usage: vhelpc"},
    };
    for (const auto& c : cases) {
        RunResult r = run_vhelpc(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_THAT(r.output, HasSubstr(c.message)) << c.args;
    }
}

}  // namespace
}  // namespace vhelp
