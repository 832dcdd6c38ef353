// The prefix commands' keyword table: one row per command, sorted by name, with
// its minimum abbreviation and what it accepts.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace virno {

enum class PrefixCommand : uint8_t {
    duplicate, duplicate_block, name_line, make_current, shift_left, shift_left_block, shift_right,
    shift_right_block, add, copy, copy_block, delete_lines, delete_block, following, insert, move,
    move_block, preceding, show, scale, tabline, exclude, exclude_block,
};

namespace prefix_props {
constexpr uint8_t number = 0x01;       // takes a number (1 when none is given)
constexpr uint8_t no_number = 0x02;    // any number is an error
constexpr uint8_t star = 0x04;         // "*" is allowed as the number
constexpr uint8_t negative = 0x08;     // a negative number is allowed
constexpr uint8_t shadow = 0x10;       // allowed on a shadow row
constexpr uint8_t block = 0x20;        // waits for a partner with the same command
constexpr uint8_t word = 0x40;         // takes one word (a line name)
}  // namespace prefix_props

struct PrefixRow {
    const char* name;
    unsigned char min_abbrev;
    uint8_t props;
    PrefixCommand command;
};

std::span<const PrefixRow> prefix_command_table();
// The row a (lower-case) word names, or -1.
int lookup_prefix_command(std::string_view word);

// "*" as a number of lines.
constexpr int32_t kPrefixStar = 999999999;

}  // namespace virno
