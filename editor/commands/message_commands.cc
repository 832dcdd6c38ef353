// MSG, EMSG, CMSG, DMSG and REFRESH: text put in front of the user, and a redraw.
#include "editor/command/parse_cursor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/debug_window.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

// The rest of the command as typed, without the one blank after the word.
std::string_view message_text() {
    std::string_view text = remaining_operands();
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    set_parse_position(parse_cursor().end);
    return text;
}

}  // namespace

void cmd_msg() { show_message(message_text()); }

void cmd_emsg() { show_message(message_text(), kMessageError); }

// DMSG: a line into the debugging window (nothing while it is closed).
void cmd_dmsg() { debug_write(message_text(), 15); }

void cmd_cmsg() {
    std::string_view text = message_text();
    if (ring_empty()) return;
    guard_allocation([&] { current_view().command_line.assign(text); });
    display().view_state(&current_view()).command_offset = 0;
}

void cmd_refresh() {
    expect_end();
    Display& d = display();
    d.mark_all();
    d.refresh();
    // The status line drawn in full, the pointer shown again.
    d.refresh(false);
}

}  // namespace virno
