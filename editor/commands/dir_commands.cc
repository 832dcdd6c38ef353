// DIR, DIRAPPEND and DIRSORT: listing folders into the file "dir.dir" and
// sorting such a listing by its fields.
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/dir_layout.hh"
#include "editor/commands/dir_search.hh"
#include "editor/commands/dir_sort.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/fileid.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/undo_log.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"

namespace virno {
namespace {

// Lists folder entries as lines of an ordinary file in the ring and sorts those lines by field. A
// listing run searches the first filespec, opens the listing file, empties it or moves to its end,
// adds the lines, sorts by the default keys and resets the change state. The helpers work on the
// current file and line, so the order of these steps matters. The sorting step is shared with
// DIRSORT, which applies it to a listing that is already current.
constexpr ValueKeyword kSortKeys[] = {
    {"date", 1, int(DirSortKey::Date)},           {"extension", 1, int(DirSortKey::Extension)},
    {"name", 1, int(DirSortKey::Name)},           {"path", 1, int(DirSortKey::Path)},
    {"size", 1, int(DirSortKey::Size)},
};
// Limits the words given, not the distinct keys: a repeated key counts again.
constexpr size_t kMaxSortKeys = 5;

struct DirRequest {
    std::vector<std::string> filespecs;   // at least one ("" for the folder itself)
    std::string options;                  // the text after "("
};

DirRequest read_request() {
    DirRequest r;
    for (;;) {
        skip_blanks();
        if (at_operands_end()) break;
        if (*parse_cursor().pos == '(') {
            // Everything after the parenthesis belongs to the options, blanks included: "a b (x y"
            // gives the filespecs "a" and "b" and the options "x y".
            r.options = std::string(remaining_operands().substr(1));
            set_parse_position(parse_cursor().end);
            break;
        }
        r.filespecs.push_back(next_fileid());
    }
    // Keeps the list from being empty, so run_dir() can use element 0 without a test.
    if (r.filespecs.empty()) r.filespecs.emplace_back();
    return r;
}

std::string working_directory() {
    std::vector<char> buf(4096);
    while (!::getcwd(buf.data(), buf.size())) {
        // ERANGE means the buffer was too small, so it is doubled, 4096 to 8192 and so on; any
        // other failure falls back to the root.
        if (errno != ERANGE) return "/";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

// The folder relative filespecs start from: the current file's.
std::string base_folder() {
    if (ring_empty()) return working_directory();
    std::string path = split_fileid(current_file().fileid).path;
    return path.empty() ? working_directory() : path;
}

std::vector<DirEntry> find_entries(const std::string& filespec, const std::string& base) {
    DirQuery query;
    if (FileError e = resolve_filespec(filespec, base, query)) raise_error(e.number, e.operand);
    std::vector<DirEntry> entries;
    if (FileError e = guard_allocation([&] { return search_entries(query, entries); }, kErrFsaMemoryFull))
        raise_error(e.number, e.operand);
    return entries;
}

// The listing made current: "./dir.dir" edited as a new file of the listing kind.
void open_listing(const std::string& options) {
    const int rc = execute_command("virno ./dir.dir (new " + options, kContextDirectoryListing | kContextEmptyRing);
    if (rc != 0 || ring_empty()) {
        // The edit reported its error already; DIR ends with its return code.
        SilentErrors quiet;
        set_command_return_code(rc != 0 ? rc : command_return_code());
        raise_error(kErrFileNotFound);
    }
}

void clear_listing() {
    goto_line(1);
    size_t n = 0;
    while (current_file().lines > 0 && !at_range_bottom()) {
        // The mask is zero once in 4096 lines, which keeps a long deletion breakable at little
        // cost.
        if ((++n & 4095) == 0) poll_break();
        raise_if_error(delete_line());
    }
    goto_file_top();
}

void add_lines(const std::vector<DirEntry>& entries, const DirLayout& layout) {
    // Lines are inserted from the current line on, so the caller must position the file first.
    size_t n = 0;
    for (const DirEntry& e : entries) {
        if ((++n & 4095) == 0) poll_break();
        const std::string line = format_dir_line(e, layout);
        raise_if_error(insert_line(line, current_view().settings.display_low, 0));
    }
}

void sort_listing(std::span<const DirSortKey> keys) {
    const DirLayout layout = current_dir_layout();
    // The field groups of the SORT command the keys stand for.
    constexpr std::string_view kSortWords = "sort * ";
    const std::string command = dirsort_command(keys, layout);
    // The generated text is a whole SORT command; the field parser wants only what follows the
    // "sort * " prefix.
    const std::vector<LineSortField> fields =
        parse_sort_fields(std::string_view(command).substr(kSortWords.size()), max_line_length() + 1);
    goto_file_top();
    sort_lines(1, current_file().lines, fields, current_view().settings.case_ignore_sort);
    goto_file_top();
    // Unless STAY is set, the first line becomes current; an empty listing stays at the top of the
    // file.
    if (!current_view().settings.stay && current_file().lines > 0) goto_line(1);
}

void cursor_to_command_line() {
    // CURSOR CMDLINE raises an error when the window has no command line, and that should not show
    // up as an error of DIR.
    SilentErrors quiet;
    execute_command("cursor cmdline");
}

void run_dir(bool append) {
    DirRequest request = read_request();
    // Taken before the listing opens, since afterwards the current file is the listing itself.
    const std::string base = base_folder();
    // The first filespec is searched before the listing is opened.
    std::vector<DirEntry> first = find_entries(request.filespecs[0], base);
    // Stopping here leaves an existing listing untouched. Only the first filespec must match;
    // later ones without entries just add no lines.
    if (first.empty()) raise_error(kErrFileNotFound, request.filespecs[0].empty() ? base : request.filespecs[0]);
    open_listing(request.options);
    FileRecord& listing = current_file();
    if (append) {
        goto_line(listing.lines);
    } else {
        clear_listing();
    }
    DirLayout layout = current_dir_layout();
    layout.pad_path = listing.settings.trailing == Trailing::On;
    add_lines(first, layout);
    // Frees the first result before the other searches build theirs.
    first = {};
    for (size_t i = 1; i < request.filespecs.size(); ++i) add_lines(find_entries(request.filespecs[i], base), layout);
    goto_file_top();
    const std::vector<DirSortKey>& keys = editor_settings().defsort;
    // Sorts all lines, so with DIRAPPEND the old entries are mixed with the new ones.
    if (!keys.empty()) sort_listing(keys);
    // A new listing is not undone line by line, nor back into the old one.
    if (!append) undo_discard_all(listing);
    // Filling the listing is not an edit by the user, so it ends up unchanged, with no alterations
    // counted.
    listing.changed = false;
    listing.save_alterations = 0;
    listing.autosave_alterations = 0;
    cursor_to_command_line();
}

}  // namespace

void cmd_dir() { run_dir(false); }
void cmd_dirappend() { run_dir(true); }

void cmd_dirsort() {
    const FileRecord& f = current_file();
    if (!is_listing_file(f)) raise_error(kErrInvalidFileid, f.fileid);
    std::vector<DirSortKey> keys;
    while (next_word()) {
        std::string word(word_buffer().view());
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Tested before the lookup, so a sixth word is reported as one too many even if it is no
        // key.
        if (keys.size() == kMaxSortKeys) raise_error(kErrTooManyOperands);
        const int k = lookup_keyword(kSortKeys, word);
        if (k == kNoKeyword) raise_error(kErrInvalidOperand);
        keys.push_back(static_cast<DirSortKey>(kSortKeys[k].value));
    }
    // Without operands the DEFSORT keys apply; if those are empty too, the order stays as it is.
    if (keys.empty()) keys = editor_settings().defsort;
    if (keys.empty()) return;
    sort_listing(keys);
}

}  // namespace virno
