// The profile VHELP.PRO and the search path its file and the database are found on.
#include <gtest/gtest.h>

#include "tests/vhelp/help_fixtures.hh"
#include "tests/vhelp/viewer_harness.hh"
#include "vhelp/app/number_parse.hh"
#include "vhelp/app/profile.hh"
#include "vhelp/app/search_path.hh"

namespace vhelp::test {
namespace {

// Tests how profile text becomes settings, how its numbers are parsed, and in which directories
// the profile is looked for. Most profile tests pass text through run(), which collects each
// reported error as one of these records, so that a whole list of errors can be compared at once.
// Others start a viewer and look at its screen or its state. The search path tests check the list
// of directories on its own first, then with real files in temporary folders.
struct Reported {
    int code;
    std::string text;
    int line;
    friend bool operator==(const Reported&, const Reported&) = default;
};

// Only the colours are reset, to the set that s.mono selects. Other settings keep what an earlier
// run() on the same object left in them, and some tests below build on that.
std::vector<Reported> run(std::string_view text, ProfileSettings& s) {
    std::vector<Reported> out;
    s.colors.load_defaults(s.mono);
    run_profile(text, s, [&](int code, const std::string& t, int line) { out.push_back({code, t, line}); });
    return out;
}

TEST(Profile, ColorLinesAndTheirErrors) {
    // The text is reported in lower case: 0x1F comes back as 0x1f. An unknown colour name is
    // reported alone (26), but an unknown command with its whole line (38). Quotes around a line
    // are dropped.
    struct Case {
        const char* line;
        int error;            // 0: accepted
        const char* text;     // the error's text
    } cases[] = {
        {"color textarea 31", 0, ""},
        {"SET COLOR TEXTAREA 31", 0, ""},
        {"s color text 31", 0, ""},
        {"  'color textarea 31'  ", 0, ""},
        {"\"color textarea 31\"", 0, ""},
        {"color textarea 256", 27, "256"},
        {"color textarea 1000", 27, "1000"},
        {"color textarea 0x1F", 27, "0x1f"},
        {"color text", 28, ""},
        {"color", 28, ""},
        {"color textarea 31 32", 25, "32"},
        {"color tex 31", 26, "tex"},
        {"colo textarea 31", 38, "colo textarea 31"},
        {"paint textarea 31", 38, "paint textarea 31"},
        {"set", 38, "set"},
    };
    for (const Case& c : cases) {
        ProfileSettings s;
        std::vector<Reported> got = run(c.line, s);
        if (c.error == 0) {
            EXPECT_TRUE(got.empty()) << c.line;
            EXPECT_EQ(s.colors[kColorTextarea], 31) << c.line;
            EXPECT_EQ(s.colors[kColorTextBackground], 31) << "TEXTAREA sets two slots: " << c.line;
        } else {
            EXPECT_EQ(got, (std::vector<Reported>{{c.error, c.text, 1}})) << c.line;
            // A rejected line changes nothing: "color textarea 31 32" has a good number, yet the
            // slot keeps its default 0x1B.
            EXPECT_EQ(s.colors[kColorTextarea], 0x1B) << c.line;
        }
    }
    ProfileSettings s;
    run("color alert -1\n", s);
    EXPECT_EQ(s.colors[kColorAlert], 0xFF) << "a minus sign stores the negated value as a byte";
}

TEST(Profile, MonitorReloadsTheColours) {
    ProfileSettings s;
    run("color textarea 31\nmonitor mono\n", s);
    EXPECT_EQ(s.colors[kColorTextarea], 0x07) << "a COLOR line before MONITOR is overridden";
    EXPECT_TRUE(s.mono);
    // This run starts with s.mono still true from the one before. MONITOR COLOR loads the whole
    // table again, which discards the 31; UNDERLINE comes after it and survives.
    run("monitor mono\ncolor textarea 31\nmonitor color\ncolor underline 2\n", s);
    EXPECT_FALSE(s.mono);
    EXPECT_EQ(s.colors[kColorTextarea], 0x1B);
    EXPECT_EQ(s.colors[kColorUnderline], 2);
}

TEST(Profile, OtherCommands) {
    ProfileSettings s;
    std::vector<Reported> got = run(
        "* a comment\n"
        "\n"
        "mouse off left\r\n"
        "printer com2:\n"
        "retrace bios\n"
        "cursorshape user 1 2 -3 4 on\n"
        "mouse on right extra\n"
        "printer lpt4\n"
        "cursorshape user 1 2 3\n"
        "cursorshape user 100 2 3 4\n"
        "retrace\n",
        s);
    EXPECT_FALSE(s.mouse_enabled);
    EXPECT_FALSE(s.right_sense);
    EXPECT_EQ(s.printer, "com2:");
    EXPECT_EQ(s.retrace, "bios");
    EXPECT_TRUE(s.user_shapes);
    // Each pair of numbers is packed into one word, the first in the high byte: 1 and 2 give
    // 0x0102. A negative number is stored as a byte, so -3 and 4 give 0xFD04.
    EXPECT_EQ(s.normal_shape, 0x0102);
    EXPECT_EQ(s.insert_shape, 0xFD04);
    EXPECT_EQ(got, (std::vector<Reported>{{25, "extra", 7}, {26, "lpt4", 8}, {28, "", 9}, {27, "100", 10}, {28, "", 11}}));
    run("cursorshape auto\nmouse on\n", s);
    EXPECT_FALSE(s.user_shapes);
    EXPECT_TRUE(s.mouse_enabled);
    EXPECT_FALSE(s.right_sense) << "MOUSE ON alone leaves the button sense";
}

TEST(Profile, ErrorDialogNamesTheLine) {
    ViewerHarness h({.words = {"change"}, .profile = "mouse on\ncolor textarea 256\n"});
    h.start();
    EXPECT_TRUE(h.shows("VHELP Error 27"));
    EXPECT_TRUE(h.shows("Invalid number:"));
    EXPECT_TRUE(h.shows("Line 2 of profile VHELP.PRO"));
    EXPECT_TRUE(h.shows("\"256\""));
    // The error dialog is open during start-up and has to be closed before the topic can be
    // checked.
    h.key(key::kEnter);
    EXPECT_EQ(h.title(), "CHANGE - change one string into another") << "start-up goes on";
}

TEST(Profile, ColoursReachTheScreen) {
    ViewerHarness h({.words = {"change"}, .profile = "monitor mono\ncolor border 4\n"});
    h.start();
    // The border line follows MONITOR in the profile; the other way round, the mono colours would
    // replace the 4.
    EXPECT_EQ(h.attribute(1, 0), 4);
    EXPECT_EQ(h.attribute(2, 9), 0x07) << "mono text";
    EXPECT_EQ(h.attribute(2, 2), 0x0F) << "mono highlight";
}

TEST(NumberParse, Cases) {
    EXPECT_EQ(parse_number("255", 255, 0, false, 3), 255);
    EXPECT_EQ(parse_number("256", 255, 0, false, 3), std::nullopt);
    EXPECT_EQ(parse_number("0012", 255, 0, false, 3), std::nullopt) << "too many digits";
    // The limits 1 and 1000 apply to the size of the number without its sign, so -5 passes
    // although it is below 1.
    EXPECT_EQ(parse_number("-5", 1000, 1, true, 4), -5);
    EXPECT_EQ(parse_number("-5", 1000, 1, false, 4), std::nullopt);
    EXPECT_EQ(parse_number("0", 1000, 1, true, 4), std::nullopt);
    EXPECT_EQ(parse_number("", 1000, 0, true, 4), std::nullopt);
    EXPECT_EQ(parse_number("-", 1000, 0, true, 4), std::nullopt);
    EXPECT_EQ(parse_number("1a", 1000, 0, true, 4), std::nullopt);
}

TEST(SearchPath, DirectoriesInOrder) {
    // "." is dropped and ".." takes away "b"; a relative path is put behind the base directory,
    // and the result ends in a slash.
    EXPECT_EQ(full_directory("a/./b/../c", "/home/u"), "/home/u/a/c/");
    // The second ".." has nothing left to remove and stays at the root.
    EXPECT_EQ(full_directory("/x/../../y", "/home"), "/y/");
    EXPECT_EQ(full_directory("..", "/"), "/");
    // "/v1::rel" is split at the colons: the empty piece is skipped and "rel" is taken from /work,
    // which gives /work/rel/.
    SearchInputs in{"/work", "/v1::rel", "/p1:/p2/", "/opt/bin/", {"/home/u/.config/vhelp", ""}};
    EXPECT_EQ(search_directories(in), (std::vector<std::string>{"/work/", "/v1/", "/work/rel/", "/p1/", "/p2/",
                                                                 "/opt/bin/", "/home/u/.config/vhelp/"}));
    std::vector<std::string> tried;
    auto found = find_on_search_path("VHELP.PRO", search_directories(in), [&](const std::string& p) {
        tried.push_back(p);
        return p == "/p2/VHELP.PRO";
    });
    EXPECT_EQ(found, "/p2/VHELP.PRO");
    // The search stops at the first hit: /work/, /v1/, /work/rel/, /p1/ and /p2/ are tried,
    // /opt/bin/ is not.
    EXPECT_EQ(tried.size(), 5u);
}

TEST(SearchPath, ProfileInTheConfigFolder) {
    // No profile along the path: the one in the user's config folder is read.
    HelpSource source;
    std::vector<uint8_t> db = compile({{"viewer.vhs", viewer_source()}}, source);
    // Two separate folders, so that the profile cannot be found beside the database.
    const std::string cwd = temp_dir(), config = temp_dir();
    write_file(cwd, "VREF50.HLP", db);
    write_file(config, "VHELP.PRO", bytes_of("color border 5\n"));
    virno::platform::VirtualConsole console;
    EventQueue queue;
    ViewerOptions o;
    o.cwd = cwd;
    o.config_dir = config;
    o.words = {"change"};
    o.start_threads = false;
    Viewer v(console, queue, o);
    ASSERT_EQ(v.start(), std::nullopt);
    EXPECT_EQ(v.state().settings.colors[kColorBorder], 5);
    // The copy file belongs to the working directory, even when the profile came from the config
    // folder.
    EXPECT_EQ(v.state().copy_path, cwd + "/VHELP.TXT");
}

}  // namespace
}  // namespace vhelp::test
