// The last 25 deleted or replaced lines, newest first, for RECOVER.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/core/line_node.hh"

namespace virno {

struct RecoveredLine {
    std::string text;                // full text, leading blanks restored
    uint8_t flags = 0;
    int level = 0;
};

class RecoverStack {
public:
    static constexpr int kDepth = 25;

    // Copies a node on top; the oldest copy is dropped (its storage reused) when full.
    void push(const LineNode& node);
    // The newest line, taken off the stack; false when empty.
    bool pop(RecoveredLine& out);
    int size() const { return count_; }
    // The i-th newest line (0 is the newest), i < size().
    const RecoveredLine& at(int i) const;
    void clear() { count_ = 0; }

private:
    std::array<RecoveredLine, kDepth> slots_;
    int top_ = 0;                    // slot of the newest line
    int count_ = 0;
};

namespace detail {
extern RecoverStack the_recover_stack;  // reached through recover_stack() only
}

// The editor's one stack.
inline RecoverStack& recover_stack() { return detail::the_recover_stack; }

}  // namespace virno
