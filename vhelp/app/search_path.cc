// The search path.
#include "vhelp/app/search_path.hh"

#include <sys/stat.h>

namespace vhelp {
namespace {

// Appends to out and leaves out empty entries: "/a::/b:" adds "/a" and "/b".
void split_into(std::string_view list, std::vector<std::string>& out) {
    while (!list.empty()) {
        size_t colon = list.find(':');
        std::string_view part = list.substr(0, colon);
        if (!part.empty()) out.emplace_back(part);
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
}

}  // namespace

// Works on the text alone and never asks the file system, so symbolic links are not resolved.
// "../bin/./x" against "/home/me" gives "/home/bin/x/".
std::string full_directory(std::string_view dir, std::string_view cwd) {
    std::string joined = dir.starts_with('/') ? std::string(dir) : std::string(cwd) + "/" + std::string(dir);
    std::vector<std::string_view> parts;
    std::string_view rest = joined;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part == "..") {
            // A ".." at the root is dropped, so the result cannot climb above "/".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // With no parts left the result is just "/", which still ends in the slash that
    // find_on_search_path relies on.
    std::string full = "/";
    for (std::string_view p : parts) {
        full += p;
        full += '/';
    }
    return full;
}

// The order is the priority of the search. Duplicates are kept, so a directory listed twice is
// tried twice.
std::vector<std::string> search_directories(const SearchInputs& in) {
    std::vector<std::string> raw;
    raw.push_back(in.cwd);
    split_into(in.vhelp_variable, raw);
    split_into(in.path_variable, raw);
    if (!in.program_dir.empty()) raw.push_back(in.program_dir);
    for (const std::string& d : in.after)
        if (!d.empty()) raw.push_back(d);
    std::vector<std::string> dirs;
    for (const std::string& d : raw) dirs.push_back(full_directory(d, in.cwd));
    return dirs;
}

std::optional<std::string> find_on_search_path(std::string_view name, const std::vector<std::string>& dirs,
                                               const std::function<bool(const std::string&)>& test) {
    for (const std::string& d : dirs) {
        // No separator is added here; each directory must already end in "/".
        std::string path = d + std::string(name);
        // The test may do real work, as in Viewer::open_database, and it is not called again after
        // its first yes.
        if (test(path)) return path;
    }
    return std::nullopt;
}

bool is_regular_file(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes; any failure of stat counts
    // as no.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace vhelp
