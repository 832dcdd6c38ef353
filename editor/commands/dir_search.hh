// Finding the entries a DIR filespec names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/dir_layout.hh"
#include "editor/core/os_errors.hh"

namespace virno {

// A filespec made absolute against `base` (the folder of the current file),
// split into the folder to read and the pattern its names must match. A
// filespec that names a folder (".", "..", one ending in "/") lists everything
// in it. The folder is made canonical, so ".." and symbolic links on the way
// are resolved.
struct DirQuery {
    std::string directory;
    std::string pattern;   // "*" for every name; no wildcard: one exact name
};
FileError resolve_filespec(std::string_view filespec, std::string_view base, DirQuery& out);

// The entries of query.directory whose names match query.pattern, in the order
// the folder gives them, appended to `out`. Wildcards match as fnmatch does
// with a leading dot matched only by a dot (hidden files); "*.*" matches every
// name that does not start with a dot. Symbolic links are shown as what they
// point to (a dangling one as the link itself). "." and ".." are skipped. A
// folder that does not exist has no entries; other failures are errors.
FileError search_entries(const DirQuery& query, std::vector<DirEntry>& out);

}  // namespace virno
