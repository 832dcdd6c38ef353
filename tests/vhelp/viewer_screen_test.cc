// The screen: menu bar, menus (keys, mouse, item help), the topic window's frame,
// scroll bar and fixed lines, push buttons, dialogs, the mouse on the scroll bar,
// and a change of the screen's size.
#include <gtest/gtest.h>

#include "tests/vhelp/viewer_harness.hh"
#include "vhelp/ui/dialog.hh"
#include "vhelp/ui/screen.hh"
#include "vhelp/ui/topic_window.hh"

namespace vhelp::test {
namespace {

int top_line(const ViewerHarness& h, const char* prefix) {
    const std::string r = h.row(2);
    const size_t at = r.find(prefix);
    return at == std::string::npos ? -1 : std::stoi(r.substr(at + std::string_view(prefix).size()));
}

TEST(ViewerScreen, MenuBarAndFrame) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    EXPECT_EQ(h.row(0).substr(0, 34), " File  Edit  View  SeeAlso  Help  ");
    for (int col : {1, 7, 13, 19, 28}) EXPECT_EQ(h.attribute(0, col), 0x7F) << "hot letter at " << col;
    EXPECT_EQ(h.attribute(0, 2), 0x70);
    EXPECT_EQ(h.row(1).front(), '+');
    EXPECT_EQ(h.attribute(1, 0), 0x1E) << "the frame in the border colour";
    EXPECT_EQ(h.attribute(1, 40), 0x70) << "the title in the menubar colour";
    EXPECT_EQ(h.row(2).front(), '|');
    EXPECT_EQ(h.row(23).substr(0, 3), "+--");
    EXPECT_EQ(h.row(24), "====> " + std::string(74, ' '));
    EXPECT_EQ(h.attribute(24, 0), 0x1E);
    EXPECT_EQ(h.attribute(24, 6), 0x1E);
    // The exit button ends four columns before the right corner.
    EXPECT_EQ(h.row(23).substr(56, 20), "[Ctrl-X, Exit VHELP]");
    EXPECT_EQ(h.row(23).substr(76), "---+");
    EXPECT_EQ(h.attribute(23, 56), 0x70);
    // The cursor stands in the command field.
    int r, c;
    h.console().cursor(r, c);
    EXPECT_EQ(r, 24);
    EXPECT_EQ(c, 6);
}

TEST(ViewerScreen, PushButtonsFromTheRight) {
    auto at = [](bool backup, bool search) {
        std::vector<std::pair<std::string, int>> out;
        for (const PushButton& b : push_buttons(80, backup, search)) out.emplace_back(b.text, b.column);
        return out;
    };
    using V = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(at(false, false), (V{{"[Ctrl-X, Exit VHELP]", 56}}));
    EXPECT_EQ(at(true, false), (V{{"[Ctrl-X, Exit VHELP]", 56}, {"[Esc, Backup]", 42}}));
    EXPECT_EQ(at(true, true),
              (V{{"[Ctrl-X, Exit VHELP]", 56}, {"[Esc, Cancel search]", 35}, {"[F5, Continue search]", 13}}));

    ViewerHarness h({.words = {"change"}});
    h.start();
    h.command("help long");
    EXPECT_EQ(h.row(23).substr(42, 13), "[Esc, Backup]");
}

TEST(ViewerScreen, SeeAlsoGreyWithoutEntries) {
    ViewerHarness h({.words = {"long"}});
    h.start();
    for (int c = 19; c < 26; ++c) EXPECT_EQ(h.attribute(0, c), 0x73) << c;
    h.key(key::kAltS);
    EXPECT_FALSE(h.shows("None...")) << "the SeeAlso menu does not open";
    h.click(0, 20);
    EXPECT_FALSE(h.shows("None..."));
    h.command("help change");
    EXPECT_EQ(h.attribute(0, 19), 0x7F);
    h.key(key::kAltS);
    EXPECT_TRUE(h.shows("| set arbchar |"));
    h.key(key::kDown);
    h.key(key::kEnter);   // the second entry
    EXPECT_EQ(h.title(), "A long topic");
}

TEST(ViewerScreen, MenusWithKeys) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    h.key(key::kAltF);
    EXPECT_TRUE(h.shows("| Print Current Screen "));
    EXPECT_TRUE(h.shows("| Exit VHELP              Ctrl+X |"));
    EXPECT_EQ(h.row(4).substr(0, 34), std::string("+").append(32, '-').append("+")) << "the separator joins the frame";
    EXPECT_EQ(h.attribute(0, 0), 0x07) << "the open menu's title in the menuitem colour";
    EXPECT_EQ(h.attribute(0, 5), 0x07);
    EXPECT_EQ(h.attribute(2, 1), 0x07) << "the highlighted item";
    h.key(key::kRight);   // to Edit
    EXPECT_TRUE(h.shows("Locate String within Topic...        Ctrl+L"));
    // Items that cannot be chosen yet are grey: Locate Next String (row 3).
    const std::string edit = h.row(3);
    const int col = static_cast<int>(edit.find("Locate Next String"));
    ASSERT_GT(col, 0);
    EXPECT_EQ(h.attribute(3, col), 0x73);
    h.key(key::kDown);     // onto it; Enter does nothing there
    h.key(key::kEnter);
    EXPECT_TRUE(h.shows("Locate Next String in Topic"));
    h.key(key::kRight);    // View
    h.key(key::kRight);    // SeeAlso has entries here
    EXPECT_TRUE(h.shows("| set arbchar |"));
    h.key(key::kRight);    // Help
    h.key(key::kRight);    // round to File
    EXPECT_TRUE(h.shows("Print Current Topic"));
    h.key(key::kEsc);
    EXPECT_FALSE(h.shows("Print Current Topic"));
    EXPECT_EQ(h.row(2).substr(0, 7), "|Change") << "the screen under the menu is back";
    // A hot letter chooses: View, H is the history list.
    h.key(key::kAltV);
    h.type("h");
    EXPECT_EQ(h.title(), "History List");
    h.key(key::kEsc);
    EXPECT_EQ(h.title(), "CHANGE - change one string into another");
    // Up from the first item wraps to the last, skipping separators.
    h.key(key::kAltH);
    h.key(key::kUp);
    h.key(key::kEnter);
    EXPECT_TRUE(h.shows("About VHELP"));
    EXPECT_TRUE(h.shows("Version 5.0"));
    h.key(key::kEnter);
    EXPECT_FALSE(h.shows("About VHELP"));
}

TEST(ViewerScreen, MenusWithTheMouse) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    h.click(0, 14);   // View
    EXPECT_TRUE(h.shows("Topic Search...              Ctrl+S"));
    // Pressing on the bar, dragging to an item and releasing there chooses it.
    h.mouse(kMousePress1, 0, 8);   // Edit
    EXPECT_TRUE(h.shows("Copy Current Help Topic to Disk"));
    h.mouse(kMouseMove1, 9, 10);
    h.mouse(kMouseRelease1, 9, 10);   // row 9: "Copy Current Help Topic to Disk"
    EXPECT_TRUE(h.shows("Text written to disk file:"));
    h.key(key::kEnter);
    // Releasing outside an open menu closes it.
    h.click(0, 2);
    EXPECT_TRUE(h.shows("Print Current Screen"));
    h.click(15, 60);
    EXPECT_FALSE(h.shows("Print Current Screen"));
}

TEST(ViewerScreen, MenuItemHelp) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    h.key(key::kAltV);
    h.key(key::kDown);   // Continue Topic Search
    h.key(key::kF1);
    EXPECT_TRUE(h.shows("example DELWORD names the SOS DELWORD operation"));
    h.key(key::kEnter);
    EXPECT_TRUE(h.shows("Continue Topic Search")) << "back in the menu";
    h.key(key::kRight);
    h.key(key::kF1);
    EXPECT_TRUE(h.shows("The SeeAlso menu lists various topics that are related to the current"));
}

TEST(ViewerScreen, ScrollBarAndItsSlider) {
    ViewerHarness h({.words = {"long"}});
    h.start();
    auto right = [&](int r) { return static_cast<uint8_t>(h.console().shown().at(r, 79).character); };
    EXPECT_EQ(right(2), 24);
    EXPECT_EQ(right(22), 25);
    EXPECT_EQ(right(3), 178) << "the slider at the top";
    EXPECT_EQ(right(4), 176);
    EXPECT_EQ(h.attribute(4, 79), 0x1B);
    h.command("d 1");
    EXPECT_EQ(right(4), 178) << "not at the top: at least cell 1";
    h.command("bottom");
    EXPECT_EQ(right(21), 178);
    // t * (h - 3) / (T - h): 20 * 18 / 39 = 9
    h.command(":21");
    EXPECT_EQ(right(3 + 9), 178);
    EXPECT_EQ(slider_cell(20, 60, 21), 9);
    EXPECT_EQ(slider_cell(1, 1000, 21), 1);
    EXPECT_EQ(slider_cell(0, 1000, 21), 0);
}

TEST(ViewerScreen, FullTopicHasNoScrollBar) {
    ViewerHarness h({.words = {"full"}});
    h.start();
    EXPECT_EQ(h.row(2).back(), '|');
    EXPECT_EQ(h.row(22).substr(0, 13), "|Full line 21");
    h.key(key::kPgDn);
    h.command("d 3");
    EXPECT_EQ(h.row(2).substr(0, 12), "|Full line 1");
}

TEST(ViewerScreen, FixedLinesStay) {
    ViewerHarness h({.words = {"fixed three"}});
    h.start();
    h.key(key::kPgDn);
    EXPECT_EQ(h.row(2).substr(0, 20), "|Fixed topic line 1 ");
    EXPECT_EQ(h.row(4).substr(0, 20), "|Fixed topic line 3 ");
    // A page is the scrolling rows (18) less one.
    EXPECT_EQ(h.row(5).substr(0, 21), "|Fixed topic line 21 ");
    h.key(key::kCtrlPgDn);
    EXPECT_EQ(h.row(2).substr(0, 20), "|Fixed topic line 1 ");
    EXPECT_EQ(h.row(22).substr(0, 21), "|Fixed topic line 40 ");
    h.command(":10");
    EXPECT_EQ(h.row(5).substr(0, 21), "|Fixed topic line 10 ");
}

TEST(ViewerScreen, MouseOnTheScrollBar) {
    ViewerHarness h({.words = {"long"}});
    h.start();
    h.mouse(kMousePress1, 22, 79);   // the down arrow
    EXPECT_EQ(top_line(h, "Long line "), 2);
    h.mouse(kMouseTimer, 22, 79);    // the repeat timer ticks while the button is held
    h.mouse(kMouseTimer, 22, 79);
    EXPECT_EQ(top_line(h, "Long line "), 4);
    h.mouse(kMouseRelease1, 22, 79);
    h.mouse(kMouseTimer, 22, 79);    // a tick that was under way when the button went up
    EXPECT_EQ(top_line(h, "Long line "), 4);
    h.mouse(kMousePress1, 20, 79);   // the track below the slider: a page
    EXPECT_EQ(top_line(h, "Long line "), 24);
    h.mouse(kMouseRelease1, 20, 79);
    h.mouse(kMousePress1, 2, 79);    // the up arrow
    EXPECT_EQ(top_line(h, "Long line "), 23);
    h.mouse(kMouseRelease1, 2, 79);
    // Dragging the slider: below the track to the bottom, above it to the top.
    const int slider = 3 + slider_cell(22, 60, 21);
    h.mouse(kMousePress1, slider, 79);
    h.mouse(kMouseMove1, 24, 79);
    EXPECT_EQ(top_line(h, "Long line "), 40);
    h.mouse(kMouseMove1, 0, 79);
    EXPECT_EQ(top_line(h, "Long line "), 1);
    h.mouse(kMouseRelease1, 0, 79);
    h.mouse(kMouseWheelDown, 10, 40);
    EXPECT_EQ(top_line(h, "Long line "), 4);
}

TEST(ViewerScreen, PushButtonsWithTheMouse) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    h.command("help long");
    h.mouse(kMousePress1, 23, 45);
    EXPECT_EQ(h.attribute(23, 45), 0x07) << "a pressed button shows its colours exchanged";
    h.mouse(kMouseRelease1, 23, 45);
    EXPECT_EQ(h.title(), "CHANGE - change one string into another") << "[Esc, Backup]";
    h.mouse(kMousePress1, 23, 60);
    h.mouse(kMouseRelease1, 10, 10);   // released elsewhere: nothing
    EXPECT_FALSE(h.ended());
    h.click(23, 60);
    EXPECT_EQ(h.exit_code(), 0);
}

TEST(ViewerScreen, ExitQuestion) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    h.key(key::kEsc);   // nothing to back up to
    EXPECT_TRUE(h.shows("Do you want to exit VHELP?"));
    EXPECT_TRUE(h.shows("[ Yes  ]"));
    EXPECT_TRUE(h.shows("[  No  ]"));
    h.type("n");
    EXPECT_FALSE(h.shows("Do you want to exit VHELP?"));
    EXPECT_FALSE(h.ended());
    h.key(key::kF3);
    h.key(key::kTab);    // to No
    h.key(key::kEnter);
    EXPECT_FALSE(h.ended());
    h.key(key::kEsc);
    h.type("y");
    EXPECT_EQ(h.exit_code(), 0);
}

TEST(ViewerScreen, DialogGeometryFocusAndShadow) {
    DialogDesc desc;
    desc.kind = kDialogYesNo;
    desc.lines = {"Do you want to exit VHELP?"};
    const DialogGeometry g = dialog_geometry(desc, Layout{25, 80});
    EXPECT_EQ(g.width, 38);   // at least 38
    EXPECT_EQ(g.height, 7);
    EXPECT_EQ(g.top, 9);
    EXPECT_EQ(g.left, 21);
    EXPECT_EQ(g.button_row, 14);
    EXPECT_EQ(g.separator_row, 13);
    EXPECT_EQ(g.first_button, 21 + (38 - 20 + 2) / 2);

    ViewerHarness h({.words = {"change"}});
    h.start();
    h.key(key::kEsc);
    EXPECT_EQ(h.row(13).substr(21, 38), "+" + std::string(36, '-') + "+");
    EXPECT_EQ(h.row(14).substr(31, 8), "[ Yes  ]");
    EXPECT_EQ(h.row(14).substr(41, 8), "[  No  ]");
    EXPECT_EQ(h.attribute(14, 31), 0x78) << "the focused button's brackets: intensity inverted";
    EXPECT_EQ(h.attribute(14, 41), 0x70);
    h.key(key::kRight);
    EXPECT_EQ(h.attribute(14, 41), 0x78);
    EXPECT_EQ(h.attribute(14, 31), 0x70);
    // The shadow: two columns to the right from the second row, and the row below.
    EXPECT_EQ(h.attribute(10, 59), 0x08);
    EXPECT_EQ(h.attribute(16, 60), 0x08);
    EXPECT_EQ(h.attribute(16, 23), 0x08);
    EXPECT_NE(h.attribute(9, 59), 0x08);
    EXPECT_NE(h.attribute(16, 22), 0x08);
    // The mouse presses a button when it is released on the button it went down on.
    h.mouse(kMousePress1, 14, 43);
    h.mouse(kMouseRelease1, 14, 43);
    EXPECT_FALSE(h.shows("Do you want to exit VHELP?"));
    EXPECT_FALSE(h.ended());
}

TEST(ViewerScreen, EntryDialog) {
    ViewerHarness h({.words = {"change"}});
    h.start();
    h.key(key::kCtrlS);
    EXPECT_TRUE(h.shows("Topic Search"));
    EXPECT_TRUE(h.shows("Enter a help topic to search for:"));
    // The default button is dark grey while the entry field has the focus.
    const std::string buttons = h.row(15);
    const int ok = static_cast<int>(buttons.find("[  OK  ]"));
    ASSERT_GT(ok, 0);
    EXPECT_EQ(h.attribute(15, ok + 3), 0x78);
    h.type("long");
    EXPECT_TRUE(h.shows("[long"));
    h.key(key::kEnter);
    EXPECT_EQ(h.title(), "A long topic");
    // Cancel throws the entry away; an empty entry does nothing.
    h.key(key::kCtrlS);
    h.type("full");
    h.keys({key::kTab, key::kTab, key::kEnter});
    EXPECT_EQ(h.title(), "A long topic");
    h.key(key::kCtrlS);
    h.key(key::kEnter);
    EXPECT_EQ(h.title(), "A long topic");
    EXPECT_FALSE(h.shows("VHELP Error"));
}

TEST(ViewerScreen, ResizeLaysTheScreenOut) {
    ViewerHarness h({.words = {"long"}});
    h.start();
    h.resize(30, 100);
    EXPECT_EQ(h.row(28).substr(76, 20), "[Ctrl-X, Exit VHELP]");
    EXPECT_EQ(h.row(29).substr(0, 6), "====> ");
    EXPECT_EQ(h.row(27).substr(0, 13), "|Long line 26");
    EXPECT_EQ(static_cast<uint8_t>(h.console().shown().at(27, 99).character), 25);
    h.resize(25, 80);
    EXPECT_EQ(h.row(23).substr(56, 20), "[Ctrl-X, Exit VHELP]");
    // A dialog open during a resize is drawn again in the middle of the new screen.
    h.key(key::kCtrlS);
    h.resize(40, 120);
    EXPECT_TRUE(h.shows("Enter a help topic to search for:"));
    EXPECT_EQ(h.row(38).substr(0, 1), "+");
    h.key(key::kEsc);
    EXPECT_FALSE(h.shows("Enter a help topic"));
}

TEST(ViewerScreen, MouseOffInTheProfile) {
    ViewerHarness h({.words = {"change"}, .profile = "mouse off\n"});
    h.start();
    h.click(0, 2);
    EXPECT_FALSE(h.shows("Print Current Screen"));
    h.click(23, 60);
    EXPECT_FALSE(h.ended());
}

}  // namespace
}  // namespace vhelp::test

namespace vhelp::test {
namespace {

// A terminal made very small while the viewer runs: everything is clipped, nothing
// is drawn outside the screen, and the viewer goes on.
TEST(ViewerScreen, TinyScreensAfterAResize) {
    ViewerHarness h({.words = {"fixed three"}});
    h.start();
    const std::pair<int, int> sizes[] = {{3, 10}, {1, 1}, {5, 80}, {2, 200}, {12, 30}, {25, 80}};
    for (auto [rows, cols] : sizes) {
        SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(cols));
        h.resize(rows, cols);
        h.keys({key::kPgDn, key::kTab, key::kCtrlPgDn, key::kDown, key::kUp});
        h.key(key::kAltF);
        h.key(key::kEsc);
        h.key(key::kCtrlS);   // an entry dialog larger than the screen
        h.type("long");
        h.key(key::kEnter);
        h.click(rows - 1, cols - 1);
        h.click(0, 2);
        h.key(key::kEsc);
        h.key(key::kHome);   // the click on the last row put the command cursor at its end
        h.command("help fixed three");
        EXPECT_FALSE(h.ended());
    }
    EXPECT_EQ(h.title(), "Three fixed lines");
}

}  // namespace
}  // namespace vhelp::test
