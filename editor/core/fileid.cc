// Fileid splitting, completion and the search-path look-up.
#include "editor/core/fileid.hh"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "editor/core/error_numbers.hh"

namespace virno {
namespace {

std::string current_directory() {
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return "/";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

// Whether `path` names a directory itself, not a symbolic link to one: a ".."
// after it leads back exactly to the path before it.
bool real_directory(const std::string& path) {
    struct stat st;
    return lstat(path.empty() ? "/" : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Drops "." components and repeated slashes, and takes ".." back over a real
// directory before it. After a symbolic link (or a name not there) ".." stays,
// because only the kernel knows where it leads.
std::string tidy_path(std::string_view path) {
    std::string out;
    size_t i = 0;
    bool absolute = !path.empty() && path[0] == '/';
    std::vector<size_t> starts;   // where each component in `out` that ".." may drop starts
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        std::string_view part = path.substr(i, j - i);
        if (part == ".." && absolute && out.empty()) {
            // "/.." is "/"
        } else if (part == ".." && absolute && !starts.empty() && real_directory(out)) {
            out.resize(starts.back());
            starts.pop_back();
        } else if (!part.empty() && part != ".") {
            const size_t start = out.size();
            if (!out.empty() || absolute) out += '/';
            out += part;
            if (part == "..") starts.clear();   // nothing before it may be dropped now
            else starts.push_back(start);
        }
        i = j + 1;
    }
    if (out.empty()) return absolute ? "/" : ".";
    return out;
}

}  // namespace

FileidParts split_fileid(std::string_view id) {
    FileidParts p;
    size_t slash = id.rfind('/');
    std::string_view base = id;
    if (slash != std::string_view::npos) {
        p.path = slash == 0 ? "/" : std::string(id.substr(0, slash));
        base = id.substr(slash + 1);
    }
    size_t dot = base.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        p.name = base.substr(0, dot);
        p.ext = base.substr(dot + 1);
        p.dot_typed = true;
    } else if (dot == 0 && base.size() == 1) {
        p.dot_typed = true;  // a lone "." : no name, an empty extension
    } else {
        p.name = base;
    }
    return p;
}

std::string compose_fileid(const FileidParts& p) {
    std::string out = p.path;
    if (out.empty() || out.back() != '/') out += '/';
    out += p.name;
    if (!p.ext.empty()) {
        out += '.';
        out += p.ext;
    }
    return out;
}

int complete_fileid(std::string_view typed, FileidPattern pattern, std::string_view reference,
                    bool defext, std::string& out) {
    FileidParts t = split_fileid(typed);
    FileidParts r = split_fileid(reference);
    bool path_typed = typed.find('/') != std::string_view::npos;
    bool name_typed = !t.name.empty();
    bool dot = t.dot_typed;

    if (t.path == "=") t.path = r.path;
    if (t.name == "=") t.name = r.name;
    if (t.ext == "=") t.ext = r.ext;

    if (!path_typed) {
        if (pattern.path == '.') t.path = current_directory();
        else if (pattern.path == '=') t.path = r.path.empty() ? current_directory() : r.path;
        else t.path = current_directory();
    } else if (t.path.empty() || t.path[0] != '/') {
        t.path = current_directory() + "/" + t.path;
    }
    t.path = tidy_path(t.path);

    if (!name_typed && pattern.name == '=') t.name = r.name;
    if (!dot && (defext || !name_typed) && pattern.ext == '=') t.ext = r.ext;

    if (t.name.empty() && t.ext.empty()) return kErrInvalidFileid;
    if (t.path.size() > kMaxPathChars || t.name.size() + (t.ext.empty() ? 0 : t.ext.size() + 1) > kMaxNameChars)
        return kErrInvalidFileid;
    if (t.name.find('\0') != std::string::npos || t.ext.find('\0') != std::string::npos) return kErrInvalidFileid;
    out = compose_fileid(t);
    return 0;
}

std::vector<std::string> search_directories(std::string_view setting) {
    std::vector<std::string> dirs;
    if (setting == "off" || setting.empty()) return dirs;
    std::string var = setting == "on" ? "PATH" : std::string(setting);
    const char* value = std::getenv(var.c_str());
    if (!value) return dirs;
    std::string_view list = value;
    size_t i = 0;
    while (i <= list.size()) {
        size_t j = list.find(':', i);
        if (j == std::string_view::npos) j = list.size();
        if (j > i) dirs.emplace_back(list.substr(i, j - i));
        i = j + 1;
    }
    return dirs;
}

FileError find_file(std::string_view typed, FileidPattern pattern, std::string_view reference,
                    bool defext, std::string_view path_setting, FoundFile& out) {
    std::string first;
    if (int err = complete_fileid(typed, pattern, reference, defext, first))
        return {err, std::string(typed)};
    out.name = first;
    out.exists = false;
    struct stat st;
    if (stat(first.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return {kErrProtectedFile, first};
        out.exists = true;
        return {};
    }
    int err = errno;
    if (err == ENOTDIR) return {kErrPathNotFound, first};
    if (err != ENOENT) return file_error(err, first);
    // Not found as typed: a fileid not anchored at "/" or "." is tried in each
    // directory of the search path, with the path it was typed with.
    if (!typed.starts_with('/') && !typed.starts_with('.')) {
        FileidParts p = split_fileid(first);
        std::string rel;
        if (size_t slash = typed.rfind('/'); slash != std::string_view::npos)
            rel = std::string(typed.substr(0, slash)) + "/";
        rel += p.name + (p.ext.empty() ? "" : "." + p.ext);
        for (const std::string& d : search_directories(path_setting)) {
            std::string candidate = tidy_path(d + "/" + rel);
            if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                if (candidate.front() != '/') {
                    std::string again;
                    if (complete_fileid(candidate, kPatternFirst, "", false, again) == 0)
                        candidate = again;
                }
                out.name = candidate;
                out.exists = true;
                return {};
            }
        }
    }
    // A missing directory on the way is "Path not found", a missing file is new.
    std::string dir = split_fileid(first).path;
    struct stat dst;
    if (stat(dir.c_str(), &dst) != 0 || !S_ISDIR(dst.st_mode)) return {kErrPathNotFound, first};
    return {};
}

}  // namespace virno
