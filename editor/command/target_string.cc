// String targets: compiling terms and matching them against one line.
#include "editor/command/target_string.hh"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "editor/command/parse_cursor.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/file_record.hh"
#include "editor/core/line_node.hh"

namespace virno {
namespace {


// Case folding of letters (the C locale's: A to Z), inline for the search loop.
inline char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// One string compared at one start column. The line counts as blank past its end;
// nothing may be matched past the zone's last column.
class Matcher {
public:
    Matcher(const StringTerm& t, const SearchValues& v, std::string_view line)
        : t_(t), v_(v), line_(line), last_(v.zone_last) {}

    bool at(int start, StringMatch& out) {
        out.spans.clear();
        const std::string& pat = t_.text;
        const int n = static_cast<int>(pat.size());
        int i = 0, p = start;
        int star_i = -1, star_p = 0, star_span = -1;
        while (i < n) {
            char pc = pat[i];
            if (v_.arbchar && pc == v_.arb_multi) {
                out.spans.push_back({true, p, 0});
                star_i = i;
                star_p = p;
                star_span = static_cast<int>(out.spans.size()) - 1;
                ++i;
                continue;
            }
            int advance = element(pc, p);
            if (advance > 0) {
                if (v_.arbchar && pc == v_.arb_single) out.spans.push_back({false, p, 1});
                p += advance;
                ++i;
                continue;
            }
            // Lengthen the latest run of the first ARBCHAR by one and try again.
            if (star_i < 0 || star_p + 1 > last_ + 1) return false;
            ++star_p;
            out.spans.resize(star_span + 1);
            out.spans[star_span].length = star_p - out.spans[star_span].start;
            p = star_p;
            i = star_i + 1;
        }
        out.start = start;
        out.end = p;
        return true;
    }

private:
    char char_at(int p) const {
        return p < static_cast<int>(line_.size()) ? line_[p] : ' ';
    }

    // The number of line columns pattern character pc matches at p; 0 for none.
    int element(char pc, int p) const {
        if (p > last_) return 0;
        char c = char_at(p);
        if (v_.arbchar && pc == v_.arb_single) return 1;
        if (v_.varblank && pc == ' ') {
            if (c != ' ') return 0;
            int q = p + 1;
            while (q <= last_ && q < static_cast<int>(line_.size()) && line_[q] == ' ') ++q;
            return q - p;
        }
        if (v_.case_ignore) c = fold(c);
        return c == pc ? 1 : 0;
    }

    const StringTerm& t_;
    const SearchValues& v_;
    std::string_view line_;
    int last_;
};

// A plain string (no ARBCHAR, no VARBLANK) at column c; the line is blank past its end.
bool literal_at(const std::string& pat, const SearchValues& v, std::string_view line, int c) {
    const int n = static_cast<int>(pat.size());
    if (c + n - 1 > v.zone_last) return false;
    const int len = static_cast<int>(line.size());
    for (int i = 0; i < n; ++i) {
        char ch = c + i < len ? line[c + i] : ' ';
        if (v.case_ignore) ch = fold(ch);
        if (ch != pat[i]) return false;
    }
    return true;
}

bool passes_prefilter(const StringTerm& t, const SearchValues& v, std::string_view line, int c) {
    if (t.prefilter < 0) return true;
    unsigned char ch = c < static_cast<int>(line.size()) ? static_cast<unsigned char>(line[c]) : ' ';
    (void)v;
    return ch == t.prefilter || static_cast<int>(ch) == t.prefilter_other;
}

bool option_holds(const StringTerm& t, const SearchValues& v, std::string_view line, const StringMatch& m) {
    auto word_at = [&](int c) {
        return c >= 0 && c < static_cast<int>(line.size()) &&
               is_word_character(static_cast<unsigned char>(line[c]));
    };
    bool prefix = t.option == StringOption::Prefix || t.option == StringOption::Word;
    bool suffix = t.option == StringOption::Suffix || t.option == StringOption::Word;
    if (prefix && !t.begins_arb && m.start > v.zone_first && word_at(m.start - 1)) return false;
    if (suffix && !t.ends_arb && m.end <= v.zone_last && word_at(m.end)) return false;
    return true;
}

bool line_blank_in_zone(std::string_view text, const SearchValues& v) {
    int end = std::min<int>(static_cast<int>(text.size()), v.zone_last + 1);
    for (int c = v.zone_first; c < end; ++c)
        if (text[c] != ' ') return false;
    return true;
}

}  // namespace

bool is_word_character(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 128; }

SearchValues search_values_of(const ViewRecord& view) {
    const ViewSettings& s = view.settings;
    SearchValues v;
    v.wrap = s.wrap;
    v.varblank = s.varblank;
    v.arbchar = s.arbchar;
    v.arb_multi = s.arbchar_multi;
    v.arb_single = s.arbchar_single;
    v.case_ignore = s.case_ignore_targets;
    v.hex = s.hex;
    v.zone_first = s.zone_left - 1;
    v.zone_last = s.zone_right - 1;
    v.trunc = s.trunc - 1;
    return v;
}

void compile_string_term(StringTerm& t, const SearchValues& v) {
    if (v.hex) convert_hex_string(t.text);
    t.given_empty = t.text.empty();
    if (v.case_ignore)
        for (char& c : t.text) c = fold(c);
    // Runs of the first ARBCHAR (and with VARBLANK of blanks) collapse to one.
    std::string s;
    s.reserve(t.text.size());
    for (char c : t.text) {
        bool collapsible = (v.arbchar && c == v.arb_multi) || (v.varblank && c == ' ');
        if (collapsible && !s.empty() && s.back() == c) continue;
        s += c;
    }
    t.multi_count = t.single_count = 0;
    t.begins_arb = t.ends_arb = false;
    if (v.arbchar) {
        for (char c : s) {
            if (c == v.arb_multi) ++t.multi_count;
            else if (c == v.arb_single) ++t.single_count;
        }
        if (t.multi_count > kMaxArbchars || t.single_count > kMaxArbchars)
            raise_error(kErrTooManyArbchars);
        if (!s.empty() && s.front() == v.arb_multi) {
            t.begins_arb = true;
            s.erase(0, 1);
        }
        if (!s.empty() && s.back() == v.arb_multi) {
            t.ends_arb = true;
            s.pop_back();
        }
        // A string of nothing but the first ARBCHAR matches any run; an empty
        // operand is the empty string, which matches once, where trying starts.
        if (s.empty() && !t.given_empty) t.ends_arb = true;
    }
    t.text = std::move(s);
    t.all_blanks = std::all_of(t.text.begin(), t.text.end(), [&](char c) {
        return c == ' ' || (v.arbchar && (c == v.arb_multi || c == v.arb_single));
    });
    t.prefilter = t.prefilter_other = -1;
    if (!t.text.empty() && !(t.negated && v.column) && t.text[0] != ' ' &&
        !(v.arbchar && t.text[0] == v.arb_single)) {
        unsigned char c = static_cast<unsigned char>(t.text[0]);
        t.prefilter = c;
        if (v.case_ignore && std::isalpha(c)) t.prefilter_other = std::toupper(c);
    }
}

bool is_plain_literal(const StringTerm& t, const SearchValues& v) {
    if (t.text.empty() || t.text[0] == ' ' || t.option != StringOption::None || t.negated) return false;
    if (v.arbchar && (t.multi_count > 0 || t.single_count > 0 || t.begins_arb || t.ends_arb)) return false;
    if (v.varblank && t.text.find(' ') != std::string::npos) return false;
    return true;
}

bool match_string(const StringTerm& t, const SearchValues& v, std::string_view line, int first,
                  int last, bool from_end, bool zone_start_only, StringMatch& out) {
    first = std::max(first, v.zone_first);
    last = std::min(last, v.zone_last);
    if (t.text.empty()) {
        // An empty string (after its ARBCHAR ends) matches where trying starts.
        if (first > last + 1 || (first > last && !t.given_empty)) return false;
        int at = from_end && !t.begins_arb ? std::max(first, last) : first;
        out = StringMatch{at, at, {}};
        // The first ARBCHAR alone: one run, to the end of the line within the zone.
        if (t.ends_arb) {
            out.end = std::max(at, std::min(static_cast<int>(line.size()), v.zone_last + 1));
            out.spans.push_back({true, at, out.end - at});
        }
        return option_holds(t, v, line, out);
    }
    if (!t.all_blanks) last = std::min(last, static_cast<int>(line.size()) - 1);
    if (zone_start_only && !t.begins_arb) last = std::min(last, first);
    if (first > last) return false;
    Matcher m(t, v, line);
    const bool literal = !v.arbchar && !v.varblank;
    // A prefilter character is never a blank, so every column tried lies in the line.
    const bool skip_fast = !from_end && t.prefilter >= 0;
    const char pa = static_cast<char>(t.prefilter);
    const char pb = static_cast<char>(t.prefilter_other >= 0 ? t.prefilter_other : t.prefilter);
    for (int i = 0; i <= last - first; ++i) {
        int c = from_end ? last - i : first + i;
        if (skip_fast) {
            const char* p = line.data() + c;
            const char* e = line.data() + last + 1;
            // The first of the two prefilter characters (the same one, or a
            // letter in both cases), found with the library's memchr.
            const void* a = std::memchr(p, pa, static_cast<size_t>(e - p));
            const char* hit = a ? static_cast<const char*>(a) : e;
            if (pb != pa) {
                const void* b = std::memchr(p, pb, static_cast<size_t>(hit - p));
                if (b) hit = static_cast<const char*>(b);
            }
            p = hit;
            if (p == e) break;
            c = static_cast<int>(p - line.data());
            i = c - first;
        } else if (!passes_prefilter(t, v, line, c)) {
            continue;
        }
        if (literal) {
            if (!literal_at(t.text, v, line, c)) continue;
            out.start = c;
            out.end = c + static_cast<int>(t.text.size());
            out.spans.clear();
        } else if (!m.at(c, out)) {
            continue;
        }
        if (!option_holds(t, v, line, out)) continue;
        if (t.begins_arb && !from_end) {
            // The leading run covers what lies between where trying began and the rest.
            out.spans.insert(out.spans.begin(), ArbcharSpan{true, first, c - first});
            out.start = first;
        } else if (t.begins_arb) {
            out.spans.insert(out.spans.begin(), ArbcharSpan{true, c, 0});
        }
        if (t.ends_arb) {
            // The trailing run takes the rest of the line within the zone.
            const int end = std::max(out.end, std::min(static_cast<int>(line.size()), v.zone_last + 1));
            out.spans.push_back({true, out.end, end - out.end});
            out.end = end;
        }
        return true;
    }
    return false;
}

bool evaluate_terms(const CompiledTarget& target, const LineFacts& line, int first, int last,
                    bool from_end, bool zone_start_only, StringMatch& out) {
    const SearchValues& v = target.values;
    const size_t n = target.terms.size();
    // One plain string term, the usual search: its match is the answer.
    if (n == 1 && target.terms[0].kind == TermKind::String && !target.terms[0].negated)
        return match_string(target.terms[0], v, line.text, first, last, from_end, zone_start_only, out);
    for (size_t i = 0; i < n; ++i) {
        const StringTerm& t = target.terms[i];
        bool value = false;
        StringMatch m;
        switch (t.kind) {
            case TermKind::String:
                value = match_string(t, v, line.text, first, last, from_end, zone_start_only, m);
                break;
            case TermKind::Altered: value = line.flags & (kLineChanged | kLineNew); break;
            case TermKind::Changed: value = line.flags & kLineChanged; break;
            case TermKind::New: value = line.flags & kLineNew; break;
            case TermKind::Tagged: value = line.flags & kLineTagged; break;
            case TermKind::Blank: value = line_blank_in_zone(line.text, v); break;
            case TermKind::Select: value = line.level >= t.low && line.level <= t.high; break;
        }
        if (t.negated) value = !value;
        bool last_term = i + 1 == n;
        if (value && (t.connector == Connector::Or || last_term)) {
            if (t.kind == TermKind::String && !t.negated) out = std::move(m);
            return true;
        }
        if (!value && (t.connector == Connector::And || last_term)) return false;
    }
    return false;
}

}  // namespace virno
