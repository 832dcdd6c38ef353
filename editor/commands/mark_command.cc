// MARK: the block created and extended from the current line and column, and
// the anchored marking of the keyboard and the mouse (ANCHOR, WORD).
#include <algorithm>
#include <span>

#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/block_support.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/input/field_words.hh"

namespace virno {
namespace {

struct TypeRow {
    const char* name;
    int min_abbrev;
    BlockType type;
};
constexpr TypeRow kTypeRows[] = {
    {"box", 1, BlockType::Box},        // a rectangle of columns
    {"line", 1, BlockType::Line},      // whole lines
    {"stream", 1, BlockType::Stream},  // from a line and column to a later one
};

enum class MarkMode { Plain, Anchor, Word };

struct ModeRow {
    const char* name;
    int min_abbrev;
    MarkMode mode;
};
constexpr ModeRow kModeRows[] = {
    {"anchor", 1, MarkMode::Anchor},  // spans the block from an anchored point
    {"word", 1, MarkMode::Word},      // the same, by whole words (stream only)
};

struct MarkRequest {
    BlockType type = BlockType::None;
    MarkMode mode = MarkMode::Plain;
    bool reset = false;
};

MarkRequest read_operands() {
    MarkRequest r;
    require_word();
    std::string word(word_buffer().view());
    int row = lookup_keyword(std::span<const TypeRow>(kTypeRows), word);
    if (row == kNoKeyword) raise_error(kErrInvalidOperand, word);
    r.type = kTypeRows[row].type;
    if (next_word_lower()) {
        word = word_buffer().view();
        const int mode = lookup_keyword(std::span<const ModeRow>(kModeRows), word);
        if (mode == kNoKeyword) raise_error(kErrInvalidOperand, word);
        r.mode = kModeRows[mode].mode;
        if (r.mode == MarkMode::Word && r.type != BlockType::Stream) raise_error(kErrInvalidOperand, word);
        if (next_word_lower()) {
            word = word_buffer().view();
            if (word != "reset") raise_error(kErrInvalidOperand, word);   // the button macros' word, in full
            r.reset = true;
        }
    }
    expect_end();
    return r;
}

struct Point {
    LineNumber line = 0;
    int first = 0, last = 0;         // columns; a word gives both ends
};

bool before(LineNumber l1, int c1, LineNumber l2, int c2) { return l1 < l2 || (l1 == l2 && c1 < c2); }

// The new point widened to its word: forward to the word's end and the blanks
// after it, backward to its start, never past the truncation column.
Point widen_to_word(Point p, int trunc_col) {
    const std::string text = current_line_text();
    int start = p.first, end = p.first;
    if (p.first < static_cast<int>(text.size()) && text[static_cast<size_t>(p.first)] != ' ') {
        start = input::word_start(text, p.first);
        end = input::word_end(text, p.first);
    }
    while (end + 1 < static_cast<int>(text.size()) && text[static_cast<size_t>(end) + 1] == ' ') ++end;
    p.first = std::clamp(start, 0, trunc_col);
    p.last = std::clamp(end, 0, trunc_col);
    return p;
}

void new_block(BlockType type, const Point& p) {
    BlockMark& b = block_mark();
    b = BlockMark{};
    b.type = type;
    b.file = &current_file();
    b.first = b.last = p.line;
    b.first_col = p.first;
    b.last_col = p.last;
}

// MARK type: the end of the block nearer to the point moves to it.
void extend(BlockMark& b, BlockType type, const Point& p) {
    if (b.type == BlockType::Box && b.first_col > b.last_col) std::swap(b.first_col, b.last_col);
    const bool one_line = b.first == b.last;
    const LineNumber to_first = std::abs(p.line - b.first), to_last = std::abs(p.line - b.last);
    const bool move_first = to_first <= to_last && p.line <= b.last;
    if (move_first) b.first = p.line;
    else b.last = p.line;
    const bool columns_like_box = b.type == BlockType::Box || (b.type == BlockType::Stream && one_line && b.first == b.last);
    const int col = p.first;
    if (columns_like_box) {
        const bool first_col = std::abs(col - b.first_col) <= std::abs(col - b.last_col) && col <= b.last_col;
        if (first_col) b.first_col = col;
        else b.last_col = col;
    } else if (b.type == BlockType::Stream) {
        if (move_first) b.first_col = col;
        else b.last_col = col;
    }
    if (b.first > b.last) std::swap(b.first, b.last);
    b.type = type;
}

// MARK type ANCHOR or WORD: the block spans the anchor and the point.
void span_from_anchor(BlockMark& b, BlockType type, const Point& p) {
    if (!b.anchor_set) {
        b.anchor_set = true;
        b.anchor_line = b.first;
        b.anchor_first_col = b.first_col;
        b.anchor_last_col = type == BlockType::Stream && b.first == b.last ? b.last_col : b.first_col;
    }
    b.type = type;
    const LineNumber a = b.anchor_line;
    b.first = std::min(a, p.line);
    b.last = std::max(a, p.line);
    if (type == BlockType::Box) {
        b.first_col = std::min(b.anchor_first_col, p.first);
        b.last_col = std::max(b.anchor_first_col, p.last);
    } else if (before(p.line, p.first, a, b.anchor_first_col)) {
        b.first_col = p.first;
        b.last_col = b.anchor_last_col;
    } else {
        b.first_col = b.anchor_first_col;
        b.last_col = p.last;
    }
}

}  // namespace

// MARK Box | Line | Stream [Anchor | Word [Reset]].
void cmd_mark() {
    const MarkRequest r = read_operands();
    ViewRecord& v = current_view();
    FileRecord& f = current_file();
    const int trunc_col = v.settings.trunc - 1;
    Point p;
    p.line = v.current;
    p.first = p.last = std::clamp(command_column(), 0, trunc_col);
    if (v.current_node == f.tof || v.current == 0 || v.current_node == f.eof || v.current > f.lines) {
        if (r.type == BlockType::Stream) return;
        p.line = v.current == 0 ? 1 : f.lines;
        if (p.line < 1 || p.line > f.lines) raise_error(kErrNoLinesMarked);
    }
    BlockMark& b = block_mark();
    const FileRecord* before_file = block_exists() ? b.file : nullptr;
    if (r.mode == MarkMode::Word) {
        LineNumber keep = v.current;
        goto_line(p.line);
        p = widen_to_word(p, trunc_col);
        goto_line(keep);
    }
    const bool here = block_exists() && b.file == &f && !r.reset;
    if (r.mode == MarkMode::Plain) {
        if (here) extend(b, r.type, p);
        else new_block(r.type, p);
    } else if (here) {
        span_from_anchor(b, r.type, p);
    } else {
        new_block(r.type, p);
        b.anchor_set = true;
        b.anchor_line = p.line;
        b.anchor_first_col = p.first;
        b.anchor_last_col = p.last;
    }
    b.moved = false;
    if (before_file && before_file != &f) redraw_file(before_file);
    redraw_file(&f);
}

}  // namespace virno
