// The parts of the display's options that its own functions do not give in the
// rows' shape: its switches, which it sets and queries by name, and QUERY
// COLOR, one message per colour area.
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/commands/option_parts.hh"
#include "editor/core/messages.hh"
#include "editor/display/display_options.hh"

namespace virno {

void set_blink() { set_switch_option("blink"); }
OptionItems query_blink() { return query_switch_items("blink"); }
void set_clock() { set_switch_option("clock"); }
OptionItems query_clock() { return query_switch_items("clock"); }
void set_hexdisplay() { set_switch_option("hexdisplay"); }
OptionItems query_hexdisplay() { return query_switch_items("hexdisplay"); }
void set_logo() { set_switch_option("logo"); }
OptionItems query_logo() { return query_switch_items("logo"); }
void set_monitor() { set_switch_option("monitor"); }
OptionItems query_monitor() { return query_switch_items("monitor"); }
void set_retrace() { set_switch_option("retrace"); }
OptionItems query_retrace() { return query_switch_items("retrace"); }
void set_scrollbar() { set_switch_option("scrollbar"); }
OptionItems query_scrollbar() { return query_switch_items("scrollbar"); }
void set_shiftstate() { set_switch_option("shiftstate"); }
OptionItems query_shiftstate() { return query_switch_items("shiftstate"); }
void set_topview() { set_switch_option("topview"); }
OptionItems query_topview() { return query_switch_items("topview"); }

// Each line is already "color AREA description", in SET syntax.
bool answer_color() {
    expect_end();
    for (const std::string& line : query_color_lines()) show_message(line);
    return true;
}

}  // namespace virno
