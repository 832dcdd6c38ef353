// The viewer's start-up, drawing, error dialogs and end.
#include "vhelp/app/viewer.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "vhelp/app/error_table.hh"
#include "vhelp/app/search_path.hh"
#include "vhelp/ui/dialog.hh"
#include "vhelp/ui/topic_window.hh"

namespace vhelp {

using virno::platform::CursorShape;

std::string initial_topic_text(const std::vector<std::string>& words) {
    constexpr size_t kJoined = 79, kTopic = 63;
    std::string text;
    for (const std::string& w : words) {
        if (!text.empty()) {
            // Stopping here leaves at least one character of room for the blank, so the
            // subtraction below cannot wrap around.
            if (text.size() >= kJoined) break;
            text += ' ';
        }
        // Two words of 40 characters give 40 + 1 + 38 = 79 characters, which the final cut brings
        // down to 63.
        text += w.substr(0, kJoined - text.size());
    }
    if (text.size() > kTopic) text.resize(kTopic);
    return text;
}

CursorShape cursor_shape_of(uint16_t shape) {
    // Lines of a 16-line cell; a negative byte is a percentage of the cell.
    auto fraction = [](uint8_t byte) {
        // The signed cast brings the percentages out: 0xCE becomes -50 and gives 0.5, while a
        // plain 12 gives 12/16 = 0.75.
        const int v = static_cast<int8_t>(byte);
        return v < 0 ? std::min(-v, 100) / 100.0 : std::min(v, 16) / 16.0;
    };
    const double start = fraction(static_cast<uint8_t>(shape >> 8));
    const double end = fraction(static_cast<uint8_t>(shape & 0xFF));
    // A start below the end line hides the cursor; equal values still show one.
    if (start > end) return CursorShape::hidden;
    // 0x0B0C spans 0.6875 to 0.75 and becomes an underline; 0x040C spans 0.25 to 0.75, which is
    // 0.5, and becomes a block.
    return end - start >= 0.4 ? CursorShape::block : CursorShape::underline;
}

// Members are initialised in the order of their declaration, so m_options is filled before
// m_printers reads it and m_state exists before m_ui is given its colours. The options parameter
// is moved from and must not be read here.
Viewer::Viewer(virno::platform::Console& console, EventQueue& queue, ViewerOptions options)
    : m_console(console),
      m_queue(queue),
      m_options(std::move(options)),
      m_ui{console, m_state.settings.colors, queue},
      m_printers(m_options.printers) {
    // The callback holds this, which fits a class that cannot be copied.
    m_ui.repaint = [this] { draw(); };
}

// The threads are stopped while the other members still exist.
Viewer::~Viewer() {
    if (m_threads) m_threads->stop();
}

Layout Viewer::layout() const { return Layout::of(m_console.size()); }

// Carries the settings over to the user interface and the mouse thread, so it must run again after
// each change to them. Colours need no such step in draw(), which reads them from the settings
// directly.
void Viewer::apply_settings() {
    const ProfileSettings& s = m_state.settings;
    m_ui.mouse_enabled = s.mouse_enabled;
    m_ui.normal_shape = cursor_shape_of(s.normal_shape);
    m_ui.insert_shape = cursor_shape_of(s.insert_shape);
    if (m_threads) m_threads->set_right_sense(s.right_sense);
}

// An empty result means that run() may follow. An Exit thrown by any step, for instance from an
// error dialog, ends up as the returned code.
std::optional<int> Viewer::start() {
    try {
        // The display: its width, the monitor kind and the default cursor shapes.
        if (m_console.size().cols < kMinimumColumns) return kNarrowExitCode;
        ProfileSettings& s = m_state.settings;
        s.mono = m_options.mono;
        m_state.adapter_class = s.mono ? 0 : 2;
        s.colors.load_defaults(s.mono);
        apply_settings();
        m_command.set_width(layout().field_width());
        m_console.set_cursor_shape(CursorShape::hidden);
        m_state.copy_path = m_options.cwd + (m_options.cwd.ends_with('/') ? "" : "/") + kCopyFileName;

        if (m_options.start_threads) {
            m_threads = std::make_unique<InputThreads>(m_console, m_queue);
            if (!m_threads->start_keyboard()) report_error(kErrKeyboardThread);
            switch (m_threads->start_mouse()) {
                case InputThreads::MouseStart::kOk: break;
                case InputThreads::MouseStart::kMouseThread:
                    // Only the settings change here; apply_settings() after the switch passes the
                    // value on to m_ui.
                    s.mouse_enabled = false;
                    report_error(kErrMouseThread);
                    break;
                case InputThreads::MouseStart::kTimerThread: report_error(kErrMouseTimerThread); break;
            }
            // The earlier call came before m_threads existed, so the mouse side could not be set
            // then.
            apply_settings();
        }

        // Both searches share these directories and differ only in the last one: the config folder
        // for the profile, the data folder for the database.
        SearchInputs inputs{m_options.cwd, m_options.vhelp_variable, m_options.path_variable, m_options.program_dir, {}};
        inputs.after = {m_options.config_dir};
        read_profile(search_directories(inputs));
        inputs.after = {m_options.data_dir};
        open_database(search_directories(inputs));

        m_state.no_topic = m_options.words.empty();
        m_state.initial_topic = m_state.no_topic ? kDefaultTopic : initial_topic_text(m_options.words);
        show_initial_topic();
        // Cleared only after the first topic, because report_error offers Cancel for a missing
        // topic while this is set.
        m_state.starting = false;
        draw();
        check_exit();
        return std::nullopt;
    } catch (const Exit& e) {
        return e.code;
    }
}

// Only the first profile found is used: if it cannot be opened or read, the later directories are
// not tried.
void Viewer::read_profile(const std::vector<std::string>& dirs) {
    auto found = find_on_search_path(kProfileName, dirs, is_regular_file);
    if (!found) return;   // the profile is optional
    int fd = ::open(found->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        report_error(kErrOpeningProfile, *found);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        report_error(kErrProfileInformation, *found);
        return;
    }
    // The size is fixed here, so bytes added to the file afterwards are not read.
    std::string text(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    bool failed = false;
    while (got < text.size()) {
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        // A signal interrupted the read before it delivered anything, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;   // a file that shrank since: what was read counts
        got += static_cast<size_t>(n);
    }
    if (failed) {
        ::close(fd);
        report_error(kErrReadingProfile, *found);
        return;
    }
    text.resize(got);
    // A failed close is reported, but the text is complete by then and still runs.
    if (::close(fd) != 0) report_error(kErrClosingProfile, *found);
    run_profile(text, m_state.settings,
                [this](int code, const std::string& t, int line) { report_profile_error(code, t, line); });
    // run_profile changes only the settings, so m_ui and the threads are brought up to date here.
    apply_settings();
}

void Viewer::open_database(const std::vector<std::string>& dirs) {
    // The test itself opens the database. A file that gives an open error counts as not found, and
    // the search goes on with the next directory.
    auto found = find_on_search_path(kDatabaseName, dirs, [this](const std::string& path) {
        return is_regular_file(path) && !is_open_error(m_nav.add_database(path));
    });
    if (!found) report_error(kErrHelpFileNotFound, kDatabaseName);
}

void Viewer::show_initial_topic() {
    // The default topic is looked for first where its absence would be shown as
    // "Topic not found": without it the viewer cannot go on (error 19).
    auto default_exists = [this] {
        const ContextHandle h = m_nav.find_topic(m_nav.first_topic(), kDefaultTopic, FindMode::kFirst);
        m_nav.undo_record();
        return h != 0;
    };
    // Showing the topic is not enough: the navigator must also have a current topic, otherwise the
    // contents are tried.
    if (!m_state.no_topic && show_topic_by_name(m_state.initial_topic) && m_nav.current()) return;
    // Without words, or when the topic was not found and OK was chosen: the contents.
    if (!default_exists() || !show_topic_by_name(kDefaultTopic) || !m_nav.current())
        report_error(kErrDefaultTopic, kDefaultTopic);
}

// The layout is computed afresh on each call, so the command field and the topic window follow the
// console's present size.
void Viewer::draw() {
    const Layout l = layout();
    m_command.set_width(l.field_width());
    TopicRecord* topic = displayed();
    if (topic) clamp_window(*topic, l);
    ScreenModel model;
    model.topic = topic;
    model.seealso_enabled = topic && !topic->controls.see_also.empty();
    model.backup_button = m_nav.back_list().count() > 0;
    model.search_state = m_search_state;
    model.pressed_button = m_pressed_button;
    model.command = &m_command;
    model.focus_window = !m_state.focus_command;
    draw_screen(m_console, m_state.settings.colors, model);
    // Without a topic the cursor goes to the command line, whatever the focus flag says.
    if (m_state.focus_command || !topic) {
        m_console.set_cursor(l.command_row(), Layout::kPromptWidth + m_command.cursor());
        m_console.set_cursor_shape(m_ui.field_shape());
    } else {
        m_console.set_cursor(Layout::kTextTop + std::max(0, topic->cursor_row), Layout::kTextLeft + topic->cursor_col);
        m_console.set_cursor_shape(m_ui.normal_shape);
    }
    m_console.flush();
}

// Returns the dialog's result, but leaves by an Exit exception when the error is fatal, so code
// after a call may not run.
int Viewer::report_error(int code, std::string_view text) {
    if (m_state.starting) draw();
    DialogDesc desc;
    desc.alert = true;
    desc.title = "VHELP Error " + std::to_string(code);
    const std::string message(error_message(code));
    if (text.empty()) {
        desc.lines = {message};
    } else {
        desc.lines = {message + ":", "", std::string("\"").append(text).append("\"")};
    }
    // Only at start-up can a missing topic be answered with Cancel. A result of 0 goes on to the
    // contents; any other ends the viewer.
    const bool ask = code == kErrTopicNotFound && m_state.starting;
    desc.kind = ask ? kDialogOkCancel : kDialogOk;
    const DialogOutcome outcome = run_dialog(m_ui, desc);
    // Comes first so that an exit code set during the dialog wins over the 0 used below.
    check_exit();
    if (error_is_fatal(code, text) || (ask && outcome.result != 0)) exit_viewer(0);
    return outcome.result;
}

// Unlike report_error, this names the profile line and never treats the error as fatal, so the
// remaining lines still run.
void Viewer::report_profile_error(int code, const std::string& text, int line) {
    // Colours set by earlier profile lines already show here, since they are written directly to
    // the settings.
    draw();
    DialogDesc desc;
    desc.alert = true;
    desc.kind = kDialogOk;
    desc.title = "VHELP Error " + std::to_string(code);
    desc.lines = {std::string(error_message(code)) + ":", "",
                  std::string("Line ").append(std::to_string(line)).append(" of profile ").append(kProfileName)};
    if (!text.empty()) {
        desc.lines.emplace_back();
        desc.lines.push_back(std::string("\"").append(text).append("\""));
    }
    run_dialog(m_ui, desc);
    check_exit();
}

// Unwinds the stack to start() or run(), the places that catch Exit, so it must only be reached
// from beneath one of them.
void Viewer::exit_viewer(int code) { throw Exit{code}; }

void Viewer::check_exit() {
    if (m_ui.exit_code) exit_viewer(*m_ui.exit_code);
}

int Viewer::run() {
    try {
        // The inner try is needed because report_error in its handler may throw Exit; a handler
        // beside it on the same try would not catch that.
        try {
            for (;;) {
                // Drawing precedes each event, so the effects of the last one are visible before
                // the next is taken.
                draw();
                dispatch(m_queue.next());
                check_exit();
            }
        } catch (const std::bad_alloc&) {
            // Memory ran out outside the topic reads (which try once more): the reserve
            // goes so that the dialog can be shown, and the viewer ends.
            m_nav.release_reserves();
            report_error(kErrInternal, kTextNoMemory);
            return 0;
        }
    } catch (const Exit& e) {
        return e.code;
    }
}

}  // namespace vhelp
