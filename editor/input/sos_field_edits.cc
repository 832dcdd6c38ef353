// The SOS operations that change the field's text: deleting characters and
// words, inserting blanks to a tab stop, shifting the text to the cursor.
#include <algorithm>
#include <string>

#include "editor/input/field_cursor.hh"
#include "editor/input/field_words.hh"
#include "editor/input/sos_operations.hh"
#include "platform/utf8.hh"

namespace virno {
using namespace input;

namespace {

// A buffer grown past the field is cut back to it.
void clip_to_field(CursorState& c) {
    if (static_cast<int>(c.buffer.size()) > c.field_last + 1) c.buffer.resize(static_cast<size_t>(c.field_last + 1));
}

}  // namespace

// The first non-blank comes to the cursor column.
void sos_cursoradjust() {
    require_editable();
    CursorState& c = cur();
    const int first = first_nonblank(c.buffer);
    if (first < 0) return;
    const int at = field_col();
    if (first > at) c.buffer.erase(static_cast<size_t>(at), static_cast<size_t>(first - at));
    else if (first < at) c.buffer.insert(0, static_cast<size_t>(at - first), ' ');
    clip_to_field(c);
    changed();
}

void sos_delback() {
    require_editable();
    CursorState& c = cur();
    if (c.field_col <= 0) return;
    // The whole character left of the cursor; from inside one, one byte.
    const bool inside = platform::char_start(c.buffer, static_cast<size_t>(c.field_col)) != static_cast<size_t>(c.field_col);
    const int at = inside ? c.field_col - 1 : std::max(character_step(c.buffer, c.field_col, -1), 0);
    const int size = static_cast<int>(c.buffer.size());
    if (at < size) c.buffer.erase(static_cast<size_t>(at), static_cast<size_t>(std::min(c.field_col, size) - at));
    changed();
    to_column(at);
}

void sos_delbegin() {
    require_editable();
    CursorState& c = cur();
    const int at = std::min(field_col(), static_cast<int>(c.buffer.size()));
    c.buffer.erase(0, static_cast<size_t>(at));
    changed();
    to_column(0);
}

void sos_delchar() {
    require_editable();
    CursorState& c = cur();
    const int at = field_col();
    if (at < static_cast<int>(c.buffer.size()))
        c.buffer.erase(static_cast<size_t>(at), static_cast<size_t>(character_length(c.buffer, at)));
    changed();
}

void sos_delend() {
    require_editable();
    CursorState& c = cur();
    if (field_col() < static_cast<int>(c.buffer.size())) c.buffer.resize(static_cast<size_t>(field_col()));
    changed();
}

// The word at the cursor and the blanks after it; nothing off a word.
void sos_delword() {
    require_editable();
    CursorState& c = cur();
    const int at = field_col();
    if (at >= static_cast<int>(c.buffer.size()) || c.buffer[static_cast<size_t>(at)] == ' ') return;
    const int from = word_start(c.buffer, at);
    int to = word_end(c.buffer, at) + 1;
    while (to < static_cast<int>(c.buffer.size()) && c.buffer[static_cast<size_t>(to)] == ' ') ++to;
    c.buffer.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    changed();
    to_column(from);
}

// Blanks up to the next tab stop (one blank past the last); the cursor to it.
void sos_instab() {
    require_editable();
    CursorState& c = cur();
    const int at = field_col();
    int next = at + 1;
    for (int s : tab_stops())
        if (s > at) { next = s; break; }
    if (at < static_cast<int>(c.buffer.size())) c.buffer.insert(static_cast<size_t>(at), static_cast<size_t>(next - at), ' ');
    clip_to_field(c);
    changed();
    to_column(next);
}

}  // namespace virno
