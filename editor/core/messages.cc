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

MessageHost g_host;
bool g_noscreen = false;
int g_last_error = 0;
int g_rc = 0;
bool g_silent = false;
bool g_console_written = false;
bool g_fatal_before_up = false;
bool g_parsing_environment = false;
bool g_immediate = false;
std::vector<std::string> g_lines_while_down;
int g_rows_written = 0;  // rows of the screen written in immediate mode

MessageTarget current_target() { return g_host.target ? g_host.target() : MessageTarget{}; }

void write_console(std::string_view line) {
    g_console_written = true;
    if (!current_target().queue && g_lines_while_down.size() < 100) g_lines_while_down.emplace_back(line);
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
    if (g_rows_written == 0 && g_host.clear_message_area) g_host.clear_message_area();
    g_host.write_screen_row(g_rows_written++, text);
    if (g_rows_written >= rows - 1) {
        g_host.write_screen_row(rows - 1, "Press any key to continue");
        if (g_host.wait_for_key) g_host.wait_for_key();
        g_rows_written = 0;
        poll_break();
    }
}

// The console form of an error carries its number; the message line does not.
void deliver(std::string_view text, uint8_t flags, std::string_view console_prefix) {
    if (text.size() > kMaxMessageLength) text = text.substr(0, kMaxMessageLength);
    MessageTarget t = current_target();
    if (t.queue) {
        if (t.last_message) t.last_message->assign(text);
        if (!t.msgmode) return;
    }
    if (!t.queue || g_noscreen) {
        std::string line(console_prefix);
        line.append(text);
        write_console(line);
        return;
    }
    if (g_immediate) {
        show_over_screen(text, flags);
    } else {
        if (t.queue->size() >= t.queue_limit) flush_messages();
        if (g_immediate) {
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
void set_noscreen(bool on) { g_noscreen = on; }
bool noscreen() { return g_noscreen; }

int last_error_number() { return g_last_error; }
void set_last_error_number(int n) { g_last_error = n; }
int command_return_code() { return g_rc; }
void set_command_return_code(int rc) { g_rc = rc; }
bool silent_errors() { return g_silent; }

SilentErrors::SilentErrors() : m_saved(g_silent) { g_silent = true; }
SilentErrors::~SilentErrors() { g_silent = m_saved; }

bool console_output_written() { return g_console_written; }

std::vector<std::string> take_lines_written_while_down() {
    std::vector<std::string> out;
    out.swap(g_lines_while_down);
    return out;
}
bool fatal_error_before_up() { return g_fatal_before_up; }
void clear_fatal_error_before_up() { g_fatal_before_up = false; }
void set_parsing_environment(bool on) { g_parsing_environment = on; }

void show_error(int number) {
    if (number == 0) return;
    g_last_error = number;
    if (g_silent) return;
    std::string text = error_message(number, word_buffer().view());
    std::string prefix = "Error " + std::to_string(number) + ": ";
    bool up = current_target().queue != nullptr;
    deliver(text, kMessageError, prefix);
    g_rc = error_return_code(number);
    if (!up) {
        if (g_parsing_environment) write_console("Error in VIRNO= environment variable");
        g_fatal_before_up = true;
    }
}

void show_message(std::string_view text, uint8_t flags) { deliver(text, flags, {}); }

void flush_messages() {
    MessageTarget t = current_target();
    if (!t.queue) return;
    g_immediate = true;
    MessageQueue pending;
    pending.swap(*t.queue);
    for (const std::string& m : pending) show_over_screen(m, 0);
}

bool immediate_mode() { return g_immediate; }

void end_immediate_mode() {
    g_immediate = false;
    g_rows_written = 0;
}

void report_error(int number) {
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
    word_buffer().assign(operand);
    raise_error(number);
}

}  // namespace virno
