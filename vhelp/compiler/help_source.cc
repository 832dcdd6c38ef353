// Reader of help sources: directives, inline markup and escapes into SourceTopics.
#include "vhelp/compiler/help_source.hh"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "vhelp/engine/help_format.hh"

namespace vhelp {
namespace {

// Cross-reference text is drawn in the underline colour so that it stands out
// from bold and dim text.
constexpr uint8_t kAttrLink = kAttrUnderline;

// Strips blanks and tabs only; a string of nothing else comes back empty.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Bytes from 0x80 up do not count, as they are code page 437 characters. Tab does count, so
// parse_inline has to handle it before asking.
bool is_control_byte(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Code page 437's bytes 0x80 to 0xFF as Unicode, which the viewer shows them as.
constexpr uint16_t kCodePage437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The UTF-8 sequence at i (its code point and length), or none when the bytes
// there are not one.
bool utf8_at(const std::string& s, size_t i, uint32_t& cp, size_t& len) {
    // The lead byte gives the length and the first bits. 0xC0, 0xC1 and everything above 0xF4
    // cannot begin a valid sequence, and neither can a continuation byte. cp and len may have been
    // changed even when the result is false, so they may be used only after true.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
    else return false;
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: E2 82 A7 goes 0x02, 0x82, 0x20A7.
        cp = (cp << 6) | (d & 0x3F);
    }
    // Indexed by length, the least code point that needs that many bytes. It refuses overlong
    // forms: E0 80 80 decodes to 0, which is below 0x800. Surrogates and values above 0x10FFFF are
    // refused too.
    static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= kLeast[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

// Sources may be written in UTF-8: its characters become the code page 437 bytes
// the viewer shows (a few typographic marks become their ASCII forms). Bytes that
// are not UTF-8 are taken as code page 437 already.
bool to_code_page(const std::string& in, std::string& out, std::string& error) {
    out.clear();
    for (size_t i = 0; i < in.size();) {
        uint32_t cp;
        size_t len;
        // ASCII and bytes that form no UTF-8 sequence pass through one at a time, so a source may
        // mix both encodings. A lone 0x82 stays 0x82, and C3 A9 (U+00E9) becomes the same byte
        // through the table.
        if (static_cast<unsigned char>(in[i]) < 0x80 || !utf8_at(in, i, cp, len)) {
            out.push_back(in[i++]);
            continue;
        }
        i += len;
        const uint16_t* hit = std::find(std::begin(kCodePage437), std::end(kCodePage437), cp);
        if (hit != std::end(kCodePage437)) {
            // The position in the table is the byte less 0x80: U+00E9 is at index 2, which gives
            // 0x82.
            out.push_back(static_cast<char>(0x80 + (hit - kCodePage437)));
        } else if (cp == 0x2018 || cp == 0x2019) {
            out.push_back('\'');
        } else if (cp == 0x201C || cp == 0x201D) {
            out.push_back('"');
        } else if (cp == 0x2013 || cp == 0x2014) {
            out.push_back('-');
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            error = std::string("character ") + hex + " has no form in code page 437, which the viewer shows";
            return false;
        }
    }
    return true;
}

// Turns one source text into topics, line by line. Each line goes either to directive, which
// starts topics and adds control lines, or to text_line, which parses the inline markup. The
// current topic is the last one in m_out.topics, and it may be touched only while m_topic is true.
// Open markup in m_stack and m_link outlives a line, so whatever ends a stretch of text has to
// check and clear it.
class SourceReader {
public:
    SourceReader(const std::string& file, HelpSource& out) : m_out(out) { m_place.file = file; }

    void read(const std::string& text) {
        size_t pos = 0;
        while (pos < text.size()) {
            size_t nl = text.find('\n', pos);
            // The last line need not end in a newline.
            if (nl == std::string::npos) nl = text.size();
            std::string raw = text.substr(pos, nl - pos);
            // Accepts CRLF line ends; a '\r' left in would be refused later as a control
            // character.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            // Counted before anything can fail, so that every message carries the number of its
            // own line, from 1.
            ++m_place.line;
            std::string line, problem;
            if (to_code_page(raw, line, problem))
                read_line(line);
            else
                error(problem);
            pos = nl + 1;
        }
        // No directive follows the last topic, so its open markup and trailing blank lines are
        // dealt with here.
        finish_topic();
    }

private:
    void error(const std::string& message) { m_out.errors.push_back({m_place, message}); }

    void read_line(const std::string& line) {
        // A ".;" line is a comment. It leaves before the markup check, so it may stand in the
        // middle of open markup.
        if (line.size() >= 2 && line[0] == '.' && line[1] == ';') return;
        // Has to be tested before the general '.' case. One dot is dropped, so "..5 mm" becomes
        // the text ".5 mm".
        if (line.size() >= 2 && line[0] == '.' && line[1] == '.') {
            text_line(line.substr(1));
            return;
        }
        if (!line.empty() && line[0] == '.') {
            check_markup_closed("a directive");
            directive(line);
            return;
        }
        text_line(line);
    }

    void directive(const std::string& line) {
        size_t sp = line.find_first_of(" \t");
        // The word runs from after the dot to the first blank and is lowercased, so ".TOPIC Intro"
        // gives "topic" with the operand "Intro".
        std::string word = lower_ascii(line.substr(1, sp == std::string::npos ? std::string::npos : sp - 1));
        std::string rest = sp == std::string::npos ? std::string() : trim(line.substr(sp));
        if (word == "topic") {
            start_topic(rest);
            return;
        }
        // The directives below add to the last topic in m_out, which need not exist yet or may
        // belong to a file read earlier.
        if (!m_topic) {
            error("directive ." + word + " before the first .topic");
            return;
        }
        if (word == "title") {
            if (rest.size() > kMaxTitle)
                error("title longer than " + std::to_string(kMaxTitle) + " characters");
            else if (check_plain(rest, "title"))
                control(kCtlTitle, rest, {});
        } else if (word == "popup" || word == "list") {
            // A stray operand is reported, but the control line is still added without it.
            if (!rest.empty()) error("." + word + " takes no operand");
            control(word == "popup" ? kCtlPopup : kCtlList, "", {});
        } else if (word == "toc" || word == "prev" || word == "next") {
            std::string name = unquote(rest);
            if (name.empty()) {
                error("." + word + " needs a topic name");
                return;
            }
            if (!check_name(name)) return;
            char letter = word == "toc" ? kCtlToc : word == "prev" ? kCtlPrev : kCtlNext;
            // The name is passed twice: as the operand to be written and as a reference for
            // check_help_references to look up.
            control(letter, name, {name});
        } else if (word == "seealso") {
            std::vector<std::string> names;
            size_t p = 0;
            // The "<=" gives an empty piece after a trailing comma one more round, so that it is
            // reported: for "A," p becomes 2, which equals the size. For "A" p also becomes 2, but
            // the size is 1 and the loop ends. An empty operand is caught in the same way.
            while (p <= rest.size()) {
                size_t comma = rest.find(',', p);
                if (comma == std::string::npos) comma = rest.size();
                std::string name = unquote(trim(rest.substr(p, comma - p)));
                if (name.empty()) {
                    error(".seealso has an empty name");
                    return;
                }
                if (!check_name(name)) return;
                names.push_back(name);
                p = comma + 1;
            }
            std::string operand;
            // The operand is rebuilt from the cleaned names, so "A" ,B in the source is written as
            // A, B without the quotes.
            for (const std::string& n : names) operand += (operand.empty() ? "" : ", ") + n;
            control(kCtlSeeAlso, operand, names);
        } else if (word == "fixed") {
            // At most two digits are let through, so stoi below can neither throw nor overflow.
            bool digits = !rest.empty() && rest.size() <= 2 &&
                          std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digits || std::stoi(rest) < 1)
                error(".fixed needs a number of lines from 1 to 99");
            else
                control(kCtlFixed, std::to_string(std::stoi(rest)), {});
        } else {
            error("unknown directive ." + word + " (write .. for a text line that begins with a dot)");
        }
    }

    // Removes one enclosing pair of quotes. A quote on one side only, or a single '"', is left as
    // it is.
    static std::string unquote(const std::string& s) {
        if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
        return s;
    }

    bool check_plain(const std::string& s, const char* what) {
        for (unsigned char c : s)
            if (is_control_byte(c)) {
                error(std::string("control character in ") + what);
                return false;
            }
        return true;
    }

    // A context string must be findable: no NUL or control bytes, and no "!" after
    // its first character, which the lookup would take as a help file name.
    bool check_name(const std::string& name) {
        if (!check_plain(name, "topic name")) return false;
        if (name.find('!', 1) != std::string::npos) {
            error("topic name \"" + name + "\" has a '!', which would name another help file");
            return false;
        }
        return true;
    }

    void start_topic(const std::string& rest) {
        // The previous topic has to be closed while it is still the last one in m_out.topics.
        finish_topic();
        SourceTopic topic;
        topic.place = m_place;
        size_t p = 0;
        while (p < rest.size()) {
            if (rest[p] == ' ' || rest[p] == '\t') {
                ++p;
                continue;
            }
            std::string name;
            if (rest[p] == '"') {
                size_t close = rest.find('"', p + 1);
                if (close == std::string::npos) {
                    error("unclosed '\"' in .topic");
                    return;
                }
                // Quotes let a name contain blanks: "Open file" open gives two names, Open file
                // and open.
                name = rest.substr(p + 1, close - p - 1);
                p = close + 1;
            } else {
                size_t e = rest.find_first_of(" \t", p);
                if (e == std::string::npos) e = rest.size();
                name = rest.substr(p, e - p);
                p = e;
            }
            if (trim(name).empty()) {
                error("empty topic name in .topic");
                continue;
            }
            // A refused name is reported and left out; the other names on the line still count.
            if (check_name(name)) topic.names.push_back(name);
        }
        // With a non-empty operand, each name left out has already had its own message, so only a
        // bare .topic is reported here.
        if (topic.names.empty() && rest.empty()) error(".topic needs at least one name");
        m_topic = true;
        // A topic is added even when none of its names was accepted, so that the lines after it
        // have a place to go and do not each raise an error.
        m_out.topics.push_back(std::move(topic));
    }

    // Blank lines at the end of a topic would only add empty rows to scroll into.
    void finish_topic() {
        if (!m_topic) return;
        check_markup_closed("the end of the topic");
        // parse_inline has already cut trailing blanks, so a source line of nothing but blanks is
        // empty text here as well.
        auto& lines = m_out.topics.back().lines;
        while (!lines.empty() && lines.back().text.empty()) lines.pop_back();
    }

    void control(char letter, const std::string& operand, std::vector<std::string> refs) {
        // A control line is a line too: the control character, the letter, the operand.
        if (operand.size() + 2 > kMaxLineText) {
            error("directive operand longer than " + std::to_string(kMaxLineText - 2) + " characters");
            return;
        }
        m_out.topics.back().controls.push_back({letter, operand, std::move(refs), m_place});
    }

    void text_line(const std::string& raw) {
        if (!m_topic) {
            // Blank lines before the first topic are ignored.
            if (!trim(raw).empty()) error("text before the first .topic");
            return;
        }
        SourceLine line;
        // The line is appended only after it has been parsed, so during parsing its future index
        // is lines.size(). link_body relies on that.
        if (parse_inline(raw, line)) m_out.topics.back().lines.push_back(std::move(line));
        else {   // the error is reported; do not let it run on into later lines
            m_link = PendingLink{};
            m_stack.clear();
        }
    }

    // Text and attributes grow together, which keeps one attribute for each character.
    void put(SourceLine& line, char c, uint8_t attr) {
        line.text.push_back(c);
        line.attrs.push_back(attr);
    }

    // The innermost open markup decides, without combining: in "{b a {u b} c}" the b is underlined
    // and the c is highlighted again.
    uint8_t attr() const { return m_stack.empty() ? kAttrText : m_stack.back(); }

    // Markup may run on over following lines of the same topic; a directive or the
    // end of the topic must not fall inside it.
    void check_markup_closed(const char* before) {
        // Reported where the markup was opened, which is where the author must look.
        if (m_link.active)
            m_out.errors.push_back({m_link.place, std::string("'{l' not closed before ") + before});
        else if (!m_stack.empty())
            m_out.errors.push_back({m_open_place, std::string("'{' not closed before ") + before});
        // Cleared after the report, so that one unclosed brace is not reported again at the next
        // directive and does not colour later text.
        m_link = PendingLink{};
        m_stack.clear();
    }

    bool parse_inline(const std::string& raw, SourceLine& line) {
        size_t i = 0;
        // A cross reference left open by an earlier line takes the text first. If it is still open
        // at the end of this line, i is at raw.size() and the loop below does not run.
        if (m_link.active && !link_body(raw, i, line)) return false;
        while (i < raw.size()) {
            unsigned char c = static_cast<unsigned char>(raw[i]);
            // A backslash escapes only a brace or another backslash. Before anything else it is an
            // ordinary character, so C:\dir needs no doubling.
            if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == '{' || raw[i + 1] == '}' || raw[i + 1] == '\\')) {
                put(line, raw[i + 1], attr());
                i += 2;
            } else if (c == '{') {
                // Markup needs the brace, one letter and a blank, all on the same line; otherwise
                // kind is 0 and the brace is refused. The three characters are skipped together,
                // so the blank is not shown.
                char kind = i + 2 < raw.size() && raw[i + 2] == ' ' ? raw[i + 1] : 0;
                if (kind == 'b' || kind == 'u' || kind == 'd') {
                    if (m_stack.empty()) m_open_place = m_place;
                    m_stack.push_back(kind == 'b' ? kAttrHighlight : kind == 'u' ? kAttrUnderline : kAttrDelimiter);
                    i += 3;
                } else if (kind == 'l') {
                    m_link = PendingLink{};
                    m_link.active = true;
                    m_link.place = m_place;
                    i += 3;
                    if (!link_body(raw, i, line)) return false;
                } else {
                    error("'{' must begin {b, {u, {d or {l and a blank (write \\{ for a brace)");
                    return false;
                }
            } else if (c == '}') {
                if (m_stack.empty()) {
                    error("'}' closes nothing (write \\} for a brace)");
                    return false;
                }
                m_stack.pop_back();
                ++i;
            } else if (c == '\t') {
                // Fills to the next multiple of 8 shown characters, with at least one blank: after
                // 3 characters it adds 5, after 8 it adds 8. Markup does not count towards the
                // column.
                do put(line, ' ', attr());
                while (line.text.size() % 8 != 0);
                ++i;
            } else if (is_control_byte(c)) {
                error("control character in text");
                return false;
            } else {
                put(line, raw[i], attr());
                ++i;
            }
        }
        // Trailing blanks are cut, but not those inside the last hotspot, whose end column would
        // then lie past the text. The end is inclusive and counted from 1, so it equals the number
        // of characters to keep.
        size_t keep = line.links.empty() ? 0 : static_cast<size_t>(line.links.back().end);
        while (line.text.size() > keep && line.text.back() == ' ') {
            line.text.pop_back();
            line.attrs.pop_back();
        }
        // Measured after markup, escapes and trailing blanks are gone, so the limit applies to the
        // shown characters.
        if (line.text.size() > kMaxLineText) {
            error("line longer than " + std::to_string(kMaxLineText) + " characters");
            return false;
        }
        // A no-break space (U+00A0) at the start of a line is refused here too, because the table
        // turns it into 0xFF.
        if (!line.text.empty() && static_cast<unsigned char>(line.text[0]) == 0xFF) {
            error("a line may not begin with the byte 0xFF");
            return false;
        }
        return true;
    }

    // The body of {l text|NAME} or {l NAME} from i: up to its '}' or the end of
    // the line. Each line the text covers gets a hotspot; the target is known and
    // filled in on all of them when the '}' comes.
    bool link_body(const std::string& raw, size_t& i, SourceLine& line) {
        // Columns count from 1: after 4 characters of text the reference starts at 5, and with
        // "abc" shown it ends at 7.
        int start = static_cast<int>(line.text.size()) + 1;
        bool closed = false;
        for (; i < raw.size(); ++i) {
            char c = raw[i];
            // Here '|' can be escaped as well, since a bare one would end the shown text.
            if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == '{' || raw[i + 1] == '}' || raw[i + 1] == '\\' || raw[i + 1] == '|')) {
                ++i;
                if (m_link.bar) m_link.target.push_back(raw[i]);
                else {
                    m_link.shown.push_back(raw[i]);
                    put(line, raw[i], kAttrLink);
                }
            } else if (c == '}') {
                closed = true;
                ++i;
                break;
            } else if (c == '{') {
                error("'{' inside a cross reference (write \\{)");
                return false;
            } else if (c == '|' && !m_link.bar) {
                // Only the first bar separates text from target; a later one becomes part of the
                // target.
                m_link.bar = true;
            } else if (is_control_byte(static_cast<unsigned char>(c))) {
                error("control character in a cross reference");
                return false;
            } else if (m_link.bar) {
                m_link.target.push_back(c);
            } else {
                m_link.shown.push_back(c);
                put(line, c, kAttrLink);
            }
        }
        int end = static_cast<int>(line.text.size());
        // A line that shows nothing of the reference, such as one holding only the rest of its
        // target, gets no hotspot.
        if (end >= start) {
            SourceLink part;
            part.start = start;
            part.end = end;
            part.place = m_link.place;
            line.links.push_back(part);
            // Positions are kept instead of pointers, because the line is moved into the topic
            // later and the vectors may reallocate as they grow.
            m_link.parts.push_back({m_out.topics.back().lines.size(), line.links.size() - 1});
        }
        // The line break counts as a blank, so "{l Open" followed by "file}" refers to "Open
        // file". The caller goes on to the next line with m_link still active.
        if (!closed) {
            (m_link.bar ? m_link.target : m_link.shown).push_back(' ');
            return true;
        }
        // Without a bar the shown text is also the target. Only the target has its blanks
        // collapsed; the text on the line keeps its spacing.
        std::string target = collapse_blanks(m_link.bar ? m_link.target : m_link.shown);
        if (trim(m_link.shown).empty() || target.empty()) {
            error("empty cross reference");
            m_link = PendingLink{};
            return false;
        }
        auto& lines = m_out.topics.back().lines;
        // The line being parsed is not in the topic yet, so an index equal to lines.size() means
        // the local one.
        for (auto [li, ki] : m_link.parts) (li < lines.size() ? lines[li] : line).links[ki].target = target;
        m_link = PendingLink{};
        return true;
    }

    // Trims the ends and reduces each run of blanks to one, so a name still matches when it was
    // spaced out or broken over lines.
    static std::string collapse_blanks(const std::string& s) {
        std::string out;
        for (char c : trim(s)) {
            if ((c == ' ' || c == '\t') && !out.empty() && out.back() == ' ') continue;
            out.push_back(c == '\t' ? ' ' : c);
        }
        return out;
    }

    // What is known of a cross reference while its '}' has not been reached, possibly over several
    // lines. Assigning a fresh one ends it.
    struct PendingLink {
        bool active = false;
        // Set once the '|' is met; from then on characters go to the target and are no longer
        // shown.
        bool bar = false;
        std::string shown, target;
        std::vector<std::pair<size_t, size_t>> parts;   // (line in topic, link in line)
        SourcePlace place;
    };

    // Held by reference, so the caller's HelpSource has to outlive the reader.
    HelpSource& m_out;
    SourcePlace m_place;
    // True once this reader has added a topic; it guards the uses of m_out.topics.back().
    bool m_topic = false;
    std::vector<uint8_t> m_stack;   // attributes of the open {b, {u, {d
    SourcePlace m_open_place;       // where the outermost of them was opened
    PendingLink m_link;             // an {l whose '}' is still to come
};

}  // namespace

void parse_help_source(const std::string& file, const std::string& text, HelpSource& out) {
    // A new reader for each text means that line numbers, open markup and the current topic do not
    // carry over from one file to the next.
    SourceReader(file, out).read(text);
}

void check_help_references(HelpSource& source) {
    // All names are collected before the first lookup, so a reference may point to a topic that
    // comes later or in another source.
    std::unordered_map<std::string, int> names;
    for (const SourceTopic& t : source.topics)
        for (const std::string& n : t.names) names.emplace(lower_ascii(n), 0);
    auto known = [&](const std::string& ref) {
        // The search starts at the second character, so FILE!NAME is accepted without a lookup,
        // while a name that merely begins with '!' has to exist here.
        return ref.find('!', 1) != std::string::npos || names.count(lower_ascii(ref)) != 0;
    };
    for (const SourceTopic& t : source.topics) {
        for (const SourceControl& c : t.controls)
            for (const std::string& r : c.refs)
                if (!known(r)) source.errors.push_back({c.place, "reference to unknown topic \"" + r + "\""});
        for (const SourceLine& l : t.lines)
            for (const SourceLink& k : l.links)
                if (!known(k.target))
                    source.errors.push_back({k.place, "cross reference to unknown topic \"" + k.target + "\""});
    }
}

}  // namespace vhelp
