// The option table's lookup over the rows the program installs, and the
// run-time "SET since start" mark of each row.
#include "editor/command/option_table.hh"

#include "editor/core/keyword_lookup.hh"

namespace virno {
namespace {

// The installed rows and what the run adds to them.
struct OptionTableState {
    std::span<const OptionEntry> rows;
    std::vector<bool> changed;  // one per row, beside the constant rows
};
OptionTableState g_table;
std::span<const OptionEntry>& g_rows = g_table.rows;
std::vector<bool>& g_changed = g_table.changed;

}  // namespace

void install_option_table(std::span<const OptionEntry> rows) {
    g_rows = rows;
    g_changed.assign(rows.size(), false);
}

std::span<const OptionEntry> option_table() { return g_rows; }

int lookup_option(std::string_view word) { return lookup_keyword(g_rows, word); }

int option_index(std::string_view full_name) {
    int i = lookup_option(full_name);
    return i != kNoKeyword && full_name == g_rows[static_cast<size_t>(i)].name ? i : kNoKeyword;
}

bool option_settable(int index) { return !(g_rows[static_cast<size_t>(index)].flags & kOptQueryOnly); }

void mark_option_changed(int index) { g_changed[static_cast<size_t>(index)] = true; }
bool option_changed(int index) { return g_changed[static_cast<size_t>(index)]; }
void clear_option_marks() { g_changed.assign(g_rows.size(), false); }

uint8_t option_flags(int index) {
    const uint8_t flags = g_rows[static_cast<size_t>(index)].flags;
    return option_changed(index) ? static_cast<uint8_t>(flags | kOptChanged) : flags;
}

}  // namespace virno
