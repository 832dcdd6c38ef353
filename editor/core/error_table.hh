// The numbered error table: every failure the editor reports has a row here,
// with the return code a command gets when it raises that error.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "editor/core/error_numbers.hh"

namespace virno {

struct ErrorEntry {
    int16_t number;        // 1 to 164; numbers without a row are never raised
    int8_t return_code;    // the command's rc when this error is shown
    const char* message;   // at most one "%s", replaced by the operand
};

// Rows sorted by number.
std::span<const ErrorEntry> error_table();

// The row for an error number, or nullptr when the number has no message.
const ErrorEntry* find_error(int number);

// The return code an error gives its command (0 for an unknown number).
int error_return_code(int number);

// The message text with "%s" replaced by the operand. With an empty operand a
// text that then ends in ':' and one more character loses everything from the ':'
// ("Invalid operand: %s" becomes "Invalid operand").
std::string error_message(int number, std::string_view operand);

// "Error %d: " followed by error_message(): the form written to the console.
std::string format_error(int number, std::string_view operand);

}  // namespace virno
