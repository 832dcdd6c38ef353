// The profile's lines and commands.
#include "vhelp/app/profile.hh"

#include <span>
#include <vector>

#include "vhelp/app/error_table.hh"
#include "vhelp/app/number_parse.hh"
#include "vhelp/engine/help_format.hh"

namespace vhelp {
namespace {

// A failing operand: abandons the rest of the line.
struct ProfileError {
    int code;
    // The words at fault, already lower-cased by run_profile, or empty when an operand is missing.
    std::string text;
};

// abbrev is the shortest length accepted: {"cursorshape", 8} takes "cursorsh" and any longer
// prefix, but not "cursors".
struct Keyword {
    const char* name;
    uint8_t abbrev;
};

// The comparison is by exact characters, so the word must already be in lower case; run_profile
// lowers the whole line first.
bool matches(std::string_view word, const Keyword& k) {
    const std::string_view name = k.name;
    return word.size() >= k.abbrev && name.starts_with(word);
}

// The keyword a word names, or -1.
int keyword(std::string_view word, std::span<const Keyword> table) {
    // The first match wins, so the order of a table decides when a word fits two of its entries.
    for (size_t i = 0; i < table.size(); ++i)
        if (matches(word, table[i])) return static_cast<int>(i);
    return -1;
}

// '\r' does not count as blank, which is why run_profile removes it from line ends itself.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// The words are views into the text behind s, so that text must outlive them.
std::vector<std::string_view> words_of(std::string_view s) {
    std::vector<std::string_view> words;
    for (;;) {
        while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
        // Blanks are skipped before this test, so trailing blanks give no empty word.
        if (s.empty()) return words;
        size_t end = 0;
        while (end < s.size() && !is_blank(s[end])) ++end;
        words.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
}

// The operands of one command, read in order.
class Operands {
public:
    // Holds views only; the lower-cased line in run_profile stays alive while the command runs.
    explicit Operands(std::vector<std::string_view> words) : m_words(std::move(words)) {}
    std::string_view next() {
        if (m_at >= m_words.size()) throw ProfileError{kErrTooFewOperands, {}};
        return m_words[m_at++];
    }
    bool more() const { return m_at < m_words.size(); }
    // Each command calls this before it stores anything, so a line with surplus operands leaves
    // the settings as they were.
    void done() const {
        if (!more()) return;
        std::string rest;
        // Joins the surplus words with single blanks for the error text, whatever spacing the line
        // had.
        for (size_t i = m_at; i < m_words.size(); ++i) rest.append(i > m_at ? " " : "").append(m_words[i]);
        throw ProfileError{kErrTooManyOperands, rest};
    }
    // Returns the index in the table, so callers depend on the order of the entries they pass.
    int choose(std::span<const Keyword> table) {
        std::string_view w = next();
        int k = keyword(w, table);
        if (k < 0) throw ProfileError{kErrInvalidOperand, std::string(w)};
        return k;
    }
    int number(int maximum, int digits) {
        std::string_view w = next();
        auto n = parse_number(w, maximum, 0, true, digits);
        if (!n) throw ProfileError{kErrInvalidNumber, std::string(w)};
        return *n;
    }

private:
    std::vector<std::string_view> m_words;
    size_t m_at = 0;
};

// The order matters: cmd_mouse takes index 1 as "on".
constexpr Keyword kOnOff[] = {{"off", 3}, {"on", 2}};

void cmd_color(Operands& op, ProfileSettings& s) {
    std::vector<Keyword> areas;
    // The rows keep their order, because the index chosen below is cast straight to a ColorArea.
    for (const ColorAreaRow& row : color_areas()) areas.push_back({row.name, row.abbrev});
    const int area = op.choose(areas);
    const int value = op.number(255, 3);
    op.done();
    // The maximum of 255 asked for above is the largest value a uint8_t holds.
    s.colors.set(static_cast<ColorArea>(area), static_cast<uint8_t>(value));
}

void cmd_cursorshape(Operands& op, ProfileSettings& s) {
    constexpr Keyword kModes[] = {{"auto", 4}, {"user", 4}};
    if (op.choose(kModes) == 0) {
        op.done();
        s.user_shapes = false;
        return;
    }
    int v[4];
    // Start and end line of the normal cursor, then start and end line of the insert cursor.
    for (int& x : v) x = op.number(99, 2);
    // The word is still checked, so anything but OFF or ON here is reported as an invalid operand.
    if (op.more()) op.choose(kOnOff);   // accepted; it changes nothing
    op.done();
    // Packs start into the high byte and end into the low one: 11 and 12 give 0x0B0C. Without the
    // cast to uint8_t, the sign bits of a negative end would overwrite the start byte.
    auto shape = [](int start, int end) {
        return static_cast<uint16_t>((static_cast<uint8_t>(start) << 8) | static_cast<uint8_t>(end));
    };
    s.user_shapes = true;
    s.normal_shape = shape(v[0], v[1]);
    s.insert_shape = shape(v[2], v[3]);
}

void cmd_monitor(Operands& op, ProfileSettings& s) {
    constexpr Keyword kKinds[] = {{"mono", 4}, {"color", 5}};
    const bool mono = op.choose(kKinds) == 0;
    op.done();
    s.mono = mono;
    // This works on the same table that COLOR lines write to, so the order of MONITOR and COLOR
    // lines in the profile matters.
    s.colors.load_defaults(mono);
}

void cmd_mouse(Operands& op, ProfileSettings& s) {
    const bool on = op.choose(kOnOff) == 1;
    // Stays empty when the second operand is absent, so that right_sense then keeps its earlier
    // value.
    std::optional<bool> right;
    if (op.more()) {
        constexpr Keyword kSense[] = {{"left", 4}, {"right", 5}};
        right = op.choose(kSense) == 1;
    }
    op.done();
    s.mouse_enabled = on;
    if (right) s.right_sense = *right;
}

void cmd_printer(Operands& op, ProfileSettings& s) {
    // Both spellings are entries of their own: "lpt1:" is no prefix of "lpt1", and the minimum of
    // 5 keeps "lpt1" from matching the form with the colon.
    constexpr Keyword kDevices[] = {{"lpt1", 4}, {"lpt2", 4}, {"lpt3", 4}, {"com1", 4}, {"com2", 4},
                                    {"lpt1:", 5}, {"lpt2:", 5}, {"lpt3:", 5}, {"com1:", 5}, {"com2:", 5}};
    const int device = op.choose(kDevices);
    op.done();
    s.printer = kDevices[device].name;
}

void cmd_retrace(Operands& op, ProfileSettings& s) {
    constexpr Keyword kModes[] = {{"off", 3}, {"on", 2}, {"bios", 4}};
    const int mode = op.choose(kModes);
    op.done();
    s.retrace = kModes[mode].name;
}

struct ProfileCommand {
    Keyword word;
    void (*run)(Operands&, ProfileSettings&);
};

// The minimum lengths leave no word that fits two commands; only CURSORSHAPE and RETRACE can be
// shortened.
constexpr ProfileCommand kCommands[] = {
    {{"color", 5}, cmd_color},             // COLOR area number
    {{"cursorshape", 8}, cmd_cursorshape}, // CURSORSHAPE AUTO | USER a b c d [OFF|ON]
    {{"monitor", 7}, cmd_monitor},         // MONITOR MONO | COLOR
    {{"mouse", 5}, cmd_mouse},             // MOUSE OFF|ON [LEFT|RIGHT]
    {{"printer", 7}, cmd_printer},         // PRINTER device
    {{"retrace", 4}, cmd_retrace},         // RETRACE OFF|ON|BIOS
};

}  // namespace

void run_profile(std::string_view text, ProfileSettings& settings, const ProfileErrorSink& report) {
    int number = 0;
    while (!text.empty()) {
        // Without a final '\n', lf is npos and the rest of the text is the last line.
        size_t lf = text.find('\n');
        std::string_view raw = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        // Counted before blank and comment lines are skipped, so reported numbers agree with the
        // file.
        ++number;
        // Left in place, the '\r' would stick to the last word and "on\r" would match no keyword.
        if (lf != std::string_view::npos && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string_view line = trim(raw);
        // One pair of equal quotes around the whole line is dropped, so 'monitor mono' runs as
        // monitor mono. The length test keeps a lone quote from pairing with itself.
        if (line.size() >= 2 && (line.front() == '\'' || line.front() == '"') && line.back() == line.front())
            line = trim(line.substr(1, line.size() - 2));
        // The words and operands below point into this string, while an unknown command is
        // reported from line in its original case.
        const std::string lower = lower_ascii(std::string(line));
        if (lower.empty() || lower.front() == '*') continue;
        std::vector<std::string_view> words = words_of(lower);
        size_t first = 0;
        // An optional leading SET is passed over. Only the first three letters are compared, so
        // "s", "se" and "set" all count. words[0] exists because the trimmed line is not empty.
        if (std::string_view("set").starts_with(words[0].substr(0, 3))) first = 1;
        // The line held nothing but the SET word.
        if (first >= words.size()) {
            report(kErrProfileCommand, std::string(line), number);
            continue;
        }
        const ProfileCommand* command = nullptr;
        for (const ProfileCommand& c : kCommands)
            if (matches(words[first], c.word)) command = &c;
        if (!command) {
            report(kErrProfileCommand, std::string(line), number);
            continue;
        }
        Operands operands(std::vector<std::string_view>(words.begin() + static_cast<long>(first) + 1, words.end()));
        try {
            // The handler throws on the first bad operand; catching it inside the loop lets the
            // next line run.
            command->run(operands, settings);
        } catch (const ProfileError& e) {
            report(e.code, e.text, number);
        }
    }
}

}  // namespace vhelp
