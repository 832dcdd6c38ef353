// The option table's rows with their SET, QUERY and EXTRACT parts, installed
// from the top so that the executor below never names a part.
#pragma once

#include <span>

#include "editor/command/option_table.hh"

namespace virno {

// The 146 rows, sorted by name.
std::span<const OptionEntry> option_rows();

}  // namespace virno
