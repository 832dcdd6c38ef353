// The start-up sequence, in the order the editor relies on.
#include "editor/app/startup.hh"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "editor/app/app_state.hh"
#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/command_line_options.hh"
#include "editor/core/debug_window.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/macros/rexx_interface.hh"
#include "editor/core/settings.hh"
#include "editor/macros/macro_state.hh"

namespace virno {
namespace {

// Raises only the soft limit, and only when it is below 110: soft 64 with hard 4096 becomes 110,
// while a hard limit of 80 gives 80. The result of setrlimit is not checked, so start-up goes on
// with the old limit if the call fails.
void raise_open_file_limit() {
    rlimit rl{};
    if (getrlimit(RLIMIT_NOFILE, &rl) != 0 || rl.rlim_cur >= 110) return;
    rl.rlim_cur = std::min<rlim_t>(110, rl.rlim_max);
    setrlimit(RLIMIT_NOFILE, &rl);
}

// The first word of the argument string, which for this purpose ends at its "(".
std::string first_word(const std::string& arguments) {
    std::string_view s(arguments);
    // With no "(" the find gives npos and the whole string is kept. A string that starts with "("
    // leaves nothing, so "(lock" has no first word and leads to the file prompt.
    s = s.substr(0, s.find('('));
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    size_t e = s.find(' ', b);
    std::string w(s.substr(b, e == std::string_view::npos ? e : e - b));
    // Lower case serves the comparison with "dir"; callers keep the original text for the command.
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return w;
}

// Reads the answer to the file prompt: one line of at most 255 characters.
std::string read_answer(std::FILE* in) {
    std::string line;
    int c;
    while ((c = std::fgetc(in)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The cut comes after the whole line has been read, so the tail of an overlong answer is not
    // left in the stream to be taken as later input.
    if (line.size() > 255) line.resize(255);
    return line;
}

}  // namespace

// Messages reach the current view's queue while files are in the ring.
MessageTarget ring_message_target() {
    // The pointers set below lead into the current view's own record, so a target must not be kept
    // once that view can be gone.
    if (ring_empty()) return {};
    ViewRecord& v = current_view();
    MessageTarget t;
    t.queue = &v.messages;
    t.last_message = &v.last_message;
    t.msgmode = v.settings.msgmode;
    t.queue_limit = static_cast<size_t>(std::max(1, v.settings.msgline_lines));
    return t;
}

bool running_startup_command() { return app_state().in_startup_command; }

// A trial parse into a local record, so the process's own options stay untouched. Options read
// before an error still count: "noscreen" followed by an unknown word gives true. An error in the
// environment text means the arguments are not looked at.
bool noscreen_requested(const StartupInput& input) {
    StartupOptions o;
    SilentErrors quiet;
    ParseCursor saved = parse_cursor();
    try {
        if (input.environment) {
            std::string env = *input.environment;
            set_parse_text(env);
            parse_startup_options(o, false);
        }
        split_fileid_and_options(o, join_arguments(input.arguments), false);
    } catch (const EditorError&) {
    }
    // Reached after success and after a caught error alike, so the caller's parse position
    // survives the trial.
    parse_cursor() = saved;
    return o.noscreen;
}

bool needs_file_prompt(const std::vector<std::string>& arguments) {
    return !initial_command(join_arguments(arguments));
}

std::string ask_for_file(std::FILE* in) {
    std::fputs("What file do you want to edit ? ", stdout);
    // The prompt has no line end, so without the flush it could stay in the buffer while the read
    // waits.
    std::fflush(stdout);
    std::string answer = read_answer(in);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    return answer;
}

std::string join_arguments(const std::vector<std::string>& arguments) {
    std::string out;
    for (const std::string& a : arguments) {
        if (!out.empty()) out += ' ';
        // An argument that already holds a double quote is passed on as it is, since another pair
        // around it would break the quoting. The arguments {a b.txt, (lock} become "a b.txt"
        // (lock.
        if (a.find(' ') != std::string::npos && a.find('"') == std::string::npos)
            out += '"' + a + '"';
        else
            out += a;
    }
    return out;
}

std::vector<std::string> file_arguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    for (const std::string& a : arguments) {
        if (!a.empty() && a.front() == '(') break;
        files.push_back(a);
    }
    return files;
}

std::string option_arguments(const std::vector<std::string>& arguments) {
    // The file arguments are a prefix of the list, so their count is also the index of the first
    // option. For {a, b, (lock, nomsg} it is 2 and the result is " (lock nomsg".
    const size_t files = file_arguments(arguments).size();
    const std::vector<std::string> options(arguments.begin() + static_cast<std::ptrdiff_t>(files), arguments.end());
    std::string text;
    if (!options.empty()) text.append(" ").append(join_arguments(options));
    return text;
}

// Only the first word decides: "Dir *.c" is returned unchanged, "a.txt" becomes "v a.txt", and
// "(new" gives nothing.
std::optional<std::string> initial_command(const std::string& arguments) {
    std::string w = first_word(arguments);
    if (w.empty()) return std::nullopt;
    if (w == "dir") return arguments;
    return "v " + arguments;
}

void install_message_target() {
    MessageHost host;
    // The function is installed rather than a target it returned, because the current view changes
    // and the ring may be empty.
    host.target = ring_message_target;
    set_message_host(host);
}

std::optional<int> startup(const StartupInput& input) {
    install_message_target();
    raise_open_file_limit();
    set_max_line_length(kDefaultMaxLineLength);
    // Must come before the environment is applied, as this assignment replaces the whole settings
    // record.
    editor_settings() = editor_settings_image();
    // The debugging window's height until SET DEBUGGING gives one.
    debug_window().rows = std::clamp(editor_settings().screen_rows - 10, DebugWindow::kMinRows, DebugWindow::kMaxRows);
    // The checks after the initial command must see only errors of this run.
    clear_fatal_error_before_up();

    if (input.environment) {
        std::string env = *input.environment;
        set_parsing_environment(true);
        set_parse_text(env);
        try {
            parse_startup_options(startup_options(), false);
        } catch (const EditorError&) {
            set_parsing_environment(false);
            return 2;
        }
        set_parsing_environment(false);
        // Puts paths, default profile, character set and NOSCREEN in force before the initial
        // command runs; the width waits for complete_startup.
        apply_startup_values(startup_options());
    }

    std::string arguments = join_arguments(input.arguments);
    std::optional<std::string> command = initial_command(arguments);
    if (!command) {
        std::string answer = input.prompt_answer ? *input.prompt_answer : ask_for_file(input.prompt_input);
        std::string with_args = answer;
        // The answer goes in front so that options given without a file still follow a fileid:
        // answer "a.txt" with "(lock" gives "v a.txt (lock". An empty answer still has no first
        // word and ends the start-up with 2.
        if (!arguments.empty()) with_args += ' ' + arguments;
        command = initial_command(with_args);
        if (!command) {
            word_buffer().clear();
            show_error(kErrFileNotFound);  // with an empty operand
            return 2;
        }
    }

    app_state().in_startup_command = true;
    const std::vector<std::string> files = file_arguments(input.arguments);
    // DIR is excluded because its operands belong to one command.
    if (files.size() > 1 && first_word(arguments) != "dir") {
        // Each file argument (a shell's expansion of *.txt) is added to the ring
        // in order, with the options given after them; the first is current.
        const std::string options = option_arguments(input.arguments);
        for (const std::string& file : files) {
            execute_command("v " + join_arguments({file}) + options, kContextEmptyRing);
            if (fatal_error_before_up()) break;
        }
        // The options are left off here, as the first pass has already given them to this file.
        if (!ring_empty() && !fatal_error_before_up()) execute_command("v " + join_arguments({files.front()}));
    } else {
        execute_command(*command, kContextEmptyRing);
    }
    app_state().in_startup_command = false;
    if (fatal_error_before_up()) {
        // After a fatal error the files already loaded are dropped, so the caller gets exit code 2
        // with an empty ring.
        if (!ring_empty()) clear_ring();
        return 2;
    }
    // The initial command can succeed and still leave no file; the exit code then comes from the
    // settings, as in main_loop_step.
    if (ring_empty()) return editor_settings().exit_code;
    return std::nullopt;
}

void editor_exit_cleanup() {
    bool& done = app_state().exit_cleanup_done;
    if (done) return;
    // Set before the work starts, so a second call, even one made during the clean-up, returns at
    // once.
    done = true;
    rexx_unload();
    const std::string& put = editor_settings().put_temp_name;
    if (!put.empty()) ::unlink(put.c_str());
    // Stored macros go while what they tell of their going (the external
    // interpreter's cache) is still there, not among the program's statics.
    reset_macro_state();
}

}  // namespace virno
