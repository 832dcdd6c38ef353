// FLOW, and LEFTADJUST, RIGHTADJUST and CENTER: text placed between the margins.
#include <algorithm>
#include <string>
#include <vector>

#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/block_support.hh"
#include "editor/commands/block_text.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/flow_layout.hh"
#include "editor/commands/range_walk.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

// The current line holds nothing but blanks up to the truncation column.
bool blank_to_trunc(std::string_view text, int trunc) {
    return text.substr(0, std::min(text.size(), static_cast<size_t>(trunc))).find_first_not_of(' ') ==
           std::string_view::npos;
}

// A line the paragraph before it ends at: out of scope, a range end, blank up to
// the truncation column; with FORMAT EXTENDED and the left margin at column 1,
// also a line beginning with a blank, ":", "." or a tab (it starts the next one).
enum class LineKind { text, boundary, starts_paragraph };

LineKind kind_of_current(LineBuffer& buf) {
    const ViewSettings& s = current_view().settings;
    if (at_tof_or_eof() || !current_line_visible()) return LineKind::boundary;
    const std::string_view text = peek_line(buf);
    if (blank_to_trunc(text, s.trunc)) return LineKind::boundary;
    if (s.format_extended && s.margin_left == 1) {
        const char c = text.empty() ? ' ' : text.front();
        if (c == ' ' || c == ':' || c == '.' || c == '\t') return LineKind::starts_paragraph;
    }
    return LineKind::text;
}

FlowRules flow_rules() {
    const ViewSettings& s = current_view().settings;
    FlowRules r;
    r.left = s.margin_left - 1;
    r.right = s.margin_right;
    r.indent = std::max(s.margin_left - 1 + s.margin_indent, 0);
    r.trunc = s.trunc;
    r.justify = s.format_justify;
    r.double_space = s.format_double;
    return r;
}

// Resolves FLOW's target; without one it is the paragraph at the current line.
void resolve_flow_target(TargetRequest& req) {
    if (!at_operands_end()) {
        resolve_target(req);
        return;
    }
    std::string para = "paragraph";
    ParseCursor saved = parse_cursor();
    set_parse_text(para);
    resolve_target(req);
    parse_cursor() = saved;
}

// The words of a line, copied: the line goes before they are placed.
void words_of(std::string_view text, std::vector<std::string>& words) {
    words.clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
}

}  // namespace

// FLOW [target]: each paragraph of the range refilled between the margins. The
// lines of a paragraph are read and deleted one at a time, and the filled lines
// go in where they were, so nothing is held but the line being read.
void cmd_flow() {
    TargetRequest req;
    req.flags = kTargetLast;
    resolve_flow_target(req);
    const bool backward = req.target.number < req.start.number;
    const LineNumber first = backward ? req.target.number + 1 : req.start.number;
    const LineNumber last = backward ? req.start.number : req.target.number - 1;
    // A line block comes back over the lines the flow leaves in its place.
    const bool line_block = req.kind == TargetKind::Block && block_exists() &&
                            block_mark().type == BlockType::Line && block_mark().file == &current_file();
    const BlockMark kept = block_mark();
    goto_line(last + 1);
    ScopedAnchor end;   // the line after the range, moved by every change before it

    LineNumber pos = first, out_after = 0, flowed_to = -1;
    int level = 0;
    FlowLayout layout(flow_rules(), [&](const std::string& line) {
        goto_line(out_after);
        raise_if_error(insert_line(line, level, kLineChanged));
        ++out_after;
    });
    LineBuffer buf = make_line_buffer();
    std::vector<std::string> words;
    std::string text;
    while (pos < end.anchor.number) {
        poll_break();
        goto_line(pos);
        if (kind_of_current(buf) == LineKind::boundary) {   // blank lines between paragraphs stay
            ++pos;
            continue;
        }
        out_after = pos - 1;
        level = get_level();
        for (bool first_line = true; pos < end.anchor.number; first_line = false) {
            poll_break();
            goto_line(pos);
            if (!first_line && kind_of_current(buf) != LineKind::text) break;
            text.assign(peek_line(buf));
            raise_if_error(delete_line());
            words_of(text, words);
            for (const std::string& w : words) layout.add_word(w);
            pos = out_after + 1;
        }
        layout.end_paragraph();
        pos = out_after + 1;
        flowed_to = pos;
    }
    if (line_block) {
        cover_lines_with_block(kept, first, end.anchor.number - 1);
        redraw_file(&current_file());
    }
    if (current_view().settings.stay || flowed_to < 0) put_current_line(req.origin);
    else goto_line(flowed_to);
}

}  // namespace virno

namespace virno {
namespace {

enum class Adjust { left, right, center };

// The text from the first to the last non-blank placed between the margins.
void adjust(Adjust how) {
    TargetRequest req;
    req.flags = kTargetLast | kTargetBoxBlockOk | kTargetStreamBlockOk;
    resolve_target_or_current_line(req);
    // A box or stream block adjusts the text within its columns of each line.
    const bool by_columns = req.kind == TargetKind::Block && req.block_type != kBlockLine;
    if (req.kind == TargetKind::Block) require_block(kBlockInCurrentFile);
    const ViewSettings& s = current_view().settings;
    const int left = s.margin_left - 1, right = s.margin_right;   // from 0; one past the last
    const size_t trunc = static_cast<size_t>(s.trunc);
    LineBuffer buf = make_line_buffer();
    std::string out;
    RangeWalk walk = walk_range(req, [&] {
        if (by_columns) {
            const RangeColumns c = range_columns(req);
            if (c.end < c.start) return true;
            const std::string line(peek_line(buf));
            const std::string part = take_columns(line, c.start, c.end);
            const size_t first = part.find_first_not_of(' ');
            if (first == std::string::npos) return true;
            const std::string core = part.substr(first, part.find_last_not_of(' ') - first + 1);
            const int width = c.end - c.start + 1, len = static_cast<int>(core.size());
            const int start = how == Adjust::left ? 0 : how == Adjust::right ? width - len : (width - len) / 2;
            std::string placed(static_cast<size_t>(start), ' ');
            placed += core;
            placed.resize(static_cast<size_t>(width), ' ');
            out = line;
            put_columns(out, c.start, placed, false, static_cast<int>(trunc) - 1);
            while (!out.empty() && out.back() == ' ') out.pop_back();
            if (out != line) raise_if_error(replace_line(out, true));
            return true;
        }
        const std::string_view text = peek_line(buf);
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) return true;   // blank lines stay as they are
        const std::string_view core = text.substr(first, text.find_last_not_of(' ') - first + 1);
        const int len = static_cast<int>(core.size());
        const int to_right = right - len;
        int start = how == Adjust::left ? left : how == Adjust::right ? to_right : (left + to_right) / 2;
        start = std::max(start, 0);
        out.assign(static_cast<size_t>(start), ' ');
        out += core;
        if (out.size() > trunc) out.resize(trunc);   // what passes the truncation column is cut
        while (!out.empty() && out.back() == ' ') out.pop_back();
        if (out != text) raise_if_error(replace_line(out, true));
        return true;
    });
    settle_after_walk(req, walk);
    if (req.hit_end) set_command_return_code(1);
}

}  // namespace

void cmd_leftadjust() { adjust(Adjust::left); }
void cmd_rightadjust() { adjust(Adjust::right); }
void cmd_center() { adjust(Adjust::center); }

}  // namespace virno
