// TFIND, CLOCATE, CFIRST and CLAST (targets), and the FIND family, which compares
// lines with a template from column 1.
#include <string>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/range_walk.hh"
#include "editor/commands/remembered_operands.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

inline char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// A FIND template against a line: a blank matches anything, "_" a blank, anything
// else itself; the line holds blanks past its end.
bool template_matches(std::string_view pattern, std::string_view line, bool ignore_case) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char p = pattern[i];
        const char c = i < line.size() ? line[i] : ' ';
        if (p == ' ') continue;
        if (p == '_') {
            if (c != ' ') return false;
            continue;
        }
        if (ignore_case ? fold(p) != fold(c) : p != c) return false;
    }
    return true;
}

// The FIND text: the rest of the command after one blank, as typed; without one,
// or with "=", the text the family used last.
std::string find_text() {
    std::string raw(remaining_operands());
    set_parse_position(parse_cursor().end);
    const size_t first = raw.find_first_not_of(' ');
    const size_t last = raw.find_last_not_of(' ');
    if (first == std::string::npos || (first == last && raw[first] == '=')) {
        // The remembered text is kept as the FIND text it was, blanks and all.
        raw = std::string(remembered_operand(OperandFamily::Find));
        if (raw.empty()) raise_error(kErrNoRememberedOperand);
        return raw;
    }
    if (raw.front() == ' ') raw.erase(0, 1);
    return raw;
}

// Steps line by line from the current one until a line matches (or, with
// `negate`, does not), wrapping round with WRAP on; error 34 when it comes back.
void find_line(bool upward, bool negate) {
    const std::string pattern = find_text();
    ViewRecord& v = current_view();
    const TargetLine origin{v.current, v.current_node};
    const bool ignore_case = v.settings.case_ignore_targets;
    LineBuffer buf = make_line_buffer();
    bool wrapped = false;
    auto fail = [&]() {
        if (v.settings.stay) put_current_line(origin);
        raise_error(kErrLineNotFound);
    };
    while (true) {
        poll_break();
        if (upward ? at_range_top() : at_range_bottom()) {
            if (!v.settings.wrap || wrapped) fail();
            wrapped = true;
            if (upward) goto_range_bottom();
            else goto_range_top();
        }
        if (upward) move_backward(1);
        else move_forward(1);
        if (at_tof_or_eof()) continue;
        if (v.current == origin.number) fail();
        fetch_line(buf);
        if (template_matches(pattern, buf.view(), ignore_case) != negate) break;
    }
    if (wrapped) show_message("Wrapped...");
}

// LOCATE's move without a command after it: TFIND matches strings at the zone start.
void target_move(uint32_t extra, OperandFamily family) {
    std::string again;
    use_remembered_operands(family, again);
    TargetRequest req;
    req.flags = kTargetWrap | kTargetStopWhereFailed | kTargetHighlight | kTargetLast | extra;
    resolve_target(req);
    goto_line(req.target.number);
    if (at_tof_or_eof()) set_command_return_code(1);
}

}  // namespace

void cmd_tfind() { target_move(kTargetZoneStart, OperandFamily::Tfind); }

void cmd_clocate() {
    std::string again;
    use_remembered_operands(OperandFamily::Clocate, again);
    TargetRequest req;
    req.flags = kTargetColumn | kTargetLast | kTargetHighlight | kTargetStopWhereFailed;
    resolve_target(req);
    ViewRecord& v = current_view();
    if (req.target.number != v.current) goto_line(req.target.number);
    set_view_column(v, req.match_start);
    const int col = req.match_start + 1;
    if (col < v.settings.zone_left || col > v.settings.zone_right) set_command_return_code(1);
}

void cmd_cfirst() {
    expect_end();
    set_view_column(current_view(), current_view().settings.zone_left - 1);
}

void cmd_clast() {
    expect_end();
    set_view_column(current_view(), current_view().settings.zone_right - 1);
}

void cmd_find() { find_line(false, false); }
void cmd_findup() { find_line(true, false); }
void cmd_nfind() { find_line(false, true); }
void cmd_nfindup() { find_line(true, true); }

}  // namespace virno
