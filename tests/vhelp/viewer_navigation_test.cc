// Topic navigation: cross references with keys and the mouse, the back list, the
// history list, duplicate names, the topic-string search, index entries, pop-ups,
// list topics, next and previous topic, the table of contents, copying and printing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/vhelp/help_fixtures.hh"
#include "tests/vhelp/viewer_harness.hh"

namespace vhelp::test {
namespace {

constexpr const char* kChange = "CHANGE - change one string into another";
constexpr const char* kArbchar = "SET ARBCHAR - the wildcard character";

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ViewerNavigation, CrossReferenceWithKeysAndBack) {
    ViewerHarness h;
    h.start();
    h.key(key::kTab);   // from the command line: the first hotspot, highlighted
    const Highlight& hl = h.viewer().shown()->highlight;
    EXPECT_TRUE(hl.shown);
    EXPECT_EQ(hl.line, 2);
    EXPECT_EQ(hl.column, 2);
    EXPECT_EQ(hl.length, 13);
    EXPECT_EQ(h.attribute(4, 3), 0x70);
    int r, c;
    h.console().cursor(r, c);
    EXPECT_EQ(r, 4) << "the focus is in the window, the cursor on the hotspot";
    EXPECT_EQ(c, 3);
    h.key(key::kTab);
    EXPECT_EQ(h.viewer().shown()->highlight.line, 3);
    h.key(key::kShiftTab);
    h.key(key::kEnter);
    EXPECT_EQ(h.title(), kChange);
    EXPECT_TRUE(h.viewer().state().focus_command) << "an ordinary topic puts the focus on the command line";
    h.key(key::kShiftTab);   // the last hotspot of CHANGE: SET ARBCHAR
    h.key(key::kEnter);
    EXPECT_EQ(h.title(), kArbchar);
    h.key(key::kEsc);
    EXPECT_EQ(h.title(), kChange);
    h.key(key::kF3);
    EXPECT_EQ(h.title(), "Test contents");
    EXPECT_EQ(h.viewer().shown()->highlight.line, 2) << "a topic comes back as it was left";
}

TEST(ViewerNavigation, CrossReferenceWithTheMouse) {
    ViewerHarness h;
    h.start();
    h.click(5, 6);   // "A long topic": the first click highlights it
    EXPECT_EQ(h.title(), "Test contents");
    EXPECT_EQ(h.viewer().shown()->highlight.line, 3);
    h.click(5, 6);   // a click on the highlighted area follows it
    EXPECT_EQ(h.title(), "A long topic");
    h.key(key::kEsc);
    h.click(4, 8, 2);   // button 2 follows at once
    EXPECT_EQ(h.title(), kChange);
    // A word that is no hotspot: button 2 looks it up as a topic.
    h.click(2, 2, 2);   // "Change" of "Change /string1/string2/"
    EXPECT_EQ(h.title(), kChange);
    h.click(4, 56, 2);  // "patterns": no such topic
    EXPECT_TRUE(h.shows("\"patterns\""));
}

TEST(ViewerNavigation, WordsAndF1InTheWindow) {
    ViewerHarness h({.words = {"full"}});
    h.start();
    h.key(key::kF1);   // on the command line: the viewer's help
    EXPECT_EQ(h.title(), "Using the help viewer");
    h.key(key::kEsc);
    h.key(key::kCtrlHome);
    h.key(key::kEnd);   // after the last character
    int r, c;
    h.console().cursor(r, c);
    EXPECT_EQ(c, 1 + 11);
    h.key(key::kEnd);   // then to the first non-blank one
    h.console().cursor(r, c);
    EXPECT_EQ(c, 1);
    h.key(0x7400);      // Ctrl+Right: the next word
    h.console().cursor(r, c);
    EXPECT_EQ(c, 1 + 5);
    h.key(key::kF1);    // looks up "line": not a topic
    EXPECT_TRUE(h.shows("\"line\""));
    h.key(key::kEnter);
    h.type("d");        // a printable key goes to the command line
    EXPECT_TRUE(h.viewer().state().focus_command);
    EXPECT_EQ(h.viewer().command_line().text(), "d");
}

TEST(ViewerNavigation, BackListHoldsTwenty) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    for (int i = 0; i < 21; ++i) h.command(i % 2 ? "help change" : "help long");
    EXPECT_EQ(h.title(), "A long topic");
    for (int i = 0; i < 20; ++i) {
        h.key(key::kEsc);
        ASSERT_FALSE(h.shows("Do you want to exit VHELP?")) << "step " << i;
    }
    h.key(key::kEsc);   // the 21st step finds the list exhausted
    EXPECT_TRUE(h.shows("Do you want to exit VHELP?"));
}

TEST(ViewerNavigation, DuplicateNames) {
    ViewerHarness h({.words = {"delword"}});
    h.start();
    EXPECT_EQ(h.title(), "SOS DELWORD");
    h.key(key::kCtrlD);
    EXPECT_EQ(h.title(), "DELWORD() function");
    h.key(key::kCtrlD);
    EXPECT_TRUE(h.shows("VHELP Error 36"));
    EXPECT_TRUE(h.shows("Duplicate help topic not found"));
    h.key(key::kEnter);
    EXPECT_EQ(h.title(), "DELWORD() function");
    h.key(key::kEsc);
    EXPECT_EQ(h.title(), "SOS DELWORD") << "the failed search left no back-list entry";
}

TEST(ViewerNavigation, TopicStringSearch) {
    ViewerHarness h;
    h.start();
    h.key(key::kCtrlF);
    EXPECT_TRUE(h.shows("Locate First Topic With String"));
    EXPECT_TRUE(h.shows("Enter a string to look for in the help database:"));
    h.type("  NEEDLE ");
    h.key(key::kEnter);
    // In file order: CHANGE, the long topic, the DELWORD() function; the pop-up is skipped.
    EXPECT_EQ(h.title(), kChange);
    EXPECT_TRUE(h.viewer().search_active());
    EXPECT_EQ(h.row(23).substr(13, 21), "[F5, Continue search]");
    EXPECT_EQ(h.row(23).substr(35, 20), "[Esc, Cancel search]");
    const Highlight& hl = h.viewer().shown()->highlight;
    EXPECT_EQ(hl.line, 3);
    EXPECT_EQ(hl.column, 4);
    EXPECT_EQ(hl.length, 6);
    h.key(key::kF5);
    EXPECT_EQ(h.title(), "A long topic");
    EXPECT_EQ(h.viewer().shown()->highlight.line, 39);
    h.key(key::kF5);
    EXPECT_EQ(h.title(), "DELWORD() function");
    h.click(23, 20);   // [F5, Continue search]: round again to the first
    EXPECT_EQ(h.title(), kChange);
    h.key(key::kEsc);  // ends the search state
    EXPECT_FALSE(h.viewer().search_active());
    EXPECT_EQ(h.row(23).find("Continue search"), std::string::npos);
    EXPECT_EQ(h.title(), kChange);
    h.key(key::kEsc);  // and then backs up
    EXPECT_EQ(h.title(), "DELWORD() function");
}

TEST(ViewerNavigation, TopicStringSearchFindingNothing) {
    ViewerHarness h({.words = {"full"}});
    h.start();
    h.key(key::kCtrlF);
    h.type("no such string");
    h.key(key::kEnter);
    EXPECT_TRUE(h.shows("VHELP Error 5"));
    EXPECT_TRUE(h.shows("String not found:"));
    EXPECT_TRUE(h.shows("\"no such string\""));
    h.key(key::kEnter);
    EXPECT_EQ(h.title(), "Exactly full");
    EXPECT_FALSE(h.viewer().search_active());
    h.key(key::kAltE);   // the search items stay disabled
    const int col = static_cast<int>(h.row(5).find("Locate Next Topic with String"));
    ASSERT_GT(col, 0);
    EXPECT_EQ(h.attribute(5, col), 0x73);
}

TEST(ViewerNavigation, SearchCancelledFromItsProgressDialog) {
    ViewerHarness h({.words = {"full"}});
    h.start();
    h.key(key::kCtrlF);
    h.type("needle");
    // Enter starts the search; the Esc queued with it reaches the progress dialog,
    // whose Cancel ends the search before it has found anything.
    h.burst({key::kEnter, key::kEsc});
    EXPECT_EQ(h.title(), "Exactly full");
    EXPECT_FALSE(h.viewer().search_active());
    EXPECT_FALSE(h.shows("Searching help database"));
}

TEST(ViewerNavigation, IndexEntryGoesToItsLine) {
    ViewerHarness h;
    h.start();
    h.click(10, 5, 2);   // "Line twelve": vndxlong 12
    EXPECT_EQ(h.title(), "A long topic");
    EXPECT_EQ(h.row(2).substr(0, 13), "|Long line 12");
}

TEST(ViewerNavigation, PopupTopic) {
    ViewerHarness h;
    h.start();
    h.click(8, 4, 2);   // "A note"
    EXPECT_TRUE(h.shows("A note"));
    EXPECT_TRUE(h.shows("This is a pop-up topic with the needle."));
    EXPECT_TRUE(h.shows("It has two lines."));
    h.key(key::kEnter);
    EXPECT_EQ(h.title(), "Test contents");
    EXPECT_FALSE(h.shows("This is a pop-up"));
    EXPECT_EQ(h.viewer().navigator().history().size(), 1u) << "a pop-up is not in the history list";
    EXPECT_EQ(h.viewer().navigator().back_list().count(), 0) << "nor in the back list";
}

TEST(ViewerNavigation, ListTopic) {
    ViewerHarness h({.words = {"list"}});
    h.start();
    EXPECT_FALSE(h.viewer().state().focus_command) << "a list topic puts the focus in the window";
    EXPECT_EQ(h.attribute(2, 30), 0x70) << "the selected line across the window";
    h.key(key::kDown);
    EXPECT_EQ(h.attribute(3, 30), 0x70);
    h.key(key::kEnter);
    EXPECT_EQ(h.title(), "A long topic");
    h.key(key::kEsc);
    h.click(4, 3);      // another line: selects it
    EXPECT_EQ(h.title(), "A list");
    h.click(4, 3);      // the selected line: shows its topic
    EXPECT_EQ(h.title(), "Exactly full");
}

TEST(ViewerNavigation, HistoryList) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    h.command("help long");
    h.command("help full");
    h.command("help change");   // already there: moves to the front
    h.key(key::kCtrlH);
    EXPECT_EQ(h.title(), "History List");
    EXPECT_EQ(h.row(2).substr(0, 40), std::string("|") + kChange);
    EXPECT_EQ(h.row(3).substr(0, 13), "|Exactly full");
    EXPECT_EQ(h.row(4).substr(0, 13), "|A long topic");
    EXPECT_EQ(h.row(5), "|" + std::string(78, ' ') + "|");
    h.keys({key::kDown, key::kDown, key::kEnter});
    EXPECT_EQ(h.title(), "A long topic");
    h.key(key::kEsc);
    EXPECT_EQ(h.title(), kChange);
    // View Last Topic Displayed toggles between the last two.
    h.key(key::kAltV);
    h.type("v");
    EXPECT_EQ(h.title(), "A long topic");
    h.key(key::kAltV);
    h.type("v");
    EXPECT_EQ(h.title(), kChange);
}

TEST(ViewerNavigation, NextPreviousAndContents) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    h.key(key::kPadPlus);
    EXPECT_EQ(h.title(), kArbchar);
    h.key(key::kPadMinus);
    EXPECT_EQ(h.title(), kChange);
    h.command("help delword");
    h.key(key::kPadMinus);   // its "<" control line names CHANGE
    EXPECT_EQ(h.title(), kChange);
    h.command("help VHelp Help");
    h.key(key::kPadPlus);    // the last topic
    EXPECT_TRUE(h.shows("VHELP Error 18"));
    EXPECT_TRUE(h.shows("Error retrieving next topic"));
    h.key(key::kEnter);
    h.command("help change");
    h.key(key::kCtrlT);
    EXPECT_EQ(h.title(), "Test contents");
    h.key(key::kCtrlT);      // the contents have no table of contents
    EXPECT_TRUE(h.shows("VHELP Error 22"));
    h.key(key::kEnter);
    // On the history list, plus and minus close it.
    h.key(key::kCtrlH);
    h.key(key::kPadPlus);
    EXPECT_EQ(h.title(), "Test contents");
}

TEST(ViewerNavigation, CopyToTheCopyFile) {
    ViewerHarness h({.words = {"fixed three"}});
    h.start();
    h.key(key::kPgDn);
    h.key(key::kAltE);
    h.type("s");   // Copy Current Help Screen to Disk
    EXPECT_TRUE(h.shows("Text written to disk file:"));
    const std::string path = h.dir() + "/VHELP.TXT";
    EXPECT_TRUE(h.shows(path));
    h.key(key::kEnter);
    std::string text = read(path);
    // The fixed lines, then the 18 lines in the window.
    EXPECT_EQ(text.substr(0, 20), "Fixed topic line 1\nF");
    EXPECT_NE(text.find("Fixed topic line 3\nFixed topic line 21\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);
    h.key(key::kAltE);
    h.type("t");   // the whole topic, appended
    EXPECT_TRUE(h.shows("Text appended to disk file:"));
    h.key(key::kEnter);
    text = read(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21 + 40);
}

TEST(ViewerNavigation, CopyFileThatCannotBeWritten) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    std::filesystem::create_directory(h.dir() + "/VHELP.TXT");   // a folder in its place
    h.key(key::kAltE);
    h.type("t");
    EXPECT_TRUE(h.shows("VHELP Error 33"));
    EXPECT_TRUE(h.shows("Error encountered while accessing copy file:"));
}

TEST(ViewerNavigation, PrintTheTopic) {
    const std::string out = temp_dir() + "/printer";
    ViewerHarness h({.words = {"set arbchar"}, .printers = "lpt1=" + out});
    h.start();
    h.key(key::kAltF);
    h.type("t");
    EXPECT_EQ(read(out), "SET ARBchar ON|OFF [char]\nBack to change.\n");
}

TEST(ViewerNavigation, PrintThroughASpooler) {
    // The spooler gets the text on its standard input, its arguments as a list.
    const std::string dir = temp_dir();
    const std::string script = dir + "/spool";
    write_file(dir, "spool", bytes_of("#!/bin/sh\ncat > \"$1\"\n"));
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ViewerHarness h({.words = {"set arbchar"}, .printers = "lpt1=|" + script + " " + dir + "/spooled"});
    h.start();
    h.key(key::kAltF);
    h.type("t");
    EXPECT_FALSE(h.shows("VHELP Error"));
    EXPECT_EQ(read(dir + "/spooled"), "SET ARBchar ON|OFF [char]\nBack to change.\n");
    // A spooler that fails is error 34.
    ViewerHarness f({.words = {"change"}, .printers = "lpt1=|/bin/false"});
    f.start();
    f.key(key::kAltF);
    f.type("t");
    EXPECT_TRUE(f.shows("VHELP Error 34"));
}

}  // namespace
}  // namespace vhelp::test
