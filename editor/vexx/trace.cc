// Interactive trace: the TRACE instruction, the lines it writes into the
// debugging window (clauses, values, return codes, messages) and the pause at
// the "TRACE> " prompt. Nothing here runs unless a trace setting is in force.
#include <algorithm>
#include <cstdio>

#include "editor/core/error_table.hh"
#include "editor/vexx/interpreter.hh"
#include "editor/vexx/number.hh"
#include "editor/vexx/vexx_error.hh"

namespace virno {

namespace {

constexpr size_t kTraceWidth = 200;   // a trace line is laid out in this many columns
constexpr size_t kTagColumn = 6;      // "*-*", ">>>", "+++": columns 7 to 9
constexpr size_t kTextColumn = 10;    // clause text from column 11
constexpr size_t kTypedLineMax = 250;

bool is_digits(std::string_view w) {
    if (w.empty()) return false;
    for (char c : w)
        if (c < '0' || c > '9') return false;
    return true;
}

// Where the clause starting at `from` ends on its line: its ";", a skip
// record (which starts a clause of its own), or the end of the line.
int clause_text_end(const char* line, int length, int from) {
    int at = from;
    while (at < length) {
        char c = line[at];
        if (c == ';' || c == kSkipThen || c == kSkipElse) break;
        if (c == '\'' || c == '"') {
            int k = at + 1;
            while (k < length && line[k] != c) ++k;
            // With no closing quote k stops at length and at becomes length + 1, which the min on
            // return brings back. A doubled quote needs no case of its own: in 'a'';b' one string
            // ends and the next begins at once, so the semicolon stays hidden.
            at = k + 1;
        } else if (c == '/' && at + 1 < length && line[at + 1] == '*') {
            int depth = 0;
            while (at < length) {
                if (line[at] == '/' && at + 1 < length && line[at + 1] == '*') {
                    ++depth;
                    at += 2;
                } else if (line[at] == '*' && at + 1 < length && line[at + 1] == '/') {
                    at += 2;
                    // Leaves the inner loop only, once the outermost comment has closed; a
                    // semicolon after an inner close is still comment text.
                    if (--depth == 0) break;
                } else {
                    ++at;
                }
            }
        } else {
            ++at;
        }
    }
    return std::min(at, length);
}

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Writes `text` into `out` from column `at`, cut to the trace width.
void place_text(std::string& out, size_t at, std::string_view text) {
    // A start past the last column, as deep nesting can give, writes nothing and keeps the
    // subtraction below from wrapping.
    if (at >= kTraceWidth) return;
    size_t n = std::min(text.size(), kTraceWidth - at);
    if (out.size() < at + n) out.resize(at + n, ' ');
    out.replace(at, n, text.substr(0, n));
}

}  // namespace

// --- the TRACE instruction ---

void Interpreter::ins_trace(Invocation& inv) {
    // Scans to the clause's end whether or not the clause is to run, and touches the trace state
    // only past the inv.exec test. A minus with digits is a suppress count, a bare number a skip
    // count; other words go to parse_trace_setting.
    Scanner& sc = inv.sc;
    inv.exec = begin_clause(inv);
    sc.next_token_nonblank();
    bool minus = false, plus = false, counted = false;
    int32_t count = 0;
    std::string word;
    if (sc.is_op('-')) {
        sc.next_token_nonblank();
        if (sc.kind == TokenKind::symbol && is_digits(sc.raw_token())) {
            if (!read_number_value(sc.raw_token(), count)) vexx_raise(kErrInvalidTrace);
            count = -count;
            counted = true;
            sc.next_token_nonblank();
        } else {
            minus = true;
        }
    }
    if (!counted && sc.is_op('+')) {
        plus = true;
        sc.next_token_nonblank();
    }
    if (!counted) {
        if (sc.kind == TokenKind::symbol) {
            word.assign(sc.token());
            sc.next_token_nonblank();
        } else if (!sc.at_clause_end()) {
            MacroValue v;
            evaluate_to_end(inv, v, inv.exec);
            word.assign(v.view());
        }
        // After a sign a number is no count: "+5" leaves the word "5", which parse_trace_setting
        // refuses.
        if (!minus && !plus && read_number_value(word, count)) counted = true;
    }
    if (!sc.at_clause_end()) vexx_raise(kErrInvalidClauseEnd);
    if (!inv.exec) return;
    uint16_t setting = inv.trace;
    if (!counted) {
        if (minus) setting = uint16_t(setting & ~kTraceInteractive);
        if (plus) setting = uint16_t(setting | kTraceInteractive);
        // Comes ahead of the window test, so a bad word is an error even with the window closed.
        if (!parse_trace_setting(word, setting)) vexx_raise(kErrInvalidTrace);
    }
    // Without the window a TRACE changes nothing; while the user steps through
    // the macro, only a TRACE typed at the prompt counts.
    if (!window_open()) return;
    bool typed = inv.trace_state & kTraceTypedLine;
    if ((inv.trace & kTraceInteractive) && !typed) return;
    if (typed) inv.trace_state |= kTraceTyped;
    if (counted) {
        // Both counts share trace_count, so both flags are cleared before one is set, and a count
        // of 0 ends either. TRACE 3 passes over three pauses and stops at the fourth; TRACE -3
        // leaves three clauses unwritten and writes the fourth. The setting itself is kept.
        inv.trace_state &= uint16_t(~(kTraceSkipCount | kTraceSuppressCount));
        if (count > 0) inv.trace_state |= kTraceSkipCount;
        if (count < 0) inv.trace_state |= kTraceSuppressCount;
        inv.trace_count = count < 0 ? -count : count;
        return;
    }
    inv.trace = setting;
    // Holds when no letter but N is left in force: a count still running is dropped, or it would
    // act on a later setting.
    if (!(setting & kTraceLetterBits & ~kTraceNormal)) {
        inv.trace_state &= uint16_t(~(kTraceSkipCount | kTraceSuppressCount));
        inv.trace_count = 0;
    }
    if (setting & kTraceLetterBits) trace_start(inv);
}

// The started flag sits on the invocation that inv.macro points to, so invocations sharing it are
// counted and announced once.
void Interpreter::trace_start(Invocation& inv) {
    Invocation& m = inv.macro ? *inv.macro : inv;
    if (m.trace_state & kTraceStarted) return;
    // Read before the count goes up, so a macro that joins others already being traced does not
    // wipe their lines.
    if (host_.traced_macros() == 0) host_.debug_clear();
    ++host_.traced_macros();
    m.trace_state |= kTraceStarted;
    // Makes the next clause show its line number, even if that line was the last one written.
    last_traced_text_ = nullptr;
    trace_message_line("Tracing macro \"" + m.name + "\"");
}

// --- the lines ---

void Interpreter::trace_clause(Invocation& inv, TraceClause kind) {
    // Whether the clause's values follow it is decided afresh for every clause
    // that runs (only running clauses write values).
    inv.trace_state &= uint16_t(~kTraceClauseWritten);
    const uint16_t t = inv.trace;
    bool wanted = (t & (kTraceAll | kTraceIntermediates | kTraceResults)) ||
                  (kind == TraceClause::command && (t & kTraceCommands)) ||
                  (kind == TraceClause::label && (t & kTraceLabels));
    if (!wanted || (inv.trace_state & kTraceTypedLine) || !window_open()) return;
    // Reached only by clauses that would have been written, so others do not use up the count. The
    // clause that brings it to 0 is itself still left out.
    if (inv.trace_state & kTraceSuppressCount) {
        if (--inv.trace_count <= 0) inv.trace_state &= uint16_t(~kTraceSuppressCount);
        return;
    }
    // The indent is the control depth above this invocation's base, two columns a step, with THEN,
    // ELSE, DO and END one step further left. At depth 1 a DO starts at column 10 and a plain
    // clause at column 12, counted from 0.
    int level = top_ - inv.control_base;
    if (kind == TraceClause::then_ || kind == TraceClause::else_ || kind == TraceClause::do_ ||
        kind == TraceClause::end_)
        --level;
    level = std::max(level, 0);

    const Scanner& sc = inv.sc;
    std::string_view text;
    if (kind == TraceClause::then_) {
        text = "then";
    } else if (kind == TraceClause::else_) {
        text = "else";
    } else {
        int from = sc.clause_start;
        int end = clause_text_end(sc.line, sc.line_length, from);
        if (kind == TraceClause::label) {
            // The label and its colon; what follows on the line is a clause of its own.
            int colon = from;
            while (colon < end && sc.line[colon] != ':') ++colon;
            end = std::min(colon + 1, end);
        } else if (kind == TraceClause::if_) {
            end = if_text_end(inv, end);
        }
        // The lower bound of 0 keeps a negative length from turning into a huge size_t.
        text = trim_right(std::string_view(sc.line + from, size_t(std::max(end - from, 0))));
    }

    std::string out(kTextColumn, ' ');
    // Interpreted text is numbered by the nearest caller that is not itself interpreted.
    const Invocation* numbered = &inv;
    while (numbered->interpreted && numbered->caller) numbered = numbered->caller;
    // Several clauses written from one line show its number once; the later ones have blanks
    // there.
    if (numbered->sc.text != last_traced_text_ || numbered->sc.line_number != last_traced_line_) {
        char number[16];
        std::snprintf(number, sizeof number, "%*d", 5, numbered->sc.line_number);
        place_text(out, 0, number);
        last_traced_text_ = numbered->sc.text;
        last_traced_line_ = numbered->sc.line_number;
    }
    place_text(out, kTagColumn, "*-*");
    place_text(out, kTextColumn + size_t(2 * level), text);
    host_.debug_prompt(inv.trace & kTraceInteractive);
    host_.debug_write(out, kTraceAttrClause);
    // The indent is kept for trace_value and trace_command, which line up their output under this
    // clause.
    inv.trace_indent = level;
    inv.trace_state |= kTracePauseAfter | kTraceClauseWritten;
}

// An IF is written up to its THEN: where the condition ends, found by
// scanning it again without evaluating anything.
int Interpreter::if_text_end(Invocation& inv, int line_end) {
    // The trial scan moves inv.sc, so a whole copy is put back afterwards, also when the scan
    // raises a VexxError.
    Scanner saved = inv.sc;
    int end = line_end;
    try {
        Scanner& sc = inv.sc;
        sc.next_token();
        sc.mode = SubMode::then_kw;
        if (sc.kind == TokenKind::blank) sc.next_token();
        MacroValue unused;
        evaluate(inv, unused, false);
        // A condition that runs on to another line ends outside this one, so the end passed in is
        // kept.
        if (sc.line_number == saved.line_number && sc.kind == TokenKind::end) end = std::min(sc.tok_start, line_end);
    } catch (const VexxError&) {
        // The fault is reported when the clause runs; the text goes to the line's end.
    }
    inv.sc = saved;
    return end;
}

void Interpreter::trace_value(Invocation& inv, std::string_view tag, std::string_view value, int attribute) {
    if (!(inv.trace_state & kTraceClauseWritten) || (inv.trace_state & kTraceTypedLine) || !window_open())
        return;
    trace_value_line(tag, value, inv.trace_indent, attribute);
}

// The first cut only bounds the copy; place_text then cuts the finished line. At level 0 the
// opening quote stands at column 12, leaving 188 columns, so a value of more than 186 characters
// loses its closing quote.
void Interpreter::trace_value_line(std::string_view tag, std::string_view value, int level, int attribute) {
    std::string out(kTextColumn, ' ');
    place_text(out, kTagColumn, tag);
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    quoted.append(value.substr(0, std::min(value.size(), kTraceWidth)));
    quoted += '"';
    place_text(out, kTextColumn + 2 + size_t(2 * level), quoted);
    host_.debug_write(out, attribute);
}

void Interpreter::trace_compound_name(Invocation& inv, std::string_view symbol, const MacroValue& derived) {
    std::string_view d = derived.view();
    bool substituted = d.size() != symbol.size();
    for (size_t i = 0; !substituted && i < d.size(); ++i) {
        char c = symbol[i];
        if (c >= 'a' && c <= 'z') c = char(c - 32);
        substituted = c != d[i];
    }
    if (substituted) trace_intermediate(inv, ">C>", derived);
}

// Runs in two steps: with before set it shows the command text and ignores rc; otherwise it writes
// the return code, with the command ahead of it when full is set.
void Interpreter::trace_command(Invocation& inv, std::string_view command, bool before, int rc) {
    const uint16_t t = inv.trace;
    if (inv.trace_state & kTraceTypedLine) return;
    const bool shown = t & (kTraceAll | kTraceCommands | kTraceIntermediates | kTraceResults);
    if (before) {
        if (shown) trace_value(inv, ">>>", command, kTraceAttrCommand);
        return;
    }
    if (!window_open()) return;
    bool full = (t & kTraceErrors) || (rc < 0 && (t & (kTraceFailures | kTraceNormal)));
    int level = inv.trace_indent;
    if (full) {
        // With no clause line written, trace_indent still belongs to an earlier clause, so the
        // depth is taken afresh.
        if (!(inv.trace_state & kTraceClauseWritten)) level = std::max(top_ - inv.control_base, 0);
        trace_value_line(">>>", command, level, kTraceAttrCommand);
    } else if (!shown || !(inv.trace_state & kTraceClauseWritten)) {
        return;
    }
    char line[64];
    // Six blanks, the tag and 1 + 2 * level blanks put RC at column 10 + 2 * level, right under
    // the clause text.
    std::snprintf(line, sizeof line, "%*s +++%*sRC(%d)", 5, "", 1 + 2 * level, "", rc);
    host_.debug_write(line, kTraceAttrCommand);
}

void Interpreter::trace_message(std::string_view text, int attribute) {
    if (!window_open()) return;
    std::string out = "      +++ ";
    out.append(text.substr(0, std::min(text.size(), kTraceWidth - std::min(kTraceWidth, out.size()))));
    host_.debug_write(out, attribute);
}

void Interpreter::trace_message_line(std::string_view text) {
    if (window_open()) host_.debug_write(text.substr(0, std::min(text.size(), kTraceWidth)), kTraceAttrClause);
}

// --- the pause ---

void Interpreter::trace_pause(Invocation& inv) {
    // Cleared ahead of the early returns, so one written clause asks for at most one pause.
    inv.trace_state &= uint16_t(~kTracePauseAfter);
    if (!window_open() || !(inv.trace & kTraceInteractive)) return;
    if (inv.trace_state & kTraceSkipCount) {
        if (--inv.trace_count <= 0) inv.trace_state &= uint16_t(~kTraceSkipCount);
        return;
    }
    Invocation& m = inv.macro ? *inv.macro : inv;
    // Kept on the same shared invocation as the started flag, so the banner is not repeated for
    // others that share it.
    if (!(m.trace_state & kTraceBannerShown)) {
        m.trace_state |= kTraceBannerShown;
        trace_message_line("Interactive trace - \"TRACE OFF\" to end debug, ENTER to continue");
    }
    for (;;) {
        if (!window_open()) return;
        std::string line;
        if (!host_.debug_read(line)) return;
        if (line.size() > kTypedLineMax) line.resize(kTypedLineMax);
        // A blank line resumes the macro. Other lines are run, and the loop reads another until
        // one of them ends the pause.
        if (trim_right(line).empty()) return;
        host_.debug_write(line, kTraceAttrTyped);
        if (run_typed_line(inv, line) || inv.end != EndState::running) {
            host_.debug_prompt(inv.trace & kTraceInteractive);   // TRACE OFF typed: no prompt
            return;
        }
    }
}

}  // namespace virno
