// The ring of files and the windows that show them: adding and removing files,
// moving round the ring, and handing views between windows.
#include "editor/core/ring.hh"

#include <new>

#include "editor/core/block_mark.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/file_lock.hh"
#include "editor/core/line_ops.hh"

namespace virno {

// Keeps the files in a circular doubly linked list and moves their views between windows and each
// file's parked_view. A view is owned by a unique_ptr in one of those two places, while
// current_file and current_view are plain pointers to what is owned elsewhere. Showing a file runs
// from show_file through show_file_in_window, which gives up the old view with leave_file and gets
// the new one from take_view. Adding and removing files go through the same steps.
RingState detail::the_ring;

namespace {

RingState& g_ring = detail::the_ring;

bool shown_elsewhere(const FileRecord* file, int except_window) {
    for (int i = 0; i < g_ring.window_count; ++i)
        if (i != except_window && g_ring.windows[i].file == file) return true;
    return false;
}

// The first window is made on demand with the screen size set at that moment; later calls return
// early and leave its geometry alone.
void ensure_window() {
    if (g_ring.window_count > 0) return;
    WindowRecord& w = g_ring.windows[0];
    const EditorSettings& s = editor_settings();
    w.top = 0;
    w.left = 0;
    w.rows = s.screen_rows;
    w.columns = s.screen_columns;
    w.layout_changed = w.contents_changed = w.full_repaint = true;
    g_ring.window_count = 1;
    g_ring.current_window = 0;
}

// Takes the window's view away from the file it shows: parked when no other
// window shows that file, freed otherwise.
void leave_file(int index) {
    WindowRecord& w = g_ring.windows[index];
    if (w.file && w.view) {
        if (shown_elsewhere(w.file, index)) w.view.reset();
        else w.file->parked_view = std::move(w.view);
    }
    // Empty already after either branch above; this covers a window that has a view but no file.
    w.view.reset();
    w.file = nullptr;
}

// A view for `file` in window `index`: the parked one, else a copy of another
// window's with its messages and command texts cleared.
std::unique_ptr<ViewRecord> take_view(FileRecord& file, int index) {
    // Moving the pointer out leaves parked_view null, so the same view cannot be handed to two
    // windows.
    if (file.parked_view) return std::move(file.parked_view);
    for (int i = 0; i < g_ring.window_count; ++i) {
        WindowRecord& o = g_ring.windows[i];
        if (i != index && o.file == &file && o.view) {
            auto copy = std::unique_ptr<ViewRecord>(new (std::nothrow) ViewRecord(*o.view));
            if (copy) {
                copy->messages.clear();
                copy->last_message.clear();
                copy->last_command.clear();
                copy->command_line.clear();
                // The copy also starts without the preserved state of the window it came from.
                copy->preserved.reset();
            }
            return copy;
        }
    }
    auto fresh = std::unique_ptr<ViewRecord>(new (std::nothrow) ViewRecord());
    if (fresh) reset_view(*fresh, file);
    return fresh;
}

}  // namespace

// The initializers save all three references before the body replaces two of them. The saved file
// and view must outlive this object, because the destructor puts the pointers back unchecked.
CurrentSwitch::CurrentSwitch(FileRecord& file, ViewRecord& view)
    : file_(g_ring.current_file), view_(g_ring.current_view), window_(g_ring.current_window) {
    g_ring.current_file = &file;
    g_ring.current_view = &view;
}

CurrentSwitch::~CurrentSwitch() {
    g_ring.current_file = file_;
    g_ring.current_view = view_;
    // The constructor leaves the window number alone, but it is restored too, in case the work in
    // between changed it.
    g_ring.current_window = window_;
}

FileRecord* find_file_in_ring(std::string_view fileid) {
    FileRecord* found = nullptr;
    for_each_file([&](FileRecord& f) {
        // for_each_file cannot stop early, so the test on found is what keeps the first match.
        if (!found && f.fileid == fileid) found = &f;
    });
    return found;
}

int show_file_in_window(int index, FileRecord& file) {
    WindowRecord& w = g_ring.windows[index];
    if (w.file == &file && w.view) return 0;
    std::unique_ptr<ViewRecord> view;
    if (w.file == &file) {
        view = take_view(file, index);
    } else {
        // Park or free the old view first so that a lone view can come back.
        FileRecord* old = w.file;
        leave_file(index);
        view = take_view(file, index);
        // On failure the window goes back to its old file; if that view cannot be had either, the
        // window is left with neither file nor view.
        if (!view && old) {
            w.view = take_view(*old, index);
            w.file = w.view ? old : nullptr;
            return kErrNoMemory;
        }
    }
    if (!view) return kErrNoMemory;
    view->file = &file;
    w.view = std::move(view);
    w.file = &file;
    w.contents_changed = w.full_repaint = true;
    return 0;
}

int show_file(FileRecord& file) {
    ensure_window();
    int index = g_ring.current_window;
    // An error returns before the current references are assigned.
    if (int err = show_file_in_window(index, file)) return err;
    g_ring.current_file = &file;
    g_ring.current_view = g_ring.windows[index].view.get();
    return 0;
}

int add_file_to_ring(std::string_view fileid, bool carry) {
    if (g_ring.file_count >= kMaxFiles) return kErrTooManyFiles;
    std::unique_ptr<FileRecord> file;
    std::unique_ptr<ViewRecord> view;
    try {
        file = std::make_unique<FileRecord>();
        view = std::make_unique<ViewRecord>();
        file->fileid = fileid;
        file->display_fileid = fileid;
    } catch (const std::bad_alloc&) {
        return kErrNoMemory;
    }
    // Until release() below, both records belong to unique_ptrs and nothing is linked, so an early
    // return frees them and leaves the ring as it was.
    if (make_pseudo_lines(*file)) return kErrNoMemory;
    reset_view(*view, *file);
    FileRecord* was = g_ring.current_file;
    if (carry && was) {
        copy_carried_settings(file->settings, was->settings);
        copy_carried_settings(view->settings, g_ring.current_view->settings);
    }
    FileRecord* f = file.release();
    if (was) {
        // With A current in the ring A, B, adding C gives A, C, B. The old next file must get its
        // new prev before was->next is overwritten, or B could no longer be reached from here.
        f->next = was->next;
        f->prev = was;
        was->next->prev = f;
        was->next = f;
    } else {
        // A lone file links to itself, so walking the ring never meets a null link.
        f->next = f->prev = f;
    }
    ++g_ring.file_count;
    // The new view is parked first: showing the file then takes it.
    f->parked_view = std::move(view);
    show_file(*f);
    if (g_ring.current_file != f) {  // the window could not take it: show it bare
        g_ring.current_file = f;
        g_ring.current_view = f->parked_view.get();
    }
    return 0;
}

void remove_current_file() {
    FileRecord* f = g_ring.current_file;
    if (!f) return;
    // The hook, the block mark and the lock are dealt with while the file is still linked and its
    // fields are intact.
    if (line_store_hooks().file_removed) line_store_hooks().file_removed(*f);
    block_file_gone(*f);
    release_lock(*f, true);
    for (LineAnchor* a = f->anchors; a;) {
        // The next link is read before it is cleared. Anchors are not freed here, only detached,
        // so that none keeps a pointer to the deleted file.
        LineAnchor* next = a->next;
        a->file = nullptr;
        a->next = nullptr;
        a = next;
    }
    f->anchors = nullptr;
    // A file that is its own neighbour is the last one; prev is then null and the ring becomes
    // empty.
    FileRecord* prev = f->prev == f ? nullptr : f->prev;
    if (prev) {
        f->prev->next = f->next;
        f->next->prev = f->prev;
    }
    --g_ring.file_count;
    for (int i = 0; i < g_ring.window_count; ++i) {
        WindowRecord& w = g_ring.windows[i];
        if (w.file != f) continue;
        // Emptying the window first keeps leave_file from parking a view on the file being
        // removed. If two windows showed it and prev was parked, the first takes the parked view
        // and the second a copy.
        w.view.reset();
        w.file = nullptr;
        if (prev) show_file_in_window(i, *prev);
    }
    g_ring.current_file = prev;
    g_ring.current_view = prev ? view_of(*prev) : nullptr;
    delete f;
}

int ring_next() {
    if (!g_ring.current_file) return 0;
    // With a single file, next is the file itself, and a window already showing it is left
    // unchanged.
    return show_file(*g_ring.current_file->next);
}

int ring_prev() {
    if (!g_ring.current_file) return 0;
    return show_file(*g_ring.current_file->prev);
}

ViewRecord* view_of(FileRecord& file) {
    WindowRecord& cw = g_ring.windows[g_ring.current_window];
    // The count check matters before any window exists, when current_window is 0 but window 0 is
    // not in use.
    if (g_ring.current_window < g_ring.window_count && cw.file == &file) return cw.view.get();
    for (int i = 0; i < g_ring.window_count; ++i)
        if (g_ring.windows[i].file == &file) return g_ring.windows[i].view.get();
    return file.parked_view.get();
}

bool file_view_exists(const FileRecord* file, const ViewRecord* view) {
    bool in_ring = false;
    // Only addresses are compared here, so `file` may point to a record already freed; it is
    // dereferenced only once found in the ring.
    for_each_file([&](FileRecord& f) { in_ring = in_ring || &f == file; });
    if (!in_ring || !view) return false;
    if (file->parked_view.get() == view) return true;
    for (int i = 0; i < g_ring.window_count; ++i)
        if (g_ring.windows[i].file == file && g_ring.windows[i].view.get() == view) return true;
    return false;
}

bool count_alterations() {
    // The ring-wide flag saves walking the files after a command that changed none. However many
    // changes a command made in a file, its flag adds one to each counter, which stops at
    // kMaxAlterations.
    if (g_ring.file_changed) {
        g_ring.file_changed = false;
        for_each_file([](FileRecord& f) {
            if (!f.changed) return;
            f.changed = false;
            if (f.autosave_alterations < kMaxAlterations) ++f.autosave_alterations;
            if (f.save_alterations < kMaxAlterations) ++f.save_alterations;
            for (int i = 0; i < g_ring.window_count; ++i)
                if (g_ring.windows[i].file == &f) g_ring.windows[i].contents_changed = true;
        });
    }
    FileRecord* c = g_ring.current_file;
    // With autosave 5 and a counter starting at 0, the fifth changing command makes this true. It
    // stays true on later calls until the counter is lowered.
    return c && c->kind == FileKind::Ordinary && c->settings.autosave > 0 &&
           c->autosave_alterations >= c->settings.autosave;
}

int change_fileid(std::string_view fileid, std::string* operand) {
    FileRecord& f = *g_ring.current_file;
    FileRecord* other = find_file_in_ring(fileid);
    // Finding the current file itself is no conflict, so it may be given the name it already has.
    if (other && other != &f) return kErrFileInRing;
    bool relock = f.disk.lock != LockState::None;
    // The lock is released while fileid still holds the old name, and taken again only after the
    // new one is stored.
    if (relock) release_lock(f, false);
    f.fileid = fileid;
    f.display_fileid = fileid;
    f.disk.saved_under_own_name = false;
    for (int i = 0; i < g_ring.window_count; ++i)
        if (g_ring.windows[i].file == &f) g_ring.windows[i].contents_changed = true;
    if (relock) {
        FileError e = take_lock(f, fileid);
        if (e && operand) *operand = e.operand;
        return e.number;
    }
    return 0;
}

void clear_ring() {
    while (g_ring.current_file) remove_current_file();
    for (WindowRecord& w : g_ring.windows) {
        w.view.reset();
        w.file = nullptr;
    }
    g_ring.window_count = 0;
    g_ring.current_window = 0;
    g_ring.file_changed = false;
}

void reset_ring() {
    clear_ring();
    // Files are held by raw pointers, so clear_ring must free them before this assignment
    // overwrites the pointers.
    g_ring = RingState{};
}

}  // namespace virno
