// The macro search, macro files and macro libraries.
#include "editor/macros/macro_files.hh"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "editor/core/editor_error.hh"
#include "editor/core/fileid.hh"
#include "editor/core/os_errors.hh"
#include "editor/core/settings.hh"
#include "editor/macros/macro_hooks.hh"
#include "editor/system/process_info.hh"

#ifndef VIRNO_DATA_DIR
// Used only when the build does not define the folder itself.
#define VIRNO_DATA_DIR "/usr/local/share/virno"
#endif

namespace virno {
namespace {

bool is_regular_file(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts, while a directory of that
    // name does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A header's extension word matches the file's extension over at most the
// first three characters, without regard to case.
bool extension_matches(std::string_view word, std::string_view extension) {
    // The dot is optional, and a lone "." leaves an empty word, which matches just a file without
    // an extension.
    if (!word.empty() && word.front() == '.') word.remove_prefix(1);
    return lower(word.substr(0, 3)) == lower(extension.substr(0, 3));
}

}  // namespace

// A relative XDG_CONFIG_HOME is ignored in favour of HOME. The result is empty when neither
// serves, and callers must then leave the folder out.
std::string user_macro_folder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/virno";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/virno";
    return {};
}

// Kept whole in the program, where the installation's test finds it.
extern const char kInstalledMacroFolder[];
// A namespace-scope const is internal by default; the declaration above gives it external linkage.
const char kInstalledMacroFolder[] = VIRNO_DATA_DIR;

std::string installed_macro_folder() { return kInstalledMacroFolder; }

// The order of the result is the order of precedence, since find_macro_file takes the first
// regular file.
std::vector<std::string> macro_file_candidates(std::string_view name) {
    std::vector<std::string> out;
    if (name.empty()) return out;
    std::string file(name);
    const FileidParts parts = split_fileid(file);
    if (parts.ext.empty() && !parts.dot_typed) file += ".vex";
    out.push_back(file);
    // A name with a folder, such as "sub/a.vex", is still tried along the macro path, but the test
    // below keeps it out of the user, installed and program folders.
    if (file.front() != '/' && file.front() != '.')
        for (const std::string& dir : search_directories(editor_settings().macro_path)) out.push_back(dir + "/" + file);
    if (file.find('/') == std::string::npos) {
        const std::string user = user_macro_folder();
        if (!user.empty()) out.push_back(user + "/" + file);
        out.push_back(installed_macro_folder() + "/" + file);
        // Last, the folder that holds the editor program itself.
        const std::string program = program_directory();
        // Joined without a slash, unlike the folders above, so the program folder has to end in
        // one.
        if (!program.empty()) out.push_back(program + file);
    }
    return out;
}

// Folder names keep their case: "Lib/Foo.VEX" becomes "Lib/foo.vex".
std::string fold_macro_file_name(std::string_view name) {
    const size_t slash = name.rfind('/');
    const size_t base = slash == std::string_view::npos ? 0 : slash + 1;
    return std::string(name.substr(0, base)) + lower(name.substr(base));
}

// When nothing is found the path stays as it was.
bool find_macro_file(std::string_view name, std::string& path) {
    for (const std::string& candidate : macro_file_candidates(name))
        if (is_regular_file(candidate)) {
            path = candidate;
            return true;
        }
    return false;
}

namespace {

int read_whole_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return errno == ENOENT ? kErrFileNotFound : kErrProtectedFile;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets the fail bit of the buffer, not the bad bit of the input, so it reads as
    // an empty text.
    if (in.bad()) return kErrInputOutput;
    text = buffer.str();
    return 0;
}

}  // namespace

int read_macro_file(const std::string& path, MacroHandle& out) {
    std::string text;
    if (int error = read_whole_file(path, text)) return error;
    return compile_macro(text, false, out);
}

void define_macro(std::string_view name, std::string_view source, bool single_line) {
    MacroHandle macro;
    // Compiled first even for a key, which keeps just the source: a text that does not compile
    // raises here and leaves the old definition in place.
    raise_if_error(compile_macro(source, single_line, macro));
    const MacroKeyHooks& keys = macro_hooks().keys;
    const int entry = keys.find ? keys.find(name) : -1;
    if (entry >= 0) {
        keys.define(entry, std::string(source));
        forget_key_macro(entry);
        return;
    }
    macro->flags |= kMacroDefined;
    put_stored_macro(name, std::move(macro));
}

// A macro is defined when the next header or the end of the text closes it, so those before a
// faulty header stay defined.
void load_library_text(std::string_view text, std::string_view extension) {
    std::string name;       // the macro being read; empty before the first header
    bool wanted = false;    // its extensions match the file's
    bool seen_header = false;
    std::string body;
    auto finish = [&] {
        if (!seen_header || !wanted) return;
        // A header with an empty body defines the single line "nop".
        if (body.find_first_not_of(" \t\f\r\n") == std::string::npos) body = "nop";
        else if (body.back() == '\n') body.pop_back();
        define_macro(name, body, false);
    };
    size_t at = 0;
    // A final line feed adds no empty line, because the position then equals the size.
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() == ':') {
            finish();
            body.clear();
            seen_header = true;
            std::istringstream words{std::string(line.substr(1))};
            std::string word;
            if (!(words >> word)) raise_error(kErrInvalidMacroName);
            if (word.size() > kMacroNameMax) raise_error(kErrInvalidMacroName, word);
            name = word;
            wanted = true;
            bool any = false, match = false;
            while (words >> word) {
                any = true;
                match = match || extension_matches(word, extension);
            }
            // A header without extension words is wanted for every file; otherwise one match is
            // enough.
            if (any) wanted = match;
            continue;
        }
        if (!seen_header) {
            const size_t b = line.find_first_not_of(" \t\f");
            // The npos test must come first, as it guards the index. Each line is judged alone, so
            // every line of a longer comment has to start with one of these marks.
            if (b == std::string_view::npos || line[b] == '*' || line.substr(b, 2) == "/*") continue;
            raise_error(kErrInvalidLibraryHeader, line);
        }
        // Bodies of unwanted macros are gathered too, and finish drops them.
        body.append(line);
        body.push_back('\n');
    }
    if (!seen_header) raise_error(kErrInvalidLibraryHeader, "");
    // No header follows the last macro, so it is closed here.
    finish();
}

void load_library_file(const std::string& path, std::string_view extension) {
    std::string text;
    // A read error carries the path; errors in the library text are raised without it.
    raise_if_error(read_whole_file(path, text), path);
    load_library_text(text, extension);
}

}  // namespace virno
