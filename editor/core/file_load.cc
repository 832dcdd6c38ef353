// Reading a file into the line store: open with the sharing and locking rules,
// keep the disk stamp and attributes, cut the bytes into lines, expand tabs.
#include "editor/core/file_load.hh"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "editor/core/break_flag.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/file_attributes.hh"
#include "editor/core/file_channel.hh"
#include "editor/core/file_lock.hh"
#include "editor/core/file_save.hh"
#include "editor/core/line_io.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/word_buffer.hh"

namespace virno {
namespace {


bool wants_lock(const FileRecord& f) {
    if (f.disk.lock_request == LockRequest::Lock) return true;
    return f.disk.lock_request == LockRequest::Default && editor_settings().locking;
}

// Reads every line of the channel into the current file after the current line.
// With `crlf`, whether most line ends read were CR LF.
FileError read_lines(int fd, const std::string& name, int level, uint8_t flags, LineNumber first,
                     LineNumber count, long& added, long& truncated, long* split = nullptr,
                     bool* crlf = nullptr) {
    FileRecord& f = current_file();
    LineReader reader(fd, read_rules_of(f.settings));
    bool tabs = f.settings.tabsin != TabsIn::Off;
    TabStops stops(f.settings.tabsin_width, max_line_length());
    std::string expanded;
    std::string_view line;
    LineNumber number = 0;
    if (first < 1) first = 1;
    while (reader.next(line)) {
        if (break_requested()) return {kErrBreak, name};
        if (++number < first) continue;
        if (count > 0 && added >= count) break;
        if (tabs) {
            if (expand_tabs(line, stops, f.settings.tabsin == TabsIn::TabQuote, max_line_length(),
                            expanded))
                ++truncated;
            line = expanded;
        }
        if (int err = insert_line(line, level, flags)) return {err, name};
        ++added;
    }
    if (split) *split = reader.split_records();
    if (reader.error()) return file_error(reader.error(), name);
    if (crlf) *crlf = reader.crlf_ends() > reader.other_ends();
    return {};
}

}  // namespace

LoadOutcome load_current_file() {
    LoadOutcome out;
    FileRecord& f = current_file();
    if (f.load_state == LoadState::Loaded) return out;  // read once only
    if (f.kind != FileKind::Ordinary) {
        f.load_state = LoadState::Loaded;
        return out;
    }
    f.load_state = LoadState::Loading;
    const std::string name = f.fileid;
    f.disk.loaded_name = name;
    auto fail = [&](FileError e) {
        // Nothing of a failed load stays: the file goes out of the ring again.
        discard_lines(f);
        f.changed = false;
        f.load_state = LoadState::Failed;
        f.load_error = e.number;
        out.error = std::move(e);
        return out;
    };

    struct stat st;
    bool exists = !f.disk.is_new && stat(name.c_str(), &st) == 0;
    if (!exists) {
        if (!f.disk.is_new && errno != ENOENT) return fail(file_error(errno, name));
        if (wants_lock(f))
            if (FileError e = take_lock(f, name)) return fail(std::move(e));
        f.disk.have_stamp = false;
        out.new_file = true;
        f.load_state = LoadState::Loaded;
        return out;
    }
    if (!S_ISREG(st.st_mode)) return fail({kErrProtectedFile, name});

    // A lock asked for on a read-only file becomes a plain read.
    if (wants_lock(f) && f.disk.lock == LockState::None && !read_only_file(name))
        if (FileError e = take_lock(f, name)) return fail(std::move(e));
    FileChannel channel;
    if (FileError e = open_for_read(name, channel)) return fail(std::move(e));

    struct stat now;
    if (fstat(channel.fd, &now) == 0) {
        f.disk.mtime = now.st_mtim;
        f.disk.mode = now.st_mode;
        f.disk.have_stamp = true;
    }
    f.disk.attributes.clear();
    if (f.settings.eapreserve != EaPreserve::Off) {
        std::vector<ExtendedAttribute> all;
        if (read_attributes(channel.fd, all) == 0)
            f.disk.attributes = attributes_to_keep(std::move(all), f.settings.eapreserve);
    }

    long added = 0;
    bool crlf = false;
    FileError e = read_lines(channel.fd, name, current_view().settings.display_low, 0, 1, 0, added,
                             out.truncated, &out.split, &crlf);
    channel.close();
    if (e) return fail(std::move(e));
    // A file read with CR LF line ends is written back with them, unless the
    // line end to write was chosen for it.
    if (!f.settings.eolout_set) f.settings.eolout = crlf ? EolOut::CrLf : EolOut::Lf;
    goto_range_top();
    f.changed = false;
    f.autosave_alterations = f.save_alterations = 0;
    f.load_state = LoadState::Loaded;
    return out;
}

GetOutcome get_file_lines(const std::string& name, LineNumber first, LineNumber count) {
    GetOutcome out;
    FileChannel channel;
    if (FileError e = open_for_read(name, channel)) {
        out.error = std::move(e);
        return out;
    }
    out.error = read_lines(channel.fd, name, current_view().settings.display_low, kLineNew, first,
                           count, out.added, out.truncated);
    return out;
}

int load_current_file_reporting() {
    LoadOutcome outcome = load_current_file();
    if (outcome.error) {
        word_buffer().assign(outcome.error.operand);
        return outcome.error.number;
    }
    if (outcome.new_file) show_message("New file...");
    report_left_over_old_texts(current_file().fileid, current_file().fileid);
    // Saving writes each piece as a line of its own: the user is told (the WIDTH
    // start-up option takes longer lines).
    if (outcome.split) {
        show_message(std::to_string(outcome.split) + " line(s) split");
        set_command_return_code(3);
    }
    if (outcome.truncated) {
        show_message(std::to_string(outcome.truncated) + " line(s) truncated");
        set_command_return_code(3);
    }
    return 0;
}

}  // namespace virno
