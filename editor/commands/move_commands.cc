// Moving the current line: LOCATE (also any text that is a target), TOP, BOTTOM,
// UP, DOWN and NEXT.
#include <string>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/remembered_operands.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {


// n (1 to 999999999), "*" for all of them, default 1.
LineNumber move_count() {
    next_word();
    return parse_number(1, kLargestNumber, kLargestNumber, 1, kNumberDefault | kNumberStar | kNumberLast);
}

// Reaching the top or end (of the file, or of the range) is return code 1.
void note_end_reached() {
    if (at_tof_or_eof()) set_command_return_code(1);
}

}  // namespace

void cmd_locate() {
    // Without operands, or with "=", the operands of the last LOCATE are used again.
    std::string again;
    use_remembered_operands(OperandFamily::Locate, again);
    TargetRequest req;
    req.flags = kTargetWrap | kTargetStopWhereFailed | kTargetHighlight;
    resolve_target(req);
    goto_line(req.target.number);
    note_end_reached();
    // A command after the target runs from the line found.
    skip_blanks();
    if (!at_operands_end()) {
        int rc = command_return_code();
        std::string rest(remaining_operands());
        int inner = execute_command(rest);
        set_command_return_code(inner != 0 ? inner : rc);
    }
}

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
    move_backward(move_count());
    note_end_reached();
}

void cmd_down() {
    move_forward(move_count());
    note_end_reached();
}

}  // namespace virno
