// Storing macro lines and writing them out again without their skip records.
#include "editor/vexx/macro_text.hh"

#include "editor/vexx/vexx_error.hh"

namespace virno {

// On an error `out` is left untouched, since both checks come before the first store.
int make_macro_line(std::string_view raw, MacroLine& out) {
    size_t i = 0;
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t' || raw[i] == '\f')) ++i;
    std::string_view rest = raw.substr(i);
    if (rest.size() > size_t(kMacroLineMax)) return kErrMacroLineTooLong;
    if (rest.find('\0') != std::string_view::npos) return kErrNullCharacter;
    // The count is 8 bits: a deeper indent keeps its excess blanks in the text,
    // which a line of at most 250 characters can absorb only when there is room.
    if (i > 255) {
        // 260 blanks before 240 characters leave 5 in the text, 245 in all; before 246 characters
        // they would make 251, which is refused.
        if (rest.size() + (i - 255) > size_t(kMacroLineMax)) return kErrMacroLineTooLong;
        out.leading_blanks = 255;
        out.text.assign(i - 255, ' ');
        out.text.append(rest);
        return 0;
    }
    out.leading_blanks = uint8_t(i);
    out.text.assign(rest);
    return 0;
}

int MacroText::load(std::string_view source, int* bad_line) {
    lines.clear();
    // Retired lexemes and labels describe the old lines, so they go with them.
    retired_lexemes.clear();
    labels_known = false;
    single_line = false;
    size_t start = 0;
    int number = 0;
    // `<=` lets an empty source through once, which stores a single empty line.
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        bool last = end == std::string_view::npos;
        if (last) end = source.size();
        std::string_view raw = source.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (last && raw.empty() && number > 0) break;   // text ending in a line feed
        ++number;
        MacroLine line;
        if (int rc = make_macro_line(raw, line)) {
            if (bad_line) *bad_line = number;
            // A text is stored whole or not at all: the lines already accepted are dropped too.
            lines.clear();
            return rc;
        }
        lines.push_back(std::move(line));
        if (last) break;
        start = end + 1;
    }
    return 0;
}

// Nothing is split here, so a line feed stays in the text as an ordinary character. On an error no
// line is left.
int MacroText::load_single(std::string_view text) {
    lines.clear();
    retired_lexemes.clear();
    labels_known = false;
    single_line = true;
    MacroLine line;
    if (int rc = make_macro_line(text, line)) return rc;
    lines.push_back(std::move(line));
    return 0;
}

std::string MacroText::line_as_written(size_t index) const {
    const MacroLine& line = lines.at(index);
    std::string out(line.leading_blanks, ' ');
    const std::string& t = line.text;
    if (!t.empty() && t[0] == '*') return out + t;   // a comment line holds no records
    size_t i = 0;
    while (i < t.size()) {
        char c = t[i];
        // Strings are copied untouched, so a byte in them equal to a record mark is not expanded.
        // An unclosed string runs to the end of the line; a doubled quote passes as two adjacent
        // strings.
        if (c == '\'' || c == '"') {
            size_t end = t.find(c, i + 1);
            end = end == std::string::npos ? t.size() : end + 1;
            out.append(t, i, end - i);
            i = end;
        } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
            size_t k = i + 2;
            int depth = 1;
            while (k < t.size() && depth > 0) {
                if (t[k] == '/' && k + 1 < t.size() && t[k + 1] == '*') { ++depth; k += 2; }
                else if (t[k] == '*' && k + 1 < t.size() && t[k + 1] == '/') { --depth; k += 2; }
                else ++k;
            }
            out.append(t, i, k - i);
            i = k;
        } else if ((c == kSkipThen || c == kSkipElse) && i + 4 <= t.size()) {
            // The record and its keyword are both 4 bytes, so later columns do not move. The
            // keyword comes back in lower case, as the record's other three bytes are not read.
            out += c == kSkipThen ? "then" : "else";
            i += 4;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace virno
