// The language's built-in functions: a table sorted by name, one row per
// function with its argument counts, one lookup, and the arguments checked
// from the row before its function runs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace virno {

class Interpreter;
struct CallArgs;
struct BuiltinArgs;   // a call's arguments once checked (builtins.cc)

using BuiltinFunction = std::string (*)(Interpreter& in, const BuiltinArgs& args);

struct BuiltinEntry {
    std::string_view name;
    uint8_t min_args;   // the arguments below this position must be given
    uint8_t max_args;
    // One letter per argument position, max_args of them: s string, c pad
    // character, o option, n whole number, z non-negative, p positive.
    std::string_view kinds;
    BuiltinFunction function;
};

// The rows, sorted by name (tests check the order and the counts).
std::span<const BuiltinEntry> builtin_table();

// nullopt result with found == false when the name is not a built-in; errors
// (111 for bad arguments) are raised.
std::optional<std::string> call_builtin_function(Interpreter& in, std::string_view name, const CallArgs& args,
                                                 bool& found);
// The same in two steps: the row of a built-in (null when none), and a call of it.
const BuiltinEntry* find_builtin(std::string_view name);
std::string run_builtin(Interpreter& in, const BuiltinEntry& row, const CallArgs& args);

// Base date: days since 1 January of year 1 (which gives 0), for a day of the
// year D (1-based) of year Y.
long base_date(int year, int day_of_year);
int day_of_year(int year, int month /*1-12*/, int mday);

}  // namespace virno
