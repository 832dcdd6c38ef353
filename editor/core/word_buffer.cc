// The error operand buffer.
#include "editor/core/word_buffer.hh"

#include <algorithm>

namespace virno {

// Keeps one operand for the whole program, cut to 275 characters so the closing zero still fits.
void WordBuffer::assign(std::string_view s) {
    length = std::min(s.size(), kCapacity);
    std::copy_n(s.data(), length, text);
    text[length] = '\0';
}

WordBuffer& word_buffer() {
    static WordBuffer buffer;
    return buffer;
}

}  // namespace virno
