// The one-line field editor of the command line and of the dialogs' entry fields.
// Columns past the text hold nothing (NUL); the cursor may stand there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vhelp {

class FieldEditor {
public:
    explicit FieldEditor(int width = 1) { set_width(width); }

    // The field's columns; a shorter field clips the text.
    void set_width(int width);
    int width() const { return m_width; }

    const std::string& text() const { return m_text; }
    int cursor() const { return m_cursor; }
    // The column of the text's last character, -1 when empty.
    int last() const { return static_cast<int>(m_text.size()) - 1; }

    // Replaces the text; the cursor goes after it.
    void set_text(std::string_view text);
    void clear();
    // Puts the cursor on a column (a click into the field).
    void place_cursor(int column);

    // Edits the field with one key (scan * 256 + character). Insert mode is the
    // caller's, toggled here by Ins. Returns false when the key is not an editing key.
    bool edit(uint16_t key, bool& insert_mode);

    // Keys of the editor, by their codes.
    static bool printable(uint16_t key);

private:
    void type(char c, bool insert_mode);

    std::string m_text;
    int m_cursor = 0;
    int m_width = 1;
};

}  // namespace vhelp
