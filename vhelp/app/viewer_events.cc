// The main loop's events: console changes, keys (menus, the command line, the
// topic window, the global keys) and the mouse.
#include <algorithm>

#include "platform/signals.hh"
#include "vhelp/app/error_table.hh"
#include "vhelp/app/viewer.hh"
#include "vhelp/ui/dialog.hh"
#include "vhelp/ui/topic_window.hh"

namespace vhelp {
namespace {

// Key codes (scan code * 256 + character).
constexpr uint16_t kEsc = 0x011B, kF1 = 0x3B00, kF3 = 0x3D00, kF5 = 0x3F00, kF6 = 0x4000, kShiftF1 = 0x5400,
                   kTab = 0x0F09, kShiftTab = 0x0F00, kEnter = 0x1C0D, kPadEnter = 0xE00D, kPadMinus = 0x4A2D,
                   kPadPlus = 0x4E2B, kCtrlT = 0x1414, kCtrlS = 0x1F13, kCtrlD = 0x2004, kCtrlF = 0x2106,
                   kCtrlH = 0x2308, kCtrlL = 0x260C, kCtrlX = 0x2D18;
// Scan codes without a character part, for is_key to compare, since one cursor key can arrive with
// either of two character codes.
constexpr uint8_t kScanUp = 0x48, kScanDown = 0x50, kScanPgUp = 0x49, kScanPgDn = 0x51, kScanCtrlPgUp = 0x84,
                  kScanCtrlPgDn = 0x76, kScanCtrlHome = 0x77, kScanHome = 0x47;
constexpr int kWheelLines = 3;
// A press on the scroll bar scrolls at once; these two times are for the timer events that repeat
// it while the button is held.
constexpr auto kRepeatFirst = std::chrono::milliseconds(400);
constexpr auto kRepeatNext = std::chrono::milliseconds(50);

// A cursor key, plain (character 0) or grey (character 0xE0).
bool is_key(uint16_t key, uint8_t scan) {
    // 0x4800 and 0x48E0 both match kScanUp, but 0x4838 does not: its low byte is the digit "8"
    // typed with the same key.
    return (key >> 8) == scan && ((key & 0xFF) == 0 || (key & 0xFF) == 0xE0);
}

}  // namespace

void Viewer::dispatch(const InputEvent& event) {
    switch (event.type) {
        case EventType::kConsole:
            // In this event the row field holds a number, not a screen row. Added to 128 it
            // follows the shell convention for a process ended by a signal, so 15 gives 143.
            if (event.code == kConsoleTerminate) exit_viewer(128 + event.row);
            if (event.code == kConsoleEnd) exit_viewer(0);
            break;   // a resize or repaint: the next draw lays the screen out again
        case EventType::kMouse: on_mouse(event); break;
        case EventType::kKey: on_key(event.code); break;
    }
}

// Collects what decides which menu items can be chosen, afresh for each opening of the menus.
MenuState Viewer::menu_state() const {
    MenuState s;
    s.locate_made = m_locate_made;
    s.search_state = m_search_state;
    s.backup = m_nav.back_list().count() > 0;
    // Entry 0 of the history is the current topic, so a last topic needs at least two entries;
    // view_last_topic makes the same test.
    s.last_topic = m_nav.history().size() >= 2;
    if (const TopicRecord* t = displayed()) s.see_also = t->controls.see_also;
    return s;
}

void Viewer::open_menu(int menu, bool held) {
    const MenuState state = menu_state();
    std::optional<MenuChoice> choice = run_menus(m_ui, state, menu, held);
    // A pending exit is dealt with before the choice, so no action starts while the viewer is
    // being left.
    check_exit();
    if (choice) run_menu_action(*choice);
}

void Viewer::run_menu_action(const MenuChoice& choice) {
    switch (choice.action) {
        case MenuAction::kNone: break;
        case MenuAction::kPrintScreen: print(false); break;
        case MenuAction::kPrintTopic: print(true); break;
        // There is no break, so this relies on exit_viewer not returning; otherwise control would
        // run on into locate_dialog.
        case MenuAction::kExit: exit_viewer(0);
        case MenuAction::kLocateInTopic: locate_dialog(); break;
        case MenuAction::kLocateNext: locate_next(false); break;
        case MenuAction::kLocateFirstTopic: topic_string_search(true); break;
        case MenuAction::kLocateNextTopic: topic_string_search(false); break;
        case MenuAction::kCancelSearch: end_search(); break;
        case MenuAction::kCopyScreen: copy_to_file(false); break;
        case MenuAction::kCopyTopic: copy_to_file(true); break;
        case MenuAction::kTopicSearch: topic_search_dialog(); break;
        case MenuAction::kContinueTopicSearch: continue_topic_search(); break;
        case MenuAction::kTableOfContents: table_of_contents(); break;
        case MenuAction::kHistory: show_history(); break;
        case MenuAction::kBackup: back_up(); break;
        case MenuAction::kLastTopic: view_last_topic(); break;
        case MenuAction::kNextTopic: step_topic(+1); break;
        case MenuAction::kPreviousTopic: step_topic(-1); break;
        case MenuAction::kSeeAlso: {
            const TopicRecord* t = displayed();
            // The index counts within the displayed topic's own list, the one menu_state offered,
            // and is checked against it again.
            if (t && choice.index >= 0 && choice.index < static_cast<int>(t->controls.see_also.size())) {
                // A copy, because showing another topic may change or release the record that
                // holds the name.
                const std::string name = t->controls.see_also[static_cast<size_t>(choice.index)];
                show_topic_by_name(name);
            }
            break;
        }
        case MenuAction::kHelpOnVhelp: show_topic_by_name(kViewerHelpTopic); break;
        case MenuAction::kAbout: about(); break;
    }
}

// Undoes one thing per key press, the most recent layer first. With text on the command line
// during a search, the first Esc clears the text, the second ends the search, and the third backs
// up.
void Viewer::escape() {
    if (!m_command.text().empty()) {
        m_command.clear();
    } else if (m_pressed_button >= 0) {
        m_pressed_button = -1;
    } else if (m_history_screen) {
        close_history();
    } else if (m_search_state) {
        end_search();
    } else {
        back_up();
    }
}

// Handles the keys that work the same with either focus. It returns true for a key it knows even
// if there was nothing to do, such as paging without a topic, so on_key passes such a key to
// neither the command line nor the window.
bool Viewer::global_key(uint16_t key) {
    TopicRecord* topic = displayed();
    const Layout l = layout();
    if (key == kEsc) escape();
    else if (key == kF3) {
        // Unlike Esc, which stops after closing the history list, F3 closes it and backs up as
        // well.
        if (m_history_screen) close_history();
        back_up();
    } else if (key == kF1) {
        // From the command line F1 shows the viewer's own help; from the window it asks for help
        // on the word under the cursor.
        if (m_state.focus_command || !topic) {
            show_topic_by_name(kViewerHelpTopic);
        } else {
            WindowRequest q = under_cursor(*topic, l);
            if (q.kind != WindowRequest::kNone) on_window_request(q);
        }
    } else if (key == kF5) {
        // Outside a search F5 does nothing, but it still counts as handled.
        if (m_search_state) topic_string_search(false);
    } else if (key == kF6) {
        // A recalled command is put on the command line for editing and is not run until Enter.
        if (auto text = m_ring.recall()) {
            m_command.set_text(*text);
            m_state.focus_command = true;
        }
    } else if (key == kShiftF1) locate_next(false);
    else if (is_key(key, kScanPgUp)) {
        if (topic) scroll_topic(*topic, l, -page_lines(*topic, l));
    } else if (is_key(key, kScanPgDn)) {
        if (topic) scroll_topic(*topic, l, page_lines(*topic, l));
    } else if (is_key(key, kScanCtrlPgUp)) {
        // Far enough to reach the top; the same distance as "*" on the command line.
        if (topic) scroll_topic(*topic, l, -10000);
    } else if (is_key(key, kScanCtrlPgDn)) {
        if (topic) scroll_topic(*topic, l, 10000);
    } else if (is_key(key, kScanCtrlHome)) {
        if (topic) {
            topic->cursor_row = 0;
            topic->cursor_col = 0;
            m_state.focus_command = false;
        }
    } else if (key == kPadMinus) step_topic(-1);
    else if (key == kPadPlus) step_topic(+1);
    else if (key == kCtrlT) table_of_contents();
    else if (key == kCtrlS) topic_search_dialog();
    else if (key == kCtrlD) continue_topic_search();
    else if (key == kCtrlF) topic_string_search(true);
    else if (key == kCtrlH) show_history();
    else if (key == kCtrlL) locate_dialog();
    else if (key == kCtrlX) exit_viewer(0);
    else if (is_key(key, kScanHome)) m_command.place_cursor(0);
    else return false;
    return true;
}

// Offers the key to the menus first. With the focus on the command line, the keys that enter the
// window and Enter come before global_key, and the field editor gets the rest. With the focus in
// the window, global_key comes before window_key.
void Viewer::on_key(uint16_t key) {
    if (int menu = menu_for_alt_key(key); menu >= 0) {
        open_menu(menu, false);
        return;
    }
    TopicRecord* topic = displayed();
    const Layout l = layout();
    if (m_state.focus_command) {
        if (topic && (is_key(key, kScanUp) || is_key(key, kScanDown))) {
            // Into the window, on its last (or first) text row, at the command cursor's column.
            int row = 0;
            if (is_key(key, kScanUp)) {
                row = l.text_rows() - 1;
                // In a list or special topic the cursor must not land below the last line. With 5
                // lines, top at 0 and 20 text rows the row is min(19, 4) = 4.
                if ((topic->controls.list || topic->special()) && !topic->lines.empty())
                    row = std::min(row, static_cast<int>(topic->lines.size()) - 1 - topic->top);
                const int line = line_at_row(*topic, l, row);
                // The selection follows the cursor in these topics; a row without a line leaves it
                // as it was.
                if (topic->controls.list || topic->special()) topic->selected = line >= 0 ? line : topic->selected;
            }
            topic->cursor_row = std::max(0, row);
            // The prompt width plus the cursor position is a screen column; taking off kTextLeft
            // makes it a text column, held within the window's width.
            topic->cursor_col = std::clamp(Layout::kPromptWidth + m_command.cursor() - Layout::kTextLeft, 0,
                                           std::max(0, l.text_cols() - 1));
            m_state.focus_command = false;
            return;
        }
        if (topic && (key == kTab || key == kShiftTab)) {
            // Tab enters at the first hotspot and Shift+Tab at the last. A topic without hotspots
            // still gets the focus.
            if (!topic->hotspots.empty())
                choose_hotspot(*topic, l, key == kTab ? topic->hotspots.front() : topic->hotspots.back());
            m_state.focus_command = false;
            return;
        }
        if (key == kEnter || key == kPadEnter) {
            execute_command_line();
            return;
        }
        // Must come before the editor, or keys such as Home and Esc would go to the field's own
        // editing.
        if (global_key(key)) return;
        m_command.edit(key, m_ui.insert_mode);
        return;
    }
    if (global_key(key)) return;
    if (topic) {
        WindowRequest q = window_key(*topic, l, key);
        if (q.kind != WindowRequest::kNone) {
            on_window_request(q);
            return;
        }
    }
    // A character the window has no use for starts a command: the focus moves to the command line
    // and the character becomes its input.
    if (FieldEditor::printable(key)) {
        m_state.focus_command = true;
        m_command.edit(key, m_ui.insert_mode);
    }
}

// Carries out what the window functions asked for, whether by key, by click or through F1. The
// window code itself does not load topics.
void Viewer::on_window_request(const WindowRequest& q) {
    switch (q.kind) {
        case WindowRequest::kNone:
        case WindowRequest::kHandled: break;
        case WindowRequest::kFollow: follow(q.text); break;
        case WindowRequest::kLookup: show_topic_by_name(q.text); break;
        case WindowRequest::kSelect:
            if (m_history_screen) {
                // A line of the history list is an index into the history, not a name to search
                // for.
                choose_history(q.line);
            } else if (const TopicRecord* t = displayed(); t && q.line >= 0 &&
                                                             q.line < static_cast<int>(t->lines.size())) {
                std::string name = t->lines[static_cast<size_t>(q.line)].text;
                // In a list topic the chosen line, without its outer blanks, is the topic name.
                // For a line of blanks find_first_not_of gives npos, so this erases everything.
                name.erase(0, name.find_first_not_of(' '));
                // On an emptied name npos + 1 wraps to 0, which makes the erase harmless; the
                // empty name is then ignored.
                name.erase(name.find_last_not_of(' ') + 1);
                if (!name.empty()) show_topic_by_name(name);
            }
            break;
    }
}

void Viewer::push_button(PushAction action) {
    switch (action) {
        // Relies on exit_viewer not returning, as there is no break before back_up.
        case PushAction::kExit: exit_viewer(0);
        case PushAction::kBackup: back_up(); break;
        case PushAction::kCancelSearch: end_search(); break;
        case PushAction::kContinueSearch: topic_string_search(false); break;
    }
}

// Serves both the first press and the timer events that repeat it. The press chooses the part of
// the bar, and m_scroll_hold carries that choice to the later events.
void Viewer::on_scroll_bar(const InputEvent& event) {
    TopicRecord* topic = displayed();
    if (!topic) return;
    const Layout l = layout();
    auto repeat = [&] {
        // Without the threads object a press scrolls just once.
        if (m_threads) m_threads->start_repeat_timer(kRepeatFirst, kRepeatNext);
    };
    if (event.code == kMousePress1) {
        const ScrollPart part = scroll_part(*topic, l, event.row);
        switch (part) {
            case ScrollPart::kNone: return;
            case ScrollPart::kUpArrow: scroll_topic(*topic, l, -1); break;
            case ScrollPart::kDownArrow: scroll_topic(*topic, l, 1); break;
            case ScrollPart::kTrackAbove: scroll_topic(*topic, l, -page_lines(*topic, l)); break;
            case ScrollPart::kTrackBelow: scroll_topic(*topic, l, page_lines(*topic, l)); break;
            // Dragging returns before a held part is set or the timer started; on_mouse moves the
            // topic on the move events instead.
            case ScrollPart::kSlider: m_dragging = true; return;
        }
        m_scroll_hold = part;
        repeat();
        return;
    }
    if (event.code == kMouseTimer) {
        switch (m_scroll_hold) {
            // An arrow goes on repeating even if the pointer has left it, until a button release
            // stops the timer.
            case ScrollPart::kUpArrow: scroll_topic(*topic, l, -1); break;
            case ScrollPart::kDownArrow: scroll_topic(*topic, l, 1); break;
            case ScrollPart::kTrackAbove:
            case ScrollPart::kTrackBelow:
                // Paging goes on until the slider reaches the pointer.
                if (scroll_part(*topic, l, event.row) == m_scroll_hold)
                    scroll_topic(*topic, l, (m_scroll_hold == ScrollPart::kTrackAbove ? -1 : 1) * page_lines(*topic, l));
                break;
            default: break;
        }
    }
}

// Sorts the events that do not depend on the pointer's place from the presses, and then finds the
// area of the screen that a press belongs to.
void Viewer::on_mouse(const InputEvent& event) {
    if (!m_ui.mouse_enabled) return;
    const Layout l = layout();
    TopicRecord* topic = displayed();
    const int row = event.row, col = event.column;
    const bool in_text = row >= Layout::kTextTop && row < Layout::kTextTop + l.text_rows();
    switch (event.code) {
        case kMouseTimer:
            on_scroll_bar(event);
            return;
        case kMouseWheelUp:
        case kMouseWheelDown:
            if (topic) scroll_topic(*topic, l, event.code == kMouseWheelUp ? -kWheelLines : kWheelLines);
            return;
        case kMouseRelease1:
        case kMouseRelease2: {
            // Releasing either button ends both the repeat and a drag.
            if (m_threads) m_threads->stop_repeat_timer();
            m_scroll_hold = ScrollPart::kNone;
            m_dragging = false;
            if (event.code == kMouseRelease1 && m_pressed_button >= 0) {
                // The buttons depend on the back list and the search state, so they are worked out
                // again at the release, and the remembered index is checked against the new list.
                const auto buttons = push_buttons(l.cols, m_nav.back_list().count() > 0, m_search_state);
                const int pressed = m_pressed_button;
                // Cleared before the action runs, because the action can open a dialog or leave
                // the viewer.
                m_pressed_button = -1;
                if (row == l.bottom_row() && pressed < static_cast<int>(buttons.size())) {
                    const PushButton& b = buttons[static_cast<size_t>(pressed)];
                    // The button acts only if the pointer is still on it, so sliding off cancels
                    // the press. A button at column 10 with 6 characters covers columns 10 to 15.
                    if (col >= b.column && col < b.column + static_cast<int>(b.text.size())) push_button(b.action);
                }
            }
            return;
        }
        case kMouseMove1:
            if (m_dragging && topic) topic->top = top_for_slider_row(*topic, l, row);
            return;
        case kMousePress1:
        case kMousePress2: break;
        default: return;
    }
    const int button = event.code == kMousePress1 ? 1 : 2;
    if (row == Layout::kMenuRow) {
        // The menu is opened as held, since the button is still down at this point.
        if (button == 1)
            if (int menu = menu_at_column(col); menu >= 0) open_menu(menu, true);
        return;
    }
    // The press just marks the button; its action waits for the release.
    if (row == l.bottom_row() && button == 1) {
        const auto buttons = push_buttons(l.cols, m_nav.back_list().count() > 0, m_search_state);
        for (size_t i = 0; i < buttons.size(); ++i)
            if (col >= buttons[i].column && col < buttons[i].column + static_cast<int>(buttons[i].text.size()))
                m_pressed_button = static_cast<int>(i);
        return;
    }
    if (row == l.command_row()) {
        // A click on the prompt itself changes nothing.
        if (col >= Layout::kPromptWidth) {
            m_state.focus_command = true;
            m_command.place_cursor(col - Layout::kPromptWidth);
        }
        return;
    }
    if (!in_text || !topic) return;
    if (col == l.scroll_column()) {
        if (button == 1) on_scroll_bar(event);
        return;
    }
    if (col < Layout::kTextLeft) return;
    m_state.focus_command = false;
    // The window functions count rows and columns from the corner of the text area, so the screen
    // position is converted first.
    on_window_request(window_click(*topic, l, row - Layout::kTextTop, col - Layout::kTextLeft, button));
}

}  // namespace vhelp
