// The recover stack: a fixed ring of 25 slots whose strings keep their storage.
#include "editor/core/recover_stack.hh"

namespace virno {

void RecoverStack::push(const LineNode& node) {
    top_ = top_ == 0 ? kDepth - 1 : top_ - 1;
    if (count_ < kDepth) ++count_;
    RecoveredLine& slot = slots_[top_];
    // Assigned, not resized and filled: no byte is written twice.
    const std::string_view stored = node.stored_text();
    if (node.compressed()) {
        slot.text.assign(static_cast<size_t>(node.leading_blanks()), ' ');
        slot.text.append(stored);
    } else {
        slot.text.assign(stored);
    }
    slot.flags = node.flags() & kLineOwnFlags;
    slot.level = node.level();
}

bool RecoverStack::pop(RecoveredLine& out) {
    if (count_ == 0) return false;
    out = slots_[top_];
    top_ = (top_ + 1) % kDepth;
    --count_;
    return true;
}

const RecoveredLine& RecoverStack::at(int i) const { return slots_[(top_ + i) % kDepth]; }

RecoverStack detail::the_recover_stack;

}  // namespace virno
