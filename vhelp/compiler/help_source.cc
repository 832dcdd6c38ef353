// Reader of help sources: directives, inline markup and escapes into SourceTopics.
#include "vhelp/compiler/help_source.hh"

#include <algorithm>
#include <unordered_map>

#include "vhelp/engine/help_format.hh"

namespace vhelp {
namespace {

// Cross-reference text is drawn in the underline colour so that it stands out
// from bold and dim text.
constexpr uint8_t kAttrLink = kAttrUnderline;

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string lower_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool is_control_byte(unsigned char c) { return c < 0x20 || c == 0x7F; }

class SourceReader {
public:
    SourceReader(const std::string& file, HelpSource& out) : m_out(out) { m_place.file = file; }

    void read(const std::string& text) {
        size_t pos = 0;
        while (pos < text.size()) {
            size_t nl = text.find('\n', pos);
            if (nl == std::string::npos) nl = text.size();
            std::string line = text.substr(pos, nl - pos);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ++m_place.line;
            read_line(line);
            pos = nl + 1;
        }
        finish_topic();
    }

private:
    void error(const std::string& message) { m_out.errors.push_back({m_place, message}); }

    void read_line(const std::string& line) {
        if (line.size() >= 2 && line[0] == '.' && line[1] == ';') return;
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
        std::string word = lower_ascii(line.substr(1, sp == std::string::npos ? std::string::npos : sp - 1));
        std::string rest = sp == std::string::npos ? std::string() : trim(line.substr(sp));
        if (word == "topic") {
            start_topic(rest);
            return;
        }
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
            control(letter, name, {name});
        } else if (word == "seealso") {
            std::vector<std::string> names;
            size_t p = 0;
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
            for (const std::string& n : names) operand += (operand.empty() ? "" : ", ") + n;
            control(kCtlSeeAlso, operand, names);
        } else if (word == "fixed") {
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
            if (check_name(name)) topic.names.push_back(name);
        }
        if (topic.names.empty() && rest.empty()) error(".topic needs at least one name");
        m_topic = true;
        m_out.topics.push_back(std::move(topic));
    }

    // Blank lines at the end of a topic would only add empty rows to scroll into.
    void finish_topic() {
        if (!m_topic) return;
        check_markup_closed("the end of the topic");
        auto& lines = m_out.topics.back().lines;
        while (!lines.empty() && lines.back().text.empty()) lines.pop_back();
    }

    void control(char letter, const std::string& operand, std::vector<std::string> refs) {
        m_out.topics.back().controls.push_back({letter, operand, std::move(refs), m_place});
    }

    void text_line(const std::string& raw) {
        if (!m_topic) {
            if (!trim(raw).empty()) error("text before the first .topic");
            return;
        }
        SourceLine line;
        if (parse_inline(raw, line)) m_out.topics.back().lines.push_back(std::move(line));
        else {   // the error is reported; do not let it run on into later lines
            m_link = PendingLink{};
            m_stack.clear();
        }
    }

    void put(SourceLine& line, char c, uint8_t attr) {
        line.text.push_back(c);
        line.attrs.push_back(attr);
    }

    uint8_t attr() const { return m_stack.empty() ? kAttrText : m_stack.back(); }

    // Markup may run on over following lines of the same topic; a directive or the
    // end of the topic must not fall inside it.
    void check_markup_closed(const char* before) {
        // Reported where the markup was opened, which is where the author must look.
        if (m_link.active)
            m_out.errors.push_back({m_link.place, std::string("'{l' not closed before ") + before});
        else if (!m_stack.empty())
            m_out.errors.push_back({m_open_place, std::string("'{' not closed before ") + before});
        m_link = PendingLink{};
        m_stack.clear();
    }

    bool parse_inline(const std::string& raw, SourceLine& line) {
        size_t i = 0;
        if (m_link.active && !link_body(raw, i, line)) return false;
        while (i < raw.size()) {
            unsigned char c = static_cast<unsigned char>(raw[i]);
            if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == '{' || raw[i + 1] == '}' || raw[i + 1] == '\\')) {
                put(line, raw[i + 1], attr());
                i += 2;
            } else if (c == '{') {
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
        size_t keep = line.links.empty() ? 0 : static_cast<size_t>(line.links.back().end);
        while (line.text.size() > keep && line.text.back() == ' ') {
            line.text.pop_back();
            line.attrs.pop_back();
        }
        if (line.text.size() > kMaxLineText) {
            error("line longer than " + std::to_string(kMaxLineText) + " characters");
            return false;
        }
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
        int start = static_cast<int>(line.text.size()) + 1;
        bool closed = false;
        for (; i < raw.size(); ++i) {
            char c = raw[i];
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
        if (end >= start) {
            SourceLink part;
            part.start = start;
            part.end = end;
            part.place = m_link.place;
            line.links.push_back(part);
            m_link.parts.push_back({m_out.topics.back().lines.size(), line.links.size() - 1});
        }
        if (!closed) {
            (m_link.bar ? m_link.target : m_link.shown).push_back(' ');
            return true;
        }
        std::string target = collapse_blanks(m_link.bar ? m_link.target : m_link.shown);
        if (trim(m_link.shown).empty() || target.empty()) {
            error("empty cross reference");
            m_link = PendingLink{};
            return false;
        }
        auto& lines = m_out.topics.back().lines;
        for (auto [li, ki] : m_link.parts) (li < lines.size() ? lines[li] : line).links[ki].target = target;
        m_link = PendingLink{};
        return true;
    }

    static std::string collapse_blanks(const std::string& s) {
        std::string out;
        for (char c : trim(s)) {
            if ((c == ' ' || c == '\t') && !out.empty() && out.back() == ' ') continue;
            out.push_back(c == '\t' ? ' ' : c);
        }
        return out;
    }

    struct PendingLink {
        bool active = false;
        bool bar = false;
        std::string shown, target;
        std::vector<std::pair<size_t, size_t>> parts;   // (line in topic, link in line)
        SourcePlace place;
    };

    HelpSource& m_out;
    SourcePlace m_place;
    bool m_topic = false;
    std::vector<uint8_t> m_stack;   // attributes of the open {b, {u, {d
    SourcePlace m_open_place;       // where the outermost of them was opened
    PendingLink m_link;             // an {l whose '}' is still to come
};

}  // namespace

void parse_help_source(const std::string& file, const std::string& text, HelpSource& out) {
    SourceReader(file, out).read(text);
}

void check_help_references(HelpSource& source) {
    std::unordered_map<std::string, int> names;
    for (const SourceTopic& t : source.topics)
        for (const std::string& n : t.names) names.emplace(lower_ascii(n), 0);
    auto known = [&](const std::string& ref) {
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
