// The language's built-in functions: a table sorted by name, one lookup, and an
// argument specification checked before each routine runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace virno {

class Interpreter;
struct CallArgs;

struct BuiltinEntry {
    std::string_view name;
    // One letter per argument position: s string, c pad character, o option,
    // n whole number, z non-negative, p positive; upper case = required.
    std::string_view args;
    int id;
};

// The rows, sorted by name (tests check the order).
const std::vector<BuiltinEntry>& builtin_table();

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
