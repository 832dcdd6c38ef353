// The word rules of FLOW and the filling of lines.
#include "editor/commands/flow_layout.hh"

#include <algorithm>
#include <cctype>

namespace virno {

int blanks_after(std::string_view word, std::string_view next, bool double_space) {
    if (!double_space) return 1;
    // Closing quotes and parentheses after the punctuation do not count.
    while (!word.empty() && (word.back() == '"' || word.back() == '\'' || word.back() == ')')) word.remove_suffix(1);
    if (word.empty()) return 1;
    const char last = word.back();
    if (last == ':') return 2;
    bool sentence = last == '!' || last == '?';
    // The length counts the full stop, so initials and short titles do not end a sentence: "J."
    // (2) fails, "Mrs." (4) fails on its M, while "end." (4) and "Maria." (6) pass.
    if (last == '.') sentence = word.size() >= 5 || (word.size() >= 3 && word.front() != 'M');
    const bool capital = !next.empty() && std::isupper(static_cast<unsigned char>(next.front()));
    return sentence && capital ? 2 : 1;
}

// Blanks before the first word are not gaps, so the indent keeps its width; in a double blank each
// blank is a gap of its own.
void justify_line(std::string& line, int right) {
    const size_t first = line.find_first_not_of(' ');
    const size_t last = line.find_last_not_of(' ');
    if (first == std::string::npos) return;
    const int extra = right - static_cast<int>(last + 1);
    int gaps = 0;
    for (size_t i = first; i < last; ++i) gaps += line[i] == ' ';
    if (extra <= 0 || gaps <= 0) return;
    const int each = extra / gaps;
    int remainder = extra % gaps;
    // Spreads the remainder over every step-th gap: 7 extra over 5 gaps gives each 1, remainder 2,
    // step 2, so gaps 2 and 4 get one more. The remainder is below gaps, so step is at least 1
    // whenever it divides.
    const int step = remainder > 0 ? gaps / remainder : 0;
    std::string out(line, 0, first);
    int blank = 0;
    for (size_t i = first; i <= last; ++i) {
        out += line[i];
        if (line[i] != ' ' || i == last) continue;
        ++blank;
        int widen = each;
        if (remainder > 0 && blank % step == 0) {
            ++widen;
            --remainder;
        }
        out.append(static_cast<size_t>(widen), ' ');
    }
    line = std::move(out);
}

void FlowLayout::add_word(std::string_view word) {
    const int w = static_cast<int>(word.size());
    if (has_words_) {
        const int sep = blanks_after(previous_, word, r_.double_space);
        // Only a word joining others is tested; one wider than the right margin still gets a line
        // to itself.
        if (static_cast<int>(line_.size()) + sep + w <= r_.right) {
            line_.append(static_cast<size_t>(sep), ' ');
            line_ += word;
            previous_ = word;
            return;
        }
        emit(false);
    }
    // A new line: the paragraph indent first, the left margin after it, never so
    // far right that the word would pass the truncation column.
    int start = first_line_ ? r_.indent : std::min(r_.left, r_.trunc - w);
    line_.assign(static_cast<size_t>(std::max(start, 0)), ' ');
    line_ += word;
    previous_ = word;
    has_words_ = true;
}

void FlowLayout::end_paragraph() {
    if (has_words_) emit(true);
    // Must follow emit, which clears the flag.
    first_line_ = true;
}

void FlowLayout::emit(bool last) {
    if (r_.justify && !last) justify_line(line_, r_.right);
    const size_t end = line_.find_last_not_of(' ');
    if (end != std::string::npos) {
        line_.resize(end + 1);
        // The sink gets a reference to line_, which is cleared next, so it must copy what it
        // keeps.
        sink_(line_);
    }
    line_.clear();
    has_words_ = false;
    first_line_ = false;
}

}  // namespace virno
