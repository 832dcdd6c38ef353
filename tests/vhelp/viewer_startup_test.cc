// The viewer's start-up: the first topic from the command line's words, the
// default topic, the numbered error dialogs of a missing, damaged or incomplete
// database, and the narrow screen.
#include <gtest/gtest.h>

#include "tests/vhelp/help_fixtures.hh"
#include "tests/vhelp/viewer_harness.hh"
#include "vhelp/app/viewer.hh"

namespace vhelp::test {
namespace {

TEST(ViewerStartup, TopicWordsShowTheirTopic) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    EXPECT_EQ(h.title(), "CHANGE - change one string into another");
    EXPECT_EQ(h.row(2).substr(0, 22), "|Change /string1/strin");
    EXPECT_EQ(h.row(24).substr(0, 6), "====> ");
    h.key(key::kCtrlX);
    EXPECT_EQ(h.exit_code(), 0);
}

TEST(ViewerStartup, WithoutWordsTheContentsAreShown) {
    ViewerHarness h;
    h.start();
    EXPECT_EQ(h.title(), "Test contents");
    EXPECT_TRUE(h.viewer().state().no_topic);
    h.command("quit");
    EXPECT_EQ(h.exit_code(), 0);
}

TEST(ViewerStartup, WordsAreJoinedAndCut) {
    EXPECT_EQ(initial_topic_text({"set", "arbchar"}), "set arbchar");
    // 70 characters of words: only the first 63 are looked up.
    const std::string w(34, 'a');
    EXPECT_EQ(initial_topic_text({w, w}), std::string(w).append(" ").append(w).substr(0, 63));
    // Joining stops at 79 characters, each word clipped to the room left.
    EXPECT_EQ(initial_topic_text({std::string(100, 'x'), "y"}).size(), 63u);
    ViewerHarness h({.words = {"set", "ARBCHAR"}});
    h.start();
    EXPECT_EQ(h.title(), "SET ARBCHAR - the wildcard character");
}

TEST(ViewerStartup, AbbreviatedKeywordsExpand) {
    // "c" is CHANGE's minimum abbreviation; "arb" ARBCHAR's; "ar" is no abbreviation.
    ViewerHarness c({.words = {"c"}});
    c.start();
    EXPECT_EQ(c.title(), "CHANGE - change one string into another");
    ViewerHarness arb({.words = {"arb"}});
    arb.start();
    EXPECT_EQ(arb.title(), "SET ARBCHAR - the wildcard character");
    ViewerHarness ar({.words = {"ar"}});
    ar.start();
    EXPECT_TRUE(ar.shows("VHELP Error 1"));
}

TEST(ViewerStartup, UnknownTopicAsksOkOrCancel) {
    ViewerHarness ok({.words = {"nosuch", "topic"}});
    ok.start();
    EXPECT_TRUE(ok.shows("VHELP Error 1"));
    EXPECT_TRUE(ok.shows("Topic not found:"));
    EXPECT_TRUE(ok.shows("\"nosuch topic\""));
    EXPECT_TRUE(ok.shows("[  OK  ]"));
    EXPECT_TRUE(ok.shows("[Cancel]"));
    ok.key(key::kEnter);   // OK: the contents instead
    EXPECT_FALSE(ok.ended());
    EXPECT_EQ(ok.title(), "Test contents");

    ViewerHarness cancel({.words = {"nosuch"}});
    cancel.start();
    cancel.key(key::kTab);   // to Cancel
    cancel.key(key::kEnter);
    EXPECT_EQ(cancel.exit_code(), 0);

    ViewerHarness esc({.words = {"nosuch"}});
    esc.start();
    esc.key(key::kEsc);   // Esc counts as Cancel
    EXPECT_EQ(esc.exit_code(), 0);
}

TEST(ViewerStartup, MissingDefaultTopicIsFatal) {
    const std::string source = ".topic other\nNo contents here.\n";
    ViewerHarness none({.source = source});
    none.start();
    EXPECT_TRUE(none.shows("VHELP Error 19"));
    EXPECT_TRUE(none.shows("VHELP default help topic not found:"));
    EXPECT_TRUE(none.shows("\"vrmtoc\""));
    none.key(key::kEnter);
    EXPECT_EQ(none.exit_code(), 0);

    // An unknown topic, then OK: the contents are missing too.
    ViewerHarness unknown({.words = {"nosuch"}, .source = source});
    unknown.start();
    unknown.key(key::kEnter);
    EXPECT_TRUE(unknown.shows("VHELP Error 19"));
    unknown.key(key::kEnter);
    EXPECT_EQ(unknown.exit_code(), 0);
}

// A database that is missing, empty, truncated, not a help file or damaged gives a
// numbered error dialog and a clean end, never a crash.
TEST(ViewerStartup, BadDatabasesEndWithTheirError) {
    HelpSource source;
    std::vector<uint8_t> good = compile({{"viewer.vhs", viewer_source()}}, source);
    ASSERT_FALSE(good.empty());
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 40);
    std::vector<uint8_t> version3 = good;
    version3[2] = 3;
    std::vector<uint8_t> text = bytes_of("just some text\n");
    // A damaged topic: the file opens, its contents topic does not expand.
    RawHelpFile raw;
    raw.add_topic({"vrmtoc"}, {});
    raw.topics[0] = RawHelpFile::stored(50, {'a', 'b'});
    std::vector<uint8_t> damaged = raw.build();
    struct Case {
        const char* what;
        std::optional<std::vector<uint8_t>> bytes;
        int error;
        const char* quoted;
    } cases[] = {
        {"missing", std::nullopt, 7, "\"VREF50.HLP\""},
        {"empty", std::vector<uint8_t>{}, 7, "\"VREF50.HLP\""},
        {"truncated header", truncated, 7, "\"VREF50.HLP\""},
        {"version 3", version3, 7, "\"VREF50.HLP\""},
        {"a text file", text, 7, "\"VREF50.HLP\""},
        {"damaged topic", damaged, 3, "Error retrieving help text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HarnessOptions o;
        o.no_database = !c.bytes;
        o.database = c.bytes;
        ViewerHarness h(o);
        h.start();
        EXPECT_TRUE(h.shows("VHELP Error " + std::to_string(c.error))) << h.screen();
        EXPECT_TRUE(h.shows(c.quoted)) << h.screen();
        // Whatever came before the fatal error (a topic that cannot be read), the
        // viewer ends once its dialogs are closed.
        for (int i = 0; i < 4 && !h.ended(); ++i) h.key(key::kEnter);
        EXPECT_EQ(h.exit_code(), 0);
    }
}

TEST(ViewerStartup, NarrowScreenEndsWith99) {
    ViewerHarness h({.size = {25, 40}});
    h.start();
    EXPECT_EQ(h.exit_code(), kNarrowExitCode);
}

TEST(ViewerStartup, DatabaseIsFoundAlongTheSearchPath) {
    // Not in the start-up folder, but in a folder of VHELP.
    HelpSource source;
    std::vector<uint8_t> db = compile({{"viewer.vhs", viewer_source()}}, source);
    const std::string elsewhere = temp_dir();
    write_file(elsewhere, "VREF50.HLP", db);
    const std::string cwd = temp_dir();
    virno::platform::VirtualConsole console;
    EventQueue queue;
    ViewerOptions o;
    o.cwd = cwd;
    o.vhelp_variable = "/nonexistent:" + elsewhere;
    o.words = {"full"};
    o.start_threads = false;
    Viewer v(console, queue, o);
    EXPECT_EQ(v.start(), std::nullopt);
    ASSERT_NE(v.shown(), nullptr);
    EXPECT_EQ(v.shown()->title(), "Exactly full");
    EXPECT_EQ(v.navigator().files().at(0).path, elsewhere + "/VREF50.HLP");
}

}  // namespace
}  // namespace vhelp::test
