// VIRNO (and XEDIT): edit a file, adding it to the ring or making it current.
#include "editor/commands/ring_commands.hh"

#include <glob.h>

#include <string>
#include <vector>

#include "editor/command/command_table.hh"
#include "editor/command/executor.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/command/command_line_options.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/file_load.hh"
#include "editor/core/fileid.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"

namespace virno {
namespace {

// Set by run_profile around the profile's execution and read from outside through
// running_profile().
bool g_in_profile = false;

// The fileid text as typed, without the double quotes around it. Error 1 for a
// missing closing quote, 2 for a second word.
std::string unquote_fileid(std::string_view typed) {
    if (!typed.empty() && typed.front() == '"') {
        size_t close = typed.find('"', 1);
        if (close == std::string_view::npos) raise_error(kErrInvalidOperand, typed);
        std::string_view rest = typed.substr(close + 1);
        // Only blanks may follow the closing quote, so "a b" in quotes gives the name a b.
        if (rest.find_first_not_of(' ') != std::string_view::npos) raise_error(kErrTooManyOperands);
        return std::string(typed.substr(1, close - 1));
    }
    size_t blank = typed.find(' ');
    if (blank != std::string_view::npos) {
        std::string_view rest = typed.substr(blank);
        size_t b = rest.find_first_not_of(' ');
        // Reports the second word alone: for a.txt  b c the operand is b. When no blank follows
        // that word, the length is oversized and substr stops at the end of the text.
        raise_error(kErrTooManyOperands, rest.substr(b, rest.find(' ', b) - b));
    }
    return std::string(typed);
}

// Brackets do not count, so a[1].c is looked up as a plain name.
bool has_wildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// Existing ordinary files matching a pattern, in name order.
std::vector<std::string> expand_wildcards(const std::string& pattern) {
    std::vector<std::string> out;
    glob_t g{};
    // GLOB_MARK puts a slash after each directory name, which is how the loop below tells
    // directories and drops them. With no match the list stays empty.
    if (::glob(pattern.c_str(), GLOB_MARK, nullptr, &g) == 0)
        for (size_t i = 0; i < g.gl_pathc; ++i) {
            std::string m = g.gl_pathv[i];
            if (!m.empty() && m.back() != '/') out.push_back(m);
        }
    ::globfree(&g);
    return out;
}

void run_profile(const StartupOptions& o, const std::string& typed) {
    bool named = o.profile.has_value();
    std::string name = named ? *o.profile : editor_settings().default_profile;
    int macro = command_index(o.profdebug ? "debug" : "macro");
    // Without macro support the default profile is simply never found.
    if (!command_table()[macro].handler && !named) return;
    // The operands as typed follow the quoted profile name: profile p and operand a.txt give macro
    // "p" a.txt.
    std::string command = std::string(o.profdebug ? "debug " : "macro ") + '"' + name + "\" " + typed;
    // The old value is put back rather than false: a profile can itself add a file and run a
    // nested profile, and the outer one is still running afterwards.
    bool outer = g_in_profile;
    g_in_profile = true;
    execute_command(command, named ? 0u : unsigned{kContextQuietMacro});
    g_in_profile = outer;
}

LockRequest lock_request_of(LockOption o) {
    switch (o) {
    case LockOption::Lock: return LockRequest::Lock;
    case LockOption::NoLock: return LockRequest::NoLock;
    case LockOption::None: break;
    }
    return LockRequest::Default;
}

// Adds one file (or makes it current when it is in the ring already), runs the
// profile and loads it.
void edit_file(const std::string& name, const std::string& typed, unsigned context_flags) {
    // A file already in the ring is only made current: no profile runs, and the lock and new-file
    // options are not applied to it.
    if (FileRecord* existing = find_file_in_ring(name)) {
        raise_if_error(show_file(*existing));
        return;
    }
    StartupOptions& o = startup_options();
    bool carry = !editor_settings().reprofile && !o.profile;
    raise_if_error(add_file_to_ring(name, carry), name);
    FileRecord* file = &current_file();
    // The kind, lock request and new-file mark are set before the profile runs, because one of its
    // commands may already load the lines.
    if (context_flags & kContextDirectoryListing) file->kind = FileKind::DirectoryListing;
    if (context_flags & kContextMacroListing) file->kind = FileKind::MacroListing;
    file->disk.lock_request = lock_request_of(o.lock);
    file->disk.is_new = o.new_file;
    if (o.nomsg) current_view().settings.msgmode = false;

    bool first = ring().file_count == 1;
    // The first file in the ring gets the profile regardless of the reprofile setting; later ones
    // need that setting or a profile named in the options. The noprofile option overrides all of
    // these.
    if (!o.noprofile && (first || editor_settings().reprofile || o.profile)) run_profile(o, typed);

    // The profile may have switched files or quit this one.
    bool still_there = false;
    // Only addresses are compared, because `file` may point to a removed record; it must not be
    // dereferenced until it is found in the ring again.
    for_each_file([&](FileRecord& f) { still_there |= &f == file; });
    if (!still_there) return;
    // The load and the removal below both act on the current file, so this one has to be current
    // first.
    if (&current_file() != file) raise_if_error(show_file(*file));
    if (file->load_state == LoadState::Failed) {
        // A command of the profile needed the lines and the load failed.
        int error = file->load_error ? file->load_error : 61;
        // The error number was copied out beforehand, since the record goes away here.
        remove_current_file();
        raise_error(error, name);
    }
    // A command of the profile has already loaded the lines, so they are not loaded a second time.
    if (file->load_state != LoadState::NotLoaded) return;
    int error = load_current_file_reporting();
    if (error != 0) {
        remove_current_file();
        raise_error(error, name);
    }
}

}  // namespace

bool running_profile() { return g_in_profile; }
void reset_ring_commands() { g_in_profile = false; }

void cmd_virno() {
    bool in_ring = !ring_empty();
    skip_blanks();
    std::string operands(remaining_operands());
    // The operands are taken apart from the copy, so the parse cursor is moved past them all.
    set_parse_position(parse_cursor().end);
    if (in_ring && operands.empty()) {
        raise_if_error(ring_next());
        return;
    }
    // Only a lone "-" word means the previous file; -x goes on to the option split. The empty case
    // has returned above whenever the ring has files, so operands[0] exists.
    if (in_ring && operands[0] == '-' && (operands.size() == 1 || operands[1] == ' ')) {
        // The text is parsed again from its start so that expect_end can reject anything after the
        // dash, as in "- x".
        set_parse_text(operands);
        next_word();
        expect_end();
        raise_if_error(ring_prev());
        return;
    }
    StartupOptions& o = startup_options();
    std::string typed = split_fileid_and_options(o, operands, in_ring);
    // Startup is completed after the options are split off and before the settings used below are
    // read.
    if (!in_ring) complete_startup();
    // Options without a fileid act like no operands when the ring has files; with an empty ring
    // there is nothing to edit.
    if (typed.empty()) {
        if (in_ring) {
            raise_if_error(ring_next());
            return;
        }
        raise_error(kErrFileNotFound, "");
    }
    std::string fileid = unquote_fileid(typed);
    if (editor_settings().fcase_lower)
        for (char& c : fileid) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    FileidPattern pattern = in_ring ? kPatternInRing : kPatternFirst;
    std::string reference = in_ring ? current_file().fileid : std::string();
    bool defext = editor_settings().defext && !o.nodefext;
    unsigned flags = current_context() ? current_context()->flags : 0;

    if (has_wildcard(fileid)) {
        std::string completed;
        raise_if_error(complete_fileid(fileid, pattern, reference, defext, completed), fileid);
        std::vector<std::string> matches = expand_wildcards(completed);
        if (!matches.empty()) {
            // Each profile gets the pattern as typed, not the matched name. An error in one file
            // ends the loop, with the files before it already handled.
            for (const std::string& m : matches) edit_file(m, typed, flags);
            return;
        }
    }
    // A pattern that matched nothing also comes here and is looked up as an ordinary name.
    FoundFile found;
    FileError e = find_file(fileid, pattern, reference, defext, editor_settings().file_path, found);
    if (e) raise_error(e.number, e.operand);
    edit_file(found.name, typed, flags);
}

}  // namespace virno
