// Saving files: FILE/SAVE with their checks, FFILE/SSAVE without, and autosave.
// A save never leaves a half-written file: the lines go to a new file beside the
// old one that replaces it only once complete (or, when the old file must stay
// the same inode, into the old file with a copy aside to put back on failure).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/core/file_record.hh"
#include "editor/core/os_errors.hh"

namespace virno {

enum class SaveMode { Check, Force };

// Writes the current file. `typed` is the fileid operand (empty: the file's own
// fileid), completed against the current fileid. A file without lines is not
// written. Checks (SaveMode::Check): 31 when another existing file would be
// overwritten, 138 when the disk copy changed since it was read or saved.
FileError save_file(SaveMode mode, std::string_view typed = {});

// A file without lines writes nothing, so a save of it would leave the disk copy
// as it is. True when the name it would be saved under (`target`, completed from
// `typed` as save_file does) is an ordinary file that holds text and the file
// was changed or is saved under another name: the save would then keep text
// the file does not have.
bool empty_save_keeps_old_text(std::string_view typed, std::string& target);

// The autosave copy: the file's name with the extension "aus". On failure the
// alterations since autosave become 1; the caller shows "*** Autosave ***" before
// and "*** Error during autosave ***" after a failure.
FileError autosave_current_file();

// The copies of the old text that saves into the file itself (a file with other
// hard links) put aside and could not remove because the editor was killed: the
// file may hold part of the new text, and each copy holds the whole old one.
// Looked for beside the file and in the temporary folder.
std::vector<std::string> left_over_old_texts(const std::string& fileid);
// Says where each of them is, for the file `fileid` opened or saved as `path`.
void report_left_over_old_texts(const std::string& fileid, const std::string& path);

// The same name with another extension ("bak", "aus").
std::string with_extension(const std::string& fileid, std::string_view ext);

// Writes the lines of a file to `path` with the file's settings, keeping the old
// file's mode, owner and extended attributes; `attrs` are written over those.
// Used by saving and autosave; exposed for the tests and PUT-like callers.
struct WriteRequest {
    const FileRecord* file = nullptr;
    std::string path;                // where the lines go (a link is followed)
    std::string backup;              // non-empty: keep the old file under this name
    const std::vector<ExtendedAttribute>* attrs = nullptr;
};
FileError write_file_safely(const WriteRequest& request);

}  // namespace virno
