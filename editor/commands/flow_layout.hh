// Filling words into lines between margins: the word and sentence rules of FLOW
// (one or two blanks after a word, FORMAT DOUBLE or SINGLE), justification, and
// where each output line starts. No line store here: lines are handed to a sink.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace virno {

struct FlowRules {
    int left = 0;        // the left margin, from 0
    int right = 72;      // the right margin: no line longer than this
    int indent = 0;      // the first line's start, from 0
    int trunc = 512;     // the truncation column: no line past it
    bool justify = false;
    bool double_space = true;
};

// The blanks after `word` when `next` follows: two after a colon, two after a
// sentence end before a capital (FORMAT DOUBLE), else one.
int blanks_after(std::string_view word, std::string_view next, bool double_space);

// Widens the blanks between the first and last non-blank so the line ends at
// column `right` (from 1).
void justify_line(std::string& line, int right);

// Words in, lines out: each finished line goes to the sink with its trailing
// blanks removed (justified first when asked, except the paragraph's last).
class FlowLayout {
public:
    using Sink = std::function<void(const std::string&)>;
    FlowLayout(const FlowRules& rules, Sink sink) : r_(rules), sink_(std::move(sink)) {}
    void add_word(std::string_view word);
    // Emits the paragraph's last line; the next word starts a new paragraph.
    void end_paragraph();

private:
    void emit(bool last);
    FlowRules r_;
    Sink sink_;
    std::string line_;
    std::string previous_;   // the last word added, for the blanks after it
    bool has_words_ = false;
    bool first_line_ = true;
};

}  // namespace virno
