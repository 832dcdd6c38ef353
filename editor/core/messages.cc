// Message delivery and the error routine: console when there is no screen or no
// file, the view's queue otherwise.
#include "editor/core/messages.hh"

#include <cstdio>

#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_table.hh"
#include "editor/core/word_buffer.hh"

namespace virno {
namespace {

// Turns error numbers and texts into console lines, queued entries or rows written over the
// screen. raise_error passes through report_error and show_error to deliver, which asks the host
// for the current view's target afresh and picks the route; show_message enters at deliver
// directly. The functions share g_state, so a queue that fills up switches later messages to
// immediate mode until end_immediate_mode is called.
MessageHost g_host;
MessageState g_state;

MessageTarget current_target() { return g_host.target ? g_host.target() : MessageTarget{}; }

void write_console(std::string_view line) {
    g_state.console_written = true;
    if (!current_target().queue && g_state.lines_while_down.size() < 100) g_state.lines_while_down.emplace_back(line);
    if (g_host.write_console) {
        g_host.write_console(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void beep_for(uint8_t flags) {
    if (g_host.beep && (flags & (kMessageError | kMessageBeep))) g_host.beep(flags);
}

// One message over the screen, from the top row down; a full screen waits for a
// key first. Ctrl-Break meanwhile abandons the command.
void show_over_screen(std::string_view text, uint8_t flags) {
    // Rows need both host functions; without them show_immediate takes the message, and failing
    // that the console does.
    if (!g_host.write_screen_row || !g_host.screen_rows) {
        if (g_host.show_immediate) {
            beep_for(flags);
            g_host.show_immediate(text);
        } else {
            write_console(text);
        }
        return;
    }
    beep_for(flags);
    int rows = g_host.screen_rows();
    if (g_state.rows_written == 0 && g_host.clear_message_area) g_host.clear_message_area();
    g_host.write_screen_row(g_state.rows_written++, text);
    // The last row is kept for the prompt: with 25 rows, messages fill rows 0 to 23, the prompt
    // goes to row 24, and the next message clears the area and starts at row 0.
    if (g_state.rows_written >= rows - 1) {
        g_host.write_screen_row(rows - 1, "Press any key to continue");
        if (g_host.wait_for_key) g_host.wait_for_key();
        // Reset before poll_break, which may throw; otherwise the next message would land on the
        // prompt's row.
        g_state.rows_written = 0;
        poll_break();
    }
}

// The console form of an error carries its number; the message line does not.
void deliver(std::string_view text, uint8_t flags, std::string_view console_prefix) {
    if (text.size() > kMaxMessageLength) text = text.substr(0, kMaxMessageLength);
    MessageTarget t = current_target();
    if (t.queue) {
        if (t.last_message) t.last_message->assign(text);
        // With MSGMODE off the view still remembers its last message, but nothing is queued, shown
        // or printed, not even under noscreen.
        if (!t.msgmode) return;
    }
    if (!t.queue || g_state.noscreen) {
        std::string line(console_prefix);
        line.append(text);
        // The prefix counts towards the limit: "Error 8: " takes 9 characters and leaves 151 for
        // the text.
        if (line.size() > kMaxMessageLength) line.resize(kMaxMessageLength);  // the whole line
        write_console(line);
        return;
    }
    if (g_state.immediate) {
        show_over_screen(text, flags);
    } else {
        if (t.queue->size() >= t.queue_limit) flush_messages();
        // Read again because flush_messages turns immediate mode on. With a limit of 2, the third
        // message finds two waiting, has them shown, then follows them on the screen, so the order
        // holds.
        if (g_state.immediate) {
            show_over_screen(text, flags);
        } else {
            beep_for(flags);
            t.queue->emplace_back(text);
        }
    }
    if ((flags & kMessageRefresh) && g_host.refresh) g_host.refresh();
}

}  // namespace

void set_message_host(const MessageHost& host) { g_host = host; }
const MessageHost& message_host() { return g_host; }
MessageState& message_state() { return g_state; }
void reset_message_state() { g_state = MessageState{}; }
void set_noscreen(bool on) { g_state.noscreen = on; }
bool noscreen() { return g_state.noscreen; }

int last_error_number() { return g_state.last_error; }
void set_last_error_number(int n) { g_state.last_error = n; }
int command_return_code() { return g_state.return_code; }
void set_command_return_code(int rc) { g_state.return_code = rc; }
bool silent_errors() { return g_state.silent; }

SilentErrors::SilentErrors() : m_saved(g_state.silent) { g_state.silent = true; }
// Restores the saved value rather than false, so an inner scope ending leaves an outer one silent.
SilentErrors::~SilentErrors() { g_state.silent = m_saved; }

bool console_output_written() { return g_state.console_written; }

std::vector<std::string> take_lines_written_while_down() {
    std::vector<std::string> out;
    // The swap empties the stored list, so a second call does not return the same lines.
    out.swap(g_state.lines_while_down);
    return out;
}
bool fatal_error_before_up() { return g_state.fatal_before_up; }
void clear_fatal_error_before_up() { g_state.fatal_before_up = false; }
void set_parsing_environment(bool on) { g_state.parsing_environment = on; }

void show_error(int number) {
    if (number == 0) return;
    // Recorded before the silent check, so code running under SilentErrors can still read which
    // error occurred.
    g_state.last_error = number;
    if (g_state.silent) return;
    std::string text = error_message(number, word_buffer().view());
    std::string prefix = "Error " + std::to_string(number) + ": ";
    bool up = current_target().queue != nullptr;
    deliver(text, kMessageError, prefix);
    g_state.return_code = error_return_code(number);
    if (!up) {
        if (g_state.parsing_environment) write_console("Error in VIRNO= environment variable");
        g_state.fatal_before_up = true;
    }
}

void show_message(std::string_view text, uint8_t flags) { deliver(text, flags, {}); }

void flush_messages() {
    MessageTarget t = current_target();
    if (!t.queue) return;
    g_state.immediate = true;
    MessageQueue pending;
    // Emptied before showing, since a break at the key prompt unwinds from the loop; the messages
    // not yet shown are then dropped, not repeated.
    pending.swap(*t.queue);
    // Flags are 0 because each message already beeped, if it was due to, when it was queued.
    for (const std::string& m : pending) show_over_screen(m, 0);
}

bool immediate_mode() { return g_state.immediate; }

void wait_after_immediate_messages() {
    // The rows since the last pause are still unread: the screen is drawn
    // over them only once a key says so.
    if (g_state.rows_written > 0 && g_host.write_screen_row && g_host.screen_rows) {
        g_host.write_screen_row(g_host.screen_rows() - 1, "Press any key to continue");
        if (g_host.wait_for_key) g_host.wait_for_key();
    }
    g_state.rows_written = 0;
}

void end_immediate_mode() {
    g_state.immediate = false;
    g_state.rows_written = 0;
}

void report_error(int number) {
    // When the macro clause reports the error, show_error is skipped, and with it the updates of
    // the last error and return code made there.
    if (!(g_host.report_macro_error && g_host.report_macro_error(number))) show_error(number);
}

[[noreturn]] void raise_error(int number) {
    report_error(number);
    throw EditorError(number);
}

[[noreturn]] void raise_break() { throw BreakInterrupt(); }

void poll_break() {
    if (break_requested()) raise_break();
}

[[noreturn]] void raise_error(int number, std::string_view operand) {
    // The operand must be stored first, as show_error builds its text from the word buffer.
    word_buffer().assign(operand);
    raise_error(number);
}

}  // namespace virno
