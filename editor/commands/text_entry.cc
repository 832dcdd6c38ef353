// Typing rules for one character, word wrap, and typing at the screen cursor.
#include "editor/commands/text_entry.hh"

#include <algorithm>
#include <cctype>
#include <optional>

#include "editor/command/command_table.hh"
#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/commands/column_commands.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "platform/utf8.hh"

namespace virno {
namespace {

int hex_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Full means the last position of the field holds a non-blank.
bool field_full(const TypedField& f) {
    return static_cast<int>(f.text.size()) >= f.max_length &&
           f.max_length > 0 && f.text[static_cast<size_t>(f.max_length - 1)] != ' ';
}

// Whether the field's last n positions are blank, so n bytes can push in.
bool room_for(const TypedField& f, int n) {
    for (int i = std::max(f.max_length - n, 0); i < f.max_length; ++i)
        if (i < static_cast<int>(f.text.size()) && f.text[static_cast<size_t>(i)] != ' ') return false;
    return true;
}

void pad_to(std::string& s, int n) {
    if (static_cast<int>(s.size()) < n) s.resize(static_cast<size_t>(n), ' ');
}

// After an insertion into a field that was not full: the blank pushed off the
// field's last position goes, and text beyond the field stays where it was.
void drop_pushed_blank(TypedField& f, int n = 1) {
    const int over = static_cast<int>(f.text.size()) - f.max_length;
    if (over > 0) f.text.erase(static_cast<size_t>(f.max_length), static_cast<size_t>(std::min(over, n)));
}

// After a character was overtyped by a shorter one: text beyond the field
// stays where it was, n blanks filling the field's end.
void keep_text_beyond(TypedField& f, int n) {
    if (static_cast<int>(f.text.size()) + n > f.max_length && static_cast<int>(f.text.size()) > f.max_length - n)
        f.text.insert(static_cast<size_t>(f.max_length - n), static_cast<size_t>(n), ' ');
}

// Types a character of one or more bytes (not in a hex half).
int type_bytes(TypedField& f, std::string_view ch, const TypingRules& rules) {
    const int n = static_cast<int>(ch.size());
    if (f.cursor + n > f.max_length) return kTypingRefused;
    const size_t at = static_cast<size_t>(f.cursor);
    if (rules.insert) {
        if (!room_for(f, n)) return kTypingRefused;
        pad_to(f.text, f.cursor);
        f.text.insert(at, ch);
        drop_pushed_blank(f, n);
    } else {
        pad_to(f.text, f.cursor + 1);
        int old = 1;
        if (rules.utf8) old = std::max(platform::decode_utf8(f.text, at).length, 1);
        old = std::min(old, f.max_length - f.cursor);
        if (n > old && !room_for(f, n - old)) return kTypingRefused;
        f.text.replace(at, static_cast<size_t>(old), ch);
        if (n > old) drop_pushed_blank(f, n - old);
        else if (n < old) keep_text_beyond(f, old - n);
    }
    f.changed = true;
    f.cursor += n;
    return 0;
}

void trim_right(std::string& s) { s.erase(s.find_last_not_of(' ') + 1); }

}  // namespace

int type_character(TypedField& f, char ch, const TypingRules& rules) {
    return type_character(f, std::string_view(&ch, 1), rules);
}

int type_character(TypedField& f, std::string_view bytes, const TypingRules& rules) {
    if (f.cursor < 0 || f.cursor >= f.max_length) return kErrImproperCursorPosition;
    if (bytes.empty()) return 0;
    char ch = bytes[0];
    if (bytes.size() > 1) {
        if (f.hex != HexHalf::none) return kTypingRefused;
        return type_bytes(f, bytes, rules);
    }
    if (rules.upper && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    const size_t at = static_cast<size_t>(f.cursor);
    if (f.hex != HexHalf::none) {
        const int digit = hex_value(ch);
        if (digit < 0) return kTypingRefused;
        if (f.hex == HexHalf::high && rules.insert) {
            // A new character whose high digit is the one typed.
            if (field_full(f)) return kTypingRefused;
            pad_to(f.text, f.cursor);
            f.text.insert(at, 1, static_cast<char>(digit << 4));
            drop_pushed_blank(f);
        } else {
            pad_to(f.text, f.cursor + 1);
            unsigned char old = static_cast<unsigned char>(f.text[at]);
            old = f.hex == HexHalf::high ? static_cast<unsigned char>((old & 0x0f) | (digit << 4))
                                         : static_cast<unsigned char>((old & 0xf0) | digit);
            f.text[at] = static_cast<char>(old);
        }
        if (f.hex == HexHalf::high) {
            f.hex = HexHalf::low;
        } else {
            f.hex = HexHalf::high;
            ++f.cursor;
        }
        f.changed = true;
        return 0;
    }
    return type_bytes(f, std::string_view(&ch, 1), rules);
}

bool wrap_triggered(std::string_view after, int typed_at, bool inserted, int margin_right) {
    auto nonblank = [&](int i) { return i >= 0 && i < static_cast<int>(after.size()) && after[static_cast<size_t>(i)] != ' '; };
    if (typed_at > margin_right && nonblank(typed_at)) return true;
    // An insertion at or left of the margin pushed the margin's character past it.
    return inserted && typed_at <= margin_right && nonblank(margin_right + 1);
}

std::optional<WrapResult> word_wrap(const WrapLines& in, const WrapSettings& s) {
    const std::string& line = in.line;
    int p = std::max(s.margin_right + 1, in.typed_at);
    if (p >= static_cast<int>(line.size()) || line[static_cast<size_t>(p)] == ' ') {
        // Nothing crosses the margin at that column: look back to the last non-blank.
        const size_t last = line.find_last_not_of(' ');
        if (last == std::string::npos || static_cast<int>(last) <= s.margin_right) return std::nullopt;
        p = static_cast<int>(last);
    }
    while (p > 0 && line[static_cast<size_t>(p - 1)] != ' ') --p;
    if (p <= s.margin_left) return std::nullopt;

    WrapResult r;
    r.line = line.substr(0, static_cast<size_t>(p));
    trim_right(r.line);
    std::string moved = line.substr(static_cast<size_t>(p));
    const std::string indent(static_cast<size_t>(s.margin_left), ' ');
    const bool cursor_moves = in.cursor >= p;
    int moved_cursor = s.margin_left + (in.cursor - p);

    if (s.insert && in.next) {
        const std::string& next = *in.next;
        const size_t first = next.find_first_not_of(' ');
        std::string word = moved;
        trim_right(word);
        std::string rest = next.substr(std::min(next.size(), static_cast<size_t>(s.margin_left)));
        trim_right(rest);
        const bool starts_at_margin = first == static_cast<size_t>(s.margin_left) &&
                                      std::isalpha(static_cast<unsigned char>(next[first]));
        // The word, one blank and the next line's text must end at or before the margin.
        const int end = s.margin_left + static_cast<int>(word.size()) + 1 + static_cast<int>(rest.size());
        if (starts_at_margin && end <= s.margin_right + 1) {
            r.moved = indent + word + ' ' + rest;
            r.joined_next = true;
            moved_cursor = std::min(moved_cursor, s.margin_left + static_cast<int>(word.size()));
        }
    }
    if (!r.joined_next) r.moved = indent + moved;
    if (cursor_moves) {
        r.cursor_line = 1;
        r.cursor = moved_cursor;
    } else {
        r.cursor_line = 0;
        r.cursor = in.cursor;
    }
    return r;
}

// ---- Typing at the screen cursor ----

namespace {

CursorState& cur() { return display().cursor().state(); }
WindowLayout& win() { return display().layout(ring().current_window); }

bool to_column(int c) { return display().cursor_to_field_column(c); }

int row_showing(int32_t line) {
    const WindowLayout& w = win();
    for (int r = 0; r < w.nrows; ++r)
        if (w.rows[r].kind == RowKind::file_area && w.rows[r].line == line &&
            !(w.rows[r].flags & row_flags::shadow))
            return r;
    return -1;
}

std::string text_of(int32_t line) { return line_node_at(line)->text(); }

// Carries out a word wrap of the cursor's line: the cut line is written back,
// the moved text goes to a new line or in front of the next one, and the
// cursor follows the character it was on.
int apply_wrap(const WrapResult& r) {
    CursorState& c = cur();
    const int32_t line = c.line;
    c.buffer = r.line;
    c.modified = c.redraw = true;
    display().write_back_cursor_field();
    ScopedAnchor keep;   // the current line, wherever the insertion puts it
    goto_line(line);
    int error = 0;
    if (current_view().current == line) {
        if (r.joined_next) {
            goto_line(line + 1);
            error = replace_line(r.moved, true);
        } else {
            error = insert_line(r.moved, get_level(), kLineNew | kLineChanged);
        }
    }
    goto_line(keep.anchor.number);
    current_window().contents_changed = true;
    display().refresh();
    const int32_t target = line + r.cursor_line;
    int to_row = row_showing(target);
    if (to_row < 0 && r.cursor_line == 1) {
        // The new line is below the window: the file moves up one line.
        goto_line(current_view().current + 1);
        current_window().contents_changed = true;
        display().refresh();
        to_row = row_showing(target);
    }
    if (to_row >= 0) {
        display().set_cursor(to_row, c.col);
        to_column(r.cursor);
    }
    return error;
}

// Types a run of single-byte characters at once where typing them one by one
// surely takes every one and gives the same: inserting while the field's last
// position stays free to the run's end, or overtyping bytes that are whole
// characters. False, with the field untouched, otherwise.
bool type_all_at_once(TypedField& f, std::string_view text, const TypingRules& rules) {
    const int n = static_cast<int>(text.size());
    if (n == 0 || rules.upper || f.hex != HexHalf::none || f.cursor < 0 || f.cursor + n > f.max_length) return false;
    const size_t at = static_cast<size_t>(f.cursor);
    if (rules.insert) {
        // Each insertion finds the text shorter than the field: nothing is
        // pushed off its end, and the last position is free for the next one.
        if (static_cast<int>(std::max(f.text.size(), at)) + n > f.max_length) return false;
        pad_to(f.text, f.cursor);
        f.text.insert(at, text);
    } else {
        const size_t under = std::min(f.text.size(), at + text.size());
        if (rules.utf8 && std::any_of(f.text.begin() + static_cast<ptrdiff_t>(std::min(at, under)),
                                      f.text.begin() + static_cast<ptrdiff_t>(under),
                                      [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }))
            return false;
        pad_to(f.text, f.cursor + n);
        f.text.replace(at, text.size(), text);
    }
    f.changed = true;
    f.cursor += n;
    return true;
}

// On the command line and in the prefix area nothing but the cursor moves
// between two typed characters, and the field takes each column up to the
// run's end: characters of one byte each go into one work copy of the field,
// one after another, and the cursor follows once at the end. The return code,
// or nothing when the run is not of that kind.
std::optional<int> type_run(CursorState& c, std::string_view text, const TypingRules& rules) {
    if (rules.utf8 && std::any_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }))
        return std::nullopt;
    if (!display().field_run_reachable(c.field_col + static_cast<int>(text.size()))) return std::nullopt;
    TypedField f;
    f.text.swap(c.buffer);
    f.max_length = c.field_last + 1;
    f.cursor = c.field_col;
    int rc = 0;
    if (type_all_at_once(f, text, rules)) {
        c.buffer.swap(f.text);
        c.modified = c.redraw = true;
        display().cursor_along_field(f.cursor);
        return 0;
    }
    for (const char& ch : text) {
        // A refused character has at most padded the field, which is undone.
        const size_t length_before = f.text.size();
        rc = type_character(f, std::string_view(&ch, 1), rules);
        if (rc) {
            f.text.resize(length_before);
            break;
        }
    }
    c.buffer.swap(f.text);
    if (f.cursor != c.field_col) {
        c.modified = c.redraw = true;
        display().cursor_along_field(f.cursor);
    }
    return rc;
}

}  // namespace

bool read_insert_mode(bool current) {
    require_word();
    const std::string_view w = word_buffer().view();
    if (w == "on") return true;
    if (w == "off") return false;
    if (w == "toggle") return !current;
    raise_error(kErrInvalidOperand);
}

void cmd_text() {
    if (ring_empty()) return;
    const std::string text = text_operand(true);
    if (text.empty()) raise_error(kErrTooFewOperands);
    const int rc = type_text_at_cursor(text);
    if (rc == kTypingRefused) set_command_return_code(rc);
    else raise_if_error(rc);
}

int run_text_command(std::string_view chars) {
    static int row = -1;  // the table's rows never move once installed
    if (row < 0) row = command_index("text");
    std::string text = "text ";
    text += chars;
    return execute_command_row(row, text, 4);  // after the word "text"
}

int sure_typing_room() {
    if (ring_empty() || current_file().load_state != LoadState::Loaded || current_view().settings.hex) return 0;
    const CursorState& c = cur();
    if (!c.loaded || !c.editable || c.kind != FieldKind::command || c.field_col < 0) return 0;
    // Each character moves the cursor on at most one column and makes the
    // text at most one longer: the cursor stays in the field, and in insert
    // mode the field's last position stays blank.
    const int length = c.field_last + 1;
    return std::max(0, std::min(length - c.field_col, length - static_cast<int>(c.buffer.size())));
}

int type_text_at_cursor(std::string_view text) {
    if (ring_empty()) return 0;
    display().load_field_at_cursor();
    CursorState& c = cur();
    if (!c.editable) return kErrImproperCursorPosition;
    const ViewSettings& v = current_view().settings;
    const bool file_text = c.kind == FieldKind::text && c.row_kind == RowKind::file_area;
    TypingRules rules;
    rules.insert = editor_settings().insert_mode;
    // Names typed on the command line are case-sensitive on Linux: CASE is the
    // file text's.
    rules.upper = file_text && v.case_upper;
    rules.utf8 = editor_settings().charset_utf8;
    if (!file_text) {
        if (std::optional<int> rc = type_run(c, text, rules)) return *rc;
    }
    for (size_t next = 0; next < text.size();) {
        // Under UTF8 a character's bytes go in together; other bytes one by one.
        const int length = rules.utf8 ? std::max(platform::decode_utf8(text, next).length, 1) : 1;
        const std::string_view ch = text.substr(next, static_cast<size_t>(length));
        next += static_cast<size_t>(length);
        // The field's text is typed into in place: a refused character has at
        // most padded it with blanks, which are taken off again.
        const size_t length_before = c.buffer.size();
        TypedField f;
        f.text.swap(c.buffer);
        f.max_length = c.field_last + 1;
        f.cursor = c.field_col;
        f.hex = !file_text ? HexHalf::none : c.hex_digit == 2 ? HexHalf::high : c.hex_digit == 1 ? HexHalf::low : HexHalf::none;
        const HexHalf half = f.hex;
        const bool inserted = rules.insert && half != HexHalf::low;
        const int typed_at = f.cursor;
        const int rc = type_character(f, ch, rules);
        if (rc) f.text.resize(length_before);
        c.buffer.swap(f.text);
        if (rc) return rc;
        c.modified = c.redraw = true;
        if (half == HexHalf::high) {
            // To the low digit of the same character, the next cell.
            c.col += 1;
            c.hex_digit = 1;
        } else {
            to_column(f.cursor);
        }
        if (file_text && half == HexHalf::none && v.wordwrap && v.trunc > v.margin_right &&
            // Margins count bytes: a character whose last byte lies right of the margin crosses it.
            wrap_triggered(c.buffer, typed_at + length - 1, inserted, v.margin_right - 1)) {
            WrapLines in;
            in.line = c.buffer;
            if (c.line < current_file().lines) in.next = text_of(c.line + 1);
            in.typed_at = typed_at;
            in.cursor = f.cursor;
            WrapSettings ws{v.margin_left - 1, v.margin_right - 1, rules.insert};
            if (std::optional<WrapResult> r = word_wrap(in, ws)) {
                if (int error = apply_wrap(*r)) return error;
            }
        }
    }
    return 0;
}

}  // namespace virno
