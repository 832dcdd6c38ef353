// SET and QUERY of the display's options: COLOR, ATTRIBUTES, SCREEN,
// RESERVED and VERIFY. The SET functions read their operands from the parse
// cursor, check all of them, and only then change anything; errors raise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace virno {

void set_color_option();        // SET COLOR area|* description
void set_attributes_option();   // SET ATTRIBUTES n|* ...
void set_screen_option();       // SET SCREEN ...
void set_reserved_option();     // SET RESERVED position [description] text | position OFF
void set_verify_option();       // SET VERIFY [HEX] first [last] ...

// QUERY COLOR: "color <area> <description>" for the 26 areas.
std::vector<std::string> query_color_lines();
std::vector<std::string> query_attributes_items();
std::vector<std::string> query_screen_items();
std::vector<std::string> query_reserved_items();
std::vector<std::string> query_verify_items();
// QUERY CURSOR: screen row and column, focus line, file column (-1 off the
// file text), then the same four remembered for the view.
std::vector<std::string> query_cursor_items();

}  // namespace virno
