// UNDO, REDO and RESET: the undo log's commands, and RESET's other operands.
#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/undo_log.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

void report(const UndoOutcome& o) {
    if (o.error) raise_error(o.error);
    show_message(o.message);
}

BlockPrefixHooks g_hooks;

void reset_block() {
    if (g_hooks.remove_block) g_hooks.remove_block();
}

void reset_field() { display().reset_field(); }

void reset_mouse() {}

void reset_prefix() {
    write_back_cursor_field();
    if (g_hooks.clear_prefix) g_hooks.clear_prefix();
}

void reset_thighlight() {
    if (found_highlight().active && found_highlight().file == &current_file()) {
        clear_found_highlight();
        current_window().contents_changed = true;
    }
}

// Typed text in a file line is written back first, so that it belongs to the
// level before.
void reset_undo() {
    if (display().cursor().state().kind == FieldKind::text) write_back_cursor_field();
    undo_begin_action();
}

struct ResetRow {
    const char* name;
    int min_abbrev;
    void (*run)();
};

constexpr ResetRow kResetRows[] = {
    {"block", 1, reset_block},   {"field", 5, reset_field}, {"mouse", 5, reset_mouse},
    {"prefix", 1, reset_prefix}, {"thighlight", 5, reset_thighlight}, {"undo", 4, reset_undo},
};

}  // namespace

BlockPrefixHooks& block_prefix_hooks() { return g_hooks; }

void cmd_undo() {
    expect_end();
    report(undo_current_file());
}

void cmd_redo() {
    expect_end();
    report(redo_current_file());
}

// RESET [BLOCK | FIELD | MOUSE | PREFIX | THIGHLIGHT | UNDO]; without an operand
// the block is removed and PREFIX is done.
void cmd_reset() {
    if (!next_word_lower()) {
        reset_block();
        reset_prefix();
        return;
    }
    std::string word(word_buffer().view());
    int row = lookup_keyword(std::span<const ResetRow>(kResetRows), word);
    if (row == kNoKeyword) raise_error(kErrInvalidOperand, word);
    expect_end();
    kResetRows[row].run();
}

}  // namespace virno
