// Moving the current line: TOP, BOTTOM, UP, DOWN and NEXT.
#include "editor/command/parse_cursor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"

namespace virno {
namespace {

// n (1 to 999999999), "*" for all of them, default 1.
LineNumber move_count() {
    next_word();
    return parse_number(1, 999999999, 999999999, 1, kNumberDefault | kNumberStar | kNumberLast);
}

}  // namespace

void cmd_top() {
    expect_end();
    goto_range_top();
    set_command_return_code(1);
}

void cmd_bottom() {
    expect_end();
    goto_range_bottom();
    move_backward(1);
}

void cmd_up() {
    if (move_backward(move_count())) set_command_return_code(1);
}

void cmd_down() {
    if (move_forward(move_count())) set_command_return_code(1);
}

}  // namespace virno
