// Finding the viewer's files: the directories tried in order, each made a full path.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vhelp {

struct SearchInputs {
    std::string cwd;               // the current directory
    std::string vhelp_variable;    // $VHELP: directories separated by ':'
    std::string path_variable;     // $PATH
    std::string program_dir;       // the directory of the running program
    std::vector<std::string> after;   // tried last (the user's config folder, the installed data folder)
};

// dir as a full path against cwd, "." and ".." resolved, with a trailing "/".
std::string full_directory(std::string_view dir, std::string_view cwd);

// The current directory, each directory of VHELP, each of PATH, the program's
// directory, then the extra ones; empty entries left out, each one made full.
std::vector<std::string> search_directories(const SearchInputs& inputs);

// The first directory + name for which test says yes.
std::optional<std::string> find_on_search_path(std::string_view name, const std::vector<std::string>& dirs,
                                               const std::function<bool(const std::string&)>& test);

// A regular file that exists (the profile's test).
bool is_regular_file(const std::string& path);

}  // namespace vhelp
