// The editor's query functions: "option.n" gives item n of the option's
// EXTRACT (n = 0: how many items there are), with messages suppressed.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "editor/vexx/macro_host.hh"

namespace virno {

// `name` is lower case. not_found when it is no option followed by "." and a
// number; invalid for a wrong argument or an item past the last.
HostFunction call_query_function(std::string_view name, std::span<const MacroArgument> args, std::string& result);

}  // namespace virno
