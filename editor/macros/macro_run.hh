// Finding a macro by name and running a macro text: the nesting limit, the
// debugging mark, REXX or VEXX, the return code, and the error report with
// the macro's name, line and column.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/macros/macro_store.hh"

namespace virno {

// How a macro was asked for, which decides the error when it is not found.
enum class MacroRequest : uint8_t {
    Command,   // the MACRO command: error 71
    Implied,   // a command word that names no command: error 21
    Other,     // the hit queue, the REXX interface: error 9
};

// A trace setting asked for (DEBUG); nothing: the macro's own.
using TraceRequest = std::optional<uint16_t>;

// Runs the macro `name` with the argument text: the in-storage macros, the
// key definitions, the REXX macro space (macrospace), then a file along
// MACROPATH. Returns the return code. `quiet`: a macro that is not found
// ends the command silently (the default profile).
int run_macro_by_name(std::string_view name, std::string_view arguments, TraceRequest trace,
                      MacroRequest request, bool quiet = false);

// Runs one stored text under `name`. Returns the return code: the result
// when it is a whole number from -32768 to 32767, else 0, or the error's
// return code when the macro failed (reported once).
int run_macro_text(const MacroHandle& macro, std::string_view name, std::string_view arguments,
                   TraceRequest trace = std::nullopt);

// Runs key `entry`'s definition (the key name is the macro's name); an
// undefined key types its character when it is typable.
int run_key_definition(int entry, std::string_view arguments);

// A macro failed: "Macro "%s" line %d col %d - Error %d: %s" on the message
// line (even with MSGMODE off), the return code set.
void report_macro_error(std::string_view message, int return_code);

// How many macro texts are running now, one inside another.
int running_macro_count();

}  // namespace virno
