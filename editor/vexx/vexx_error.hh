// The interpreter's own error: a number of the error table, thrown deep and
// caught at the macro's entry, which reports it with name, line and column.
#pragma once

#include <string>

namespace virno {

struct VexxError {
    int number;
    std::string operand;
};

[[noreturn]] inline void vexx_raise(int number, std::string operand = {}) {
    throw VexxError{number, std::move(operand)};
}

// Error numbers the interpreter raises, named where they are raised.
namespace vexx_err {
inline constexpr int line_too_long = 69;
inline constexpr int null_character = 86;
inline constexpr int stack_full = 90;
inline constexpr int memory_shortage = 91;
inline constexpr int overflow = 94;
inline constexpr int data_on_end = 95;
inline constexpr int bad_expression = 96;
inline constexpr int bad_hex = 97;
inline constexpr int bad_variable = 98;
inline constexpr int bad_whole = 99;
inline constexpr int control_full = 100;
inline constexpr int not_logical = 101;
inline constexpr int not_numeric = 102;
inline constexpr int symbol_expected = 103;
inline constexpr int then_expected = 104;
inline constexpr int unbalanced = 106;
inline constexpr int unmatched_end = 107;
inline constexpr int unexpected_then_else = 108;
inline constexpr int unmatched_quote = 109;
inline constexpr int bad_call = 111;
inline constexpr int no_function = 112;
inline constexpr int interrupted = 113;
inline constexpr int interpretation = 114;
inline constexpr int bad_leave = 115;
inline constexpr int bad_do = 116;
inline constexpr int too_many_lines = 117;
inline constexpr int unsupported = 118;
inline constexpr int bad_trace = 119;
inline constexpr int bad_subkeyword = 120;
inline constexpr int bad_template = 121;
inline constexpr int no_result = 122;
inline constexpr int bad_label = 123;
inline constexpr int bad_procedure = 124;
inline constexpr int novalue = 125;
}  // namespace vexx_err

}  // namespace virno
