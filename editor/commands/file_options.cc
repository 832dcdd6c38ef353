// The file's settings and how files are read, written and named: the line and
// file ends, TRAILING, the tabs of reading and writing, LRECL, RECFM, BACKUP,
// EAPRESERVE, AUTOSAVE, the fileid and its parts, FCASE and SHARING.
#include <cctype>
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/file_lock.hh"
#include "editor/core/fileid.hh"
#include "editor/core/program_values.hh"

namespace virno {
namespace {

// Reads and reports the options that say how a file is read, written, named and shared. Most
// setters turn operands into a field of a settings draft, while the queries read the settings in
// force and give back words. The keyword tables serve both directions, so a query answers with a
// word its setter takes. The fileid options work differently: they share one routine that changes
// the current file's record directly, so it checks the operand and the new name before it touches
// the record.
constexpr ValueKeyword kEolIn[] = {{"cr", 2, int(EolIn::Cr)}, {"crorlf", 3, int(EolIn::CrOrLf)},
                                   {"lf", 1, int(EolIn::Lf)}, {"none", 1, int(EolIn::None)}};
// Reading and writing have separate tables because their choices differ: "crorlf" exists only for
// input, where either character may end a line, and "crlf" only for output.
constexpr ValueKeyword kEolOut[] = {{"cr", 2, int(EolOut::Cr)}, {"crlf", 3, int(EolOut::CrLf)},
                                    {"lf", 1, int(EolOut::Lf)}, {"none", 1, int(EolOut::None)}};
constexpr ValueKeyword kEofIn[] = {{"allow", 1, int(EofIn::Allow)}, {"prevent", 1, int(EofIn::Prevent)}};
constexpr ValueKeyword kEofOut[] = {{"eof", 3, int(EofOut::Eof)}, {"eol", 3, int(EofOut::Eol)},
                                    {"eoleof", 4, int(EofOut::EolEof)}, {"none", 1, int(EofOut::None)}};
constexpr ValueKeyword kTrailing[] = {{"empty", 1, int(Trailing::Empty)}, {"off", 2, int(Trailing::Off)},
                                      {"on", 2, int(Trailing::On)}, {"single", 1, int(Trailing::Single)}};
constexpr ValueKeyword kTabsIn[] = {{"off", 2, int(TabsIn::Off)}, {"on", 2, int(TabsIn::On)},
                                    {"tabquote", 1, int(TabsIn::TabQuote)}};
constexpr ValueKeyword kRecfm[] = {{"fixed", 1, int(Recfm::Fixed)}, {"varying", 1, int(Recfm::Varying)}};
constexpr ValueKeyword kBackup[] = {{"keep", 1, int(BackupMode::Keep)}, {"off", 1, int(BackupMode::Off)},
                                    {"temp", 1, int(BackupMode::Temp)}};
constexpr ValueKeyword kEaPreserve[] = {{"critical", 1, int(EaPreserve::Critical)},
                                        {"off", 2, int(EaPreserve::Off)}, {"on", 2, int(EaPreserve::On)}};
constexpr ValueKeyword kFcase[] = {{"asis", 1, 0}, {"lower", 1, 1}};
// One table for each operand of SHARING. "denywrite" is in both, but "denynone" is taken only for
// reading and "denyreadwrite" only for locking.
constexpr ValueKeyword kShareRead[] = {{"denynone", 5, int(ShareMode::DenyNone)},
                                       {"denywrite", 5, int(ShareMode::DenyWrite)}};
constexpr ValueKeyword kShareLock[] = {{"denyreadwrite", 5, int(ShareMode::DenyReadWrite)},
                                       {"denywrite", 5, int(ShareMode::DenyWrite)}};

// Whole replaces the fileid outright; the others replace one piece of the present fileid and keep
// the rest.
enum class FileidPart { Whole, Name, Ext, Path, Drive };

// SET FILEID and its relatives: a new name for the current file, refused when
// another file of the ring has it; a lock moves to the new name.
void set_fileid_part(FileidPart part) {
    FileRecord& f = current_file();
    std::string name;
    if (part == FileidPart::Whole) {
        std::string typed = next_fileid(editor_settings().fcase_lower);
        if (typed.empty()) raise_error(kErrTooFewOperands);
        expect_end();
        // The typed name is completed against the present fileid. The false stands where GET and
        // PUT pass the DEFEXT setting, so that setting has no say in a rename.
        int e = complete_fileid(typed, kPatternSave, f.fileid, false, name);
        if (e) raise_error(e, typed);
    } else {
        std::string value = next_fileid(editor_settings().fcase_lower);
        // An empty operand is an error and not a way to clear a part; that takes the word "none".
        if (value.empty()) raise_error(kErrTooFewOperands);
        expect_end();
        std::string lower = value;
        // The lowered copy serves only the comparison with "none", so the value keeps its case.
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "none") value.clear();
        // There are no drives: only "none" is accepted for the drive part.
        if (part == FileidPart::Drive) {
            if (!value.empty()) raise_error(kErrInvalidDrive, value);
            return;
        }
        // A slash in a name or extension would move the file to another directory, which is left
        // to the path part.
        if (part != FileidPart::Path && value.find('/') != std::string::npos) raise_error(kErrInvalidFileid, value);
        FileidParts parts = split_fileid(f.fileid);
        if (part == FileidPart::Name) parts.name = value;
        if (part == FileidPart::Ext) parts.ext = value;
        // "none" for the path means the root directory.
        if (part == FileidPart::Path) parts.path = value.empty() ? "/" : value;
        // Either the name or the extension may be cleared, but not both: FNAME none passes only
        // while the file has an extension.
        if (parts.name.empty() && parts.ext.empty()) raise_error(kErrInvalidFileid, value);
        name = compose_fileid(parts);
        // A relative path operand can leave a name that does not start at the root, so it is
        // completed like a typed fileid. An error here reports the operand the user gave, not the
        // composed name.
        if (!name.empty() && name[0] != '/') {
            int e = complete_fileid(name, kPatternSave, f.fileid, false, name);
            if (e) raise_error(e, value);
        }
    }
    FileRecord* other = find_file_in_ring(name);
    // Finding the current file itself is no clash, so setting the name it already has is allowed.
    if (other && other != &f) raise_error(kErrFileInRing, name);
    bool locked = f.disk.lock != LockState::None;
    // The lock is released while the record still carries the old name, and taken again below
    // under the new one. The state is remembered first because an unlocked file must stay
    // unlocked.
    if (locked) release_lock(f, false);
    f.fileid = name;
    f.display_fileid = name;
    // A save made under the earlier name says nothing about the new one.
    f.disk.saved_under_own_name = false;
    if (locked) {
        FileError e = take_lock(f, name);
        if (e) raise_error(e.number, e.operand);
    }
}

// The parts are split from the fileid on each call, not stored, so they cannot fall out of step
// with a rename.
FileidParts current_fileid_parts() { return split_fileid(current_file().fileid); }

}  // namespace

void set_autosave(SettingsDraft& d) {
    next_word_lower();
    // Zero in the record means off. It cannot be confused with a count, since a typed number must
    // lie between 2 and 9999.
    d.file.autosave = word_buffer().view() == "off" ? 0 : parse_number(2, 9999, 0, 0, 0);
}

OptionItems query_autosave() {
    return {file_settings().autosave ? std::to_string(file_settings().autosave) : "off"};
}

void set_backup(SettingsDraft& d) { d.file.backup = BackupMode(read_keyword(kBackup)); }
OptionItems query_backup() { return {keyword_name(kBackup, int(file_settings().backup))}; }

void set_eapreserve(SettingsDraft& d) { d.file.eapreserve = EaPreserve(read_keyword(kEaPreserve)); }
OptionItems query_eapreserve() { return {keyword_name(kEaPreserve, int(file_settings().eapreserve))}; }

void set_eofin(SettingsDraft& d) { d.file.eofin = EofIn(read_keyword(kEofIn)); }
OptionItems query_eofin() { return {keyword_name(kEofIn, int(file_settings().eofin))}; }

void set_eofout(SettingsDraft& d) { d.file.eofout = EofOut(read_keyword(kEofOut)); }
OptionItems query_eofout() { return {keyword_name(kEofOut, int(file_settings().eofout))}; }

void set_eolin(SettingsDraft& d) { d.file.eolin = EolIn(read_keyword(kEolIn)); }
OptionItems query_eolin() { return {keyword_name(kEolIn, int(file_settings().eolin))}; }

void set_eolout(SettingsDraft& d) { set_file_eolout(d.file, EolOut(read_keyword(kEolOut))); }
OptionItems query_eolout() { return {keyword_name(kEolOut, int(file_settings().eolout))}; }

// The flag is handed to next_fileid whenever a fileid is read, so it affects names typed later and
// leaves the current file's name alone.
void set_fcase(SettingsDraft& d) { d.editor.fcase_lower = read_keyword(kFcase) == 1; }
OptionItems query_fcase() { return {editor_settings().fcase_lower ? "lower" : "asis"}; }

void set_fileid() { set_fileid_part(FileidPart::Whole); }
OptionItems query_fileid() { return {current_file().fileid}; }
void set_fext() { set_fileid_part(FileidPart::Ext); }
OptionItems query_fext() { return {current_fileid_parts().ext}; }
void set_fmode() { set_fileid_part(FileidPart::Drive); }
// There is no drive to report: set_fmode accepts only "none" and changes nothing.
OptionItems query_fmode() { return {""}; }
void set_fname() { set_fileid_part(FileidPart::Name); }
OptionItems query_fname() { return {current_fileid_parts().name}; }
void set_fpath() { set_fileid_part(FileidPart::Path); }
OptionItems query_fpath() { return {current_fileid_parts().path}; }

void set_lrecl(SettingsDraft& d) {
    // "*" stands for the longest line the editor allows, which is also the upper limit for a typed
    // number.
    d.file.lrecl = next_number(1, max_line_length(), max_line_length(), 0, kNumberStar);
}
OptionItems query_lrecl() { return {std::to_string(file_settings().lrecl)}; }

void set_recfm(SettingsDraft& d) { d.file.recfm = Recfm(read_keyword(kRecfm)); }
OptionItems query_recfm() { return {keyword_name(kRecfm, int(file_settings().recfm))}; }

// SET SHARING DENYNONE|DENYWRITE [DENYREADWRITE|DENYWRITE]
void set_sharing(SettingsDraft& d) {
    d.editor.share_read = ShareMode(read_keyword(kShareRead));
    // With one operand the lock mode in the draft is left as it was.
    if (more_operands()) d.editor.share_lock = ShareMode(read_keyword(kShareLock));
}

OptionItems query_sharing() {
    return {keyword_name(kShareRead, int(editor_settings().share_read)),
            keyword_name(kShareLock, int(editor_settings().share_lock))};
}

// SET TABSIN ON|OFF|TABQUOTE [width]
void set_tabsin(SettingsDraft& d) {
    d.file.tabsin = TabsIn(read_keyword(kTabsIn));
    // The width is optional and stays unchanged when omitted, so tabs can be switched off and on
    // without losing it.
    if (more_operands()) d.file.tabsin_width = read_number(2, max_line_length());
}

OptionItems query_tabsin() {
    return {keyword_name(kTabsIn, int(file_settings().tabsin)), std::to_string(file_settings().tabsin_width)};
}

// SET TABSOUT ON|OFF [width]
void set_tabsout(SettingsDraft& d) {
    // Plain on or off is enough here, as the third choice, TABQUOTE, exists only for reading.
    d.file.tabsout = read_on_off();
    if (more_operands()) d.file.tabsout_width = read_number(2, max_line_length());
}

OptionItems query_tabsout() {
    return {on_off(file_settings().tabsout), std::to_string(file_settings().tabsout_width)};
}

void set_trailing(SettingsDraft& d) { d.file.trailing = Trailing(read_keyword(kTrailing)); }
OptionItems query_trailing() { return {keyword_name(kTrailing, int(file_settings().trailing))}; }

}  // namespace virno
