// Buffered line I/O: the reader that cuts bytes into lines (line ends, end-of-file
// bytes, record lengths, over-long lines) and the writer that puts them back
// (trailing blanks, tabs, record formats, line ends). Tab stops live here too.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/settings.hh"

namespace virno {

constexpr char kEofByte = 26;        // Ctrl-Z

// Stops at column 0 and every multiple of the width, and at every column past
// the last multiple; columns counted from 0.
class TabStops {
public:
    TabStops(int width, int columns);
    // The first stop after `column` (column + 1 past the map).
    int next(int column) const {
        return column < static_cast<int>(next_.size()) ? next_[column] : column + 1;
    }
    bool is_stop(int column) const { return column == 0 || next(column - 1) == column; }

private:
    std::vector<int> next_;
};

// Expands the tabs of a line into `out`, cut at `limit` columns. With `quote`
// (TABQUOTE) tabs after the first ' or " stay tabs. True when the line was cut.
bool expand_tabs(std::string_view line, const TabStops& stops, bool quote, int limit,
                 std::string& out);

// Replaces runs of blanks that end at a tab stop by one tab (a single blank stays
// a blank); nothing after the first ' or " is compressed.
void compress_tabs(std::string_view line, const TabStops& stops, std::string& out);

// What the reader needs of the file's settings.
struct ReadRules {
    EolIn eolin = EolIn::CrOrLf;
    EofIn eofin = EofIn::Allow;
    int max_length = 512;            // the maximum line length, or LRECL with EOLIN NONE
};

class LineReader {
public:
    // Reads from `fd` (not owned) from its current position.
    LineReader(int fd, const ReadRules& rules);

    // The next line, valid until the next call. False at the end of the data or on
    // an error (then error() is the errno value).
    bool next(std::string_view& line);
    int error() const { return error_; }
    // The line ends met so far: CR LF, and every other kind.
    long crlf_ends() const { return crlf_ends_; }
    long other_ends() const { return other_ends_; }
    // The records longer than the maximum line length, each cut into lines.
    long split_records() const { return split_records_; }

private:
    bool fill();                     // more bytes after end_; false at end of data
    // The next position of a rare line-ending byte (CR beside LF, Ctrl-Z), found
    // once per buffer instead of once per line.
    struct Finder {
        size_t at = SIZE_MAX;        // buffer index, or SIZE_MAX: none before `scanned`
        size_t scanned = 0;
    };
    size_t find_rare(Finder& f, char c) {
        if (f.at != SIZE_MAX ? f.at >= pos_ : f.scanned >= end_) return f.at;
        return find_rare_slow(f, c);
    }
    size_t find_rare_slow(Finder& f, char c);
    Finder cr_, eof_byte_;
    std::vector<char> buf_;
    size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
    bool stopped_ = false;           // an end-of-file byte ended the data
    bool in_split_ = false;          // the last line was cut from a longer record
    long split_records_ = 0;
    int fd_;
    int error_ = 0;
    long crlf_ends_ = 0, other_ends_ = 0;
    ReadRules rules_;
};

// What the writer needs of the file's settings.
struct WriteRules {
    EolOut eolout = EolOut::Lf;
    EofOut eofout = EofOut::Eol;
    Trailing trailing = Trailing::Off;
    bool tabsout = false;
    int tabsout_width = 8;
    int lrecl = 512;
    Recfm recfm = Recfm::Varying;
    int max_length = 512;
};

WriteRules write_rules_of(const FileSettings& s);
ReadRules read_rules_of(const FileSettings& s);

class LineWriter {
public:
    // Writes to `fd` (not owned).
    LineWriter(int fd, const WriteRules& rules);

    // One line; `last` tells the writer that no line follows (its line end then
    // depends on EOFOUT). Errors are kept and reported by finish().
    void write_line(std::string_view text, bool last);
    // The same for a line of `blanks` blanks followed by `rest` (a compressed node
    // written without expanding it first).
    void write_line(size_t blanks, std::string_view rest, bool last);
    // Raw bytes, past every rule.
    void write_raw(std::string_view bytes);
    // Adds the end-of-file byte when EOFOUT asks, then flushes. 0 or an errno.
    int finish();
    int error() const { return error_; }

private:
    void flush();
    std::vector<char> buf_;
    size_t used_ = 0;
    size_t written_ = 0;             // bytes handed to the system so far
    size_t started_ = 0;             // of which disk writing was started
    int fd_;
    int error_ = 0;
    WriteRules rules_;
    TabStops stops_;
    std::string scratch_;
    std::string scratch_line_;
};

// Writes all of `data` to `fd`, riding over short writes and EINTR. 0 or an errno.
// Every file write goes through here; its first call sets SIGXFSZ to be ignored.
int write_all(int fd, const char* data, size_t size);

}  // namespace virno
