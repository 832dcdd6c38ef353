// SET UNDOING, and QUERY UNDO and MEMORY, which report what the undo log holds.
#include <climits>
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/core/undo_log.hh"

namespace virno {
namespace {

std::string kilobytes(size_t bytes) { return std::to_string((bytes + 1023) / 1024); }

}  // namespace

// SET UNDOING ON|OFF [levels [kilobytes]]: the oldest levels go at once when
// the new limits hold fewer.
void set_undoing() {
    bool on = read_on_off();
    FileSettings s = file_settings();
    s.undoing = on;
    if (more_operands()) s.undo_levels = read_number(1, 9999);
    if (more_operands()) s.undo_storage = read_number(1, INT32_MAX);
    expect_end();
    file_settings() = s;
    undo_apply_limits(current_file());
}

OptionItems query_undoing() {
    const FileSettings& s = file_settings();
    return {on_off(s.undoing), std::to_string(s.undo_levels), std::to_string(s.undo_storage)};
}

OptionItems query_undo() {
    const UndoLog& log = undo_log_of(current_file());
    return {std::to_string(log.done), std::to_string(log.stored() - log.done), kilobytes(log.bytes)};
}

OptionItems query_memory() { return {"0", "0", "99", "0", "0", "0", kilobytes(undo_bytes_all())}; }

}  // namespace virno
