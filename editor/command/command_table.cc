// The command table's lookup over the rows the program installs.
#include "editor/command/command_table.hh"

#include "editor/core/keyword_lookup.hh"

namespace virno {
namespace {

std::span<const CommandEntry> g_rows;

}  // namespace

void install_command_table(std::span<const CommandEntry> rows) { g_rows = rows; }

std::span<const CommandEntry> command_table() { return g_rows; }

int lookup_command(std::string_view word) { return lookup_keyword(g_rows, word); }

int command_index(std::string_view full_name) {
    int i = lookup_command(full_name);
    return i != kNoKeyword && full_name == g_rows[static_cast<size_t>(i)].name ? i : kNoKeyword;
}

}  // namespace virno
