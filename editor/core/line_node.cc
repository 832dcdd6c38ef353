// Expanding a compressed node and the line work buffer.
#include "editor/core/line_node.hh"

#include "editor/core/program_values.hh"

namespace virno {

// Rebuilds a line's full text from its blank count and stored remainder, for callers that want it
// in their own buffer, as a string or compared.
void LineNode::expand_to(char* out) const {
    int blanks = leading_blanks();
    std::memset(out, ' ', blanks);
    std::string_view s = stored_text();
    std::memcpy(out + blanks, s.data(), s.size());
}

std::string LineNode::text() const {
    std::string s(static_cast<size_t>(length()), ' ');
    expand_to(s.data());
    return s;
}

// Compares without expanding; the length test comes first, so the blank loop and substr stay
// inside `s`.
bool LineNode::text_equals(std::string_view s) const {
    if (static_cast<size_t>(length()) != s.size()) return false;
    int blanks = leading_blanks();
    for (int i = 0; i < blanks; ++i)
        if (s[i] != ' ') return false;
    return stored_text() == s.substr(blanks);
}

bool LineBuffer::assign(std::string_view s) {
    bool whole = s.size() <= text.size();
    size_t n = whole ? s.size() : text.size();
    std::memcpy(text.data(), s.data(), n);
    length = static_cast<int>(n);
    return whole;
}

LineBuffer make_line_buffer() {
    LineBuffer b;
    // The size is fixed here, so a buffer made earlier stays smaller if the maximum later grows.
    b.text.resize(static_cast<size_t>(max_line_length()) + 116);
    return b;
}

}  // namespace virno
