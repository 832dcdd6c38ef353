// The editor's Boolean functions of macros (command(), eof(), insertmode(),
// ...): one sorted table, one row per name, each a test of editor state.
#pragma once

#include <span>
#include <string_view>

namespace virno {

struct BooleanFunction {
    const char* name;   // lower case
    bool (*test)();
};

// The 46 rows, sorted by name.
std::span<const BooleanFunction> boolean_functions();

// The value of the Boolean function `name` (lower case): false when there is
// no such function. Every function gives false while the ring is empty.
bool editor_boolean(std::string_view name, bool& result);

// What the table reads from the layers above the input layer (the marked
// block, the profile and the start-up command); a missing source reads false.
struct BooleanSources {
    bool (*block_in_file)() = nullptr;     // a marked block exists in the current file
    bool (*cursor_in_block)() = nullptr;   // the cursor is in the file area inside it
    bool (*profile_running)() = nullptr;
    bool (*startup_running)() = nullptr;
};
void set_boolean_sources(const BooleanSources& sources);

}  // namespace virno
