// The control lines of a topic, read into what they set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vhelp/engine/topic_buffer.hh"

namespace vhelp {

struct TopicControls {
    std::string toc;                    // c: context string of the table of contents
    bool popup = false;                 // g: shown in a message dialog, never searched
    bool list = false;                  // i: the cursor moves by lines, Enter selects
    std::string title;                  // n: at most 70 characters, leading blanks dropped
    std::vector<std::string> see_also;  // r: context strings, in order
    int fixed = 0;                      // z: lines at the top that do not scroll (0 = none)
    std::string prev;                   // <: context string of the previous topic
    std::string next;                   // >: context string of the next topic
};

// True when a line's text is a control line of this topic (indexed kinds only: the
// text kinds' control character only hides lines).
bool help_is_control_line(const TopicBuffer& buffer, std::string_view text);

// Applies every control line of the topic in order (a later one of the same letter
// wins; SeeAlso lines add up). Letters compare without case; unknown ones are
// ignored. The buffer's hide character is left as it was.
TopicControls help_topic_controls(TopicBuffer& buffer);

}  // namespace vhelp
