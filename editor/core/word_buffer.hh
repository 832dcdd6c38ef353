// The operand of the next error message: a copy of the last word the operand
// readers took, or the text a caller names when it raises an error.
#pragma once

#include <cstddef>
#include <string_view>

namespace virno {

struct WordBuffer {
    static constexpr size_t kCapacity = 275;
    char text[kCapacity + 1] = {};
    size_t length = 0;

    std::string_view view() const { return {text, length}; }
    void assign(std::string_view s);  // cut to kCapacity
    void clear() { assign({}); }
};

WordBuffer& word_buffer();

}  // namespace virno
