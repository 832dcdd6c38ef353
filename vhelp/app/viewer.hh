// The help viewer: its state, start-up, the main loop, the command line and its
// commands, the keys, and the topic work that menus, keys and commands share.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hh"
#include "vhelp/app/command_ring.hh"
#include "vhelp/app/printer.hh"
#include "vhelp/app/profile.hh"
#include "vhelp/engine/help_engine.hh"
#include "vhelp/engine/topic_navigator.hh"
#include "vhelp/input/event_queue.hh"
#include "vhelp/input/input_threads.hh"
#include "vhelp/ui/field_editor.hh"
#include "vhelp/ui/menus.hh"
#include "vhelp/ui/screen.hh"
#include "vhelp/ui/topic_window.hh"
#include "vhelp/ui/ui_context.hh"

namespace vhelp {

// Where the viewer looks for its files, and what it was started with.
struct ViewerOptions {
    std::vector<std::string> words;   // the topic words of the command line
    std::string cwd;                  // the start-up directory
    std::string program_dir;          // the directory of the running program
    std::string vhelp_variable;       // $VHELP
    std::string path_variable;        // $PATH
    std::string config_dir;           // the user's config folder for VHELP.PRO
    std::string data_dir;             // the installed data folder for VREF50.HLP
    std::string printers;             // $VHELP_PRINTERS
    bool start_threads = true;        // tests feed the event queue themselves
    bool utf8 = true;                 // copies and printouts are UTF-8
    bool mono = false;                // the display has no colours
};

inline constexpr const char* kDatabaseName = "VREF50.HLP";
inline constexpr const char* kProfileName = "VHELP.PRO";
inline constexpr const char* kCopyFileName = "VHELP.TXT";
inline constexpr const char* kDefaultTopic = "vrmtoc";
inline constexpr const char* kViewerHelpTopic = "VHelp Help";
inline constexpr int kMinimumColumns = 80;
inline constexpr int kNarrowExitCode = 99;

struct ViewerState {
    bool starting = true;   // until the main loop begins: error dialogs draw the screen first
    bool no_topic = false;  // started without a topic
    ProfileSettings settings;   // monitor, colours, mouse, printer, cursor shapes
    int adapter_class = 2;
    std::string initial_topic;
    std::string copy_path;
    bool focus_command = true;  // keys go to the command line (else to the topic window)
};

class Viewer {
public:
    Viewer(virno::platform::Console& console, EventQueue& queue, ViewerOptions options);
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // Starts the viewer and shows the first topic; an exit code when it ended there.
    std::optional<int> start();
    // The main loop, until the viewer ends; its exit code.
    int run();

    // For tests.
    const ViewerState& state() const { return m_state; }
    const FieldEditor& command_line() const { return m_command; }
    const TopicRecord* shown() const;
    TopicNavigator& navigator() { return m_nav; }
    bool search_active() const { return m_search_state; }

private:
    friend struct CommandRunner;
    struct Exit {
        int code;
    };
    // A failing command: its error number and text.
    struct CommandError {
        int code;
        std::string text;
    };

    // viewer.cc: start-up, drawing, errors, the end.
    void read_profile(const std::vector<std::string>& dirs);
    void open_database(const std::vector<std::string>& dirs);
    void show_initial_topic();
    void apply_settings();
    void draw();
    Layout layout() const;
    int report_error(int code, std::string_view text = {});
    void report_profile_error(int code, const std::string& text, int line);
    [[noreturn]] void exit_viewer(int code);
    void check_exit();

    // viewer_events.cc: the main loop's events, keys and mouse.
    void dispatch(const InputEvent& event);
    void on_key(uint16_t key);
    bool global_key(uint16_t key);
    void on_mouse(const InputEvent& event);
    void on_scroll_bar(const InputEvent& event);
    void on_window_request(const WindowRequest& request);
    void open_menu(int menu, bool held);
    void run_menu_action(const MenuChoice& choice);
    void push_button(PushAction action);
    void escape();
    MenuState menu_state() const;

    // viewer_commands.cc: the command line.
    void execute_command_line();
    void execute(std::string_view text);
    void execute_command(std::string_view text);
    void scroll_pages(std::string_view operands, int direction);
    void scroll_lines(std::string_view operands, int direction);
    void locate_command(std::string_view operands, bool backward);
    void print_command(std::string_view operands);

    // viewer_topics.cc: showing and finding topics, the searches.
    TopicRecord* displayed() const;
    bool show_topic_by_name(std::string_view text);
    bool show_handle(ContextHandle h, std::string_view name, bool record_back);
    TopicRecord* load_topic(ContextHandle h, std::string_view name);
    void show_record(TopicRecord* record);
    void show_popup(TopicRecord* record);
    void back_up();
    void show_history();
    void close_history();
    void choose_history(int line);
    void view_last_topic();
    void step_topic(int direction);
    void table_of_contents();
    void continue_topic_search();
    void topic_string_search(bool first);
    void end_search();
    void locate(std::string text, bool backward);
    void locate_next(bool backward);
    void follow(const std::string& target);
    void topic_search_dialog();
    void locate_dialog();
    void about();

    // viewer_output.cc: copying and printing.
    std::vector<std::string> output_lines(bool whole) const;
    void copy_to_file(bool whole);
    void print(bool whole);

    virno::platform::Console& m_console;
    EventQueue& m_queue;
    ViewerOptions m_options;
    ViewerState m_state;
    HelpEngine m_engine;
    TopicNavigator m_nav{m_engine};
    std::unique_ptr<InputThreads> m_threads;
    UiContext m_ui;
    FieldEditor m_command;
    CommandRing m_ring;
    PrinterTable m_printers;

    std::unique_ptr<TopicRecord> m_history_screen;   // shown instead of the topic while set
    std::string m_locate_string;
    bool m_locate_made = false;
    std::string m_search_string;
    bool m_search_state = false;
    int m_pressed_button = -1;   // the push button held down with the mouse
    ScrollPart m_scroll_hold = ScrollPart::kNone;
    bool m_dragging = false;
};

// The topic text of the command line's words: joined with one blank into at most 79
// characters (each word clipped to the room left), then cut to 63 characters.
std::string initial_topic_text(const std::vector<std::string>& words);

// The platform's cursor for a 16-bit cursor shape (start line << 8 | end line; a
// negative value is a percentage of the character cell).
virno::platform::CursorShape cursor_shape_of(uint16_t shape);

}  // namespace vhelp
