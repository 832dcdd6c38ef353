// FILE, FFILE, SAVE, SSAVE, QUIT, QQUIT, CANCEL, LOCK, UNLOCK, GET, PUT and PUTD.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/file_channel.hh"
#include "editor/core/file_load.hh"
#include "editor/core/file_lock.hh"
#include "editor/core/file_save.hh"
#include "editor/core/fileid.hh"
#include "editor/core/line_io.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"

namespace virno {
namespace {

constexpr const char* kPutTempName = "virnoput.tmp";

void raise_file_error(const FileError& e) {
    // A break is the command's, reported with its name, not the file's.
    if (e.number == kErrBreak) raise_break();
    if (e) raise_error(e.number, e.operand);
}


// Changed since the last save or during this command (listings never count).
bool has_unsaved_changes(const FileRecord& f) {
    return f.kind == FileKind::Ordinary && (f.save_alterations > 0 || f.changed);
}

void save_command(SaveMode mode, bool remove) {
    std::string typed = next_fileid(editor_settings().fcase_lower);
    expect_end();
    // With all its lines deleted the file writes nothing and the disk copy keeps
    // its old text: the user is told so rather than left to believe it gone.
    std::string kept;
    if (empty_save_keeps_old_text(typed, kept)) show_message("File has no lines - " + kept + " not changed on disk", 0);
    raise_file_error(save_file(mode, typed));
    if (remove) remove_current_file();
}

void quit_command(bool check) {
    next_word();
    int32_t code = parse_number(0, 255, 0, -1, kNumberDefault | kNumberLast);
    if (check && has_unsaved_changes(current_file())) raise_error(kErrFileChanged);
    remove_current_file();
    if (ring_empty() && code >= 0) editor_settings().exit_code = code;
}

bool is_number_word(std::string_view w) {
    if (w == "*") return true;
    size_t i = (!w.empty() && (w[0] == '+' || w[0] == '-')) ? 1 : 0;
    if (i == w.size()) return false;
    for (; i < w.size(); ++i)
        if (w[i] < '0' || w[i] > '9') return false;
    return true;
}

// The full text of a line (leading blanks restored).
std::string node_text(const LineNode* node) {
    std::string text(static_cast<size_t>(node->length()), ' ');
    node->expand_to(text.data());
    return text;
}

// Opens the PUT temporary file afresh in the current directory. It is created
// exclusively and never through a link someone else left under that name.
FileError open_put_temp(FileChannel& ch) {
    std::string& kept = editor_settings().put_temp_name;
    if (!kept.empty()) ::unlink(kept.c_str());
    char cwd[PATH_MAX];
    std::string name = ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + kPutTempName : kPutTempName;
    ::unlink(name.c_str());
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return file_error(errno, name);
    ch.fd = fd;
    kept = name;
    return {};
}

// An appended file whose last line has no line end gets one first, so that the
// new lines do not run into it.
int end_last_line(int fd, const WriteRules& rules) {
    off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at <= 0 || rules.eolout == EolOut::None) return 0;
    char last = 0;
    if (::pread(fd, &last, 1, at - 1) != 1) return errno;
    if (last == '\n' || last == '\r') return 0;
    const char* eol = rules.eolout == EolOut::Cr ? "\r" : rules.eolout == EolOut::CrLf ? "\r\n" : "\n";
    return write_all(fd, eol, std::string_view(eol).size());
}

// Lines appended to a file (or written to the fresh temporary file), one at a
// time so that nothing holds a copy of them all. The last line is known only when
// finish() comes, so one line waits.
class PutWriter {
public:
    explicit PutWriter(const std::string* fileid) {
        if (fileid)
            raise_file_error(open_for_append(*fileid, m_channel));
        else
            raise_file_error(open_put_temp(m_channel));
        m_name = fileid ? *fileid : editor_settings().put_temp_name;
        m_rules = write_rules_of(current_file().settings);
        m_rules.max_length = max_line_length();
        if (int err = end_last_line(m_channel.fd, m_rules)) raise_file_error(file_error(err, m_name));
        m_writer.emplace(m_channel.fd, m_rules);
    }
    void add(std::string line) {
        if (m_pending) m_writer->write_line(*m_pending, false);
        m_pending = std::move(line);
    }
    void finish() {
        if (m_pending) m_writer->write_line(*m_pending, true);
        m_pending.reset();
        if (int err = m_writer->finish()) raise_file_error(file_error(err, m_name));
    }

private:
    FileChannel m_channel;
    std::string m_name;
    WriteRules m_rules;
    std::optional<LineWriter> m_writer;
    std::optional<std::string> m_pending;
};

std::string complete_in_ring(const std::string& typed) {
    std::string name;
    int e = complete_fileid(typed, kPatternInRing, current_file().fileid, editor_settings().defext, name);
    if (e) raise_error(e, typed);
    return name;
}

// PUT and PUTD: a target, then optionally the fileid; or LINE fileid text.
void put_command(bool delete_after) {
    const char* start = parse_cursor().pos;
    next_word_lower();
    if (word_buffer().view() == "line") {
        std::string typed = next_fileid(editor_settings().fcase_lower);
        if (typed.empty()) raise_error(kErrTooFewOperands);
        std::string text(remaining_operands());
        set_parse_position(parse_cursor().end);
        if (current_view().settings.hex) convert_hex_string(text);
        std::string name = complete_in_ring(typed);
        PutWriter out(&name);
        out.add(text);
        out.finish();
        return;
    }
    set_parse_position(start);
    // The target (one line when none is given), then optionally the fileid.
    TargetRequest req;
    resolve_target_or_current_line(req);
    std::string typed = next_fileid(editor_settings().fcase_lower);
    expect_end();
    std::string name;
    if (!typed.empty()) name = complete_in_ring(typed);

    ViewRecord& view = current_view();
    LineNumber origin = view.current;
    bool backward = req.target.number < req.start.number;
    PutWriter out(typed.empty() ? nullptr : &name);
    LineNumber lowest = -1, last_written = -1, written = 0;
    // The lines are walked node by node in the target's direction.
    const LineNode* node = req.start.node;
    LineNumber n = req.start.number;
    for (LineNumber i = 0; i < req.line_count() && node; ++i) {
        poll_break();
        bool pseudo = n <= 0 || n >= current_file().eof_number();  // never written
        if (!pseudo) {
            out.add(node_text(node));
            lowest = lowest < 0 ? n : std::min(lowest, n);
            last_written = n;
            ++written;
        }
        node = backward ? node->prev() : node->next();
        n += backward ? -1 : 1;
    }
    out.finish();

    if (delete_after && written > 0) {
        goto_line(lowest);
        for (LineNumber i = 0; i < written; ++i) {
            poll_break();
            raise_if_error(delete_line());
        }
    } else if (view.settings.stay) {
        goto_line(origin);
    } else {
        goto_line(req.hit_end ? req.target.number : (last_written > 0 ? last_written : origin));
    }
    bool hit_end = req.hit_end;
    if (hit_end) set_command_return_code(1);
}

}  // namespace

// After a command that brought the current file's alterations up to its AUTOSAVE
// count: write the autosave copy. A failure is shown, never ends the command.
void autosave_after_command() {
    show_message("*** Autosave ***", kMessageRefresh);
    if (FileError e = autosave_current_file()) {
        flush_messages();
        show_message("*** Error during autosave ***", kMessageBeep);
        word_buffer().assign(e.operand);
        show_error(e.number);
    }
}

void cmd_file() { save_command(SaveMode::Check, true); }
void cmd_ffile() { save_command(SaveMode::Force, true); }
void cmd_save() { save_command(SaveMode::Check, false); }
void cmd_ssave() { save_command(SaveMode::Force, false); }
void cmd_quit() { quit_command(true); }
void cmd_qquit() { quit_command(false); }

void cmd_cancel() {
    expect_end();
    // Every file once, from the current one backwards.
    std::vector<FileRecord*> order;
    FileRecord* f = &current_file();
    for (int i = 0; i < ring().file_count; ++i, f = f->prev) order.push_back(f);
    for (FileRecord* file : order) {
        if (has_unsaved_changes(*file)) continue;
        raise_if_error(show_file(*file));
        remove_current_file();
    }
    if (!ring_empty()) raise_error(kErrFileChanged);
}

void cmd_lock() {
    expect_end();
    FileRecord& f = current_file();
    if (f.disk.lock != LockState::None) raise_error(kErrAlreadyLocked);
    raise_file_error(take_lock(f, f.fileid));
}

void cmd_unlock() {
    expect_end();
    FileRecord& f = current_file();
    if (f.disk.lock == LockState::None) raise_error(kErrFileNotLocked, f.fileid);
    release_lock(f, true);
    struct stat st{};
    if (::stat(f.fileid.c_str(), &st) == 0) {
        f.disk.mtime = st.st_mtim;
        f.disk.have_stamp = true;
    }
}

void cmd_get() {
    std::string typed;
    skip_blanks();
    const char* start = parse_cursor().pos;
    bool quoted = start < parse_cursor().end && *start == '"';
    if (next_word() && (quoted || !is_number_word(word_buffer().view()))) {
        set_parse_position(start);
        typed = next_fileid(editor_settings().fcase_lower);
    } else {
        set_parse_position(start);
    }
    next_word();
    LineNumber first = parse_number(0, kLargestNumber, 0, 0, kNumberDefault);
    next_word();
    LineNumber count = parse_number(1, kLargestNumber, 0, 0, kNumberDefault | kNumberStar | kNumberLast);

    std::string name;
    if (typed.empty()) {
        name = editor_settings().put_temp_name;
        if (name.empty()) raise_error(kErrFileNotFound, "");
    } else {
        FoundFile found;
        raise_file_error(find_file(typed, kPatternInRing, current_file().fileid, editor_settings().defext,
                                   editor_settings().file_path, found));
        if (!found.exists) raise_error(kErrFileNotFound, typed);
        name = found.name;
    }
    GetOutcome got = get_file_lines(name, first, count);
    raise_file_error(got.error);
    std::string text = std::to_string(got.added) + " line(s) added";
    if (got.truncated) text += " - " + std::to_string(got.truncated) + " line(s) truncated";
    show_message(text);
}

void cmd_put() { put_command(false); }
void cmd_putd() { put_command(true); }

}  // namespace virno
