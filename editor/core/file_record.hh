// The records of the ring: FileRecord (one file and its lines), ViewRecord (one file
// as seen in one window), WindowRecord (one screen window), and the small lists a
// file keeps: remembered positions (LineAnchor), line names, extended attributes.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/line_node.hh"
#include "editor/core/line_pool.hh"
#include "editor/core/settings.hh"

namespace virno {

struct FileRecord;

// A remembered line that survives insertions and deletions. Register it with
// register_anchor and unregister it before it goes out of scope (ScopedAnchor does).
struct LineAnchor {
    LineAnchor* next = nullptr;
    LineNumber number = 0;
    LineNode* node = nullptr;
    FileRecord* file = nullptr;      // null once unregistered or the file is gone
};

// One name of a line (SET POINT): starts with "." and is stored lower-case.
struct LineName {
    LineNumber number = 0;
    std::string name;
};

// One kept extended attribute. On Linux these are the file's "user." attributes;
// the name is kept without the prefix (".LONGNAME" is user.LONGNAME on disk).
struct ExtendedAttribute {
    uint8_t flags = 0;               // bit 7: the attribute is needed (CRITICAL keeps it)
    std::string name;
    std::string value;
};
constexpr uint8_t kEaNeeded = 0x80;

enum class LoadState : uint8_t { NotLoaded, Loaded, Failed, Loading };
enum class FileKind : uint8_t { Ordinary = 0, DirectoryListing = 1, MacroListing = 2 };
enum class LockState : uint8_t { None, DenyReadWrite, DenyWrite };
enum class LockRequest : uint8_t { Default, Lock, NoLock };

// What the file knows about its disk copy.
struct FileDiskState {
    LockState lock = LockState::None;
    int lock_fd = -1;                // the open handle of a locked file
    bool created_by_lock = false;    // deleted again if never saved
    bool have_stamp = false;         // the fields below are from a read or save
    timespec mtime{};
    uint32_t mode = 0;
    bool autosave_exists = false;
    bool saved_under_own_name = false;
    std::string loaded_name;         // the fileid the lines were read from
    std::vector<ExtendedAttribute> attributes;
    // The load request made when the file was added.
    LockRequest lock_request = LockRequest::Default;
    bool is_new = false;             // option new: do not look on disk
};

struct ViewRecord {
    ViewSettings settings = view_settings_image();
    FileRecord* file = nullptr;

    LineNumber current = 0;
    LineNode* current_node = nullptr;
    LineNumber range_top = 0;
    LineNode* range_top_node = nullptr;
    LineNumber range_bottom = 1;
    LineNode* range_bottom_node = nullptr;
    int column = 0;  // the column pointer, counted from 0

    // The message-line queue and command texts of this view.
    std::vector<std::string> messages;
    std::string last_message;
    std::string last_command;        // for the "=" command
    std::string command_line;
    // The settings PRESERVE put aside for RESTORE; none until the first PRESERVE,
    // freed with the view.
    std::shared_ptr<void> preserved;
};

constexpr int kMaxWindows = 8;

struct WindowRecord {
    std::unique_ptr<ViewRecord> view;
    FileRecord* file = nullptr;
    int top = 0, left = 0, rows = 0, columns = 0;
    bool layout_changed = true;
    bool contents_changed = true;
    bool full_repaint = true;
    // FULL or LINE while INPUT or REPLACE without text runs; ends when the cursor
    // reaches the command line.
    InputMode input_mode = InputMode::Off;
};

constexpr int kMaxFiles = 100;
constexpr int kMaxAlterations = 9999;

struct FileRecord {
    FileRecord();
    ~FileRecord();
    FileRecord(const FileRecord&) = delete;
    FileRecord& operator=(const FileRecord&) = delete;

    FileSettings settings = file_settings_image();
    int autosave_alterations = 0;    // since the last autosave, at most 9999
    int save_alterations = 0;        // since the last save, at most 9999
    bool changed = false;            // changed during the current command

    std::string fileid;              // full name
    std::string display_fileid;      // the copy the status line shows

    LineNumber lines = 0;            // real lines; end of file is lines + 1
    FileRecord* next = nullptr;
    FileRecord* prev = nullptr;
    std::unique_ptr<ViewRecord> parked_view;   // while the file is shown in no window

    LoadState load_state = LoadState::NotLoaded;
    int load_error = 0;
    FileKind kind = FileKind::Ordinary;

    LineNode* tof = nullptr;         // line 0
    LineNode* eof = nullptr;         // line lines + 1
    LineAnchor* anchors = nullptr;
    std::vector<LineName> names;
    int longest_line = 0;            // widest line ever stored
    bool no_selection_levels = true;

    LinePool pool;
    FileDiskState disk;
    // Records other subsystems hang on the file (undo log, EDITV variables,
    // pending prefix commands); freed with it.
    std::shared_ptr<void> undo_log;
    std::shared_ptr<void> file_variables;
    std::shared_ptr<void> prefix_commands;

    LineNumber eof_number() const { return lines + 1; }
    // False when the pseudo-lines could not be made (out of memory).
    bool valid() const { return tof && eof; }
};

}  // namespace virno
