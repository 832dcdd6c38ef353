// The built-in functions that do not read editor state: strings, words,
// conversions, DATE and TIME. One function per row of the table at the end.
#include "editor/vexx/builtins.hh"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "editor/vexx/interpreter.hh"
#include "editor/vexx/name_index.hh"
#include "editor/vexx/number.hh"
#include "editor/vexx/vexx_error.hh"

namespace virno {

// A call's arguments as its row's kinds read them: the text of each given
// one, its number for n, z and p, its character for c and o (upper case for
// o); omitted ones read as 0 and a blank.
struct BuiltinArgs {
    int count = 0;
    bool given[kMaxArguments] = {};
    // Views into the call's values, which must stay alive while the function runs. An argument of
    // kind n, z or p may leave its view empty, so functions read such arguments from n.
    std::string_view s[kMaxArguments];
    int64_t n[kMaxArguments] = {};
    char c[kMaxArguments] = {};
    int64_t cap = 0;   // the longest result: the line length plus 100
};

namespace {

constexpr int64_t kLengthMax = 2147483547;

[[noreturn]] void bad_call() { vexx_raise(kErrInvalidFunctionCall); }

// The counts come from the row, checked once; then each position's kind.
void check_args(const BuiltinEntry& e, const CallArgs& in, BuiltinArgs& a) {
    // Too many or too few arguments fail here, before a kind is looked at, so the loop below never
    // reads past the row's kinds.
    if (in.count > e.max_args || in.count < e.min_args) bad_call();
    a.count = in.count;
    for (size_t i = 0; i < e.max_args; ++i) {
        char k = e.kinds[i];
        // An argument can be inside the count and still be left out, as the second one in
        // "f(a,,b)"; both tests are needed.
        bool present = int(i) < in.count && in.given[i];
        a.given[i] = present;
        if (!present) {
            if (i < e.min_args) bad_call();   // a required argument left out: "f(, 1)"
            a.c[i] = ' ';
            a.n[i] = 0;
            continue;
        }
        int32_t number;
        // The shortcut skips reading the text, so it must repeat the range checks of the default
        // case below: z refuses numbers below 0 and p those below 1.
        if ((k == 'n' || k == 'z' || k == 'p') && in.value(int(i)).cached_number(number)) {
            // A whole number already known: its text is never needed here.
            if ((k == 'z' && number < 0) || (k == 'p' && number < 1)) bad_call();
            a.n[i] = number;
            continue;
        }
        std::string_view v = in.value(int(i)).view();
        a.s[i] = v;
        switch (k) {
        case 's':
            break;
        case 'c':
            // An empty pad is an error, not a blank; the blank comes only from leaving the
            // argument out.
            if (v.size() != 1) bad_call();
            a.c[i] = v[0];
            break;
        case 'o':
            // Only the first letter counts, so "normal" and "N" both give N. As the result is a
            // letter, a blank in c can only mean that the option was omitted.
            if (v.empty() || !std::isalpha(uint8_t(v[0]))) bad_call();
            a.c[i] = char(std::toupper(uint8_t(v[0])));
            break;
        default: {
            int32_t n;
            if (!read_number_value(v, n)) bad_call();
            if (k == 'z' && n < 0) bad_call();
            if (k == 'p' && n < 1) bad_call();
            a.n[i] = n;
        }
        }
    }
}

// Indexed from 0, so callers holding a month of 1 to 12 subtract 1. DATE's default form prints
// just the first three letters.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
// Starts with Sunday because tm_wday counts from Sunday as 0.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Word boundaries: words are separated by blanks only.
struct Word {
    // Byte offsets from 0, with end one past the last character; the length is end - start.
    size_t start, end;
};
// Gives the words from left to right: " ab  c" yields {1, 3} and {5, 6}. An empty or blank string
// yields no words, which callers must test before indexing.
std::vector<Word> split_words(std::string_view s) {
    std::vector<Word> w;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        // Blanks at the end of the string would otherwise add an empty word.
        if (i >= s.size()) break;
        size_t b = i;
        while (i < s.size() && s[i] != ' ') ++i;
        w.push_back({b, i});
    }
    return w;
}

int hexval(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Setting this bit turns A to F into a to f, so one range test serves both cases.
    c = char(c | 0x20);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// x2c / x2d: one or two hex digits, blanks allowed as in hex strings.
int one_hex_byte(std::string_view s) {
    // Blanks may stand only between the digits: "4 1" is read as 41 hex, which is 65, while " 41"
    // is refused.
    if (s.empty() || s.front() == ' ' || s.back() == ' ') bad_call();
    std::string digits;
    for (char c : s) {
        if (c == ' ') continue;
        if (hexval(c) < 0) bad_call();
        digits += c;
    }
    if (digits.empty() || digits.size() > 2) bad_call();
    int v = 0;
    for (char c : digits) v = v * 16 + hexval(c);
    return v;
}

// The values are passed on as long, so each conversion in fmt must be an ld one. Surplus values
// are ignored, which lets short formats leave out b and c.
std::string format(const char* fmt, long a, long b = 0, long c = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

// The clock is read once, so all parts of the result belong to the same moment. Option letters
// without a case fall out of the switch and raise the invalid call error.
std::string run_date(Interpreter& in, char option) {
    HostClock clk = in.host().clock();
    int year = clk.local.tm_year + 1900, month = clk.local.tm_mon + 1, mday = clk.local.tm_mday;
    int yday = day_of_year(year, month, mday);
    char buf[64];
    switch (option) {
    case ' ':
    case 'N':
        // For 5 March 2024 this gives "5 Mar 2024", the day without a leading zero.
        std::snprintf(buf, sizeof buf, "%d %.3s %d", mday, kMonths[month - 1], year);
        return buf;
    case 'B': return std::to_string(base_date(year, yday));
    case 'D': return std::to_string(yday);
    case 'E': return format("%02ld/%02ld/%02ld", mday, month, year % 100);
    // Two digits of the year and three of the day within it: 5 March 2024 is day 65 and gives
    // "24065".
    case 'J': return format("%02ld%03ld", year % 100, yday);
    case 'M': return kMonths[month - 1];
    case 'O': return format("%02ld/%02ld/%02ld", year % 100, month, mday);
    case 'S': return format("%04ld%02ld%02ld", year, month, mday);
    case 'U': return format("%02ld/%02ld/%02ld", month, mday, year % 100);
    case 'W': return kDays[clk.local.tm_wday % 7];
    }
    bad_call();
}

std::string run_time(Interpreter& in, char option) {
    if (option == 'E' || option == 'R') {
        // The stopwatch lives in the interpreter, so it keeps running from one call to the next.
        // The first E or R only starts it and answers "0".
        ElapsedClock& ec = in.clock();
        int64_t now = in.host().elapsed_hundredths();
        if (!ec.started) {
            ec.started = true;
            ec.start = now;
            return "0";
        }
        int64_t d = now - ec.start;
        // A reading below the start is taken as having passed midnight, and a day of 8640000
        // hundredths is added: start 8639900 and now 100 give 200, or 2 seconds.
        if (d < 0) d += 24 * 3600 * 100;
        // R restarts the stopwatch only after the elapsed time was taken; E leaves the start
        // alone, so later calls go on counting from it.
        if (option == 'R') ec.start = now;
        // The clock counts hundredths, and the four zeros fill up to six decimals: 1234 becomes
        // "12.340000".
        return format("%ld.%02ld0000", long(d / 100), long(d % 100));
    }
    HostClock clk = in.host().clock();
    int h = clk.local.tm_hour, m = clk.local.tm_min, s = clk.local.tm_sec;
    switch (option) {
    case ' ':
    case 'N': return format("%02ld:%02ld:%02ld", h, m, s);
    case 'C': {
        char buf[32];
        // Hours 0 and 12 both show as 12: 00:05 is "12:05am", 12:05 is "12:05pm" and 13:05 is
        // "1:05pm".
        std::snprintf(buf, sizeof buf, "%d:%02d%s", h % 12 == 0 ? 12 : h % 12, m, h >= 12 ? "pm" : "am");
        return buf;
    }
    case 'H': return std::to_string(h);
    case 'L': {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%02d0000", h, m, s, clk.hundredths);
        return buf;
    }
    case 'M': return std::to_string(h * 60 + m);
    case 'S': return std::to_string(long(h) * 3600 + m * 60 + s);
    }
    bad_call();
}

// Makes s exactly len long. Left alignment keeps the head and pads behind, right alignment keeps
// the tail and pads in front: "abc" to 2 is "ab" or "bc", to 5 with a dot "abc.." or "..abc". len
// must not be negative, which kind z ensures for the callers' arguments.
std::string pad_to(std::string_view s, int64_t len, char pad, bool left_align) {
    std::string r;
    if (int64_t(s.size()) >= len) {
        return left_align ? std::string(s.substr(0, size_t(len))) : std::string(s.substr(s.size() - size_t(len)));
    }
    if (left_align) {
        r.assign(s);
        r.append(size_t(len) - s.size(), pad);
    } else {
        r.assign(size_t(len) - s.size(), pad);
        r.append(s);
    }
    return r;
}

// A result (or a piece of one) longer than a line may hold.
void need(const BuiltinArgs& a, int64_t n) {
    // Functions that can grow their result far call this before they build it, so a huge length
    // fails without the memory being asked for.
    if (n > a.cap) bad_call();
}

// --- the functions, in the table's order ---

std::string bi_abbrev(Interpreter&, const BuiltinArgs& a) {
    std::string_view info = a.s[0], sh = a.s[1];
    // Without a length the short form's own size is the minimum, so an empty one then matches.
    // With a length of 3, "AB" fails for "ABBREV" although it is a prefix.
    int64_t len = a.given[2] ? a.n[2] : int64_t(sh.size());
    bool ok = sh.size() <= info.size() && info.substr(0, sh.size()) == sh && int64_t(sh.size()) >= len;
    return ok ? "1" : "0";
}

// The number was read as 32 bits but is held in 64, so negating the lowest one, -2147483648, does
// not overflow.
std::string bi_abs(Interpreter&, const BuiltinArgs& a) { return std::to_string(a.n[0] < 0 ? -a.n[0] : a.n[0]); }

std::string bi_arg(Interpreter& in, const BuiltinArgs& a) {
    const auto& args = in.current().args;
    if (!a.given[0]) {
        // The E and O tests need to know which argument is meant, so an option without a number is
        // an error.
        if (a.given[1]) bad_call();
        return std::to_string(args.size());
    }
    size_t i = size_t(a.n[0] - 1);
    // Kind p keeps the number at 1 or more, so the subtraction cannot wrap. A number past the end
    // and an argument left out in the call both count as not existing.
    bool exists = i < args.size() && args[i].has_value();
    if (!a.given[1]) return exists ? *args[i] : std::string();
    if (a.c[1] == 'E') return exists ? "1" : "0";
    if (a.c[1] == 'O') return exists ? "0" : "1";
    bad_call();
}

std::string bi_beep(Interpreter& in, const BuiltinArgs& a) {
    in.host().beep(int(a.n[0]), int(a.n[1]));
    return "";
}

// BITAND, BITOR, BITXOR: byte by byte; the shorter string is padded with the
// pad when one is given, else the longer one's tail stays as it is.
template <class Op> std::string bitwise(const BuiltinArgs& a, Op op) {
    std::string_view x = a.s[0], y = a.given[1] ? a.s[1] : std::string_view();
    // Taking the longer string as the base is harmless to the result, since and, or and exclusive
    // or give the same value with their operands swapped.
    bool swapped = x.size() < y.size();
    std::string_view longer = swapped ? y : x, shorter = swapped ? x : y;
    std::string r(longer);
    for (size_t i = 0; i < r.size(); ++i) {
        unsigned char p, q = uint8_t(longer[i]);
        // BITXOR of "AB" and a single blank turns A into a and then stops, giving "aB"; with a
        // blank as pad it goes on and gives "ab".
        if (i < shorter.size()) p = uint8_t(shorter[i]);
        else if (a.given[2]) p = uint8_t(a.c[2]);
        else break;
        r[i] = char(op(p, q));
    }
    return r;
}
std::string bi_bitand(Interpreter&, const BuiltinArgs& a) {
    return bitwise(a, [](unsigned p, unsigned q) { return p & q; });
}
std::string bi_bitor(Interpreter&, const BuiltinArgs& a) {
    return bitwise(a, [](unsigned p, unsigned q) { return p | q; });
}
std::string bi_bitxor(Interpreter&, const BuiltinArgs& a) {
    return bitwise(a, [](unsigned p, unsigned q) { return p ^ q; });
}

std::string bi_c2d(Interpreter&, const BuiltinArgs& a) {
    // An empty string is answered with an empty result here, while C2X refuses it.
    if (a.s[0].empty()) return "";
    if (a.s[0].size() != 1) bad_call();
    return std::to_string(uint8_t(a.s[0][0]));
}

std::string bi_c2x(Interpreter&, const BuiltinArgs& a) {
    if (a.s[0].size() != 1) bad_call();
    char buf[4];
    // The cast through uint8_t keeps codes above 127 from being sign-extended, so two digits and
    // the closing null always fit in the buffer.
    std::snprintf(buf, sizeof buf, "%02X", unsigned(uint8_t(a.s[0][0])));
    return buf;
}

std::string bi_centre(Interpreter&, const BuiltinArgs& a) {
    std::string_view s = a.s[0];
    int64_t len = a.n[1];
    need(a, len);
    // For "ab" in 5 this is -3 / 2 = -1: one pad on the left and two on the right. For "abcdef" in
    // 3 it is 1, which cuts out "bcd".
    int64_t start = (int64_t(s.size()) - len) / 2;   // truncates toward zero
    std::string r;
    r.reserve(size_t(len));
    if (int64_t(s.size()) < len) {
        // start is 0 or below: a lone surplus pad goes on the right.
        r.append(size_t(-start), a.c[2]);
        r.append(s);
        r.append(size_t(len - int64_t(r.size())), a.c[2]);
    } else {
        r.assign(s.substr(size_t(start), size_t(len)));
    }
    return r;
}

std::string bi_compare(Interpreter&, const BuiltinArgs& a) {
    std::string_view x = a.s[0], y = a.s[1];
    char pad = a.c[2];
    size_t n = std::max(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        // The shorter string is continued with the pad, a blank by default, so "ab" and "ab  "
        // compare equal.
        char p = i < x.size() ? x[i] : pad, q = i < y.size() ? y[i] : pad;
        if (p != q) return std::to_string(i + 1);
    }
    return "0";
}

std::string bi_copies(Interpreter&, const BuiltinArgs& a) {
    // Multiplied in 64 bits and checked before the reserve, so a large count is refused before
    // memory is taken. A count of 0 gives an empty string.
    int64_t total = int64_t(a.s[0].size()) * a.n[1];
    if (total > kLengthMax) bad_call();
    need(a, total);
    std::string r;
    r.reserve(size_t(total));
    for (int64_t i = 0; i < a.n[1]; ++i) r.append(a.s[0]);
    return r;
}

std::string bi_d2c(Interpreter&, const BuiltinArgs& a) {
    if (a.n[0] < 0 || a.n[0] > 255) bad_call();
    return std::string(1, char(a.n[0]));
}

std::string bi_d2x(Interpreter&, const BuiltinArgs& a) {
    if (a.n[0] < 0 || a.n[0] > 255) bad_call();
    char buf[4];
    // No leading zero is written: 10 gives "A", where C2X of the same code gives "0A".
    std::snprintf(buf, sizeof buf, "%X", unsigned(a.n[0]));
    return buf;
}

std::string bi_datatype(Interpreter&, const BuiltinArgs& a) {
    std::string_view s = a.s[0];
    int32_t n;
    if (!a.given[1]) return read_number_value(s, n) ? "NUM" : "CHAR";
    // An empty string passes no type test, but the option must still be a known one. The option is
    // a letter by its kind, so strchr cannot match the list's closing null.
    if (s.empty()) {
        if (!std::strchr("ALMUNW", a.c[1])) bad_call();
        return "0";
    }
    auto all = [&](int (*pred)(int)) {
        for (char c : s)
            if (!pred(uint8_t(c))) return false;
        return true;
    };
    // Codes from 128 up are ruled out before isalnum, whose answer for them depends on the locale.
    auto is_alnum = [](int c) { return (c < 128 && std::isalnum(c)) ? 1 : 0; };
    auto is_lower = [](int c) { return (c >= 'a' && c <= 'z') ? 1 : 0; };
    auto is_upper = [](int c) { return (c >= 'A' && c <= 'Z') ? 1 : 0; };
    auto is_alpha = [](int c) { return ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) ? 1 : 0; };
    switch (a.c[1]) {
    case 'A': return all(is_alnum) ? "1" : "0";
    case 'L': return all(is_lower) ? "1" : "0";
    case 'M': return all(is_alpha) ? "1" : "0";
    case 'U': return all(is_upper) ? "1" : "0";
    case 'N':
    // N and W run the same test, the one that decides between NUM and CHAR when no option is
    // given.
    case 'W': return read_number_value(s, n) ? "1" : "0";
    }
    bad_call();
}

std::string bi_date(Interpreter& in, const BuiltinArgs& a) { return run_date(in, a.c[0]); }

std::string bi_delimit(Interpreter&, const BuiltinArgs& a) {
    static const char kList[] = "/!\"#$%'()*,<=>?@[\\]_`{}~\x7f";
    std::string_view s = a.s[0], t = a.given[1] ? a.s[1] : std::string_view();
    // Takes the first candidate found in neither string: "a/b" rules out the slash and gives
    // "!a/b!", and with "c" as second string "!a/b!c!". When all candidates occur, the result is
    // empty.
    for (const char* p = kList; *p; ++p) {
        char d = *p;
        if (s.find(d) != std::string_view::npos || t.find(d) != std::string_view::npos) continue;
        std::string r(1, d);
        r.append(s);
        r += d;
        if (a.given[1]) {
            r.append(t);
            r += d;
        }
        need(a, int64_t(r.size()));
        return r;
    }
    return "";
}

std::string bi_delstr(Interpreter&, const BuiltinArgs& a) {
    std::string s(a.s[0]);
    size_t start = size_t(a.n[1] - 1);
    if (start >= s.size()) return s;
    // Without a length everything from the start position goes; erase stops at the end of the
    // string, so a length that is too large does no harm. DELSTR of "abcdef", 3, 2 gives "abef".
    size_t len = a.given[2] ? size_t(a.n[2]) : s.size();
    s.erase(start, len);
    return s;
}

std::string bi_delword(Interpreter&, const BuiltinArgs& a) {
    std::string_view s = a.s[0];
    auto w = split_words(s);
    size_t k = size_t(a.n[1] - 1);
    if (k >= w.size()) return std::string(s);
    size_t count = a.given[2] ? size_t(a.n[2]) : w.size();
    if (count == 0) return std::string(s);
    // The min keeps the index on the last word when the count runs past it; the return for a count
    // of 0 above is needed because k + 0 - 1 would point before word k.
    size_t last = std::min(w.size(), k + count) - 1;
    size_t end = w[last].end;
    while (end < s.size() && s[end] == ' ') ++end;   // with the blanks behind it
    std::string r(s.substr(0, w[k].start));
    // The blanks before the deleted words stay and those behind go, so deleting word 2 of "one two
    // three" leaves "one three" with a single blank.
    r.append(s.substr(end));
    return r;
}

std::string bi_dosenv(Interpreter& in, const BuiltinArgs& a) {
    if (a.s[0].size() > 16) return "";
    // Linux names are case-sensitive: the name as given first, then the
    // upper-case name that macros written for DOS and OS/2 use.
    std::string name(a.s[0]);
    std::optional<std::string> v = in.host().environment(name);
    // The second lookup runs only when the first finds no variable; one that is set but empty
    // counts as found.
    if (!v) {
        for (char& c : name) c = char(std::toupper(uint8_t(c)));
        v = in.host().environment(name);
    }
    if (!v) return "";
    need(a, int64_t(v->size()));
    return *v;
}

std::string bi_insert(Interpreter&, const BuiltinArgs& a) {
    std::string_view nw = a.s[0], target = a.s[1];
    int64_t pos = a.n[2];
    int64_t len = a.given[3] ? a.n[3] : int64_t(nw.size());
    need(a, pos + len + int64_t(target.size()));
    char pad = a.c[4];
    std::string r;
    // The new text goes in behind pos characters of the target, and 0 puts it in front. A target
    // shorter than pos is padded first: "x" into "abc" at 5 gives "abc  x".
    if (int64_t(target.size()) >= pos) {
        r.assign(target.substr(0, size_t(pos)));
    } else {
        r.assign(target);
        r.append(size_t(pos) - target.size(), pad);
    }
    r.append(pad_to(nw, len, pad, true));
    if (int64_t(target.size()) > pos) r.append(target.substr(size_t(pos)));
    return r;
}

std::string bi_lastpos(Interpreter&, const BuiltinArgs& a) {
    std::string_view needle = a.s[0], hay = a.s[1];
    if (needle.empty() || needle.size() > hay.size()) return "0";
    size_t start = a.given[2] ? size_t(a.n[2]) : hay.size();
    // This is the last place where a match may begin, counted from 0. For "ab" in "abcab" with
    // start 3 it is min(2, 3) = 2, so the match at 4 is passed over and the answer is 1. The
    // return above keeps both subtractions from wrapping.
    size_t from = std::min(start - 1, hay.size() - needle.size());
    size_t m = hay.rfind(needle, from);
    return m == std::string_view::npos ? "0" : std::to_string(m + 1);
}

std::string bi_left(Interpreter&, const BuiltinArgs& a) {
    need(a, a.n[1]);
    return pad_to(a.s[0], a.n[1], a.c[2], true);
}

std::string bi_length(Interpreter&, const BuiltinArgs& a) { return std::to_string(a.s[0].size()); }

std::string bi_lower(Interpreter&, const BuiltinArgs& a) {
    std::string r(a.s[0]);
    // Only the 26 ASCII letters change, whatever the locale; other bytes pass through.
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return r;
}

std::string bi_max(Interpreter&, const BuiltinArgs& a) {
    int64_t best = a.n[0];
    for (int i = 1; i < a.count; ++i)
        if (a.given[i]) best = std::max(best, a.n[i]);
    return std::to_string(best);
}

std::string bi_min(Interpreter&, const BuiltinArgs& a) {
    int64_t best = a.n[0];
    for (int i = 1; i < a.count; ++i)
        if (a.given[i]) best = std::min(best, a.n[i]);
    return std::to_string(best);
}

std::string bi_overlay(Interpreter&, const BuiltinArgs& a) {
    std::string_view nw = a.s[0], target = a.s[1];
    int64_t pos = a.given[2] ? a.n[2] : 1;
    int64_t len = a.given[3] ? a.n[3] : int64_t(nw.size());
    if (pos + len > kLengthMax) bad_call();
    need(a, std::max(int64_t(target.size()), pos - 1 + len));
    char pad = a.c[4];
    std::string r(target);
    // Fills the gap up to the start position: "XY" over "abc" at 5 first makes "abc ", and the
    // steps below give "abc XY".
    if (int64_t(r.size()) < pos - 1) r.append(size_t(pos - 1) - r.size(), pad);
    std::string piece = pad_to(nw, len, pad, true);
    size_t at = size_t(pos - 1);
    // Makes room for the whole piece before replace, so that replace swaps equal lengths and
    // leaves the text behind the piece where it was.
    if (r.size() < at + piece.size()) r.resize(at + piece.size(), pad);
    r.replace(at, piece.size(), piece);
    return r;
}

std::string bi_pos(Interpreter&, const BuiltinArgs& a) {
    std::string_view needle = a.s[0], hay = a.s[1];
    size_t start = a.given[2] ? size_t(a.n[2] - 1) : 0;
    // An empty needle is never found. The test on start also covers a position beyond the string,
    // before the search runs.
    if (needle.empty() || start > hay.size()) return "0";
    size_t m = hay.find(needle, start);
    return m == std::string_view::npos ? "0" : std::to_string(m + 1);
}

std::string bi_reverse(Interpreter&, const BuiltinArgs& a) { return std::string(a.s[0].rbegin(), a.s[0].rend()); }

std::string bi_right(Interpreter&, const BuiltinArgs& a) {
    need(a, a.n[1]);
    // Keeps or pads up to the right end: "12" in 5 with pad "0" gives "00012", and "12345" in 2
    // gives "45".
    return pad_to(a.s[0], a.n[1], a.c[2], false);
}

std::string bi_sign(Interpreter&, const BuiltinArgs& a) { return a.n[0] < 0 ? "-1" : a.n[0] > 0 ? "1" : "0"; }

std::string bi_space(Interpreter&, const BuiltinArgs& a) {
    std::string_view s = a.s[0];
    int64_t n = a.given[1] ? a.n[1] : 1;
    auto w = split_words(s);
    std::string r;
    for (size_t i = 0; i < w.size(); ++i) {
        // The gap goes before each word but the first, so blanks at both ends vanish. A count of 0
        // runs the words together.
        if (i) {
            need(a, int64_t(r.size()) + n);
            r.append(size_t(n), a.c[2]);
        }
        r.append(s.substr(w[i].start, w[i].end - w[i].start));
    }
    return r;
}

std::string bi_strip(Interpreter&, const BuiltinArgs& a) {
    std::string_view s = a.s[0];
    char opt = a.c[1], ch = a.given[2] ? a.c[2] : ' ';
    // A blank means the option was omitted, and works like B: both loops below run.
    if (opt != ' ' && opt != 'B' && opt != 'L' && opt != 'T') bad_call();
    size_t b = 0, e = s.size();
    if (opt != 'T')
        while (b < e && s[b] == ch) ++b;
    if (opt != 'L')
        while (e > b && s[e - 1] == ch) --e;
    return std::string(s.substr(b, e - b));
}

std::string bi_substr(Interpreter&, const BuiltinArgs& a) {
    std::string_view s = a.s[0];
    size_t start = size_t(a.n[1] - 1);
    // Without a length the rest of the string is taken, or nothing when the start lies beyond it.
    // A given length is always filled: "abc" from 2 for 4 with a dot gives "bc..".
    int64_t len = a.given[2] ? a.n[2] : (start < s.size() ? int64_t(s.size() - start) : 0);
    need(a, len);
    std::string r = start < s.size() ? std::string(s.substr(start, size_t(len))) : std::string();
    if (int64_t(r.size()) < len) r.append(size_t(len) - r.size(), a.c[3]);
    return r;
}

std::string bi_subword(Interpreter&, const BuiltinArgs& a) {
    std::string_view s = a.s[0];
    auto w = split_words(s);
    size_t k = size_t(a.n[1] - 1);
    if (k >= w.size()) return "";
    size_t count = a.given[2] ? size_t(a.n[2]) : w.size();
    if (count == 0) return "";
    size_t last = std::min(w.size(), k + count) - 1;
    // One slice from the first word's start to the last one's end, so the blanks between the words
    // stay as they were and those outside are dropped.
    return std::string(s.substr(w[k].start, w[last].end - w[k].start));
}

std::string bi_time(Interpreter& in, const BuiltinArgs& a) { return run_time(in, a.c[0]); }

std::string bi_translate(Interpreter&, const BuiltinArgs& a) {
    std::string r(a.s[0]);
    // With neither table the call is an upper-casing, even if a pad was given.
    if (!a.given[1] && !a.given[2]) {
        for (char& c : r)
            if (c >= 'a' && c <= 'z') c = char(c - 32);
        return r;
    }
    std::string_view out = a.given[1] ? a.s[1] : std::string_view();
    char pad = a.c[3];
    if (!a.given[2]) {
        for (char& c : r) {
            // Without an input table the character's own code is the index: A, code 65, becomes
            // the output table's character at offset 65, or the pad if the table is shorter.
            size_t i = uint8_t(c);
            c = i < out.size() ? out[i] : pad;
        }
        return r;
    }
    std::string_view tin = a.s[2];
    for (char& c : r) {
        // The first occurrence in the input table decides when a character stands there twice.
        // Characters not in it stay: "abc" with output "12" and input "ab" gives "12c".
        size_t i = tin.find(c);
        if (i == std::string_view::npos) continue;
        c = i < out.size() ? out[i] : pad;
    }
    return r;
}

std::string bi_upper(Interpreter&, const BuiltinArgs& a) {
    std::string r(a.s[0]);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return r;
}

std::string bi_verify(Interpreter&, const BuiltinArgs& a) {
    std::string_view s = a.s[0], ref = a.s[1];
    char opt = a.c[2];
    if (opt != ' ' && opt != 'N' && opt != 'M') bad_call();
    size_t start = a.given[3] ? size_t(a.n[3] - 1) : 0;
    for (size_t i = start; i < s.size(); ++i) {
        bool in_ref = ref.find(s[i]) != std::string_view::npos;
        // M stops at the first character that is in the reference, N or no option at the first
        // that is not: "12a4" against the ten digits gives 3. The position counts from the
        // string's start even when a later start is given.
        if (opt == 'M' ? in_ref : !in_ref) return std::to_string(i + 1);
    }
    return "0";
}

// WORD, WORDINDEX, WORDLENGTH: the nth word, where it starts, how long it is.
std::string bi_word(Interpreter&, const BuiltinArgs& a) {
    auto w = split_words(a.s[0]);
    size_t k = size_t(a.n[1] - 1);
    if (k >= w.size()) return "";
    return std::string(a.s[0].substr(w[k].start, w[k].end - w[k].start));
}

std::string bi_wordindex(Interpreter&, const BuiltinArgs& a) {
    auto w = split_words(a.s[0]);
    size_t k = size_t(a.n[1] - 1);
    // Counts characters, not words, and from 1: the first word of "  ab" is at 3.
    return k < w.size() ? std::to_string(w[k].start + 1) : "0";
}

std::string bi_wordlength(Interpreter&, const BuiltinArgs& a) {
    auto w = split_words(a.s[0]);
    size_t k = size_t(a.n[1] - 1);
    return k < w.size() ? std::to_string(w[k].end - w[k].start) : "0";
}

std::string bi_wordpos(Interpreter&, const BuiltinArgs& a) {
    std::string_view phrase = a.s[0], s = a.s[1];
    auto pw = split_words(phrase), sw = split_words(s);
    int64_t start = a.given[2] ? a.n[2] : 1;
    // The row's kind is n here, not p, so 0 and negative starts get this far and are raised to 1;
    // otherwise the index below would wrap.
    if (start < 1) start = 1;
    if (pw.empty()) return "0";
    // The bound keeps sw[i + j] inside the list. Comparing word by word makes the number of blanks
    // irrelevant: "b c" is found in "a b   c" at word 2.
    for (size_t i = size_t(start - 1); i + pw.size() <= sw.size(); ++i) {
        bool match = true;
        for (size_t j = 0; j < pw.size() && match; ++j)
            match = s.substr(sw[i + j].start, sw[i + j].end - sw[i + j].start) ==
                    phrase.substr(pw[j].start, pw[j].end - pw[j].start);
        if (match) return std::to_string(i + 1);
    }
    return "0";
}

std::string bi_words(Interpreter&, const BuiltinArgs& a) { return std::to_string(split_words(a.s[0]).size()); }

std::string bi_x2c(Interpreter&, const BuiltinArgs& a) { return std::string(1, char(one_hex_byte(a.s[0]))); }

std::string bi_x2d(Interpreter&, const BuiltinArgs& a) { return std::to_string(one_hex_byte(a.s[0])); }

std::string bi_xrange(Interpreter&, const BuiltinArgs& a) {
    int from = a.given[0] ? uint8_t(a.c[0]) : 0, to = a.given[1] ? uint8_t(a.c[1]) : 255;
    std::string r;
    // Counts modulo 256, so a range may pass the end: from 254 to 1 gives the codes 254, 255, 0
    // and 1. The test follows the append, so equal ends give one character and the default gives
    // all 256.
    for (int c = from;; c = (c + 1) & 255) {
        r += char(c);
        if (c == to) break;
    }
    need(a, int64_t(r.size()));
    return r;
}

// The table: name, fewest and most arguments, each position's kind, function.
constexpr BuiltinEntry kBuiltins[] = {
    {"abbrev", 2, 3, "ssz", bi_abbrev},            // short is a prefix of info, at least length long
    {"abs", 1, 1, "n", bi_abs},
    {"arg", 0, 2, "po", bi_arg},                   // count, one argument, or E/O test
    {"beep", 2, 2, "zz", bi_beep},                 // frequency, duration
    {"bitand", 1, 3, "ssc", bi_bitand},
    {"bitor", 1, 3, "ssc", bi_bitor},
    {"bitxor", 1, 3, "ssc", bi_bitxor},
    {"c2d", 1, 1, "s", bi_c2d},                    // one character's code
    {"c2x", 1, 1, "s", bi_c2x},                    // one character in hex
    {"center", 2, 3, "szc", bi_centre},
    {"centre", 2, 3, "szc", bi_centre},
    {"compare", 2, 3, "ssc", bi_compare},          // 0, or the first differing position
    {"copies", 2, 2, "sz", bi_copies},
    {"d2c", 1, 1, "n", bi_d2c},                    // 0-255 to a character
    {"d2x", 1, 1, "n", bi_d2x},                    // 0-255 to hex
    {"datatype", 1, 2, "so", bi_datatype},         // NUM/CHAR, or a type test
    {"date", 0, 1, "o", bi_date},
    {"delimit", 1, 2, "ss", bi_delimit},           // wraps in a delimiter neither string holds
    {"delstr", 2, 3, "spz", bi_delstr},
    {"delword", 2, 3, "spz", bi_delword},
    {"dosenv", 1, 1, "s", bi_dosenv},              // environment variable
    {"insert", 2, 5, "sszzc", bi_insert},
    {"lastpos", 2, 3, "ssp", bi_lastpos},
    {"left", 2, 3, "szc", bi_left},
    {"length", 1, 1, "s", bi_length},
    {"lower", 1, 1, "s", bi_lower},
    {"max", 1, 10, "nnnnnnnnnn", bi_max},
    {"min", 1, 10, "nnnnnnnnnn", bi_min},
    {"overlay", 2, 5, "sspzc", bi_overlay},
    {"pos", 2, 3, "ssp", bi_pos},
    {"reverse", 1, 1, "s", bi_reverse},
    {"right", 2, 3, "szc", bi_right},
    {"sign", 1, 1, "n", bi_sign},
    {"space", 1, 3, "szc", bi_space},
    {"strip", 1, 3, "soc", bi_strip},
    {"substr", 2, 4, "spzc", bi_substr},
    {"subword", 2, 3, "spz", bi_subword},
    {"time", 0, 1, "o", bi_time},
    {"translate", 1, 4, "sssc", bi_translate},
    {"upper", 1, 1, "s", bi_upper},
    {"verify", 2, 4, "ssop", bi_verify},           // first character (not) in reference
    {"word", 2, 2, "sp", bi_word},
    {"wordindex", 2, 2, "sp", bi_wordindex},
    {"wordlength", 2, 2, "sp", bi_wordlength},
    {"wordpos", 2, 3, "ssn", bi_wordpos},
    {"words", 1, 1, "s", bi_words},
    {"x2c", 1, 1, "s", bi_x2c},                    // one or two hex digits to a character
    {"x2d", 1, 1, "s", bi_x2d},                    // one or two hex digits to 0-255
    {"xrange", 0, 2, "cc", bi_xrange},
};

}  // namespace

// The span points at a constant array that lasts for the whole run, so callers may keep it and the
// rows in it.
std::span<const BuiltinEntry> builtin_table() { return kBuiltins; }

int day_of_year(int year, int month, int mday) {
    // Days before each month in a year without a leap day; month must be 1 to 12. The fifth of
    // February is 5 + 31 = 36.
    static const int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int d = mday + kBefore[month - 1];
    if (month >= 3 && year % 4 == 0) ++d;
    return d;
}

long base_date(int year, int day) {
    long C = year / 100, y = year % 100;
    // Takes whole centuries, then whole years, then the day. The term (C + 3) / 4 adds one day for
    // each earlier century whose first year is a leap year. Day 1 of 2000 gives 730480 + 5 - 367 +
    // 0 + 1 = 730119.
    long b = C * 36524 + (C + 3) / 4 - 367 + y * 365 + day;
    if (y != 0) {
        // Leap days of the earlier years in the century, then one for the century's first year if
        // its number divides by 4. Day 1 of 2001 gets 0 + 1 here and comes to 730485, 366 days
        // after day 1 of 2000.
        b += (y - 1) / 4;
        if (C % 4 == 0) b += 1;
    }
    return b;
}

const BuiltinEntry* find_builtin(std::string_view name) {
    // Built on the first lookup and kept for the later ones; the table is constant, so the index
    // never needs a rebuild.
    static const NameIndex<BuiltinEntry> index{builtin_table()};
    return index.find(name);
}

std::string run_builtin(Interpreter& in, const BuiltinEntry& row, const CallArgs& args) {
    BuiltinArgs a;
    check_args(row, args, a);
    // Must be set before the function runs, since need() compares with it and its initial 0 would
    // refuse every result that is not empty.
    a.cap = int64_t(in.host().max_line_length()) + 100;
    std::string r = row.function(in, a);
    // Catches results from functions that do not call need() themselves.
    if (int64_t(r.size()) > a.cap) bad_call();
    return r;
}

std::optional<std::string> call_builtin_function(Interpreter& in, std::string_view name, const CallArgs& args,
                                                 bool& found) {
    const BuiltinEntry* it = find_builtin(name);
    // Lets the caller tell a name that is no built-in from a call that ran. A bad call to a known
    // function does not return here; it raises its error.
    found = it != nullptr;
    if (it == nullptr) return std::nullopt;
    return run_builtin(in, *it, args);
}

}  // namespace virno
