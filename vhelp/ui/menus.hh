// The menu bar and its five menus: titles, items with their hot letters and help
// lines, which items are enabled, and the loop that runs an open menu.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vhelp/ui/color_table.hh"
#include "vhelp/ui/ui_context.hh"

namespace vhelp {

enum class MenuAction {
    kNone,
    kPrintScreen,
    kPrintTopic,
    kExit,
    kLocateInTopic,
    kLocateNext,
    kLocateFirstTopic,
    kLocateNextTopic,
    kCancelSearch,
    kCopyScreen,
    kCopyTopic,
    kTopicSearch,
    kContinueTopicSearch,
    kTableOfContents,
    kHistory,
    kBackup,
    kLastTopic,
    kNextTopic,
    kPreviousTopic,
    kSeeAlso,
    kHelpOnVhelp,
    kAbout,
};

enum MenuIndex : int { kMenuFile, kMenuEdit, kMenuView, kMenuSeeAlso, kMenuHelp, kMenuCount };

struct MenuItemRow {
    const char* title;   // nullptr: a separator
    char hot;
    MenuAction action;
    std::span<const char* const> help;   // at most 11 lines of at most 69 characters
};

struct MenuRow {
    const char* title;
    int column;
    uint16_t alt_key;   // the Alt key that opens it
    std::span<const MenuItemRow> items;   // empty for SeeAlso, built from the topic
};

std::span<const MenuRow> menu_rows();
// The help lines of the SeeAlso menu's items.
std::span<const char* const> see_also_help();
// The menu opened by a key (Alt+F ...), or -1.
int menu_for_alt_key(uint16_t key);
// The menu whose title covers a column of the menu bar, or -1.
int menu_at_column(int column);

// What decides which items can be chosen.
struct MenuState {
    bool locate_made = false;      // a string search within a topic was made
    bool search_state = false;     // a topic-string search is active
    bool backup = false;           // the back list is not empty
    bool last_topic = false;       // two topics have been shown
    std::vector<std::string> see_also;
};

struct MenuChoice {
    MenuAction action = MenuAction::kNone;
    int index = 0;   // SeeAlso: which entry
};

// Draws the menu bar; open_menu's title shows as open (-1: none).
void draw_menu_bar(virno::platform::Console& console, const ColorTable& colors, bool see_also_enabled, int open_menu);

// Runs the menus from an open one until an item is chosen or the menus close.
// held: the menu was opened by a press of mouse button 1 that is still down.
std::optional<MenuChoice> run_menus(UiContext& ui, const MenuState& state, int menu, bool held);

}  // namespace vhelp
