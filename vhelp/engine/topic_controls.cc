// Control lines: the letter after the control character selects, the rest is the operand.
#include "vhelp/engine/topic_controls.hh"

#include "vhelp/engine/help_format.hh"

namespace vhelp {
namespace {

// Reads the control lines of an expanded topic into a TopicControls. help_topic_controls lifts the
// buffer's hide character, walks the lines through help_line and help_line_text, and sends each
// control line's letter and operand to the field it sets. The walk changes the buffer's hide
// character and line cache, so no other reader may use the buffer meanwhile.
std::string_view drop_leading_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

}  // namespace

bool help_is_control_line(const TopicBuffer& b, std::string_view text) {
    return b.kind == kKindIndexed && !text.empty() && static_cast<uint8_t>(text[0]) == b.control;
}

TopicControls help_topic_controls(TopicBuffer& b) {
    TopicControls c;
    const uint8_t hide = b.hide;
    // help_line starts from the top when hide differs from cached_hide, so an offset cached under
    // the old value is not used.
    b.hide = 0xFF;   // count control lines so that they are seen
    int lines = help_line_count(b);
    for (int n = 1; n <= lines; ++n) {
        // n stays within help_line_count's result for the same hide character, so help_line has a
        // value to dereference.
        std::string_view text = help_line_text(b, *help_line(n, b));
        if (!help_is_control_line(b, text) || text.size() < 2) continue;
        const char letter = static_cast<char>(fold_case(static_cast<uint8_t>(text[1])));
        std::string_view operand = text.substr(2);
        switch (letter) {
            case kCtlToc: c.toc = operand; break;
            case kCtlPopup: c.popup = true; break;
            case kCtlList: c.list = true; break;
            // Blanks go before the cut, so they do not use up the 70 characters.
            case kCtlTitle: c.title = drop_leading_blanks(operand).substr(0, kMaxTitle); break;
            case kCtlSeeAlso:
                while (!operand.empty()) {
                    size_t comma = operand.find(',');
                    std::string_view item = drop_leading_blanks(operand.substr(0, comma));
                    if (!item.empty()) c.see_also.emplace_back(item);
                    operand = comma == std::string_view::npos ? std::string_view() : operand.substr(comma + 1);
                }
                break;
            case kCtlFixed: {
                // At most two digits; the viewer keeps the count below its window's rows.
                int value = 0, digits = 0;
                std::string_view s = drop_leading_blanks(operand);
                // " 123" gives 12, and an operand without a leading digit gives 0.
                while (digits < 2 && digits < static_cast<int>(s.size()) && s[digits] >= '0' && s[digits] <= '9')
                    value = value * 10 + (s[digits++] - '0');
                c.fixed = value;
                break;
            }
            case kCtlPrev: c.prev = operand; break;
            case kCtlNext: c.next = operand; break;
            default: break;
        }
    }
    b.hide = hide;
    return c;
}

}  // namespace vhelp
