// Messages and the error state: raising, showing and queueing numbered errors and
// other message-line texts, or writing them to the console when there is no screen.
#pragma once

#include <cstdint>
#include <vector>
#include <string>
#include <string_view>

namespace virno {

constexpr size_t kMaxMessageLength = 160;

enum MessageFlag : uint8_t {
    kMessageError = 0x80,    // beep when SET BEEP is on
    kMessageRefresh = 0x40,  // refresh the screen right after queueing
    kMessageBeep = 0x20,     // beep always
};

// Per view: the messages waiting for the message lines, oldest first.
using MessageQueue = std::vector<std::string>;

// Where show_message delivers, as the ring and the display see it right now.
struct MessageTarget {
    MessageQueue* queue = nullptr;  // the current view's queue; null while the ring is empty
    std::string* last_message = nullptr;  // the view's copy of the last message
    bool msgmode = true;            // the current view's MSGMODE
    size_t queue_limit = 1;         // message lines the current window shows
};

// The services messages need from the rest of the editor; each has a harmless
// default so the module works alone (console only).
struct MessageHost {
    MessageTarget (*target)() = nullptr;                  // the current view
    void (*write_console)(std::string_view line) = nullptr;  // one line, newline added
    // The screen, for messages written over it in immediate mode; without these
    // such messages go to the console.
    int (*screen_rows)() = nullptr;  // rows available (less the debugging window)
    void (*clear_message_area)() = nullptr;
    void (*write_screen_row)(int row, std::string_view text) = nullptr;
    void (*wait_for_key)() = nullptr;  // a key press or a mouse click
    // Used instead of the rows above when only it is given: shows one message now.
    void (*show_immediate)(std::string_view text) = nullptr;
    void (*refresh)() = nullptr;
    void (*beep)(uint8_t flags) = nullptr;  // decides by SET BEEP for kMessageError
    // A running macro clause reports the error itself (name, line, column); true
    // when it did.
    bool (*report_macro_error)(int number) = nullptr;
};
void set_message_host(const MessageHost& host);
const MessageHost& message_host();

// The global error state and how messages are delivered right now. One record
// for the editor; the functions below read and set it.
struct MessageState {
    int last_error = 0;            // set by every shown or raised error, cleared per command
    int return_code = 0;           // of the command being executed
    bool silent = false;           // errors neither formatted nor shown, rc untouched
    bool noscreen = false;         // running without the full screen: the console
    bool immediate = false;        // messages are written over the screen at once
    int rows_written = 0;          // rows of the screen written in immediate mode
    bool console_written = false;  // anything was written to the console
    // Console lines written while no file was in the ring (at most 100).
    std::vector<std::string> lines_while_down;
    bool fatal_before_up = false;  // an error was shown before the first file was in the ring
    bool parsing_environment = false;  // the VIRNO environment variable is being parsed
};
MessageState& message_state();

// Back to the state of a new run: no error, rc 0, the full screen, nothing
// written. The host stays as it was set.
void reset_message_state();

// Running without the full screen (NOSCREEN or batch): messages go to the console.
void set_noscreen(bool on);
bool noscreen();

int last_error_number();
void set_last_error_number(int n);
int command_return_code();
void set_command_return_code(int rc);
bool silent_errors();

// While alive, errors are neither formatted nor shown and rc is untouched (they
// still unwind).
class SilentErrors {
public:
    SilentErrors();
    ~SilentErrors();
    SilentErrors(const SilentErrors&) = delete;
    SilentErrors& operator=(const SilentErrors&) = delete;

private:
    bool m_saved;
};

// Set once anything was written to the console while the editor ran.
bool console_output_written();

// The console lines written while no file was in the ring (errors that end the
// start-up): the full-screen path writes them again once the terminal is restored,
// since they went to the screen it took.
std::vector<std::string> take_lines_written_while_down();

// An error shown before the first file is in the ring ends the process (exit code 2).
bool fatal_error_before_up();
void clear_fatal_error_before_up();
// While the VIRNO environment variable is parsed, errors say so.
void set_parsing_environment(bool on);

// Formats and shows error `number` with the WordBuffer as its operand and sets the
// return code, without unwinding.
void show_error(int number);

// What raise_error does before it unwinds: a running macro clause reports the
// error itself, else show_error.
void report_error(int number);

// Queues or shows one message-line text (cut to 160 characters).
void show_message(std::string_view text, uint8_t flags = 0);

// Shows every queued message of the current view at once, over the screen, and
// puts the display into immediate mode: later messages are written at once too.
void flush_messages();

// Immediate mode lasts until the display's next full refresh ends it.
bool immediate_mode();
void end_immediate_mode();
// Before that refresh: messages written over the screen since the last "Press
// any key to continue" get that prompt too, and a key press, so that none is
// drawn over unread.
void wait_after_immediate_messages();

}  // namespace virno
