// Screen buffer and row staging.
#include "editor/display/screen_buffer.hh"

#include <algorithm>
#include <cstring>

#include "platform/utf8.hh"

namespace virno {

// Keeps a row-major copy of the screen's cells and composes single rows to be shown on it. A
// RowStage is sized and blanked by reset(), then filled by put(), text() and bytes() and
// recoloured by paint(), all of which clip to its width. The finished span of cells goes to
// ScreenBuffer::show(), which stores it in the copy and passes the same cells to the console, if
// there is one. The console is asked to make them visible only in flush(), so several rows can be
// shown before one flush.
ScreenBuffer::ScreenBuffer(int rows, int cols, platform::Console* console)
    : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows) * cols, ScreenCell{' ', 0x07}),
      console_(console) {}

// Discards the old contents: each cell becomes a blank in 0x07, and the console is not told, so
// the caller has to show the rows again.
void ScreenBuffer::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    cells_.assign(static_cast<size_t>(rows) * cols, ScreenCell{' ', 0x07});
}

void ScreenBuffer::show(int row, int col, std::span<const ScreenCell> cells) {
    // A start left of column 0 drops the whole call instead of clipping it. This test must come
    // first, because a negative cols_ - col would turn into a huge size_t on the next line.
    if (row < 0 || row >= rows_ || col >= cols_ || col < 0) return;
    const size_t n = std::min(cells.size(), static_cast<size_t>(cols_ - col));
    std::copy_n(cells.begin(), n, cells_.begin() + static_cast<ptrdiff_t>(row) * cols_ + col);
    cells_shown_ += n;
    if (console_) console_->write_cells(row, col, cells.first(n));
}

void ScreenBuffer::flush() {
    if (console_) console_->flush();
}

std::string ScreenBuffer::row_text(int row) const {
    std::string s;
    // Each cell holds one byte, so a UTF-8 sequence staged whole by bytes() comes back as its
    // original bytes.
    for (int c = 0; c < cols_; ++c) s += static_cast<char>(at(row, c).character);
    return s;
}

std::string ScreenBuffer::text() const {
    std::string s;
    for (int r = 0; r < rows_; ++r) {
        s += row_text(r);
        s += '\n';
    }
    return s;
}

void RowStage::reset(int width, uint8_t attribute) {
    const ScreenCell blank{' ', attribute};
    // A negative width gives an empty row. resize() keeps old cells, so the loop below has to
    // overwrite each one.
    cells_.resize(static_cast<size_t>(std::max(width, 0)));
    // Cell by cell as eight bytes, which the compiler can widen.
    for (ScreenCell& c : cells_) std::memcpy(&c, &blank, sizeof blank);
}

void RowStage::text(int col, std::string_view s, uint8_t attribute) {
    for (size_t i = 0; i < s.size(); ++i) put(col + static_cast<int>(i), static_cast<uint8_t>(s[i]), attribute);
}

void RowStage::text(int col, std::string_view s, uint8_t attribute, bool utf8) {
    if (!utf8) return text(col, s, attribute);
    bytes(col, s, 0, static_cast<int>(s.size()), attribute, true);
}

namespace {

// Invalid and control bytes under UTF8: foreground and background swapped.
uint8_t distinct(uint8_t a) {
    // Bits 7 and 3 stay where they are and only the two three-bit colours trade places: 0x1E
    // becomes 0x69.
    return static_cast<uint8_t>((a & 0x88) | ((a & 0x07) << 4) | ((a >> 4) & 0x07));
}

}  // namespace

// The index i counts cells from col and bytes from first alike, so cell col + i belongs to byte
// first + i. Each pass of the loop takes either a run of plain bytes or one byte or sequence that
// needs decoding.
void RowStage::bytes(int col, std::string_view text, size_t first, int count, uint8_t base, bool utf8,
                     std::span<const uint8_t> colors) {
    using platform::CellForm;
    // Colours are looked up by position in the text, not by cell, so they stay with their bytes
    // when first changes.
    auto color = [&](size_t byte) { return byte < colors.size() ? colors[byte] : base; };
    auto cell = [&](int i) -> ScreenCell* {
        const int c = col + i;
        return c >= 0 && c < width() ? &cells_[static_cast<size_t>(c)] : nullptr;
    };
    // The cells of the row the range covers; the rest are skipped.
    const int begin = std::max(0, -col);
    // With col -3, count 10 and width 80, i runs from 3 to 9. A col beyond the row makes stop
    // negative and nothing is drawn.
    const int stop = std::min(count, width() - col);
    for (int i = begin; i < stop;) {
        // The common case first: bytes that are their own glyph, in a
        // range of the text and of the row found once.
        {
            const size_t byte = first + static_cast<size_t>(i);
            // For 5 bytes of text, first 2, i 0 and stop 10, the run may reach i = 3. Past the
            // text's end it is empty and the blanks below take over.
            const int plain_end = byte >= text.size() ? i : std::min(stop, i + static_cast<int>(text.size() - byte));
            ScreenCell* out = &cells_[static_cast<size_t>(col + i)];
            const int from = i;
            while (i < plain_end) {
                const size_t bi = first + static_cast<size_t>(i);
                const auto b = static_cast<uint8_t>(text[bi]);
                if (utf8 && (b < 0x20 || b >= 0x7F)) break;
                *out++ = {b, bi < colors.size() ? colors[bi] : base};
                ++i;
            }
            // After any progress the loop condition must be tested again, since i may have reached
            // stop.
            if (i > from) continue;
            if (byte >= text.size()) {
                // Past the text's end: blanks to the end of the range.
                for (; i < stop; ++i) {
                    const size_t bi = first + static_cast<size_t>(i);
                    *out++ = {' ', bi < colors.size() ? colors[bi] : base};
                }
                continue;
            }
        }
        const size_t byte = first + static_cast<size_t>(i);
        ScreenCell* here = cell(i);
        if (!here) {
            ++i;
            continue;
        }
        if (byte >= text.size()) {
            *here = {' ', color(byte)};
            ++i;
            continue;
        }
        const auto b = static_cast<uint8_t>(text[byte]);
        if (!utf8) {
            *here = {b, color(byte)};
            ++i;
            continue;
        }
        if (b >= 0x20 && b < 0x7F) {
            *here = {b, color(byte)};
            ++i;
            continue;
        }
        const platform::Utf8Char c = platform::decode_utf8(text, byte);
        // Length 1 counts as not showable, which is how control bytes and stray bytes reach the
        // marked form below.
        const int cells = c.length > 1 ? platform::char_cells(c.code_point) : -1;
        if (cells < 0) {
            // Not a character a terminal may show: each byte as its glyph, marked.
            // A continuation of a character begun left of the range is a filler.
            const bool tail = i == 0 && platform::char_start(text, byte) < byte;
            if (tail) *here = {b, color(byte), CellForm::filler};
            else *here = {b, distinct(color(byte))};
            ++i;
            continue;
        }
        const int room = count - i;
        // A wide character needs its second cell both inside the range and inside the row. If
        // either is lacking, its bytes all become fillers, so half a character is not drawn.
        const bool fits = cells < 2 || (room >= 2 && cell(i + 1) != nullptr);
        // A three-byte wide character gives wide, covered, filler; a two-byte narrow one gives
        // text, filler. Cells beyond the row's edge come back null from cell() and are skipped.
        for (int k = 0; k < c.length && i + k < count; ++k) {
            ScreenCell* at = cell(i + k);
            if (!at) continue;
            const size_t bk = byte + static_cast<size_t>(k);
            const auto byte_k = static_cast<uint8_t>(text[bk]);
            if (k == 0 && fits)
                *at = {byte_k, color(bk), cells == 2 ? CellForm::wide : cells == 0 ? CellForm::mark : CellForm::text, 0,
                       c.code_point};
            else if (k == 1 && fits && cells == 2)
                *at = {byte_k, color(bk), CellForm::covered, 0, c.code_point};
            else
                *at = {byte_k, color(bk), CellForm::filler};
        }
        i += c.length;
    }
}

void RowStage::paint(int col, int count, uint8_t attribute) {
    // Only attributes change, so characters and their forms survive. With col -2 and count 5,
    // columns 0 to 2 are painted; a negative count paints nothing.
    const int from = std::max(col, 0);
    const int to = std::min(col + std::max(count, 0), width());
    for (int c = from; c < to; ++c) cells_[static_cast<size_t>(c)].attribute = attribute;
}

}  // namespace virno
