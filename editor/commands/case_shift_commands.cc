// SHIFT, UPPERCASE and LOWERCASE over a target's lines, within the block's
// columns of each line for a BLOCK target and within the zone otherwise.
#include <algorithm>
#include <cctype>
#include <span>
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/block_support.hh"
#include "editor/commands/block_text.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/range_walk.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/line_ops.hh"

namespace virno {
namespace {

constexpr uint32_t kLineCommandTarget = kTargetLast | kTargetBoxBlockOk | kTargetStreamBlockOk;

// Calls `edit` on each line of the target with its columns; a line whose
// text changed is stored.
template <class Edit> void over_lines(TargetRequest& req, Edit edit) {
    if (req.kind == TargetKind::Block) require_block(kBlockInCurrentFile);
    LineBuffer buf = make_line_buffer();
    const RangeWalk walk = walk_range(req, [&] {
        const RangeColumns cols = range_columns(req);
        if (cols.end < cols.start) return true;
        fetch_line(buf);
        std::string text(buf.view());
        edit(text, cols);
        if (text != buf.view()) raise_if_error(replace_line(text, true));
        return true;
    });
    finish_walk(req, walk);
}

void change_case(bool upper) {
    TargetRequest req;
    req.flags = kLineCommandTarget;
    resolve_target_or_current_line(req);
    over_lines(req, [&](std::string& text, RangeColumns c) {
        const int end = std::min(c.end, static_cast<int>(text.size()) - 1);
        for (int i = std::max(c.start, 0); i <= end; ++i) {
            unsigned char& ch = reinterpret_cast<unsigned char&>(text[static_cast<size_t>(i)]);
            ch = static_cast<unsigned char>(upper ? std::toupper(ch) : std::tolower(ch));
        }
    });
}

struct DirectionRow {
    const char* name;
    int min_abbrev;
    int sign;
};
constexpr DirectionRow kDirections[] = {{"left", 1, -1}, {"right", 1, 1}};

}  // namespace

void cmd_uppercase() { change_case(true); }
void cmd_lowercase() { change_case(false); }

// SHIFT Left | Right [n] [target]: the text of each line's columns moves n
// columns; what passes the columns' ends is lost.
void cmd_shift() {
    require_word();
    const std::string word(word_buffer().view());
    const int row = lookup_keyword(std::span<const DirectionRow>(kDirections), word);
    if (row == kNoKeyword) raise_error(kErrInvalidOperand, word);
    const int sign = kDirections[row].sign;
    int32_t n = 1;
    skip_blanks();
    const char* at = parse_cursor().pos;
    if (next_word()) {
        const std::string_view w = word_buffer().view();
        if (!w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            n = parse_number(1, 32000, 0, 1, 0);
        else
            set_parse_position(at);
    }
    TargetRequest req;
    req.flags = kLineCommandTarget;
    resolve_target_or_current_line(req);
    long truncated = 0;
    over_lines(req, [&](std::string& text, RangeColumns c) {
        const int len = static_cast<int>(text.size());
        if (c.start >= len) return;
        const int end = std::min(c.end, len - 1);
        std::string part = text.substr(static_cast<size_t>(c.start), static_cast<size_t>(end - c.start + 1));
        const int width = static_cast<int>(part.size());
        const int k = std::min(n, width);
        std::string lost = sign < 0 ? part.substr(0, static_cast<size_t>(k)) : part.substr(static_cast<size_t>(width - k));
        if (sign < 0) part = part.substr(static_cast<size_t>(k)) + std::string(static_cast<size_t>(k), ' ');
        else part = std::string(static_cast<size_t>(k), ' ') + part.substr(0, static_cast<size_t>(width - k));
        // Blanks a right shift brings in past the line's end stay blanks; a
        // left shift of the whole line leaves no trailing padding behind.
        if (end == len - 1 && c.end >= len - 1 && sign > 0) {
            part = std::string(static_cast<size_t>(n), ' ') + text.substr(static_cast<size_t>(c.start));
            lost.clear();
            std::string whole = text.substr(0, static_cast<size_t>(c.start)) + part;
            if (cut_at(whole, c.end)) ++truncated;
            text = whole;
            return;
        }
        if (lost.find_first_not_of(' ') != std::string::npos) ++truncated;
        text.replace(static_cast<size_t>(c.start), part.size(), part);
    });
    report_truncated(truncated);
}

}  // namespace virno
