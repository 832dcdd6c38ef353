// The terminal renderer: diffs the cell grid against what is shown.
#include "platform/screen_renderer.hh"

#include <cstring>

#include "platform/cp437.hh"
#include "platform/utf8.hh"

namespace virno::platform {
namespace {

// PC colour order is blue in bit 0 and red in bit 2; ANSI has them the
// other way round.
constexpr int ansi_colour(int pc) { return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

void append_number(int n, std::string& out) {
    char digits[12];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (length > 0) out += digits[--length];
}

// A run of unchanged cells shorter than this is rewritten rather than jumped.
constexpr int max_rewrite_gap = 6;

static_assert(sizeof(ScreenCell) == 8, "rows are compared as bytes");

constexpr std::string_view filler_glyph = "\u00b7";         // middle dot
constexpr std::string_view mark_base = "\u25cc";            // dotted circle

// A byte the terminal shows as itself.
constexpr bool is_plain_ascii(uint8_t ch) { return ch >= 0x20 && ch < 0x7F; }

// The SGR sequence of every attribute, blink setting and faintness, made once:
// a screen changes colour every few cells.
class SgrTable {
public:
    SgrTable() {
        std::string s;
        for (int i = 0; i < kCount; ++i) {
            s.clear();
            append_sgr(static_cast<uint8_t>(i & 0xFF), (i & 0x100) != 0, s, (i & 0x200) != 0);
            m_length[i] = static_cast<uint8_t>(s.size());
            std::memcpy(m_text[i], s.data(), s.size());
        }
    }
    std::string_view get(uint8_t attribute, bool blink, bool faint) const {
        const int i = attribute | (blink ? 0x100 : 0) | (faint ? 0x200 : 0);
        return {m_text[i], m_length[i]};
    }

private:
    static constexpr int kCount = 0x400;
    char m_text[kCount][24];  // "\x1b[0;97;107;5;2m" at the longest
    uint8_t m_length[kCount];
};

const SgrTable& sgr_table() {
    static const SgrTable table;
    return table;
}

// A character whose width the terminal may judge otherwise: the cursor is put
// where the next cell starts, so that a different judgement spoils no cell.
bool needs_placing_after(CellForm form) { return form == CellForm::wide || form == CellForm::mark; }

}  // namespace

void append_cell_glyph(const ScreenCell& cell, bool utf8, std::string& out) {
    const uint8_t ch = cell.character;
    switch (cell.form) {
    case CellForm::glyph:
        if (ch >= 0x20 && ch < 0x7F) out += static_cast<char>(ch);
        else if (utf8) out += cp437_utf8(ch);
        else out += cp437_ascii(ch);
        return;
    case CellForm::covered: return;
    case CellForm::filler: out += utf8 ? filler_glyph : "."; return;
    case CellForm::mark:
        if (!utf8 || char_cells(cell.code_point) < 0) {
            out += '?';
            return;
        }
        out += mark_base;
        out += encode_utf8(cell.code_point);
        return;
    case CellForm::text:
    case CellForm::wide:
        if (utf8 && char_cells(cell.code_point) > 0) out += encode_utf8(cell.code_point);
        else out += cell.form == CellForm::wide ? "??" : "?";   // never a control to the terminal
        return;
    }
}

void append_sgr(uint8_t attribute, bool blink, std::string& out, bool faint) {
    const int fg = ansi_colour(attribute & 7);
    const int bg = ansi_colour((attribute >> 4) & 7);
    out += "\x1b[0;";  // SGR: reset, then colours
    append_number((attribute & 0x08 ? 90 : 30) + fg, out);  // foreground, 90-97 bright
    out += ';';
    const bool high = (attribute & 0x80) != 0;
    append_number((high && !blink ? 100 : 40) + bg, out);  // background, 100-107 bright
    if (high && blink) out += ";5";  // blink
    if (faint) out += ";2";          // faint
    out += 'm';
}

void ScreenRenderer::resize(int rows, int cols) {
    m_shown.resize(rows, cols);
    m_valid = false;
}

void ScreenRenderer::invalidate() {
    m_valid = false;
    m_attribute = -1;
    m_row = m_col = -1;
    m_shape = -1;
}

void ScreenRenderer::move_to(int row, int col, std::string& out) {
    if (row == m_row && col == m_col) return;
    out += "\x1b[";  // CUP: cursor to row;col, counted from 1
    append_number(row + 1, out);
    if (col > 0) {
        out += ';';
        append_number(col + 1, out);
    }
    out += 'H';
    m_row = row;
    m_col = col;
}

void ScreenRenderer::set_attribute(uint8_t attribute, bool faint, const RenderOptions& options, std::string& out) {
    const int state = attribute | (faint ? 0x100 : 0);
    if (state == m_attribute && options.blink == m_blink) return;
    out += sgr_table().get(attribute, options.blink, faint);
    m_attribute = state;
    m_blink = options.blink;
}

void ScreenRenderer::render(const CellGrid& grid, const CursorView& cursor, const RenderOptions& options,
                            std::string& out) {
    if (grid.rows != m_shown.rows || grid.cols != m_shown.cols) resize(grid.rows, grid.cols);
    if (options.blink != m_blink) m_valid = false;  // every cell with bit 7 changes look
    const bool full = !m_valid;
    bool hidden = false;
    if (full) out.reserve(out.size() + static_cast<size_t>(grid.rows) * grid.cols * 2 + 1024);
    for (int row = 0; row < grid.rows; ++row) {
        const ScreenCell* now = &grid.cells[static_cast<size_t>(row) * grid.cols];
        ScreenCell* shown = &m_shown.cells[static_cast<size_t>(row) * grid.cols];
        // Most rows of most refreshes are unchanged: one comparison skips them.
        if (!full && std::memcmp(now, shown, sizeof(ScreenCell) * static_cast<size_t>(grid.cols)) == 0) continue;
        int col = 0;
        while (col < grid.cols) {
            if (!full && now[col] == shown[col]) {
                ++col;
                continue;
            }
            if (!hidden) {
                out += "\x1b[?25l";  // DECTCEM: hide the cursor while drawing
                hidden = true;
                m_shape = -1;
            }
            // The covered half of a wide character is drawn with its left half.
            if (col > 0 && (now[col].form == CellForm::covered || shown[col].form == CellForm::covered)) --col;
            move_to(row, col, out);
            // Draw changed cells, and short unchanged gaps between them.
            int end = col;
            while (end < grid.cols) {
                if (full || !(now[end] == shown[end])) {
                    ++end;
                    continue;
                }
                int next = end;
                while (next < grid.cols && next - end < max_rewrite_gap && now[next] == shown[next]) ++next;
                if (next < grid.cols && next - end < max_rewrite_gap) end = next;
                else break;
            }
            int c = col;
            while (c < end) {
                // Most cells are one byte drawn as its glyph: that case first,
                // with the attribute compared in place.
                if (now[c].form == CellForm::glyph) {
                    const uint8_t attribute = now[c].attribute;
                    if (attribute != m_attribute || options.blink != m_blink) set_attribute(attribute, false, options, out);
                    // A run of printable ASCII in this attribute goes out as it is.
                    int run = c;
                    while (run < end && now[run].form == CellForm::glyph && now[run].attribute == attribute &&
                           is_plain_ascii(now[run].character))
                        ++run;
                    if (run > c) {
                        const size_t at = out.size();
                        out.resize(at + static_cast<size_t>(run - c));
                        char* to = out.data() + at;
                        for (int k = c; k < run; ++k) *to++ = static_cast<char>(now[k].character);
                        c = run;
                        continue;
                    }
                    const uint8_t ch = now[c].character;
                    if (options.utf8) out += cp437_utf8(ch);
                    else out += cp437_ascii(ch);
                    ++c;
                    continue;
                }
                ScreenCell cell = now[c];
                const bool pair = cell.form == CellForm::wide && c + 1 < grid.cols && now[c + 1].form == CellForm::covered;
                if (cell.form == CellForm::wide && !pair) cell.form = CellForm::text;    // no room: never past the edge
                if (cell.form == CellForm::covered) cell.form = CellForm::filler;       // no left half before it
                set_attribute(cell.attribute, cell.form == CellForm::filler, options, out);
                if (cell.form == CellForm::text && char_cells(cell.code_point) == 2) out += '?';
                else append_cell_glyph(cell, options.utf8, out);
                c += pair ? 2 : 1;
                if (needs_placing_after(cell.form) && c < grid.cols) {
                    m_col = -1;
                    move_to(row, c, out);
                }
            }
            end = c;
            std::memcpy(shown + col, now + col, sizeof(ScreenCell) * static_cast<size_t>(end - col));
            m_col = end;  // autowrap is off: the cursor stays in the row at the edge
            if (m_col >= grid.cols) m_col = -1;
            col = end;
        }
    }
    m_valid = true;
    if (cursor.shape == CursorShape::hidden) {
        if (!hidden && m_shape != 0) out += "\x1b[?25l";  // DECTCEM: hide the cursor
        m_shape = 0;
        return;
    }
    if (grid.rows > 0 && grid.cols > 0) {
        const int row = cursor.row < 0 ? 0 : cursor.row >= grid.rows ? grid.rows - 1 : cursor.row;
        const int col = cursor.col < 0 ? 0 : cursor.col >= grid.cols ? grid.cols - 1 : cursor.col;
        move_to(row, col, out);
    }
    const int shape = cursor.shape == CursorShape::block ? 2 : 1;
    if (m_shape != shape) {
        // DECSCUSR: 2 steady block, 4 steady underline; then DECTCEM: show
        out += shape == 2 ? "\x1b[2 q" : "\x1b[4 q";
        out += "\x1b[?25h";
        m_shape = shape;
    }
}

}  // namespace virno::platform
