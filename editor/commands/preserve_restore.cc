// PRESERVE and RESTORE: the current view's and its file's settings put aside
// and brought back (not the text, the position or the ring).
#include <algorithm>
#include <memory>
#include <new>

#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/display/display.hh"

namespace virno {
namespace {

// What PRESERVE keeps: the file's settings except its reserved lines, its
// colours, and every setting of the view, with the verify columns and
// VERSHIFT the display keeps for it.
struct PreservedSettings {
    FileSettings file;
    ColorSet colors;
    ViewSettings view;
    std::vector<VerifyGroup> verify;
    int vershift = 0;
};

void mark_windows(const FileRecord& f) {
    RingState& r = ring();
    for (int i = 0; i < r.window_count; ++i)
        if (r.windows[i].file == &f) {
            r.windows[i].layout_changed = true;
            r.windows[i].contents_changed = true;
        }
}

}  // namespace

void cmd_preserve() {
    expect_end();
    FileRecord& f = current_file();
    ViewRecord& v = current_view();
    std::shared_ptr<PreservedSettings> copy(new (std::nothrow) PreservedSettings);
    if (!copy) raise_error(kErrFsaMemoryFull);
    guard_allocation(
        [&] {
            copy->file = f.settings;
            copy->file.reserved.clear();
            copy->colors = display().file_state(&f).colors;
            copy->view = v.settings;
            const ViewDisplay& shown = display().view_state(&v);
            copy->verify = shown.verify;
            copy->vershift = shown.vershift;
        },
        kErrFsaMemoryFull);
    v.preserved = std::move(copy);
}

void cmd_restore() {
    expect_end();
    FileRecord& f = current_file();
    ViewRecord& v = current_view();
    auto copy = std::static_pointer_cast<PreservedSettings>(v.preserved);
    if (!copy) raise_error(kErrNothingToRestore);
    std::vector<std::string> reserved = std::move(f.settings.reserved);
    f.settings = copy->file;
    f.settings.reserved = std::move(reserved);
    display().file_state(&f).colors = copy->colors;
    v.settings = copy->view;
    ViewDisplay& shown = display().view_state(&v);
    shown.verify = copy->verify;
    shown.vershift = copy->vershift;
    v.preserved.reset();

    // The column pointer back within the restored zone.
    const int column = view_column(v) + 1;
    const int within = std::clamp(column, v.settings.zone_left - 1, v.settings.zone_right + 1);
    mark_windows(f);
    refresh_scope_views();
    if (within != column) {
        set_view_column(v, within - 1);
        set_command_return_code(1);
    }
}

}  // namespace virno
