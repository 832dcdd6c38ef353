// Fileids: the parts of a file name, their completion from a pattern and a
// reference fileid, and finding a file along the search path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/core/os_errors.hh"

namespace virno {

// A fileid in parts. Paths are POSIX: there is no drive part.
struct FileidParts {
    std::string path;                // directory, without the final "/" ("/" for the root)
    std::string name;
    std::string ext;
    bool dot_typed = false;          // a "." before the extension was written
};

constexpr size_t kMaxPathChars = 4095;
constexpr size_t kMaxNameChars = 255;

// Splits a fileid at its last "/" and the name at its last "." (a leading dot
// belongs to the name, so ".profile" has no extension).
FileidParts split_fileid(std::string_view fileid);

// path + "/" + name, then "." + ext when there is an extension.
std::string compose_fileid(const FileidParts& parts);

// Where each missing part comes from: '.' the process (current directory),
// '=' the reference fileid, '+' nowhere.
struct FileidPattern {
    char path;
    char name;
    char ext;
};
constexpr FileidPattern kPatternInRing{'.', '=', '='};   // VIRNO with files in the ring, GET, PUT
constexpr FileidPattern kPatternFirst{'.', '+', '+'};    // VIRNO for the first file
constexpr FileidPattern kPatternSave{'=', '=', '='};     // FILE, FFILE, SAVE, SSAVE

// Completes a typed fileid into a full name. A typed part "=" means the
// reference's part. The extension default is used only when no "." was typed and
// either `defext` is set or no name was typed. A relative path is taken from the
// current directory. 0, or 7 (invalid fileid: empty, or a part too long).
int complete_fileid(std::string_view typed, FileidPattern pattern, std::string_view reference,
                    bool defext, std::string& out);

// The directories of the search path: the PATH setting "on" means $PATH, "off"
// none, anything else names an environment variable holding the list.
std::vector<std::string> search_directories(std::string_view path_setting);

struct FoundFile {
    std::string name;                // full name of the file (or of the new file)
    bool exists = false;
};

// Completes the fileid and looks for it; when it does not exist and the typed
// fileid has no path, the same name is tried in each search directory. An
// existing directory is error 8, a missing path error 10; when nothing exists the
// first completed name is returned as a new file.
FileError find_file(std::string_view typed, FileidPattern pattern, std::string_view reference,
                    bool defext, std::string_view path_setting, FoundFile& out);

}  // namespace virno
