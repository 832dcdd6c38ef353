// The command executor: one nested execution per CommandContext, each with its
// recovery point around the handler, plus command lines, synonyms and history.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "editor/command/parse_cursor.hh"

namespace virno {

enum ContextFlag : unsigned {
    kContextDirectoryListing = 1,  // the file this command adds is a directory listing
    kContextQuietMacro = 2,        // a macro that cannot be found ends the command silently
    kContextRemember = 4,          // remember the text as the last command (for "=")
    kContextImpliedMacro = 8,      // set by the executor for an implied macro
    kContextEmptyRing = 16,        // run the handler even when the ring is empty
    kContextMacroListing = 32,     // the file this command adds is a macro listing
};

// One nested command execution.
struct CommandContext {
    CommandContext* enclosing = nullptr;
    std::string text;              // the command text; the parse cursor points into it
    int command_index = -1;        // row of the command table, -1 before the lookup
    ParseCursor saved_cursor;      // the enclosing execution's parse position
    unsigned flags = 0;
    size_t operands_offset = 0;    // where the operands start in the text
    size_t word_end_offset = 0;    // where the command word ends (FIND's text follows one blank)
    // Set by the handler: the focus line's cursor stays on its screen row and the
    // window scrolls under it to the line the command left current.
    bool keep_cursor_row = false;
};

constexpr size_t kHistorySize = 40;                       // command lines the history keeps
constexpr size_t kNotRecalled = static_cast<size_t>(-1);  // "?" recalled nothing since the last entry

// The families whose last operands are remembered, in QUERY LASTOP's order.
enum class OperandFamily : uint8_t { Alter, Change, Clocate, Count, Find, Locate, Schange, Tfind, None };
constexpr size_t kOperandFamilies = static_cast<size_t>(OperandFamily::None);

// What the executor keeps between and across commands: one record for the editor.
struct ExecutorState {
    CommandContext* context = nullptr;  // the innermost execution
    bool dont_remember = false;         // "=" ran: the text does not become the last command
    int previous_rc = 0;                // of the command that ended last (QUERY LASTRC)
    std::deque<std::string> history;    // command lines, newest first
    size_t recall = kNotRecalled;       // the history entry "?" recalled last
    std::array<std::string, kOperandFamilies> operands;  // remembered, by OperandFamily
    // The stack nested execution measures itself against: the outermost
    // execution's frame, and the size it may use (0 until first measured).
    uintptr_t stack_base = 0;
    size_t stack_size = 0;
};
ExecutorState& executor_state();

// Back to a new run: no command running, empty history, nothing remembered. The
// hooks stay as they were set.
void reset_executor_state();

// The innermost execution, or nullptr when no command runs.
CommandContext* current_context();

// The upper-case name of the table command being executed ("" when none): the
// operand of error 80.
std::string running_command_name();

// The one place a break (BreakInterrupt) becomes error 80: reported naming the
// command it ended. The recovery point calls it, and so do callers that keep an
// error instead of unwinding.
void report_break();

// Called by "=": the command being run does not become the last command.
void set_dont_remember();

// Called by a handler run with the cursor in the file area (DELETE BLOCK): the
// window scrolls so that the line the command leaves current shows on the
// cursor's row, instead of the cursor moving to that line's row.
void keep_cursor_row();

// The return code of the command that ended last (QUERY LASTRC).
int previous_return_code();

// Executes one command; returns its return code (also in command_return_code()).
int execute_command(std::string_view text, unsigned flags = 0);
// Executes the command of table row `row` as execute_command would, without
// reading the command word: `text` is the whole command text, which begins
// with the command word, and the word ends at `word_end`. For the keys whose definition is known to be one
// command (a typed character's "text c").
int execute_command_row(int row, std::string_view text, size_t word_end, unsigned flags = 0);

// Skips leading blanks, expands a synonym when one applies (SYNONYM on), and runs the
// command or commands; with `remember` the text becomes the last command.
int execute_command_text(std::string_view text, bool remember);

// The Enter action on the command line: history, "&", LINEND splitting.
void execute_command_line(std::string text);

// The services the executor needs from the display and cursor (defaults: the cursor
// is on the command line and there is nothing to draw).
struct ExecutorHooks {
    void (*write_back_cursor_field)() = nullptr;
    void (*load_cursor_field)() = nullptr;
    // The file line under the cursor when the cursor is in the file or prefix area.
    bool (*cursor_file_line)(int32_t* line) = nullptr;
    void (*place_cursor_on_line)(int32_t line) = nullptr;
    // The current line becomes `line`, the window scrolled so that it shows on the
    // cursor's row, and the cursor goes there.
    void (*show_line_on_cursor_row)(int32_t line) = nullptr;
    void (*rebuild_windows)() = nullptr;  // end of command: layouts and line tables
    void (*restore_cursor)() = nullptr;
    void (*autosave)() = nullptr;         // the current file is due for an autosave
};
void set_executor_hooks(const ExecutorHooks& hooks);

// The command history: newest first, at most kHistorySize entries.
void add_to_history(std::string_view text);
std::string_view history_entry(size_t index);  // "" beyond the end
size_t history_size();
void clear_history();

// Writes the cursor field back through the display's hook (nothing without one).
void write_back_cursor_field();

// The focus line: the cursor's file line when the cursor is in the file area,
// else the current line.
int32_t focus_line();
// The entry "?" recalled last; kNotRecalled after a new line entered the history.
size_t& recall_position();

// The remembered operands of the eight command families (QUERY LASTOP, "=").
std::string_view remembered_operand(OperandFamily family);
void set_remembered_operand(OperandFamily family, std::string_view text);

// Stack left for nested execution before error 90.
constexpr size_t kStackReserve = 6144;

}  // namespace virno
