// CHANGE, COUNT, ALTER and SCHANGE: reading their operands, finding and replacing
// the occurrences of one line, and the walk over the range with its report.
#include "editor/commands/change_job.hh"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "editor/command/parse_cursor.hh"
#include "editor/commands/range_walk.hh"
#include "editor/core/block_mark.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

// Where string1 must stand in its word.
constexpr ValueKeyword kStringOptions[] = {
    {"prefix", 1, static_cast<int>(StringOption::Prefix)},  // starts a word
    {"suffix", 1, static_cast<int>(StringOption::Suffix)},  // ends a word
    {"word", 1, static_cast<int>(StringOption::Word)},      // is a whole word
};

ParseCursor& pc() { return parse_cursor(); }

// An optional PREFIX, SUFFIX or WORD before the first delimiter.
StringOption read_string_option() {
    skip_blanks();
    const char* e = pc().pos;
    while (e < pc().end && std::isalpha(static_cast<unsigned char>(*e))) ++e;
    if (e == pc().pos) return StringOption::None;
    std::string word(pc().pos, e);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int k = lookup_keyword(kStringOptions, word);
    if (k == kNoKeyword) raise_error(kErrInvalidDelimiter);
    set_parse_position(e);
    skip_blanks();
    return static_cast<StringOption>(kStringOptions[k].value);
}

// string1 and (unless COUNT) string2 between one delimiter. A missing closing
// delimiter runs the string to the end of the operands.
void read_strings(ChangeJob& job) {
    job.find.option = read_string_option();
    if (pc().pos >= pc().end || std::isalnum(static_cast<unsigned char>(*pc().pos)))
        raise_error(kErrInvalidDelimiter);
    const char d = *pc().pos;
    const char* b = pc().pos + 1;
    const char* e = std::find(b, pc().end, d);
    job.find.text.assign(b, e);
    const char* next = e == pc().end ? e : e + 1;
    if (job.kind != ChangeKind::Count && e != pc().end) {
        const char* e2 = std::find(next, pc().end, d);
        job.replacement.assign(next, e2);
        next = e2 == pc().end ? e2 : e2 + 1;
    }
    set_parse_position(next);
}

// One ALTER character: one character as it stands, or its code 0-255.
char alter_character() {
    if (!next_word()) raise_error(kErrTooFewOperands);
    std::string_view w = word_buffer().view();
    if (w.size() == 1) return w[0];
    return static_cast<char>(parse_number(0, 255, 0, 0, 0));
}

void read_alter(ChangeJob& job) {
    job.find.text.assign(1, alter_character());
    job.replacement.assign(1, alter_character());
    // ALTER works on character codes: no ARBCHAR, VARBLANK, case folding or HEX forms.
    job.values.arbchar = job.values.varblank = job.values.case_ignore = job.values.hex = false;
}

void check_arbchar_counts(const ChangeJob& job) {
    if (!job.values.arbchar) return;
    int multi = 0, single = 0;
    for (char c : job.replacement) {
        if (c == job.values.arb_multi) ++multi;
        else if (c == job.values.arb_single) ++single;
    }
    if (multi > job.find.multi_count || single > job.find.single_count) raise_error(kErrTooManyArbchars);
}

// n: 1-32000 or "*"; m: 1-32000 (`star` false). Absent gives the default.
int occurrence_number(int default_value, bool star) {
    next_word();
    return parse_number(1, kMaxOccurrences, kMaxOccurrences, default_value,
                        star ? kNumberDefault | kNumberStar : kNumberDefault);
}

// The text one ARBCHAR span matched; the line counts as blank past its end.
void append_span(std::string& out, std::string_view text, const ArbcharSpan& s) {
    for (int c = s.start; c < s.start + s.length; ++c)
        out += c < static_cast<int>(text.size()) ? text[c] : ' ';
}

// string2 with its ARBCHAR characters replaced by what string1's matched, in order,
// appended to `out`.
void append_replacement(std::string& out, const ChangeJob& job, std::string_view text, const StringMatch& m) {
    if (!job.values.arbchar) {
        out += job.replacement;
        return;
    }
    size_t next_multi = 0, next_single = 0;
    auto nth = [&](bool multi, size_t& index) -> const ArbcharSpan* {
        for (const ArbcharSpan& s : m.spans)
            if (s.multi == multi && index-- == 0) return &s;
        return nullptr;
    };
    for (char c : job.replacement) {
        if (c == job.values.arb_multi || c == job.values.arb_single) {
            bool multi = c == job.values.arb_multi;
            size_t& counter = multi ? next_multi : next_single;
            size_t index = counter++;
            if (const ArbcharSpan* s = nth(multi, index)) append_span(out, text, *s);
            continue;
        }
        out += c;
    }
}

std::string expand_replacement(const ChangeJob& job, std::string_view text, const StringMatch& m) {
    std::string out;
    append_replacement(out, job, text, m);
    return out;
}

// A few bytes copied without a call: two overlapping loads and stores cover
// every length up to sixteen.
inline void copy_short(char* to, const char* from, size_t n) {
    if (n >= 8) {
        if (n > 16) {
            std::memcpy(to, from, n);
            return;
        }
        uint64_t a, b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + n - 8, 8);
        std::memcpy(to, &a, 8);
        std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else if (n >= 2) {
        uint16_t a, b;
        std::memcpy(&a, from, 2);
        std::memcpy(&b, from + n - 2, 2);
        std::memcpy(to, &a, 2);
        std::memcpy(to + n - 2, &b, 2);
    } else if (n == 1) {
        *to = *from;
    }
}

// A plain string replaced by one of the same length: the line is copied once and
// each occurrence acted on written over. False (and `out` of no use) when an
// occurrence runs past the end of the line, where the general pass pads it.
[[gnu::noinline]] bool change_same_length(const ChangeJob& job, const LiteralScan& scan, std::string_view text,
                                          std::string& out, LineOutcome& o) {
    const auto length = static_cast<size_t>(scan.length());
    const long first_acted = job.m, last_acted = static_cast<long>(job.m) + job.n - 1;
    const char* repl = job.replacement.data();
    long i = 0;
    bool past_end = false;
    LineOutcome r;
    scan.each(text, job.values.zone_first, job.values.zone_last, [&](int at) {
        const auto start = static_cast<size_t>(at);
        if (++i >= first_acted) {
            if (start + length > text.size()) {
                past_end = true;
                return false;
            }
            if (r.acted == 0) out.assign(text);
            copy_short(out.data() + start, repl, length);
            r.last_start = at;
            r.last_end = at + static_cast<int>(length);
            ++r.acted;
        }
        return i < last_acted;
    });
    if (past_end) return false;
    if (r.acted == 0) out.clear();
    o = r;
    return true;
}

// The one pass for a plain string whose replacement holds no ARBCHAR: each
// occurrence found by the scan and the line written into `out`, which
// grows as needed; given up (false) as soon as the result passes the truncation
// column.
[[gnu::noinline]] bool change_plain_at_once(const ChangeJob& job, const LiteralScan& scan, std::string_view text,
                                            std::string& out, LineOutcome& o) {
    const size_t length = static_cast<size_t>(scan.length());
    const size_t trunc_end = static_cast<size_t>(job.values.trunc) + 1;
    const long last_acted = static_cast<long>(job.m) + job.n - 1;
    const std::string& repl = job.replacement;
    out.resize(std::min(trunc_end, text.size() + 64));
    size_t used = 0;
    // Room for `need` more bytes: false when they would pass the truncation column.
    auto room = [&](size_t need) {
        if (used + need > trunc_end) return false;
        if (used + need > out.size()) out.resize(std::min(trunc_end, std::max(2 * out.size(), used + need)));
        return true;
    };
    size_t copied = 0;
    long i = 0;
    LineOutcome r;
    for (int at, from = job.values.zone_first; (at = scan.find(text, from, job.values.zone_last)) >= 0;) {
        const auto start = static_cast<size_t>(at);  // within the text: a plain string starts there
        if (++i >= job.m) {
            if (!room(start - copied + repl.size())) return false;
            std::memcpy(out.data() + used, text.data() + copied, start - copied);
            used += start - copied;
            r.last_start = static_cast<int>(used);
            std::memcpy(out.data() + used, repl.data(), repl.size());
            used += repl.size();
            r.last_end = static_cast<int>(used);
            copied = std::min(start + length, text.size());
            ++r.acted;
        }
        if (i >= last_acted) break;
        from = at + static_cast<int>(length);
    }
    if (r.acted > 0) {
        if (!room(text.size() - copied)) return false;
        std::memcpy(out.data() + used, text.data() + copied, text.size() - copied);
        used += text.size() - copied;
    }
    out.resize(r.acted > 0 ? used : 0);
    o = r;
    return true;
}

// A replacement with ARBCHAR characters to fill in (SET ARBCHAR ON).
bool uses_arbchars(const ChangeJob& job) {
    return job.values.arbchar && job.replacement.find_first_of(std::string{job.values.arb_multi, job.values.arb_single}) !=
                                     std::string::npos;
}

bool change_found_at_once(const ChangeJob& job, std::string_view text, std::string& out, LineOutcome& o);

// CHANGE and ALTER in one pass over the line, for the usual case: no string option
// (which would look at the text just written), no leading ARBCHAR, and a result that
// stays within the truncation column. False when the case is not usual; the line is
// then changed occurrence by occurrence.
bool change_line_at_once(const ChangeJob& job, std::string_view text, std::string& out, LineOutcome& o) {
    if (job.find.option != StringOption::None || job.find.begins_arb) return false;
    const size_t trunc_end = static_cast<size_t>(job.values.trunc) + 1;
    if (text.size() > trunc_end) return false;
    out.clear();
    if (job.plain) {
        if (job.replacement.size() == job.find.text.size() && change_same_length(job, *job.plain, text, out, o))
            return true;
        return change_plain_at_once(job, *job.plain, text, out, o);
    }
    return change_found_at_once(job, text, out, o);
}

// The one pass over the occurrences the general matcher finds.
[[gnu::noinline]] bool change_found_at_once(const ChangeJob& job, std::string_view text, std::string& out,
                                            LineOutcome& o) {
    const size_t trunc_end = static_cast<size_t>(job.values.trunc) + 1;
    const long last_acted = static_cast<long>(job.m) + job.n - 1;
    int from = job.values.zone_first;
    size_t copied = 0;
    long i = 0;
    StringMatch m;
    LineOutcome r;
    while (next_occurrence(job, text, from, job.values.zone_last, m)) {
        ++i;
        if (i >= job.m) {
            const size_t start = static_cast<size_t>(m.start);
            if (start > text.size()) {
                out.append(text.substr(copied));
                out.append(start - text.size(), ' ');
            } else {
                out.append(text.substr(copied, start - copied));
            }
            const size_t before = out.size();
            append_replacement(out, job, text, m);
            copied = std::min(static_cast<size_t>(m.end), text.size());
            ++r.acted;
            r.last_start = static_cast<int>(before);
            r.last_end = static_cast<int>(out.size());
        }
        from = m.end;
        if (m.end == m.start || i >= last_acted) break;
    }
    if (r.acted == 0) {
        o = r;
        return true;
    }
    out.append(text.substr(copied));
    if (out.size() > trunc_end) return false;
    o = r;
    return true;
}

std::string occurrence_message(const ChangeTotals& t) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%ld occurrence(s) changed on %ld line(s)", t.changed, t.lines_changed);
    std::string s = buf;
    if (t.lines_truncated > 0) {
        std::snprintf(buf, sizeof buf, "; %ld line(s) truncated", t.lines_truncated);
        s += buf;
    }
    return s;
}

}  // namespace

void parse_change_job(ChangeJob& job) {
    job.values = search_values_of(current_view());
    if (job.kind == ChangeKind::Alter) read_alter(job);
    else read_strings(job);
    compile_string_term(job.find, job.values);
    if (job.values.hex) convert_hex_string(job.replacement);
    check_arbchar_counts(job);
    skip_blanks();
    job.whole_line_default = at_operands_end();
    // A box block: its columns are the zone, its right column the truncation column.
    job.range.flags = kTargetBoxBlockOk;
    if (job.whole_line_default && job.kind == ChangeKind::Schange) {
        // From the current line to the end of the file.
        std::string star = "*";
        ParseCursor keep = parse_cursor();
        set_parse_text(star);
        resolve_target(job.range);
        parse_cursor() = keep;
    } else {
        resolve_target(job.range);
    }
    if (job.range.kind == TargetKind::Block && job.range.block_type == kBlockBox) {
        const BlockMark& b = block_mark();
        job.values.zone_first = b.first_col;
        job.values.zone_last = b.last_col;
        job.values.trunc = b.last_col;
    }
    const bool many = job.kind == ChangeKind::Count || job.kind == ChangeKind::Schange;
    job.n = occurrence_number(many ? kMaxOccurrences : 1, true);
    job.m = occurrence_number(1, false);
    expect_end();
    prepare_change_job(job);
}

void prepare_change_job(ChangeJob& job) {
    job.plain.reset();
    if (is_plain_literal(job.find, job.values) && !uses_arbchars(job)) job.plain.emplace(job.find, job.values);
}

bool next_occurrence(const ChangeJob& job, std::string_view text, int from, int zone_end, StringMatch& out) {
    SearchValues v = job.values;
    v.zone_last = zone_end;
    int last = zone_end;
    if (!job.find.text.empty()) last = std::min(last, static_cast<int>(text.size()) - 1);
    if (from > last + 1) return false;
    return match_string(job.find, v, text, from, last, false, false, out);
}

int replace_occurrence(const ChangeJob& job, std::string& text, const StringMatch& m, int& zone_end,
                       bool& truncated) {
    const std::string r = expand_replacement(job, text, m);
    const int trunc_end = job.values.trunc + 1;     // columns from 0, exclusive
    const int start = m.start;
    if (static_cast<int>(text.size()) < start) text.resize(static_cast<size_t>(start), ' ');
    const int len = static_cast<int>(text.size());
    const int end = std::min(m.end, len);
    // The text after the match moves as far as the truncation column; what lies
    // beyond the truncation column stays in its columns.
    const int moving_end = std::max(end, std::min(len, trunc_end));
    std::string moved = r;
    moved.append(text, static_cast<size_t>(end), static_cast<size_t>(moving_end - end));
    std::string tail = text.substr(static_cast<size_t>(moving_end));
    const int room = std::max(0, trunc_end - start);
    if (static_cast<int>(moved.size()) > room) {
        if (moved.find_first_not_of(' ', static_cast<size_t>(room)) != std::string::npos) truncated = true;
        moved.resize(static_cast<size_t>(room));
    }
    if (!tail.empty()) moved.resize(static_cast<size_t>(room), ' ');
    text.resize(static_cast<size_t>(start));
    text += moved;
    text += tail;
    zone_end = std::min(zone_end + static_cast<int>(r.size()) - (m.end - m.start), job.values.trunc);
    return std::min(static_cast<int>(r.size()), room);
}

namespace {

// Occurrence by occurrence: each replacement written into the line before the
// next is looked for.
[[gnu::noinline]] LineOutcome change_line_stepwise(const ChangeJob& job, std::string_view line, std::string& text) {
    LineOutcome out;
    text.assign(line);
    int from = job.values.zone_first;
    int zone_end = job.values.zone_last;
    const long last_acted = static_cast<long>(job.m) + job.n - 1;
    long i = 0;
    StringMatch m;
    while (next_occurrence(job, text, from, zone_end, m)) {
        ++i;
        const bool empty = m.end == m.start;
        if (i >= job.m) {
            ++out.acted;
            if (job.kind == ChangeKind::Count) {
                from = m.end;
                out.last_start = m.start;
                out.last_end = m.end;
            } else {
                int kept = replace_occurrence(job, text, m, zone_end, out.truncated);
                from = m.start + kept;
                out.last_start = m.start;
                out.last_end = from;
            }
        } else {
            from = m.end;
        }
        // An empty string1 (or one that matched nothing) matches once.
        if (empty || i >= last_acted) break;
    }
    return out;
}

// COUNT of a plain string: its occurrences as the scan finds them, nothing written.
[[gnu::noinline]] LineOutcome count_plain(const ChangeJob& job, const LiteralScan& scan, std::string_view text) {
    const long last_acted = static_cast<long>(job.m) + job.n - 1;
    const int length = scan.length();
    long i = 0;
    LineOutcome r;
    scan.each(text, job.values.zone_first, job.values.zone_last, [&](int at) {
        if (++i >= job.m) {
            ++r.acted;
            r.last_start = at;
            r.last_end = at + length;
        }
        return i < last_acted;
    });
    return r;
}

}  // namespace

LineOutcome change_line(const ChangeJob& job, std::string_view line, std::string& text, bool one_pass) {
    if (one_pass && job.kind == ChangeKind::Count && job.plain && job.find.option == StringOption::None)
        return count_plain(job, *job.plain, line);
    LineOutcome out;
    if (one_pass && job.kind != ChangeKind::Count && change_line_at_once(job, line, text, out)) return out;
    return change_line_stepwise(job, line, text);
}

void run_change_job(ChangeJob& job) {
    ChangeTotals& t = job.totals;
    const bool counting = job.kind == ChangeKind::Count;
    const bool highlight = current_view().settings.thighlight;
    LineBuffer buf = make_line_buffer();
    std::string text;
    FoundHighlight found;
    RangeWalk walk = walk_range(job.range, [&]() {
        LineOutcome o = change_line(job, peek_line(buf), text);
        if (o.acted == 0) return true;
        if (counting) {
            t.counted += o.acted;
            ++t.lines_counted;
        } else {
            raise_if_error(replace_line(text, true));
            t.changed += o.acted;
            ++t.lines_changed;
            if (o.truncated) ++t.lines_truncated;
        }
        if (highlight)
            found = FoundHighlight{true, &current_file(), current_view().current, o.last_start, o.last_end};
        return true;
    });
    settle_after_walk(job.range, walk);
    if (found.active) set_found_highlight(found);
    if (counting) {
        if (t.counted == 0) {
            show_message("No occurrences counted");
            set_command_return_code(2);
            return;
        }
        char buf2[96];
        std::snprintf(buf2, sizeof buf2, "%ld occurrence(s) counted in %ld line(s)", t.counted, t.lines_counted);
        show_message(buf2);
        return;
    }
    if (t.lines_changed == 0) raise_error(kErrNoLinesChanged);
    show_message(occurrence_message(t));
    if (t.lines_truncated > 0) set_command_return_code(3);
}

std::string change_report(const ChangeTotals& t) { return occurrence_message(t); }

}  // namespace virno
