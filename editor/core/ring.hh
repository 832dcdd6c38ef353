// The ring of files, the windows, and the three current references (file, view,
// window) every command works on. Ring operations return error numbers.
#pragma once

#include <array>
#include <string_view>

#include "editor/core/file_record.hh"

namespace virno {

struct RingState {
    FileRecord* current_file = nullptr;
    ViewRecord* current_view = nullptr;
    int current_window = 0;
    int file_count = 0;
    int window_count = 0;
    std::array<WindowRecord, kMaxWindows> windows{};
    bool file_changed = false;       // some file changed during this command
};

namespace detail {
extern RingState the_ring;           // reached through ring() only
}

// The one ring of the editor. Inline: nearly every line operation asks for it.
inline RingState& ring() { return detail::the_ring; }

// The current references. Valid while the ring is not empty.
inline FileRecord& current_file() { return *ring().current_file; }
inline ViewRecord& current_view() { return *ring().current_view; }
inline WindowRecord& current_window() { return ring().windows[ring().current_window]; }
inline bool ring_empty() { return ring().current_file == nullptr; }

// The input mode of window `index` (Off when there is no such window).
inline InputMode window_input_mode(int index) {
    return index >= 0 && index < kMaxWindows ? ring().windows[static_cast<size_t>(index)].input_mode : InputMode::Off;
}

// Makes a file and view current for the life of the object (commands that work on
// another file), then puts back what was current.
class CurrentSwitch {
public:
    CurrentSwitch(FileRecord& file, ViewRecord& view);
    ~CurrentSwitch();
    CurrentSwitch(const CurrentSwitch&) = delete;
    CurrentSwitch& operator=(const CurrentSwitch&) = delete;

private:
    FileRecord* file_;
    ViewRecord* view_;
    int window_;
};

// The first file, from the current one along the next links, whose fileid equals
// `fileid` (exactly: Linux names are case-sensitive); nullptr when none.
FileRecord* find_file_in_ring(std::string_view fileid);

// Creates a file with its view from the default images, links it after the current
// file, makes it current and shows it in the current window. With `carry` the new
// file takes the carried settings of the file that was current. 0, 85 (ring full)
// or 91 (no memory).
int add_file_to_ring(std::string_view fileid, bool carry);

// Takes the current file out of the ring and frees it; the previous file becomes
// current and every window that showed it is switched to that file.
void remove_current_file();

// Makes the next (or previous) file of the ring current in the current window.
// 0, or 91 when the view cannot be made.
int ring_next();
int ring_prev();

// Makes `file` current and shows it in the current window. 0 or 91.
int show_file(FileRecord& file);

// Shows `file` in window `index`: the parked view, else a copy of another window's
// view of it. The window's old view is parked or freed. 0 or 91.
int show_file_in_window(int index, FileRecord& file);

// The view through which a file is seen: the current window's if it shows the
// file, else the first window's that does, else the parked one.
ViewRecord* view_of(FileRecord& file);

// True while `file` is in the ring and `view` is one of its views.
bool file_view_exists(const FileRecord* file, const ViewRecord* view);

// Calls fn(FileRecord&) for every file, starting at the current one.
template <class Fn> void for_each_file(Fn fn) {
    FileRecord* start = ring().current_file;
    if (!start) return;
    FileRecord* f = start;
    do {
        FileRecord* next = f->next;
        fn(*f);
        f = next;
    } while (f != start);
}

// End of a command: counts one alteration in every changed file. Returns true
// when the current file is now due for an autosave (the caller runs it).
bool count_alterations();

// SET FILEID and its relatives: gives the current file a new full name. 93 when
// another file of the ring has that name; a lock is moved to the new name (its
// error, if any, is returned after the name changed).
int change_fileid(std::string_view fileid, std::string* lock_error_operand = nullptr);

// Frees every file and view (process end, tests).
void clear_ring();

// clear_ring, and every window back to the record of a new run (geometry, input
// mode, flags).
void reset_ring();

}  // namespace virno
