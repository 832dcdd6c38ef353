// The field editor.
#include "vhelp/ui/field_editor.hh"

#include <algorithm>

namespace vhelp {
namespace {

constexpr uint16_t kBackspace = 0x0E08;
constexpr uint8_t kHome = 0x47, kLeft = 0x4B, kRight = 0x4D, kEnd = 0x4F, kIns = 0x52, kDel = 0x53;

// Cursor keys arrive with character 0, or 0xE0 from the grey keys.
bool cursor_key(uint16_t key, uint8_t scan) {
    return (key >> 8) == scan && ((key & 0xFF) == 0 || (key & 0xFF) == 0xE0);
}

}  // namespace

bool FieldEditor::printable(uint16_t key) {
    const uint8_t c = key & 0xFF;
    if (c < 0x20 || c == 0x7F) return false;
    // 0xE0 with scan code 0 is a typed character, while 0x4BE0 is the grey Left key.
    if (c == 0xE0 && (key >> 8) != 0) return false;   // a grey key's prefix
    return true;
}

void FieldEditor::set_width(int width) {
    m_width = std::max(width, 1);
    // The cut is lasting: a wider field later does not bring the text back.
    if (static_cast<int>(m_text.size()) > m_width) m_text.resize(static_cast<size_t>(m_width));
    m_cursor = std::min(m_cursor, m_width - 1);
}

void FieldEditor::set_text(std::string_view text) {
    m_text.assign(text.substr(0, static_cast<size_t>(m_width)));
    m_cursor = std::min(static_cast<int>(m_text.size()), m_width - 1);
}

void FieldEditor::clear() {
    m_text.clear();
    m_cursor = 0;
}

void FieldEditor::place_cursor(int column) { m_cursor = std::clamp(column, 0, m_width - 1); }

// In insert mode a gap before the cursor is filled with blanks: "ab" with the cursor on column 4
// and c typed becomes "ab  c". A full field takes nothing more. In overwrite mode a blank typed
// past the text just moves the cursor, so the text does not grow.
void FieldEditor::type(char c, bool insert_mode) {
    const size_t at = static_cast<size_t>(m_cursor);
    if (insert_mode) {
        if (static_cast<int>(m_text.size()) >= m_width) return;   // the text reaches the last column
        if (at > m_text.size()) m_text.resize(at, ' ');
        m_text.insert(at, 1, c);
    } else if (at < m_text.size()) {
        m_text[at] = c;
    } else if (c != ' ') {
        m_text.resize(at, ' ');
        m_text.push_back(c);
    }
    // The cursor stops on the last column, so in overwrite mode further characters replace that
    // one.
    m_cursor = std::min(m_cursor + 1, m_width - 1);
}

// An editing key that changes nothing, such as Backspace in column 0, still returns true, so the
// caller sees it as used.
bool FieldEditor::edit(uint16_t key, bool& insert_mode) {
    const size_t at = static_cast<size_t>(m_cursor);
    if (key == kBackspace) {
        if (m_cursor == 0) return true;
        // Further right than the column after the text there is no character to erase, and just
        // the cursor moves left.
        if (at <= m_text.size()) m_text.erase(at - 1, 1);
        --m_cursor;
        return true;
    }
    if (cursor_key(key, kHome)) {
        m_cursor = 0;
    } else if (cursor_key(key, kLeft)) {
        if (m_cursor > 0) --m_cursor;
    } else if (cursor_key(key, kRight)) {
        if (m_cursor >= m_width - 1) return true;
        if (at < m_text.size()) ++m_cursor;
        else m_text.resize(at + 1, ' ');   // the end of the text grows by a blank
    } else if (cursor_key(key, kEnd)) {
        m_cursor = std::min(static_cast<int>(m_text.size()), m_width - 1);
    } else if (cursor_key(key, kIns)) {
        insert_mode = !insert_mode;
    } else if (cursor_key(key, kDel)) {
        if (at < m_text.size()) m_text.erase(at, 1);
    } else if (printable(key)) {
        type(static_cast<char>(key & 0xFF), insert_mode);
    } else {
        return false;
    }
    return true;
}

}  // namespace vhelp
