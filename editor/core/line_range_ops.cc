// Copying and deleting runs of lines, one line operation at a time.
#include "editor/core/line_range_ops.hh"

#include <string>

#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"

namespace virno {

int copy_lines_after(const LineNode* first, LineNumber count, uint8_t add_flags) {
    std::string text;
    const LineNode* node = first;
    for (LineNumber i = 0; i < count && node && node->next(); ++i) {
        poll_break();
        text.resize(static_cast<size_t>(node->length()));
        node->expand_to(text.data());
        const uint8_t flags = static_cast<uint8_t>(((node->flags() & kLineOwnFlags) | add_flags) & ~kLinePendingInput);
        // The next source node is taken before the copy goes in: a copy made
        // right after the source's last line must not be read again.
        const LineNode* next = node->next();
        if (int err = insert_line(text, node->level(), flags)) return err;
        node = next;
    }
    return 0;
}

int delete_lines(LineNumber count) {
    for (LineNumber i = 0; i < count && !at_range_bottom(); ++i) {
        poll_break();
        if (int err = delete_line()) return err;
    }
    return 0;
}

}  // namespace virno
