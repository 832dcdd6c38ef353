// Showing topics: by name, by handle, from the back list and the history list; the
// searches for a topic name and for a string; the table of contents, the next and
// previous topic, and the dialogs that ask for names and strings.
#include <algorithm>

#include "platform/signals.hh"
#include "vhelp/app/error_table.hh"
#include "vhelp/app/viewer.hh"
#include "vhelp/engine/help_format.hh"
#include "vhelp/ui/dialog.hh"
#include "vhelp/ui/topic_window.hh"

namespace vhelp {
namespace {

// The low half of a handle that was found but leads to no topic; showing such a handle is refused.
constexpr uint16_t kNoCrossReference = 0xFFFF;

// Removes blanks from both ends but not between words: in "  a b " the first character is at 2 and
// the last at 4, which leaves "a b".
std::string trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// A topic text as an error dialog can quote it: a local cross reference (a NUL and
// two number bytes) by its number.
std::string printable_topic(std::string_view text) {
    if (!text.empty() && text[0] == 0) {
        // The low byte comes first, so the bytes 5 and 1 give 5 + 256 = 261 and the text "#261". A
        // text too short for both bytes gives "#0". The casts keep bytes from 0x80 up from
        // becoming negative.
        unsigned n = text.size() >= 3 ? static_cast<uint8_t>(text[1]) | static_cast<uint8_t>(text[2]) << 8 : 0;
        return std::string("#").append(std::to_string(n));
    }
    return std::string(text);
}

}  // namespace

// The history list covers the current topic without replacing it in m_nav, so keys, scrolling and
// output work on the list while it is open.
TopicRecord* Viewer::displayed() const { return m_history_screen ? m_history_screen.get() : m_nav.current(); }

const TopicRecord* Viewer::shown() const { return displayed(); }

// Returns a topic that is already loaded, or loads it. Lack of memory gets one more try after the
// engine has been closed; null means that the error has already been reported.
TopicRecord* Viewer::load_topic(ContextHandle h, std::string_view name) {
    if (TopicRecord* r = m_nav.loaded(h)) return r;
    TopicRecord* r = nullptr;
    ReadStatus s = m_nav.load(h, name, r);
    if (s == ReadStatus::kMemory) {
        m_engine.help_close(0);   // drop the cached sections and try once more
        s = m_nav.load(h, name, r);
    }
    if (s == ReadStatus::kMemory) {
        m_nav.release_reserves();   // so that the dialog can still be shown
        report_error(kErrInternal, kTextNoMemory);
    }
    // A second memory failure ends here too, after its own message.
    if (s != ReadStatus::kOk) {
        report_error(kErrRetrievingText);
        return nullptr;
    }
    return r;
}

// Shows a topic by its handle and loads it if needed. The back list is touched only after loading
// has succeeded, so a failure leaves the displayed topic and the list as they were.
bool Viewer::show_handle(ContextHandle h, std::string_view lookup, bool record_back) {
    TopicRecord* r = m_nav.loaded(h);
    if (!r) {
        std::optional<std::string> name = m_nav.topic_name(h);
        if (!name) {
            report_error(kErrInternal, kTextNoTopicName);
            // A missing name is reported but does not stop the topic from being shown.
            name = "no topic";
        }
        r = load_topic(h, *name);
        if (!r) return false;
    }
    // Kept so that continue_topic_search can look for the name the user asked for, which may
    // differ from the topic's own.
    r->lookup = lookup;
    // A popup is shown in a dialog and does not become the current topic, so it is left out of the
    // steps below.
    if (r->controls.popup) {
        show_popup(r);
        return true;
    }
    TopicRecord* current = m_nav.current();
    // Showing the same topic again adds no entry, or backing up would seem to do nothing.
    if (record_back && current && current->handle != r->handle) m_nav.back_list().record(current->handle);
    show_record(r);
    return true;
}

// Finds and shows a topic, reporting any failure except an empty name. It passes false for
// record_back, and once a handle has been found the failure paths call undo_record to keep the
// back list right.
bool Viewer::show_topic_by_name(std::string_view text) {
    if (text.empty()) return false;
    const ContextHandle h = m_nav.find_topic(m_nav.first_topic(), text, FindMode::kFirst);
    if (h == 0) {
        report_error(kErrTopicNotFound, printable_topic(text));
        return false;
    }
    if (handle_low(h) == kNoCrossReference) {
        m_nav.undo_record();
        report_error(kErrCrossReference, printable_topic(text));
        return false;
    }
    if (!show_handle(h, text, false)) {
        m_nav.undo_record();
        return false;
    }
    // An index entry "vndxNAME n" points into its topic: line n goes to the top.
    const std::string lower = lower_ascii(std::string(text));
    const size_t blank = lower.find(' ');
    if (lower.starts_with("vndx") && lower.size() >= 6 && blank != std::string::npos)
        execute(std::string(":").append(text.substr(blank + 1)));
    return true;
}

// Makes a loaded record the current topic and enters it in the history. It does not record the
// topic being left; callers that want that do it first.
void Viewer::show_record(TopicRecord* r) {
    m_history_screen.reset();
    m_nav.set_current(r);
    m_nav.enter_history(*r);
    const Layout l = layout();
    // A negative row marks a record not shown before; a topic shown again keeps its cursor and
    // selection.
    if (r->cursor_row < 0) {
        r->cursor_row = 0;
        r->cursor_col = 0;
        if (r->controls.list) {
            // A list topic starts with its first line after the fixed ones selected.
            r->selected = std::min(window_fixed(*r, l), static_cast<int>(r->lines.size()) - 1);
            // For an empty list the selection is -1, and the cursor stays on row 0.
            r->cursor_row = std::max(0, r->selected);
        }
    }
    // A list is worked with the cursor keys, so the window gets the focus; for other topics it
    // goes to the command line.
    m_state.focus_command = !r->controls.list;
}

// Copies the lines into a dialog and then drops the record, so r must not be used after this call.
void Viewer::show_popup(TopicRecord* r) {
    DialogDesc desc;
    desc.kind = kDialogOk;
    desc.title = r->title();
    // Six rows are kept for the rest of the dialog: a screen of 25 rows shows at most 19 lines,
    // and further lines are left out.
    const size_t room = static_cast<size_t>(std::max(0, layout().rows - 6));
    for (size_t i = 0; i < r->lines.size() && i < room; ++i) desc.lines.push_back(r->lines[i].text);
    run_dialog(m_ui, desc);
    m_nav.drop(r);
    m_nav.undo_record();
    check_exit();
}

// An empty back list gives handle 0, and then the user is asked whether to leave the viewer.
// Otherwise the topic is shown through show_record, which adds nothing to the back list.
void Viewer::back_up() {
    const ContextHandle h = m_nav.back_list().back();
    if (h == 0) {
        DialogDesc desc;
        desc.kind = kDialogYesNo;
        desc.lines = {"Do you want to exit VHELP?"};
        const DialogOutcome answer = run_dialog(m_ui, desc);
        check_exit();
        if (answer.result == 0) exit_viewer(0);
        return;
    }
    TopicRecord* r = m_nav.loaded(h);
    if (!r) report_error(kErrInternal, "Topic of the back list not loaded");
    else show_record(r);
}

// Builds the list as an ordinary list topic, so that the window code can scroll it and select in
// it. It is not handed to m_nav.
void Viewer::show_history() {
    auto screen = std::make_unique<TopicRecord>();
    screen->handle = kHistoryScreen;
    screen->name = screen->controls.title = "History List";
    screen->controls.list = true;
    // The lines are in the order of the history, as choose_history uses the line number as its
    // index.
    for (const HistoryEntry& e : m_nav.history())
        screen->lines.push_back({e.name, std::vector<uint8_t>(e.name.size(), 0)});
    screen->selected = screen->lines.empty() ? -1 : 0;
    screen->cursor_row = 0;
    m_history_screen = std::move(screen);
    m_state.focus_command = false;
}

void Viewer::close_history() {
    m_history_screen.reset();
    const TopicRecord* current = m_nav.current();
    // The same focus rule as in show_record, for the topic that appears again.
    m_state.focus_command = !(current && current->controls.list);
}

void Viewer::choose_history(int line) {
    // A copy, because showing the chosen topic changes the history while the entry's name is still
    // in use.
    const std::vector<HistoryEntry> entries = m_nav.history();
    close_history();
    if (line <= 0 || line >= static_cast<int>(entries.size())) return;   // 0 is the topic under the list
    show_handle(entries[static_cast<size_t>(line)].handle, entries[static_cast<size_t>(line)].name, true);
}

void Viewer::view_last_topic() {
    if (m_history_screen) {
        close_history();
        return;
    }
    if (m_nav.history().size() < 2) {
        report_error(kErrOneTopicShown);
        return;
    }
    // Entry 0 is the current topic, so entry 1 is the one viewed before it.
    const HistoryEntry entry = m_nav.history()[1];
    show_handle(entry.handle, entry.name, true);
}

// A next or previous topic named in the topic itself takes precedence over the order the engine
// gives. Over the history list the step just closes the list.
void Viewer::step_topic(int direction) {
    if (m_history_screen) {
        close_history();
        return;
    }
    const TopicRecord* current = m_nav.current();
    if (!current) return;
    const std::string& named = direction > 0 ? current->controls.next : current->controls.prev;
    if (!named.empty()) {
        show_topic_by_name(named);
        return;
    }
    ContextHandle h = m_engine.help_next_topic(current->handle, direction);
    if (h != 0) h = m_engine.help_unique(h);
    if (h == 0) {
        report_error(kErrNextTopic);
        return;
    }
    std::optional<std::string> name = m_nav.topic_name(h);
    if (!name) {
        report_error(kErrInternal, kTextNoTopicName);
        name = "no topic";
    }
    show_handle(h, *name, true);
}

void Viewer::table_of_contents() {
    if (m_history_screen) close_history();
    const TopicRecord* current = m_nav.current();
    if (!current) return;
    if (current->controls.toc.empty()) {
        report_error(kErrNoTableOfContents);
        return;
    }
    const ContextHandle h = m_engine.help_find_context(current->controls.toc, m_nav.first_topic());
    // If the contents topic is already displayed it is not shown again. Handle 0 also goes to
    // show_topic_by_name, which searches by name and reports a failure.
    if (h == 0 || m_engine.help_unique(h) != current->handle) show_topic_by_name(current->controls.toc);
    // Set last, so it overrides the window focus that show_record gives to a list topic.
    m_state.focus_command = true;
}

// Looks for another topic with the same name, starting after the current one.
void Viewer::continue_topic_search() {
    const TopicRecord* current = m_nav.current();
    if (!current) return;
    const std::string name = current->lookup.empty() ? current->name : current->lookup;
    const ContextHandle from = m_engine.help_next_topic(current->handle, +1);
    const ContextHandle h = m_nav.find_topic(from, name, FindMode::kAfter);
    // A topic that is already loaded does not count as a new duplicate, which keeps the search
    // from going round among topics already seen.
    if (h != 0 && h != current->handle && !m_nav.loaded(h) && handle_low(h) != kNoCrossReference) {
        if (show_handle(h, name, false)) return;
    }
    m_nav.undo_record();
    report_error(kErrNoDuplicate, printable_topic(name));
}

// The search string is kept, so a later search for the next topic can still use it.
void Viewer::end_search() { m_search_state = false; }

// Asks for a string when first is true and otherwise goes on with the last one from the topic
// after the current one. The search runs behind a progress box that can cancel it.
void Viewer::topic_string_search(bool first) {
    std::string needle;
    ContextHandle start = 0;
    if (first) {
        DialogDesc ask;
        ask.kind = kDialogOkCancel;
        ask.title = "Locate First Topic With String";
        ask.lines = {"Enter a string to look for in the help database:"};
        ask.entry = true;
        const DialogOutcome answer = run_dialog(m_ui, ask);
        check_exit();
        needle = trimmed(answer.entry);
        if (answer.result != 0 || needle.empty()) return;
        m_search_string = needle;
        start = m_engine.help_unique(m_nav.first_topic_of_first_file());
    } else {
        needle = m_search_string;
        if (needle.empty()) return;
        const TopicRecord* current = m_nav.current();
        start = current ? m_nav.following_topic(current->handle)
                        : m_engine.help_unique(m_nav.first_topic_of_first_file());
    }
    DialogDesc desc;
    desc.kind = kDialogCancel;
    desc.title = first ? "Locate First Topic With String" : "Locate Next Topic With String";
    desc.lines = {first ? "Searching help database for first topic containing string:"
                        : "Searching help database for next topic containing string:",
                  std::string("\"").append(needle).append("\""), "|"};
    DialogBox progress(m_ui, desc);
    draw();
    progress.open();
    m_console.set_busy(true);   // Ctrl+C breaks off the search
    // A break left over from before must not cancel the new search at once.
    virno::platform::signals::clear_break();
    int shown_count = 0;
    // search_topics calls this as it goes; true stops the search. The box is redrawn only when the
    // count changes, and count 5 shows "/" since 5 % 4 = 1.
    auto poll = [&](int count) {
        if (count != shown_count) {
            shown_count = count;
            progress.set_line(2, std::string(1, "|/-\\"[count % 4]));
        }
        if (virno::platform::signals::break_pending()) {
            virno::platform::signals::clear_break();
            m_queue.flush_keys();
            return true;
        }
        // Takes the waiting events here, as the main loop does not run during the search; the
        // box's own button or a pending exit stops it.
        while (m_queue.peek())
            if (progress.handle(m_queue.next()) || m_ui.exit_code) return true;
        return false;
    };
    SearchHit hit;
    const SearchOutcome outcome = m_nav.search_topics(start, lower_ascii(needle), poll, hit);
    // The console and the box are put back before check_exit, which may leave this function.
    m_console.set_busy(false);
    progress.close();
    check_exit();
    switch (outcome) {
        case SearchOutcome::kFound: {
            TopicRecord* r = hit.record;
            TopicRecord* current = m_nav.current();
            // show_record does not record the topic being left, so it is done here, before the
            // current topic changes.
            if (current && current->handle != r->handle) m_nav.back_list().record(current->handle);
            show_record(r);
            r->highlight = {hit.line, hit.column, static_cast<int>(needle.size()), true};
            bring_into_view(*r, layout(), hit.line);
            m_search_state = true;
            break;
        }
        case SearchOutcome::kNotFound:
            // When a search for the next topic finds no more, the display and the search state
            // stay as they are, without a message.
            if (first) {
                m_search_state = false;
                report_error(kErrStringNotFound, needle);
            }
            break;
        case SearchOutcome::kCancelled: break;
        case SearchOutcome::kMemory:
            m_nav.release_reserves();
            report_error(kErrInternal, kTextNoMemory);
            break;
    }
}

// Stores the string before searching, so that a LOCATE that fails can be repeated, for example in
// another topic. The search starts at the highlighted string, or else at the edge of the window.
void Viewer::locate(std::string text, bool backward) {
    m_locate_string = text;
    m_locate_made = true;
    TopicRecord* r = displayed();
    if (!r || r->lines.empty()) {
        report_error(kErrStringNotFound, text);
        return;
    }
    const Layout l = layout();
    const Highlight& h = r->highlight;
    int line, column;
    if (h.shown && h.line >= 0 && h.line < static_cast<int>(r->lines.size())) {
        // From the highlighted string: the next occurrence after it, or the one before.
        line = h.line;
        // One column further finds the next match and not the same one again; overlapping matches
        // count, so "aa" in "aaa" is found at 0 and then at 1.
        column = backward ? h.column : h.column + 1;
    } else if (!backward) {
        line = std::max(0, line_at_row(*r, l, 0));
        column = 0;
    } else {
        line = line_at_row(*r, l, l.text_rows() - 1);
        // The last row has no line when the topic is shorter than the window, so the topic's last
        // line is taken.
        if (line < 0) line = static_cast<int>(r->lines.size()) - 1;
        // A column beyond any ordinary line end, so the whole line is searched backward.
        column = 1 << 20;
    }
    // On success line and column hold the place of the match, which the highlight then uses.
    if (!locate_in_topic(*r, lower_ascii(text), backward, line, column)) {
        report_error(kErrStringNotFound, text);
        return;
    }
    r->highlight = {line, column, static_cast<int>(text.size()), true};
    bring_into_view(*r, l, line);
}

// Tests a flag of its own and not the string, so it can tell that no LOCATE has been made yet.
void Viewer::locate_next(bool backward) {
    if (!m_locate_made) {
        report_error(kErrLocateNotInitiated);
        return;
    }
    locate(m_locate_string, backward);
}

void Viewer::follow(const std::string& target) { show_topic_by_name(target); }

void Viewer::topic_search_dialog() {
    DialogDesc ask;
    ask.kind = kDialogOkCancel;
    ask.title = "Topic Search";
    ask.lines = {"Enter a help topic to search for:"};
    ask.entry = true;
    const DialogOutcome answer = run_dialog(m_ui, ask);
    check_exit();
    const std::string topic = trimmed(answer.entry);
    if (answer.result == 0 && !topic.empty()) show_topic_by_name(topic);
}

void Viewer::locate_dialog() {
    DialogDesc ask;
    ask.kind = kDialogOkCancel;
    ask.title = "Locate String Within Topic";
    ask.lines = {"Enter a string to locate in the current topic:"};
    ask.entry = true;
    const DialogOutcome answer = run_dialog(m_ui, ask);
    check_exit();
    // The entry is not trimmed, unlike a topic name, because blanks can be part of the string.
    if (answer.result == 0 && !answer.entry.empty()) locate(answer.entry, false);
}

void Viewer::about() {
    DialogDesc desc;
    desc.kind = kDialogOk;
    desc.title = "About VHELP";
    desc.lines = {"VHELP, the help viewer of the virno editor", "Version 5.0", "",
                  "Copyright (C) the virno authors"};
    run_dialog(m_ui, desc);
    check_exit();
}

}  // namespace vhelp
