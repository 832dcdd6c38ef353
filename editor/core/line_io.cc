// The line reader and writer and the tab-stop map.
#include "editor/core/line_io.hh"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "editor/core/program_values.hh"

namespace virno {
namespace {

// Turns a byte stream into lines and lines back into bytes, by rules copied out of a file's
// settings. LineReader keeps a window of unread bytes in one buffer, and next() tops it up through
// fill() before it cuts a line from the front as a view. LineWriter trims, compresses and pads a
// line, gathers the result in its own buffer and hands that to write_all(). An error is kept,
// stops further work and reaches the caller through error() or finish(), so a writer's last call
// must be finish(), which also sends what is still buffered.
constexpr size_t kBufferBytes = 65536;   // twice the widest line, so a line always fits
constexpr size_t kWritebackBytes = 4 << 20;

bool is_quote(char c) { return c == '\'' || c == '"'; }

}  // namespace

// Builds a table giving, for columns 0 to `columns`, the stop that follows. With width 8 and 20
// columns the last multiple is 16: column 3 gives 8, column 9 gives 16, and column 16 gives 17
// because 24 lies past 16.
TabStops::TabStops(int width, int columns) {
    if (width < 1) width = 1;
    if (columns < 1) columns = 1;
    next_.resize(static_cast<size_t>(columns) + 1);
    int last_multiple = (columns / width) * width;
    for (int c = 0; c <= columns; ++c) {
        int n = (c / width + 1) * width;
        next_[c] = n > last_multiple ? c + 1 : n;
    }
}

// The size of `out` is the current column, so a tab becomes a resize to the next stop: with stops
// every 8, "ab", tab, "c" puts the c in column 8.
bool expand_tabs(std::string_view line, const TabStops& stops, bool quote, int limit,
                 std::string& out) {
    out.clear();
    if (line.find('\t') == std::string_view::npos) {
        out.assign(line.substr(0, static_cast<size_t>(limit)));
        return line.size() > static_cast<size_t>(limit);
    }
    bool quoted = false;
    for (char c : line) {
        if (c == '\t' && !quoted) {
            int to = stops.next(static_cast<int>(out.size()));
            // A tab that lands exactly on the limit still fits; one that goes past it is filled up
            // to the limit and counts as a cut.
            if (to > limit) {
                out.resize(static_cast<size_t>(limit), ' ');
                return true;
            }
            out.resize(static_cast<size_t>(to), ' ');
            continue;
        }
        if (quote && is_quote(c)) quoted = true;
        if (out.size() >= static_cast<size_t>(limit)) return true;
        out.push_back(c);
    }
    return false;
}

// Takes the byte index as the column, so the line must hold one column per byte. With stops every
// 8, "a", nine blanks and "b" become "a", a tab up to column 8, two blanks and "b".
void compress_tabs(std::string_view line, const TabStops& stops, std::string& out) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (is_quote(c)) {
            out.append(line.substr(i));
            return;
        }
        if (c != ' ') {
            out.push_back(c);
            ++i;
            continue;
        }
        // A run of blanks from column i: emit a tab for each stop it reaches.
        size_t run_end = i;
        while (run_end < line.size() && line[run_end] == ' ') ++run_end;
        size_t col = i;
        while (col < run_end) {
            size_t stop = static_cast<size_t>(stops.next(static_cast<int>(col)));
            // Past the last multiple every column is a stop, so blanks there stay blanks.
            if (stop <= run_end && stop - col >= 2) {
                out.push_back('\t');
                col = stop;
            } else {
                size_t upto = std::min(stop, run_end);
                out.append(upto - col, ' ');
                col = upto;
            }
        }
        i = run_end;
    }
}

ReadRules read_rules_of(const FileSettings& s) {
    ReadRules r;
    r.eolin = s.eolin;
    r.eofin = s.eofin;
    // Records longer than a line may be still become two lines: nothing is cut.
    r.max_length = s.eolin == EolIn::None ? std::clamp(s.lrecl, 1, max_line_length()) : max_line_length();
    return r;
}

WriteRules write_rules_of(const FileSettings& s) {
    WriteRules w;
    w.eolout = s.eolout;
    w.eofout = s.eofout;
    w.trailing = s.trailing;
    w.tabsout = s.tabsout;
    w.tabsout_width = s.tabsout_width;
    w.lrecl = s.lrecl;
    w.recfm = s.recfm;
    w.max_length = max_line_length();
    return w;
}

LineReader::LineReader(int fd, const ReadRules& rules)
    : buf_(kBufferBytes), fd_(fd), rules_(rules) {
    // At most 32766, so that a full line and a two-byte line end fit in half the buffer; at least
    // 1, so that cutting a line uses up some bytes.
    rules_.max_length = std::clamp(rules_.max_length, 1, static_cast<int>(kBufferBytes / 2) - 2);
}

// Moves the unread bytes to the front and reads once behind them. The read that meets the end of
// the data still returns true with eof_ set; next() notices it because the byte count has not
// grown.
bool LineReader::fill() {
    if (eof_) return false;
    if (pos_ > 0) {
        std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
        // The remembered positions are buffer indexes and must move with the bytes. With pos_ 100,
        // a CR at 130 is now at 30, while one at 90 has been used and is forgotten.
        for (Finder* f : {&cr_, &eof_byte_}) {
            if (f->at != SIZE_MAX) f->at = f->at >= pos_ ? f->at - pos_ : SIZE_MAX;
            f->scanned = f->scanned >= pos_ ? f->scanned - pos_ : 0;
        }
        end_ -= pos_;
        pos_ = 0;
    }
    while (end_ < buf_.size()) {
        ssize_t n = ::read(fd_, buf_.data() + end_, buf_.size() - end_);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            eof_ = true;
            return false;
        }
        if (n == 0) {
            eof_ = true;
            break;
        }
        end_ += static_cast<size_t>(n);
        break;
    }
    return true;
}

// A position found stays valid until pos_ passes it. When nothing is found, `scanned` records how
// far the search got, so the following lines do not scan the same bytes again and a refill adds
// just the new ones.
size_t LineReader::find_rare_slow(Finder& f, char c) {
    if (f.at != SIZE_MAX && f.at >= pos_) return f.at;
    size_t from = f.at == SIZE_MAX ? std::max(f.scanned, pos_) : pos_;
    const void* q = from < end_ ? std::memchr(buf_.data() + from, c, end_ - from) : nullptr;
    // The bytes after a byte found are not yet looked at: the next search, once
    // that byte is used, starts right after it, even across a refill.
    f.at = q ? static_cast<size_t>(static_cast<const char*>(q) - buf_.data()) : SIZE_MAX;
    f.scanned = q ? f.at : end_;
    return f.at;
}

bool LineReader::next(std::string_view& line) {
    const size_t max = static_cast<size_t>(rules_.max_length);
    // Enough bytes for one full line plus a two-byte line end, or all there is.
    while (!eof_ && end_ - pos_ < max + 2) {
        size_t before = end_ - pos_;
        if (!fill()) break;
        if (end_ - pos_ == before && eof_) break;
    }
    // Bytes left over before a failed read are not handed out, so a record cut short by the error
    // does not pass for a last line.
    if (error_) return false;
    if (pos_ >= end_) return false;

    const char* p = buf_.data() + pos_;
    size_t avail = end_ - pos_;
    bool at_end = eof_;

    if (rules_.eolin == EolIn::None) {
        size_t n = std::min(avail, max);
        line = std::string_view(p, n);
        pos_ += n;
        // Ctrl-Z bytes closing the last record are dropped; if it held nothing else, there is no
        // line at all, not an empty one.
        if (pos_ >= end_ && at_end && rules_.eofin == EofIn::Allow) {
            while (!line.empty() && line.back() == kEofByte) line.remove_suffix(1);
            if (line.empty()) return false;
        }
        return true;
    }

    // Data after an end-of-file byte (EOFIN PREVENT) does not exist.
    if (stopped_) return false;
    // One byte more than a line may hold, so that the end of a line of exactly the maximum is
    // seen: with max 512, an LF at index 512 ends a line of 512.
    size_t window = std::min(avail, max + 1);
    // The earliest line-ending byte ends the line: LF (or CR in CR mode) is looked
    // for in each line, the rarer CR and Ctrl-Z once per buffer.
    size_t i = window;
    char found = 0;
    auto index_of = [&](const void* q) {
        return static_cast<size_t>(static_cast<const char*>(q) - buf_.data());
    };
    auto take = [&](size_t at, char c) {
        if (at != SIZE_MAX && at - pos_ < i) {
            i = at - pos_;
            found = c;
        }
    };
    if (rules_.eolin == EolIn::Cr) {
        if (const void* q = std::memchr(p, '\r', i)) take(index_of(q), '\r');
    } else {
        if (const void* q = std::memchr(p, '\n', i)) take(index_of(q), '\n');
        if (rules_.eolin == EolIn::CrOrLf) take(find_rare(cr_, '\r'), '\r');
    }
    if (rules_.eofin == EofIn::Prevent) take(find_rare(eof_byte_, kEofByte), kEofByte);
    size_t len = i, used = i;
    if (found == '\n') {
        used = i + 1;
        if (len > 0 && p[len - 1] == '\r') --len;  // CR LF read with EOLIN LF
        ++(len < i ? crlf_ends_ : other_ends_);
    } else if (found == '\r') {
        used = i + 1;
        // An LF right after the CR belongs to the same line end. The two extra bytes asked for
        // above make it visible even with the CR at index max.
        if (i + 1 < avail && p[i + 1] == '\n') used = i + 2;
        ++(used == i + 2 ? crlf_ends_ : other_ends_);
    } else if (found == kEofByte) {
        stopped_ = true;
        if (len == 0) return false;
    } else if (window == max + 1) {
        // No line end within the maximum length: the line is cut and the rest of the
        // record follows as the next line. A CR LF right at the cut still ends it.
        len = used = max;
        if (rules_.eolin == EolIn::Lf && avail >= max + 2 && p[max] == '\r' && p[max + 1] == '\n')
            used = max + 2;
        const bool continues = used == max && rules_.eolin != EolIn::None;
        // A record is counted at its first cut. With max 512, a record of 1300 bytes gives lines
        // of 512, 512 and 276 and adds 1, because `in_split_` is already set at the second cut.
        if (continues && !in_split_) ++split_records_;
        in_split_ = continues;
        line = std::string_view(p, len);
        pos_ += used;
        return true;
    } else {
        // The last line, without a line end.
        len = used = avail;
        if (at_end && rules_.eofin == EofIn::Allow) {
            while (len > 0 && p[len - 1] == kEofByte) --len;
            if (len == 0) {
                pos_ = end_;
                return false;
            }
        }
    }
    in_split_ = false;
    line = std::string_view(p, len);
    pos_ += used;
    return true;
}

int write_all(int fd, const char* data, size_t size) {
    // A file-size limit must give a write error (EFBIG), not end the editor.
    static const bool xfsz_ignored = (std::signal(SIGXFSZ, SIG_IGN), true);
    (void)xfsz_ignored;
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

LineWriter::LineWriter(int fd, const WriteRules& rules)
    : buf_(kBufferBytes), fd_(fd), rules_(rules), stops_(rules.tabsout_width, rules.max_length + 1) {}

// After an error the buffer is emptied without writing, so callers may go on and learn of it from
// finish().
void LineWriter::flush() {
    if (used_ == 0 || error_) {
        used_ = 0;
        return;
    }
    error_ = write_all(fd_, buf_.data(), used_);
    written_ += used_;
    used_ = 0;
    // Start the disk writing of each few megabytes now, so that the fsync that ends
    // a save finds little left to wait for.
    if (!error_ && written_ - started_ >= kWritebackBytes) {
        sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                        SYNC_FILE_RANGE_WRITE);
        started_ = written_;
    }
}

void LineWriter::write_raw(std::string_view bytes) {
    if (error_) return;
    if (used_ + bytes.size() > buf_.size()) flush();
    // The flush above has sent the earlier bytes, so writing this large piece directly keeps the
    // order.
    if (bytes.size() > buf_.size()) {
        if (!error_) error_ = write_all(fd_, bytes.data(), bytes.size());
        return;
    }
    std::memcpy(buf_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void LineWriter::write_line(size_t blanks, std::string_view rest, bool last) {
    if (rules_.trailing != Trailing::On)
        while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    // Without text the blanks are themselves trailing blanks, so the line becomes empty.
    if (rest.empty() && rules_.trailing != Trailing::On) blanks = 0;
    size_t size = blanks + rest.size();
    if (!error_ && !rules_.tabsout && rules_.recfm == Recfm::Varying &&
        rules_.eolout == EolOut::Lf && rules_.trailing == Trailing::Off && !last &&
        size <= static_cast<size_t>(rules_.lrecl) && used_ + size + 1 <= buf_.size()) {
        std::memset(buf_.data() + used_, ' ', blanks);
        std::memcpy(buf_.data() + used_ + blanks, rest.data(), rest.size());
        used_ += size;
        buf_[used_++] = '\n';
        return;
    }
    // A buffer of its own: the other overload may compress this text into `scratch_`, and source
    // and target must not be one string.
    scratch_line_.assign(blanks, ' ');
    scratch_line_.append(rest);
    write_line(std::string_view(scratch_line_), last);
}

// Works in a fixed order: trim, compress tabs, cut at LRECL, add the TRAILING blank, pad a fixed
// record, end the line. LRECL therefore counts the bytes after compression, a tab as one.
void LineWriter::write_line(std::string_view text, bool last) {
    if (error_) return;
    if (rules_.trailing != Trailing::On)
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The usual line: copied with its line end in one step.
    if (!rules_.tabsout && rules_.recfm == Recfm::Varying && rules_.eolout == EolOut::Lf &&
        (rules_.trailing == Trailing::Off || rules_.trailing == Trailing::On) && !last &&
        text.size() <= static_cast<size_t>(rules_.lrecl) && used_ + text.size() + 1 <= buf_.size()) {
        std::memcpy(buf_.data() + used_, text.data(), text.size());
        used_ += text.size();
        buf_[used_++] = '\n';
        return;
    }
    if (rules_.tabsout) {
        compress_tabs(text, stops_, scratch_);
        text = scratch_;
    }
    bool add_blank = (rules_.trailing == Trailing::Single &&
                      text.size() < static_cast<size_t>(rules_.max_length)) ||
                     (rules_.trailing == Trailing::Empty && text.empty());
    size_t lrecl = static_cast<size_t>(std::max(0, rules_.lrecl));
    size_t body = std::min(text.size(), lrecl);
    write_raw(text.substr(0, body));
    size_t len = body;
    if (add_blank && len < lrecl) {
        write_raw(" ");
        ++len;
    }
    // With LRECL 80, a text of 70 bytes gets 10 blanks.
    if (rules_.recfm == Recfm::Fixed && len < lrecl) {
        static const std::string blanks(512, ' ');
        while (len < lrecl) {
            size_t n = std::min(blanks.size(), lrecl - len);
            write_raw(std::string_view(blanks.data(), n));
            len += n;
        }
    }
    if (last && rules_.eofout != EofOut::Eol && rules_.eofout != EofOut::EolEof) return;
    switch (rules_.eolout) {
        case EolOut::Cr: write_raw("\r"); break;
        case EolOut::CrLf: write_raw("\r\n"); break;
        case EolOut::Lf: write_raw("\n"); break;
        case EolOut::None: break;
    }
}

// The end-of-file byte follows the last line's own end, if it has one. The descriptor is neither
// synced nor closed here.
int LineWriter::finish() {
    if (rules_.eofout == EofOut::Eof || rules_.eofout == EofOut::EolEof) write_raw("\x1a");
    flush();
    return error_;
}

}  // namespace virno
