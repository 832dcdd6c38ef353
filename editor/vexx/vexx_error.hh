// The interpreter's own error: a number of the error table, thrown deep and
// caught at the macro's entry, which reports it with name, line and column.
#pragma once

#include <string>

#include "editor/core/error_numbers.hh"

namespace virno {

struct VexxError {
    int number;
    std::string operand;
};

[[noreturn]] inline void vexx_raise(int number, std::string operand = {}) {
    throw VexxError{number, std::move(operand)};
}

}  // namespace virno
