// The menus and the loop of an open menu.
#include "vhelp/ui/menus.hh"

#include <algorithm>
#include <cctype>

#include "vhelp/ui/dialog.hh"
#include "vhelp/ui/screen.hh"

namespace vhelp {
namespace {

using virno::platform::Console;
using virno::platform::CursorShape;
using virno::platform::ScreenCell;
using virno::platform::write_text;

// Item help, shown by F1 on an item.
constexpr const char* kHelpPrintScreen[] = {
    "Print Current Screen prints the help text that is now visible",
    "on the screen.",
};
constexpr const char* kHelpPrintTopic[] = {
    "Print Current Topic prints all the text of the displayed topic,",
    "also the lines that are not in view.",
};
constexpr const char* kHelpExit[] = {
    "Exit VHELP ends the help viewer. The same is done by Ctrl+X, by",
    "the commands QUIT and QQUIT, and by the [Ctrl-X, Exit VHELP] push",
    "button.",
};
constexpr const char* kHelpLocateInTopic[] = {
    "Locate String within Topic asks for a string and highlights its",
    "first occurrence in the displayed topic. The search is not case",
    "sensitive. Ctrl+L and the LOCATE command do the same.",
};
constexpr const char* kHelpLocateNext[] = {
    "Locate Next String in Topic searches for the next occurrence of",
    "the string last looked for, starting at the highlighted string or",
    "at the window's edge line, and wraps at the end of the topic.",
    "Shift+F1 and LOCATE without operands do the same.",
};
constexpr const char* kHelpLocateFirstTopic[] = {
    "Locate First Topic with String searches all the topics of",
    "VREF50.HLP for the first one that contains a string, shows it with",
    "the string highlighted, and shows the two search push buttons.",
};
constexpr const char* kHelpLocateNextTopic[] = {
    "Locate Next Topic with String continues the search for a topic",
    "that contains the string. F5 and the [F5, Continue search] push",
    "button do the same.",
};
constexpr const char* kHelpCancelSearch[] = {
    "Cancel Search for Topic with String ends the search for topics",
    "with a string and removes its two push buttons. Esc and the",
    "[Esc, Cancel search] push button do the same.",
};
constexpr const char* kHelpCopyScreen[] = {
    "Copy Current Help Screen to Disk copies the help text now visible",
    "to the file VHELP.TXT in the current directory, creating it or",
    "appending to it. A dialog reports the outcome.",
};
constexpr const char* kHelpCopyTopic[] = {
    "Copy Current Help Topic to Disk copies all the text of the topic",
    "to the file VHELP.TXT in the current directory, creating it or",
    "appending to it. A dialog reports the outcome.",
};
constexpr const char* kHelpTopicSearch[] = {
    "Topic Search asks for the name of a help topic. Type the name in",
    "the entry field and press [ OK ] to look it up, or [Cancel] to",
    "give up. Ctrl+S and the HELP and VHELP commands do the same.",
};
constexpr const char* kHelpContinueTopicSearch[] = {
    "Continue Topic Search shows the next topic with the same name as",
    "the displayed one. Some names belong to more than one topic: for",
    "example DELWORD names the SOS DELWORD operation and, second, the",
    "VEXX DELWORD() function. When no further topic has the name, an",
    "error says so. Ctrl+D does the same.",
};
constexpr const char* kHelpTableOfContents[] = {
    "Table of Contents shows the table of contents of the displayed",
    "topic, the default screen. It does nothing when the table of",
    "contents is already shown. Ctrl+T does the same.",
};
constexpr const char* kHelpHistory[] = {
    "View History List shows a list of all the topics viewed since",
    "the viewer started, the newest first. Use it like a menu: move",
    "with the cursor keys and press Enter, click mouse button 1 on the",
    "highlighted item, or click mouse button 2 on any item. Ctrl+H",
    "does the same.",
};
constexpr const char* kHelpBackup[] = {
    "Backup One Help Topic shows the topic displayed before this one",
    "again. It does nothing at the first topic. Esc, F3 and the",
    "[Esc, Backup] push button do the same.",
};
constexpr const char* kHelpLastTopic[] = {
    "View Last Topic Displayed shows the last help screen again.",
    "Choosing it again toggles between two topics.",
};
constexpr const char* kHelpNextTopic[] = {
    "View Next Topic in File steps forward through the help database",
    "one topic at a time. Keypad Plus does the same.",
};
constexpr const char* kHelpPreviousTopic[] = {
    "View Previous Topic in File steps backward through the help",
    "database one topic at a time. Keypad Minus does the same.",
};
// Not tied to an item row: show_item_help gets it through see_also_help for the whole SeeAlso
// menu, whose items come from the state.
constexpr const char* kHelpSeeAlso[] = {
    "The SeeAlso menu lists various topics that are related to the current",
    "help topic. Some topics have none, and then the menu cannot be",
    "opened.",
};
constexpr const char* kHelpHelpOnVhelp[] = {
    "Help on VHELP shows the topic that explains the help viewer.",
};
constexpr const char* kHelpAbout[] = {
    "About VHELP shows a copyright notice and the version of the",
    "program.",
};

// A null title makes a separator. The key at the right is part of the title's text, so the blanks
// in the title set its column. The hot letter is looked up in the title with its case: x marks the
// second letter of Exit.
constexpr MenuItemRow kFileItems[] = {
    {"Print Current Screen", 'S', MenuAction::kPrintScreen, kHelpPrintScreen},
    {"Print Current Topic", 'T', MenuAction::kPrintTopic, kHelpPrintTopic},
    {nullptr, 0, MenuAction::kNone, {}},
    {"Exit VHELP              Ctrl+X", 'x', MenuAction::kExit, kHelpExit},
};
// Hot letters must differ within a menu, since the loop in run_menus takes the first item that
// matches, without regard to case. Here x serves Locate Next String, and N serves Locate Next
// Topic.
constexpr MenuItemRow kEditItems[] = {
    {"Locate String within Topic...        Ctrl+L", 'L', MenuAction::kLocateInTopic, kHelpLocateInTopic},
    {"Locate Next String in Topic        Shift+F1", 'x', MenuAction::kLocateNext, kHelpLocateNext},
    {"Locate First Topic with String...    Ctrl+F", 'F', MenuAction::kLocateFirstTopic, kHelpLocateFirstTopic},
    {"Locate Next Topic with String            F5", 'N', MenuAction::kLocateNextTopic, kHelpLocateNextTopic},
    {"Cancel Search for Topic with String", 'C', MenuAction::kCancelSearch, kHelpCancelSearch},
    {nullptr, 0, MenuAction::kNone, {}},
    {"Copy Current Help Screen to Disk", 'S', MenuAction::kCopyScreen, kHelpCopyScreen},
    {"Copy Current Help Topic to Disk", 'T', MenuAction::kCopyTopic, kHelpCopyTopic},
};
constexpr MenuItemRow kViewItems[] = {
    {"Topic Search...              Ctrl+S", 'S', MenuAction::kTopicSearch, kHelpTopicSearch},
    {"Continue Topic Search        Ctrl+D", 'C', MenuAction::kContinueTopicSearch, kHelpContinueTopicSearch},
    {nullptr, 0, MenuAction::kNone, {}},
    {"Table of Contents            Ctrl+T", 'T', MenuAction::kTableOfContents, kHelpTableOfContents},
    {nullptr, 0, MenuAction::kNone, {}},
    {"View History List            Ctrl+H", 'H', MenuAction::kHistory, kHelpHistory},
    {"Backup One Help Topic           ESC", 'B', MenuAction::kBackup, kHelpBackup},
    {"View Last Topic Displayed", 'V', MenuAction::kLastTopic, kHelpLastTopic},
    {"View Next Topic in File        PLUS", 'N', MenuAction::kNextTopic, kHelpNextTopic},
    {"View Previous Topic in File   MINUS", 'P', MenuAction::kPreviousTopic, kHelpPreviousTopic},
};
constexpr MenuItemRow kHelpItems[] = {
    {"Help on VHELP", 'H', MenuAction::kHelpOnVhelp, kHelpHelpOnVhelp},
    {"About VHELP...", 'A', MenuAction::kAbout, kHelpAbout},
};

// A row's index is the menu's number throughout the code below. The column is where the title
// starts on the bar, and the key code is the scan code * 256 with character 0. SeeAlso has no
// rows, as items_of builds its items from the state.
constexpr MenuRow kMenus[kMenuCount] = {
    {"File", 1, 0x2100, kFileItems},
    {"Edit", 7, 0x1200, kEditItems},
    {"View", 13, 0x2F00, kViewItems},
    {"SeeAlso", 19, 0x1F00, {}},
    {"Help", 28, 0x2300, kHelpItems},
};

constexpr uint16_t kEnter = 0x1C0D, kPadEnter = 0xE00D, kEsc = 0x011B, kF1 = 0x3B00;

// The character must be 0 or 0xE0, so a key such as 0x4838, which has Up's scan code but carries
// the character 8, is not taken for Up.
bool arrow(uint16_t key, uint8_t scan) {
    return (key >> 8) == scan && ((key & 0xFF) == 0 || (key & 0xFF) == 0xE0);
}

// One item of an open menu, as it is drawn.
struct Item {
    std::string title;   // empty: a separator
    char hot = 0;
    int hot_pos = -1;
    MenuAction action = MenuAction::kNone;
    bool enabled = true;
};

bool enabled(MenuAction a, const MenuState& s) {
    switch (a) {
        case MenuAction::kLocateNext: return s.locate_made;
        case MenuAction::kLocateNextTopic:
        case MenuAction::kCancelSearch: return s.search_state;
        case MenuAction::kBackup: return s.backup;
        case MenuAction::kLastTopic: return s.last_topic;
        default: return true;
    }
}

// The result has one entry for each table row, separators included, so an index in it is also the
// index of the row; show_item_help relies on that. For SeeAlso it is the index of the name in
// see_also.
std::vector<Item> items_of(int menu, const MenuState& state) {
    std::vector<Item> items;
    if (menu == kMenuSeeAlso) {
        for (const std::string& name : state.see_also) items.push_back({name, 0, -1, MenuAction::kSeeAlso, true});
        if (items.empty()) items.push_back({"None...", 0, -1, MenuAction::kNone, false});
        return items;
    }
    for (const MenuItemRow& row : kMenus[menu].items) {
        if (!row.title) {
            items.push_back({});
            continue;
        }
        Item item{row.title, row.hot, -1, row.action, enabled(row.action, state)};
        size_t at = item.title.find(row.hot);
        if (at != std::string::npos) item.hot_pos = static_cast<int>(at);
        items.push_back(std::move(item));
    }
    return items;
}

bool menu_enabled(int menu, const MenuState& state) { return menu != kMenuSeeAlso || !state.see_also.empty(); }

// The open menu on the screen. open puts it up and close puts the covered cells back; between them
// set_highlight and step move the highlight and redraw. Opening another menu reuses the same
// object, and the destructor closes a menu that is still open, so run_menus may return from
// anywhere in its loop. A disabled item can be highlighted, but is refused when chosen.
class OpenMenu {
public:
    OpenMenu(UiContext& ui, const MenuState& state, int menu) : m_ui(ui), m_state(state) { open(menu); }
    ~OpenMenu() { close(); }

    int menu() const { return m_menu; }
    const std::vector<Item>& items() const { return m_items; }
    int highlight() const { return m_highlight; }

    void open(int menu) {
        // Must come before save_cells below: otherwise the cells saved for the new menu would
        // contain the old one where they overlap. In the constructor m_open is still false and
        // this does nothing.
        close();
        m_menu = menu;
        m_items = items_of(menu, m_state);
        m_highlight = 0;
        while (m_highlight < static_cast<int>(m_items.size()) && m_items[static_cast<size_t>(m_highlight)].title.empty())
            ++m_highlight;
        size_t longest = 0;
        for (const Item& i : m_items) longest = std::max(longest, i.title.size());
        const int cols = m_ui.console.size().cols;
        // The 4 extra columns are the frame and one blank on each side. The longest Help title has
        // 14 characters, so that menu is 18 wide.
        m_width = std::min(static_cast<int>(longest) + 4, std::max(4, cols));
        m_height = static_cast<int>(m_items.size()) + 2;
        // The box starts one column left of the title and moves further left if it and its 2
        // shadow columns would pass the right edge. Help, 18 wide, opens at column 27 on 80
        // columns, but at 20 on 40 columns.
        m_left = std::max(0, std::min(kMenus[menu].column - 1, cols - m_width - 2));
        m_top = Layout::kTitleRow;
        m_under = save_cells(m_ui.console, m_top, m_left, m_height + 1, m_width + 2);
        m_open = true;
        draw();
    }

    void close() {
        if (!m_open) return;
        m_open = false;
        restore_cells(m_ui.console, m_under);
        // The bar's row lies above the saved cells, so the lit title has to be drawn again, with
        // -1 for no open menu.
        draw_menu_bar(m_ui.console, m_ui.colors, menu_enabled(kMenuSeeAlso, m_state), -1);
        m_ui.console.flush();
    }

    void set_highlight(int i) {
        // Saves the redraw while the mouse moves within one item.
        if (i == m_highlight) return;
        m_highlight = i;
        draw();
    }

    void step(int direction) {
        const int n = static_cast<int>(m_items.size());
        int i = m_highlight;
        for (int tries = 0; tries < n; ++tries) {
            // Adding n keeps the remainder from going negative. In File, with items at 0, 1 and 3
            // and a separator at 2, down from 1 reaches 3 and up from 0 wraps to 3. The count of
            // tries ends the loop even if it meets nothing but separators.
            i = (i + direction + n) % n;
            if (!m_items[static_cast<size_t>(i)].title.empty()) break;
        }
        set_highlight(i);
    }

    // The item on a screen position, -1 for none (a separator counts as none).
    int item_at(int row, int col) const {
        // The frame's two columns are left out; row m_top + 1 holds item 0.
        if (col <= m_left || col >= m_left + m_width - 1) return -1;
        const int i = row - m_top - 1;
        if (i < 0 || i >= static_cast<int>(m_items.size()) || m_items[static_cast<size_t>(i)].title.empty()) return -1;
        return i;
    }

    void draw() {
        auto& console = m_ui.console;
        const ColorTable& colors = m_ui.colors;
        const uint8_t bar = colors[kColorMenubar];
        // The bar is drawn along with the box because the open menu's title is lit there.
        draw_menu_bar(console, colors, menu_enabled(kMenuSeeAlso, m_state), m_menu);
        draw_box(console, m_top, m_left, m_height, m_width, bar);
        for (size_t i = 0; i < m_items.size(); ++i) {
            const int row = m_top + 1 + static_cast<int>(i);
            const Item& item = m_items[i];
            if (item.title.empty()) {
                draw_separator(console, row, m_left, m_width, bar);
                continue;
            }
            const bool lit = static_cast<int>(i) == m_highlight;
            // The highlight is tested before the grey, so a disabled item looks like an enabled
            // one while it is lit.
            const uint8_t attr = lit ? colors[kColorMenuItem] : item.enabled ? bar : colors[kColorGrayout];
            std::vector<ScreenCell> cells(static_cast<size_t>(std::max(0, m_width - 2)), ScreenCell{' ', attr});
            for (size_t c = 0; c < item.title.size() && c + 1 < cells.size(); ++c) {
                cells[c + 1].character = static_cast<uint8_t>(item.title[c]);
                if (!lit && item.enabled && static_cast<int>(c) == item.hot_pos)
                    cells[c + 1].attribute = colors[kColorMenuHighlight];
            }
            console.write_cells(row, m_left + 1, cells);
        }
        cast_shadow(console, m_top, m_left, m_height, m_width);
        console.set_cursor_shape(CursorShape::hidden);
        console.flush();
    }

private:
    UiContext& m_ui;
    // A reference, so the state must outlive the menu; the items are built from it at each open.
    const MenuState& m_state;
    int m_menu = 0;
    std::vector<Item> m_items;
    int m_highlight = 0;
    int m_top = 0, m_left = 0, m_width = 0, m_height = 0;
    SavedCells m_under;
    bool m_open = false;
};

// Steps along the bar, wrapping at both ends and passing over a SeeAlso menu without names: right
// from View then goes to Help, as does left from File. If no other menu can be opened, the same
// one comes back.
int neighbour(int menu, int direction, const MenuState& state) {
    int m = menu;
    for (int tries = 0; tries < kMenuCount; ++tries) {
        m = (m + direction + kMenuCount) % kMenuCount;
        if (menu_enabled(m, state)) return m;
    }
    return menu;
}

void show_item_help(UiContext& ui, const OpenMenu& open) {
    const int menu = open.menu();
    std::span<const char* const> lines;
    if (menu == kMenuSeeAlso) {
        lines = see_also_help();
    } else {
        int i = 0;
        for (const MenuItemRow& row : kMenus[menu].items)
            if (i++ == open.highlight()) lines = row.help;
    }
    if (lines.empty()) return;
    DialogDesc desc;
    desc.kind = kDialogOk;
    for (const char* l : lines) desc.lines.emplace_back(l);
    run_dialog(ui, desc);
}

}  // namespace

std::span<const MenuRow> menu_rows() { return kMenus; }
std::span<const char* const> see_also_help() { return kHelpSeeAlso; }

int menu_for_alt_key(uint16_t key) {
    for (int m = 0; m < kMenuCount; ++m)
        if (kMenus[m].alt_key == key) return m;
    return -1;
}

int menu_at_column(int column) {
    for (int m = 0; m < kMenuCount; ++m) {
        const int start = kMenus[m].column;
        const int length = static_cast<int>(std::string_view(kMenus[m].title).size());
        // File answers to columns 0 to 5 and Edit to 6 to 11, so the ranges meet without
        // overlapping.
        if (column >= start - 1 && column <= start + length) return m;   // with a blank on each side
    }
    return -1;
}

// Builds the row in memory and writes it with one call. An open_menu of -1 lights no title.
// Characters past the right edge are dropped.
void draw_menu_bar(Console& console, const ColorTable& colors, bool see_also_enabled, int open_menu) {
    const int cols = console.size().cols;
    std::vector<ScreenCell> cells(static_cast<size_t>(cols), ScreenCell{' ', colors[kColorMenubar]});
    for (int m = 0; m < kMenuCount; ++m) {
        const std::string_view title = kMenus[m].title;
        const int start = kMenus[m].column;
        const bool grey = m == kMenuSeeAlso && !see_also_enabled;
        // Lights the title with the blank on each side, the same range that menu_at_column
        // accepts. The first title starts at column 1, so start - 1 stays within the row.
        if (m == open_menu)
            for (int c = start - 1; c <= start + static_cast<int>(title.size()) && c < cols; ++c)
                cells[static_cast<size_t>(c)].attribute = colors[kColorMenuItem];
        for (size_t i = 0; i < title.size(); ++i) {
            const int c = start + static_cast<int>(i);
            if (c >= cols) break;
            ScreenCell& cell = cells[static_cast<size_t>(c)];
            cell.character = static_cast<uint8_t>(title[i]);
            // Grey covers the first letter as well, so a menu that cannot be opened shows no hot
            // letter.
            if (grey) cell.attribute = colors[kColorGrayout];
            else if (i == 0 && m != open_menu) cell.attribute = colors[kColorMenuHighlight];
        }
    }
    console.write_cells(Layout::kMenuRow, 0, cells);
}

// Runs until an item is chosen or the menus close without one, which returns an empty value. held
// tells whether a press of mouse button 1 is already under way on entry; if it is false, a release
// without a new press is ignored. The index in the result counts separators and, for SeeAlso,
// picks the name.
std::optional<MenuChoice> run_menus(UiContext& ui, const MenuState& state, int menu, bool held) {
    if (!menu_enabled(menu, state)) return std::nullopt;
    OpenMenu open(ui, state, menu);
    auto choose = [&](int i) -> std::optional<MenuChoice> {
        const Item& item = open.items()[static_cast<size_t>(i)];
        // A disabled item returns nothing, and the callers below then leave the menu open.
        if (!item.enabled || item.title.empty()) return std::nullopt;
        MenuChoice choice{item.action, i};
        open.close();   // a chosen item closes the menu before its action runs
        return choice;
    };
    for (;;) {
        // Also catches an exit requested while the help dialog ran, since run_dialog returns once
        // it sees exit_code.
        if (ui.exit_code) return std::nullopt;
        const InputEvent event = ui.queue.next();
        if (event.type == EventType::kConsole) {
            ui.console_event(event);
            return std::nullopt;   // the menus close; the screen is drawn again
        }
        if (event.type == EventType::kMouse) {
            if (!ui.mouse_enabled) continue;
            const bool on_bar = event.row == Layout::kMenuRow;
            const int bar_menu = on_bar ? menu_at_column(event.column) : -1;
            const int item = open.item_at(event.row, event.column);
            if (event.code == kMousePress1 || event.code == kMouseMove1) {
                if (event.code == kMousePress1) held = true;
                // With the button down, sliding along the bar opens the menu under the mouse, and
                // sliding over the items moves the highlight. A position on the bar gives no item,
                // since the items start below m_top.
                if (bar_menu >= 0 && bar_menu != open.menu() && menu_enabled(bar_menu, state)) open.open(bar_menu);
                else if (item >= 0) open.set_highlight(item);
            } else if (event.code == kMouseRelease1 && held) {
                held = false;
                // Where the button goes up decides: an item is chosen; on the open menu's own
                // title the menu stays for the keyboard or another click; elsewhere, also on the
                // frame or a separator, the menus close. A release on a disabled item keeps the
                // menu open.
                if (item >= 0) {
                    if (auto c = choose(item)) return c;
                } else if (bar_menu != open.menu()) {
                    return std::nullopt;   // released outside the menu
                }
            }
            continue;
        }
        const uint16_t key = event.code;
        const uint8_t ch = key & 0xFF;
        if (arrow(key, 0x48)) open.step(-1);
        else if (arrow(key, 0x50)) open.step(+1);
        else if (arrow(key, 0x4B)) open.open(neighbour(open.menu(), -1, state));
        else if (arrow(key, 0x4D)) open.open(neighbour(open.menu(), +1, state));
        else if (key == kEnter || key == kPadEnter) {
            if (auto c = choose(open.highlight())) return c;
        } else if (key == kEsc) {
            return std::nullopt;
        } else if (key == kF1) {
            show_item_help(ui, open);
            // Puts the menu back on top if a console event had the screen drawn again while the
            // dialog was up.
            open.draw();
        } else if (int m = menu_for_alt_key(key); m >= 0) {
            if (menu_enabled(m, state)) open.open(m);
        } else if (ch != 0) {
            // The hot letter, plain, shifted or with Ctrl.
            for (size_t i = 0; i < open.items().size(); ++i) {
                const char hot = open.items()[i].hot;
                if (hot == 0) continue;
                const int lower = std::tolower(static_cast<unsigned char>(hot));
                // Backspace, Tab, Enter and Esc carry control characters too.
                const uint8_t scan = key >> 8;
                // Ctrl with a letter sends the letter's low five bits: Ctrl+L is 0x6C & 0x1F, or
                // 0x0C. Ctrl+H gives 0x08, the same character as Backspace, so the scan code has
                // to tell them apart: without the test for 0x0E, Backspace in the View menu would
                // choose the history list.
                const bool ctrl = ch == (lower & 0x1F) && scan != 0x0E && scan != 0x0F && scan != 0x1C &&
                                  scan != 0x01 && scan != 0xE0;
                if (std::tolower(ch) == lower || ctrl) {
                    open.set_highlight(static_cast<int>(i));
                    // A disabled item is highlighted but not chosen, and the search stops at the
                    // first match either way.
                    if (auto c = choose(static_cast<int>(i))) return c;
                    break;
                }
            }
        }
    }
}

}  // namespace vhelp
