// The SOS operations that tell the user something, the beeps and CHECK's
// checksum and warnings, and ABORT, which ends the editor.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/run_state.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "editor/input/field_cursor.hh"
#include "editor/input/field_words.hh"
#include "editor/input/sos_operations.hh"

namespace virno {
using namespace input;

void sos_beep() { beep_now(); }

void sos_errorbeep() {
    if (editor_settings().beep) beep_now();
}

void sos_mousebeep() {
    if (editor_settings().mouse_beep && display().console())
        display().console()->beep(editor_settings().mouse_beep_frequency, editor_settings().mouse_beep_duration);
}

// Two 16-bit sums of character code times position (from 1) over the text up
// to its last non-blank within the truncation column: all of it, and the part
// before the cursor. Then the counts of parentheses and quotes.
void sos_check() {
    ensure_loaded();
    const std::string& s = cur().buffer;
    int end = end_of_text(s);
    if (cur().kind == FieldKind::text) end = std::min(end, current_view().settings.trunc);
    uint16_t all = 0, upto = 0;
    const int at = field_col();
    for (int i = 0; i < end; ++i) {
        const uint16_t term = static_cast<uint16_t>(static_cast<unsigned char>(s[i]) * (i + 1));
        all = static_cast<uint16_t>(all + term);
        if (i < at) upto = static_cast<uint16_t>(upto + term);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "Checksum: %u/%u", all, upto);
    show_message(buf);
    const std::string_view text(s.data(), static_cast<size_t>(end));
    auto count = [&](char c) { return std::count(text.begin(), text.end(), c); };
    if (count('(') != count(')')) show_message("Warning: unbalanced parentheses");
    if (count('\'') % 2) show_message("Warning: unbalanced single quotes");
    if (count('"') % 2) show_message("Warning: unbalanced double quotes");
}

void sos_abort() { abort_editor(); }

}  // namespace virno
