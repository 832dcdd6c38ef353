// The clause loop, the control stack that carries IF, ELSE and DO through text
// that is never parsed into a tree, and every instruction but PARSE.
#include <algorithm>
#include <cstring>
#include <new>

#include "editor/core/error_table.hh"
#include "editor/vexx/builtins.hh"
#include "editor/vexx/interpreter.hh"
#include "editor/vexx/name_index.hh"
#include "editor/vexx/number.hh"
#include "editor/vexx/vexx_error.hh"

namespace virno {

namespace {

// An entry's value travels through lexemes as the value plus 2, in one byte: 0 stands for a word
// not looked up yet and 1 for a word that is no keyword. kwArg is 1 here, so it is stored as 3.
// kwCount must stay last, since it is compared with the size of the table below.
enum Keyword {
    kwAddress, kwArg, kwCall, kwDo, kwDrop, kwElse, kwEnd, kwExit, kwIf, kwInterpret,
    kwIterate, kwLeave, kwNop, kwNumeric, kwOptions, kwParse, kwProcedure, kwPull, kwPush,
    kwQueue, kwReturn, kwSay, kwSelect, kwSignal, kwThen, kwTrace, kwCount
};

struct KeywordEntry {
    std::string_view name;
    Keyword keyword;
    bool supported;
};

// Sorted by name: one binary search per clause.
constexpr KeywordEntry kKeywords[] = {
    {"address", kwAddress, false},     // environments are the editor's alone
    {"arg", kwArg, true},              // PARSE UPPER ARG
    {"call", kwCall, true},
    {"do", kwDo, true},
    {"drop", kwDrop, true},
    {"else", kwElse, true},
    {"end", kwEnd, true},
    {"exit", kwExit, true},
    {"if", kwIf, true},
    {"interpret", kwInterpret, true},
    {"iterate", kwIterate, true},
    {"leave", kwLeave, true},
    {"nop", kwNop, true},
    {"numeric", kwNumeric, false},     // whole numbers only
    {"options", kwOptions, true},      // accepted and ignored
    {"parse", kwParse, true},
    {"procedure", kwProcedure, true},
    {"pull", kwPull, true},            // PARSE UPPER PULL
    {"push", kwPush, false},           // no data queue
    {"queue", kwQueue, false},
    {"return", kwReturn, true},
    {"say", kwSay, true},
    {"select", kwSelect, false},
    {"signal", kwSignal, false},
    {"then", kwThen, true},            // always an error where a clause starts
    {"trace", kwTrace, true},
};
// Checks the number of entries alone. A new keyword needs a place in the enum, a row here in name
// order and a case in run_instruction.
static_assert(sizeof(kKeywords) / sizeof(kKeywords[0]) == kwCount);

// The index is built at the first call and lives on; it works over the static table, so the entry
// returned stays valid. A word that is no keyword gives null, which run_clauses turns into -1.
const KeywordEntry* find_keyword(std::string_view word) {
    static const NameIndex<KeywordEntry> index{std::span<const KeywordEntry>(kKeywords)};
    return index.find(word);
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Thrown when EXIT inside a routine ends the whole macro; caught by run_macro.
struct ExitUnwind {
    // Empty when EXIT had no expression, which is different from an EXIT that gave an empty
    // string.
    std::optional<std::string> result;
};

// The name, line and column of the clause that failed, filled in once.
struct LocatedError {
    // This type does not derive from VexxError, so the handlers in outer run_clauses calls let it
    // pass. An error inside a called routine or interpreted text therefore keeps the position of
    // the innermost clause.
    VexxError error;
    std::string name;
    int line;
    int column;

    std::string message() const {
        return "Macro \"" + name + "\" line " + std::to_string(line) + " col " + std::to_string(column) + " - " +
               format_error(error.number, error.operand);
    }
};

}  // namespace


// Depth and stack limits count from the next check on. The variable limit is handed to a pool when
// run_macro or PROCEDURE sets it up, so pools already in use keep the one they were given.
void Interpreter::set_limits(int max_depth, size_t max_variable_bytes, size_t max_stack_bytes) {
    max_depth_ = max_depth;
    max_variable_bytes_ = max_variable_bytes;
    max_stack_bytes_ = max_stack_bytes;
}

void Interpreter::check_stack() {
    // The address of a local marks how deep the native stack is now. The distance from stack_base_
    // is the number of bytes used, on a stack that grows downwards. With no macro running there is
    // no base and nothing is checked.
    char here;
    if (stack_base_ && size_t(stack_base_ - &here) > max_stack_bytes_) vexx_raise(kErrStackFull);
}


// --- the host's view of the variables ---

bool Interpreter::fetch(std::string_view name, std::string& value) {
    // Works on the variables of the invocation now running, so it fails when no macro is active.
    // Errors end here as false instead of passing through the host's code. `value` is written only
    // after the variable has been found.
    if (!cur_) return false;
    try {
        MacroValue derived, v;
        derive_name(name, derived);
        if (!fetch_variable(derived.view(), v)) return false;
        value.assign(v.view());
        return true;
    } catch (const VexxError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The name goes through the same derivation as a name in a clause, so a tail is replaced by its
// variable's value before the assignment.
bool Interpreter::assign(std::string_view name, std::string_view value) {
    if (!cur_) return false;
    try {
        MacroValue derived;
        derive_name(name, derived);
        assign_variable(derived.view(), value);
        return true;
    } catch (const VexxError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool Interpreter::drop(std::string_view name) {
    if (!cur_) return false;
    try {
        MacroValue derived;
        derive_name(name, derived);
        drop_variable(derived.view());
        return true;
    } catch (const VexxError&) {
        return false;
    }
}

// --- labels ---

void scan_labels(MacroText& text, std::vector<LabelEntry>& out) {
    // Looks at the first token of each line and no further. This matches run_label, which refuses
    // a label anywhere else in a line, so every label that can be passed can also be found by a
    // call.
    out.clear();
    if (!text.single_line && text.lines.size() > size_t(kMacroLinesMax))
        vexx_raise(kErrMacroTooLong);
    // A scanner of its own, set by hand to each line in turn, so no running invocation loses its
    // place.
    Scanner sc;
    sc.text = &text;
    for (size_t i = 0; i < text.lines.size(); ++i) {
        const std::string& t = text.lines[i].text;
        if (t.empty() || t[0] == '*') continue;
        sc.line_number = int(i + 1);
        sc.line = t.c_str();
        sc.line_length = int(t.size());
        sc.pos = 0;
        sc.prev_first = 0;
        sc.mode = SubMode::none;
        try {
            sc.next_token();
        } catch (const VexxError&) {
            continue;   // a faulty line is reported when it runs
        }
        // A skip record written over a THEN or ELSE also scans as a symbol, but it is no name and
        // must not become a label.
        if (sc.kind != TokenKind::symbol || sc.line[sc.tok_start] == kSkipThen ||
            sc.line[sc.tok_start] == kSkipElse)
            continue;
        char c;
        try {
            c = sc.peek_char();
        } catch (const VexxError&) {
            continue;
        }
        if (c != ':') continue;
        std::string name(sc.token());
        // Of two labels with the same name the first one counts; later ones are left out of the
        // list.
        bool known = std::any_of(out.begin(), out.end(), [&](const LabelEntry& e) { return e.name == name; });
        if (!known) out.push_back({std::move(name), int(i + 1)});
    }
}

// `line` is left alone when there is no match. Names compare exactly, as both the list and the
// caller take them from the scanner's token().
bool Interpreter::find_label(const Invocation& inv, std::string_view name, int& line) const {
    if (!inv.labels) return false;
    for (const LabelEntry& e : *inv.labels)
        if (e.name == name) {
            line = e.line_number;
            return true;
        }
    return false;
}

// --- running a macro ---

MacroOutcome Interpreter::run_macro(MacroText& text, std::string_view name, std::string_view argument,
                                    uint16_t trace) {
    MacroOutcome outcome;
    char base_marker;
    // A macro started from another macro's command finds the base already set and keeps it, so
    // check_stack measures the whole nest and not just the innermost macro.
    bool outermost = stack_base_ == nullptr;
    if (outermost) stack_base_ = &base_marker;
    Invocation inv;
    inv.caller = cur_;
    inv.name = std::string(name);
    // An empty argument string means no argument at all, not one empty argument.
    if (!argument.empty()) inv.args.emplace_back(std::string(argument));
    // The pool of the last macro run, emptied, spares making a new one.
    inv.own_vars = spare_pool_ ? std::move(spare_pool_) : std::make_unique<VariablePool>();
    inv.own_vars->set_limit(max_variable_bytes_);
    inv.vars = inv.own_vars.get();
    // Routines and interpreted text get a pointer to this clock, so the whole macro shares one.
    inv.clock = &inv.own_clock;
    inv.sc.text = &text;
    inv.sc.cache_lines = cache_lines_;
    // The macro's top invocation points at itself; the invocations below it copy the pointer and
    // so can reach it from any depth.
    inv.macro = &inv;
    // The count of traced macros drops again however the macro ends, also
    // when an exception of the host's passes through it.
    struct TraceCount {
        MacroHost& host;
        const Invocation& inv;
        ~TraceCount() {
            if (inv.trace_state & kTraceStarted) --host.traced_macros();
        }
    } trace_count{host_, inv};
    // The control stack, the current invocation and the stack base come back
    // however the macro ends, also when an exception of the host's passes
    // through it: the interpreter outlives the macro and runs the next one.
    struct Restore {
        Interpreter& in;
        int top;
        Invocation* cur;
        bool outermost;
        // Runs twice on the normal path, once by hand before the reports are written and again
        // from the destructor. It stores saved values, so the second run changes nothing.
        void now() {
            in.top_ = top;
            in.cur_ = cur;
            if (outermost) in.stack_base_ = nullptr;
        }
        ~Restore() { now(); }
    } restore{*this, top_, cur_, outermost};
    try {
        // Macros started inside one another (from command clauses) nest at most 40 deep.
        if (macro_depth_ >= kMacroNesting) vexx_raise(kErrControlStackFull);
        // The scan is done once per text. The flag is set after it has succeeded, so a text whose
        // scan raised an error is scanned again at its next run and fails in the same way.
        if (!text.labels_known) {
            scan_labels(text, text.labels);
            text.labels_known = true;
        }
        inv.labels = &text.labels;
        // Levels up to here belong to whoever started the macro. Everything that searches the
        // control stack stops at this base, so a macro cannot close its caller's groups.
        inv.control_base = top_;
        cur_ = &inv;
        ++depth_;
        ++macro_depth_;
        // The two depth counts must fall again on every way out, also for exceptions that are
        // handled further out or not here at all.
        try {
            inv.sc.restart();
            if ((trace & kTraceLetterBits) && window_open()) {
                inv.trace = trace;
                trace_start(inv);
            }
            run_clauses(inv);
        } catch (...) {
            --depth_;
            --macro_depth_;
            throw;
        }
        --depth_;
        --macro_depth_;
        // The clause loop sets its own end state when it stops; one still marked as running is
        // taken as the end of the text.
        outcome.end = inv.end == EndState::running ? EndState::end_of_text : inv.end;
        outcome.result = std::move(inv.result);
    } catch (ExitUnwind& e) {
        outcome.end = EndState::exit_;
        outcome.result = std::move(e.result);
    } catch (LocatedError& e) {
        outcome.end = EndState::failed;
        outcome.error = e.error.number;
        outcome.return_code = error_return_code(e.error.number);
        outcome.message = e.message();
    } catch (const std::bad_alloc&) {
        outcome.end = EndState::failed;
        outcome.error = kErrNoMemory;
        outcome.return_code = error_return_code(outcome.error);
        outcome.message = "Macro \"" + std::string(name) + "\" line 1 col 1 - " + format_error(outcome.error, "");
    } catch (VexxError& e) {
        // Raised before the first clause (the label pre-scan).
        outcome.end = EndState::failed;
        outcome.error = e.number;
        outcome.return_code = error_return_code(e.number);
        // The scanner may not have entered a line yet, hence the lower bound of 1.
        outcome.message = "Macro \"" + std::string(name) + "\" line " +
                          std::to_string(std::max(inv.sc.line_number, 1)) + " col 1 - " +
                          format_error(e.number, e.operand);
    }
    // Done before the reports below, so that they already run with the caller as the current
    // invocation.
    restore.now();
    // While a trace runs, the error report goes into the debugging window.
    // (Error 0: a macro it ran failed, and that was reported where it failed.)
    if (outcome.end == EndState::failed && outcome.error != 0 && host_.traced_macros() > 0 && window_open()) {
        trace_message(outcome.message, kTraceAttrError);
        outcome.reported = true;
    }
    if (inv.trace_state & kTraceStarted) {
        // This macro is still counted, as the count drops when trace_count is destroyed at the
        // return. A count of 1 thus means that no other traced macro is left.
        if (host_.traced_macros() == 1) host_.debug_prompt(false);
        trace_message_line("Exiting macro \"" + std::string(name) + "\"");
        last_traced_text_ = nullptr;   // the text may go, and another come at its address
    }
    // One spare pool is kept at most. When macros nest, the inner one leaves its pool here and the
    // outer one's is freed with its invocation.
    if (!spare_pool_) {
        inv.own_vars->clear();
        spare_pool_ = std::move(inv.own_vars);
        // The pool now belongs to the interpreter, so the borrowed pointer must not stay behind.
        inv.vars = nullptr;
    }
    return outcome;
}

void Interpreter::run_clauses(Invocation& inv) {
    Scanner& sc = inv.sc;
    try {
        for (;;) {
            if (sc.kind == TokenKind::end) {
                // An end token has three forms: a ";" with length 1, the end of the line with
                // length 0, and a sub-keyword that stopped an expression, which has no business
                // where a clause starts.
                if (sc.text_length == 1 && sc.tok_text[0] == ';') {
                    sc.prev_first = 0;
                    sc.next_token();
                    continue;
                }
                if (sc.text_length == 0) {
                    // No further line means the text is used up, and the loop goes on to the
                    // clean-up below.
                    if (!sc.next_macro_line()) break;
                    continue;
                }
                // A sub-keyword left over where a clause starts.
                vexx_raise(kErrInvalidExpression);
            }
            // Kept because the token position moves on while the clause runs. It becomes the DO's
            // offset, and the target of a skip record when this clause turns out to be the first
            // one behind a branch.
            sc.clause_start = sc.tok_start;
            // Asked once per clause, so a loop without an end can still be stopped as long as it
            // has clauses in it.
            if (host_.break_requested()) vexx_raise(kErrMacroBreak);
            bool label = false;
            // What the clause is depends on the character behind its first
            // token; the answer stays with that token's lexeme.
            const Lexeme* first = sc.lexeme && sc.lexeme->start == sc.tok_start ? sc.lexeme : nullptr;
            uint8_t clause = first ? first->clause : uint8_t(kClauseUnknown);
            // Here keyword is 2 or more, so the word is known to be an instruction and the clause
            // to be neither label nor assignment. The steps after the call repeat those at the
            // foot of the loop.
            if (clause == kClauseOther && first->keyword >= 2 && sc.kind == TokenKind::symbol) {
                // An instruction met before: its keyword stays with the lexeme.
                run_instruction(inv, first->keyword - 2);
                inv.internal_call = false;
                if (inv.end != EndState::running) return;
                if (inv.trace_state & kTracePauseAfter) [[unlikely]] {
                    trace_pause(inv);
                    if (inv.end != EndState::running) return;
                }
                continue;
            }
            if (clause == kClauseUnknown) {
                char behind = sc.peek_char();
                // The second "=" matters: `a = 1` is an assignment, while `a == 1` is a comparison
                // whose value is run as a command.
                clause = behind == ':'                              ? kClauseLabel
                         : behind == '=' && sc.peek_char2() != '=' ? kClauseAssignment
                                                                    : kClauseOther;
                if (first) first->clause = clause;
            }
            if (clause == kClauseLabel) {
                run_label(inv);
                label = true;
            } else if (clause == kClauseAssignment) {
                run_assignment(inv);
            } else if (sc.kind == TokenKind::symbol && sc.line[sc.tok_start] == kSkipElse) {
                // An ELSE that an earlier run wrote a skip record over no longer reads as a word,
                // so its marker is recognised here, ahead of the keyword lookup.
                ins_else(inv);
            } else if (sc.kind == TokenKind::symbol && sc.line[sc.tok_start] == kSkipThen) {
                // ins_if consumes the THEN of its own IF, so a THEN marker met at the start of a
                // clause belongs to no IF.
                vexx_raise(kErrUnexpectedThenOrElse);
            } else if (sc.kind == TokenKind::symbol && is_letter(sc.line[sc.tok_start])) {
                // Which keyword a symbol is stays with its lexeme.
                const Lexeme* x = sc.lexeme && sc.lexeme->start == sc.tok_start ? sc.lexeme : nullptr;
                int keyword;
                if (x && x->keyword) {
                    keyword = x->keyword - 2;
                } else {
                    const KeywordEntry* k = find_keyword(sc.token());
                    keyword = k ? int(k->keyword) : -1;
                    // Words that are no keyword are stored too, as 1, so that a command clause in
                    // a loop is looked up just once.
                    if (x) x->keyword = uint8_t(keyword + 2);
                }
                if (keyword >= 0) run_instruction(inv, keyword);
                else run_command_clause(inv);
            } else {
                run_command_clause(inv);
            }
            // PROCEDURE must be the first clause of a routine. The flag survives labels, so the
            // routine's own label and further ones before PROCEDURE do not count as clauses.
            if (!label) inv.internal_call = false;
            if (inv.end != EndState::running) return;
            if (inv.trace_state & kTracePauseAfter) [[unlikely]] {
                trace_pause(inv);
                if (inv.end != EndState::running) return;
            }
        }
    } catch (VexxError& e) {
        // The scanner still stands where the error arose, which gives line and column. Errors from
        // nested clause loops are LocatedErrors already and do not come through here.
        throw LocatedError{std::move(e), inv.name, sc.line_number, sc.column()};
    } catch (const std::bad_alloc&) {
        throw LocatedError{VexxError{kErrNoMemory, {}}, inv.name, sc.line_number, sc.column()};
    }
    // Out of lines: open DO groups are unmatched; IF and ELSE levels just end.
    // A branch that ran on to the end gets its skip record, pointing behind
    // the last line: a run that does not take it goes to the end at once.
    while (top_ > inv.control_base) {
        const ControlEntry& c = control_[top_];
        if (c.flags & kCtlDo) {
            throw LocatedError{VexxError{kErrUnmatchedEnd, {}}, inv.name, sc.line_number, sc.column()};
        }
        if ((c.flags & kCtlIf) && c.pos_line > 0 && !sc.text->lines.empty()) {
            const int last = int(sc.text->lines.size());
            sc.write_skip_record(c.pos_line, c.pos_offset, (c.flags & kCtlElseSeen) ? kSkipElse : kSkipThen, c.flags,
                                 last, int(sc.text->lines.back().text.size()));
        }
        --top_;
    }
    inv.end = EndState::end_of_text;
}

// inv.exec must be set before the call. A level opened by a clause that does not run is marked as
// skipped, and through it everything inside stays unexecuted.
void Interpreter::push_control(Invocation& inv, uint8_t flags) {
    if (top_ + 1 >= kControlLevels) vexx_raise(kErrControlStackFull);
    ControlEntry& c = control_[++top_];
    c = ControlEntry{};
    c.flags = flags;
    if (!inv.exec) c.flags |= kCtlSkip;
}

void Interpreter::pop_control(Invocation& inv, bool write_records) {
    // Taking a level below the base would remove one of the caller's, so this is treated as an
    // internal error.
    if (top_ <= inv.control_base) vexx_raise(kErrInterpretation);
    ControlEntry& c = control_[top_];
    // pos_line is above 0 only when a THEN or ELSE keyword was passed that holds no record yet.
    // The record points at the start of the current clause, which is the first one behind the
    // branch.
    if (write_records && (c.flags & kCtlIf) && c.pos_line > 0) {
        char which = (c.flags & kCtlElseSeen) ? kSkipElse : kSkipThen;
        inv.sc.write_skip_record(c.pos_line, c.pos_offset, which, c.flags, inv.sc.line_number,
                                 inv.sc.clause_start);
    }
    --top_;
}

// Not a plain query: it moves the top IF level on, so it must run once per clause. In `if 0 then
// a; b` the clause a sets kCtlThenBegun and gets false. For b the branch is already begun, so the
// level is popped and the level below decides, which gives true at the base.
bool Interpreter::clause_executes(Invocation& inv) {
    for (;;) {
        if (top_ <= inv.control_base) return true;   // the invocation's bottom always runs
        ControlEntry& c = control_[top_];
        // A DO group stays on top of the IF it belongs to, so all of its clauses are answered here
        // and together count as the one clause of that branch.
        if (c.flags & kCtlDo) return !(c.flags & kCtlSkip);
        if (c.flags & (kCtlThenBegun | kCtlElseBegun)) {
            pop_control(inv, true);
            continue;
        }
        // Reached by the first clause after ELSE; it runs when the IF's condition was false.
        if (c.flags & kCtlElseSeen) {
            c.flags |= kCtlElseBegun;
            return !(c.flags & kCtlTrue) && !(c.flags & kCtlSkip);
        }
        c.flags |= kCtlThenBegun;
        return (c.flags & kCtlTrue) && !(c.flags & kCtlSkip);
    }
}

// For instructions that take no operand: the next token must already end the clause.
void Interpreter::expect_clause_end(Invocation& inv) {
    inv.sc.next_token_nonblank();
    if (!inv.sc.at_clause_end()) vexx_raise(kErrInvalidClauseEnd);
}

void Interpreter::run_label(Invocation& inv) {
    Scanner& sc = inv.sc;
    // The label has to be the first token of its line, because that is the one place scan_labels
    // looks.
    if (sc.kind != TokenKind::symbol || sc.tok_start != sc.first_token_offset())
        vexx_raise(kErrInvalidLabel);
    // A label does not use up a branch, so clause_executes is not called for it. Whether it is
    // traced is read from the top level's skip flag instead.
    if (inv.trace && (top_ <= inv.control_base || !(control_[top_].flags & kCtlSkip))) [[unlikely]]
        trace_clause(inv, TraceClause::label);
    sc.next_token_nonblank();   // the ":"
    sc.prev_first = 0;
    // The scanner now stands on whatever follows the colon, so a clause on the same line runs next
    // as usual.
    sc.next_token();
}

void Interpreter::run_assignment(Invocation& inv) {
    Scanner& sc = inv.sc;
    const Lexeme* first = sc.lexeme && sc.lexeme->start == sc.tok_start ? sc.lexeme : nullptr;
    inv.exec = begin_clause(inv);
    if (sc.kind != TokenKind::symbol) vexx_raise(kErrInvalidVariableName);
    char c = sc.line[sc.tok_start];
    // Checked before the test for execution, so a bad name is reported even in a branch that does
    // not run.
    if (is_digit(c) || c == '.') vexx_raise(kErrInvalidVariableName);
    if (!inv.exec) {
        sc.skip_clause();
        return;
    }
    MacroValue derived;
    std::string_view raw = sc.raw_token();
    std::string_view name;
    // Names are short: the dots are counted by hand.
    size_t dot = std::string_view::npos, dots = 0;
    // Leaves the position of the first dot in `dot` and the number of dots in `dots`; the choices
    // below depend on both.
    for (size_t i = 0; i < raw.size(); ++i)
        if (raw[i] == '.' && dots++ == 0) dot = i;
    int32_t index = -1;   // STEM.TAIL whose tail holds a plain number: that number
    if (sc.has_upper && dots == 0) {
        name = sc.upper_token();   // a simple name derives to itself in upper case
    } else if (sc.has_upper && dots == 1 && dot + 1 < raw.size() && !is_digit(raw[dot + 1]) &&
               dot + 1 <= VariablePool::kIndexedNameMax) {
        name = sc.upper_token();
        std::string_view tail = name.substr(dot + 1);
        VariablePool::Value* place = simple_place(first, tail, VariablePool::hash(tail), false);
        if (place && place->canonical && place->number >= 0) {
            // Taken before the expression is evaluated, as is a derived name. If the right-hand
            // side calls a routine that changes the tail variable, the value still goes to the
            // element named at the start.
            index = place->number;
        } else {
            // The tail is unset, or holds text or a number that is not a plain non-negative one,
            // so the full name has to be built.
            derive_name(raw, derived);
            name = derived.view();
        }
    } else {
        derive_name(raw, derived);
        name = derived.view();
    }
    MacroValue value;
    if (first && first->value) {
        // Run before: its expression, without scanning up to it again.
        run_compiled(inv, *first->value, value);
        if (sc.kind != TokenKind::end) vexx_raise(kErrInvalidExpression);
    } else {
        sc.next_token_nonblank();   // "="
        sc.prev_first = 0;
        sc.next_token();
        // Nothing behind the "=" leaves the value as it was constructed, and that is what gets
        // assigned.
        if (!sc.at_clause_end()) {
            const CompiledExpression* code = evaluate_to_end(inv, value, true);
            // Kept for the next run, but only if the scanner still owns the lexeme: the evaluation
            // may have run other clauses in the meantime.
            if (first && code && sc.owns(first)) first->value = code;
        }
    }
    trace_result(inv, value);
    VariablePool* pool = cur_->vars;
    if (index >= 0) {
        pool->assign_index(name.substr(0, dot + 1), uint32_t(index), value);
    } else if (first && dot == std::string_view::npos) {
        // A simple name: its place is kept for the clause's next run.
        pool->set(*simple_place(first, name, VariablePool::hash(name), true), value);
    } else {
        return assign_variable(name, value);
    }
    // The two direct stores above bypass assign_variable, so the memory limit is checked here for
    // them.
    check_memory(*pool);
}

void Interpreter::run_command_clause(Invocation& inv) {
    inv.exec = begin_clause(inv, TraceClause::command);
    MacroValue value;
    // Called for a clause that does not run as well, with the flag telling it not to compute, so
    // that the scanner still reaches the clause's end.
    evaluate_to_end(inv, value, inv.exec);
    if (!inv.exec) return;
    if (inv.trace) [[unlikely]]
        trace_command(inv, value.view(), true, 0);
    // The interpreter is passed along because a command may read and set variables or start
    // another macro, which nests inside this run_macro.
    int rc = host_.run_command(value.view(), *this);
    // A break during a long command stops the macro right away, before RC is set.
    if (host_.break_requested()) vexx_raise(kErrMacroBreak);
    if (inv.trace && rc != 0) [[unlikely]]
        trace_command(inv, value.view(), false, rc);
    // RC as a plain number, its text written when it is first read.
    static const uint32_t kRcHash = VariablePool::hash("RC");
    cur_->vars->assign_simple_number("RC", kRcHash, rc);
    check_memory(*cur_->vars);
}

void Interpreter::run_instruction(Invocation& inv, int keyword) {
    Scanner& sc = inv.sc;
    switch (Keyword(keyword)) {
    case kwIf: return ins_if(inv);
    case kwElse: return ins_else(inv);
    case kwDo: return ins_do(inv);
    case kwEnd: return ins_end(inv);
    case kwLeave: return ins_leave_iterate(inv, true);
    case kwIterate: return ins_leave_iterate(inv, false);
    case kwCall: return ins_call(inv);
    case kwProcedure: return ins_procedure(inv);
    case kwReturn: return ins_return_exit(inv, false);
    case kwExit: return ins_return_exit(inv, true);
    case kwInterpret: return ins_interpret(inv);
    case kwSay: return ins_say(inv);
    case kwDrop: return ins_drop(inv);
    case kwTrace: return ins_trace(inv);
    case kwParse:
    case kwArg:
    case kwPull:
        // The number tells ins_parse which form it has: 0 for PARSE itself, 1 for ARG, 2 for PULL.
        return ins_parse(inv, keyword == kwParse ? 0 : keyword == kwArg ? 1 : 2);
    case kwThen:
        vexx_raise(kErrUnexpectedThenOrElse);
    case kwNop:
        inv.exec = begin_clause(inv);
        // Text behind a NOP is an error only where the NOP runs.
        if (!inv.exec) return sc.skip_clause();
        return expect_clause_end(inv);
    case kwOptions:
        inv.exec = begin_clause(inv);
        sc.next_token();
        return sc.skip_clause();
    case kwAddress:
    case kwNumeric:
    case kwPush:
    case kwQueue:
    case kwSelect:
    case kwSignal:
        inv.exec = begin_clause(inv);
        // Raised when such an instruction would run. One in a branch not taken is skipped, so a
        // macro can hold it behind a condition.
        if (inv.exec) vexx_raise(kErrUnsupportedRexxFeature);
        sc.next_token();
        return sc.skip_clause();
    case kwCount:
        break;
    }
}

// --- IF, ELSE ---

void Interpreter::follow_skip_record(Invocation& inv, const SkipTarget& t) {
    // The level takes over the flags stored with the record, as if the branch had been walked
    // through, and keeps its own skip bit. pos_line is 0 so that no second record is written.
    ControlEntry& c = control_[top_];
    c.flags = uint8_t(t.flags | (c.flags & kCtlSkip));
    c.pos_line = 0;
    inv.sc.mode = SubMode::none;
    inv.sc.jump(t.line_number, t.offset);
}

// Past a THEN or ELSE: a skip record there is followed when its branch does
// not run; a keyword is remembered, for the record written over it later.
void Interpreter::pass_then_else(Invocation& inv, ControlEntry& c, char record, bool runs) {
    Scanner& sc = inv.sc;
    // When the branch runs, or the record cannot be decoded, the marker is simply passed like the
    // keyword. pos_line then stays 0, as the text already holds a record here.
    if (sc.line[sc.tok_start] == record) {
        SkipTarget t;
        if (!runs && sc.decode_skip_record(t)) return follow_skip_record(inv, t);
    } else {
        c.pos_line = sc.line_number;
        c.pos_offset = sc.tok_start;
    }
    sc.prev_first = 0;
    sc.next_token();
}

void Interpreter::ins_if(Invocation& inv) {
    Scanner& sc = inv.sc;
    // The IF itself is a clause of the level it stands in, so that level must answer before the
    // new one is pushed on top of it.
    inv.exec = begin_clause(inv, TraceClause::if_);
    push_control(inv, kCtlIf);
    sc.next_token();
    // In this mode THEN ends the expression, so no ";" is needed in front of it.
    sc.mode = SubMode::then_kw;
    if (sc.kind == TokenKind::blank) sc.next_token();
    MacroValue v;
    evaluate(inv, v, inv.exec);
    if (inv.exec) {
        trace_result(inv, v);
        // Exactly one character is accepted: "01" or "1 " is an error although it reads as a
        // number.
        if (v.size() != 1 || (v.data()[0] != '0' && v.data()[0] != '1')) vexx_raise(kErrNotLogicalValue);
        if (v.data()[0] == '1') control_[top_].flags |= kCtlTrue;
    }
    // The THEN may stand on a following line.
    while (sc.at_clause_end()) {
        if (sc.text_length == 1) {
            sc.prev_first = 0;
            sc.next_token();
        } else if (!sc.next_macro_line()) {
            sc.mode = SubMode::none;
            vexx_raise(kErrThenExpected);
        }
    }
    if (!sc.is_word_end("then")) {
        sc.mode = SubMode::none;
        vexx_raise(inv.exec || sc.kind == TokenKind::end ? kErrThenExpected : kErrThenExpected);
    }
    sc.mode = SubMode::none;
    ControlEntry& c = control_[top_];
    // Read from the flags directly. clause_executes would mark the branch as begun, and the clause
    // after THEN would then be taken for the one behind it.
    bool then_runs = (c.flags & kCtlTrue) && !(c.flags & kCtlSkip);
    if (inv.trace && then_runs) [[unlikely]]
        trace_clause(inv, TraceClause::then_);
    pass_then_else(inv, c, kSkipThen, then_runs);
}

void Interpreter::ins_else(Invocation& inv) {
    Scanner& sc = inv.sc;
    // Finished inner IFs are closed first. In `if a then if b then x; else y; else z` the first
    // ELSE goes to the inner IF. At the second one the inner level has its ELSE behind it and is
    // popped, so z belongs to the outer IF.
    while (top_ > inv.control_base && (control_[top_].flags & kCtlIf) && (control_[top_].flags & kCtlElseBegun))
        pop_control(inv, true);
    // kCtlThenBegun is required, so an ELSE directly after THEN, with no clause between, is an
    // error.
    if (top_ <= inv.control_base || !(control_[top_].flags & kCtlIf) ||
        !(control_[top_].flags & kCtlThenBegun))
        vexx_raise(kErrUnexpectedThenOrElse);
    ControlEntry& c = control_[top_];
    if (c.pos_line > 0) {
        // Written before the flags change below: whoever follows this record lands on this ELSE,
        // and the check above wants kCtlThenBegun to be set.
        sc.write_skip_record(c.pos_line, c.pos_offset, kSkipThen, c.flags, sc.line_number, sc.clause_start);
        c.pos_line = 0;
    }
    // With the begun flag cleared, the next clause counts as the first of the ELSE branch instead
    // of the first one behind the IF.
    c.flags = uint8_t((c.flags | kCtlElseSeen) & ~kCtlThenBegun);
    bool runs = !(c.flags & kCtlTrue) && !(c.flags & kCtlSkip);
    inv.exec = runs;
    if (inv.trace && runs) [[unlikely]]
        trace_clause(inv, TraceClause::else_);
    pass_then_else(inv, c, kSkipElse, runs);
}

// --- DO, END, LEAVE, ITERATE ---

namespace {
// "1" or "0", without writing out a number's text.
bool logical_value(const MacroValue& v) {
    int32_t n;
    if (v.canonical_number(n) && (n == 0 || n == 1)) return n == 1;
    if (v.size() != 1 || (v.data()[0] != '0' && v.data()[0] != '1')) vexx_raise(kErrNotLogicalValue);
    return v.data()[0] == '1';
}
}  // namespace

bool Interpreter::eval_condition_at(Invocation& inv, ControlEntry& c) {
    Scanner& sc = inv.sc;
    MacroValue v;
    // With a trace on, the condition is scanned afresh at each test, so that its steps can be
    // shown.
    if (c.cond_code && !inv.trace) {
        // Compiled at the first test: run where the scanner stands, which an
        // error moves to the expression.
        const std::vector<ExpressionOp>& ops = c.cond_code->ops;
        // WHILE REST <> '': the one step, without a stack of values.
        bool single = ops.size() == 1 && ops[0].kind == ExpressionOp::compare;
        try {
            if (single) return compare_step(ops[0], *c.cond_code);
            run_ops<false>(inv, *c.cond_code, v);
        } catch (VexxError&) {
            // Must be read before the jump below, which moves the token position; it is then put
            // back so that the reported column is that of the failing part.
            int at = single ? ops[0].at : sc.tok_start;
            sc.mode = SubMode::none;
            sc.jump(c.do_line, c.cond_offset);
            sc.tok_start = at;
            throw;
        }
        return logical_value(v);
    }
    // The whole scanner is copied because the condition stands on the DO's line. It is put back
    // only after success: an error leaves it at the condition, where the report should point.
    Scanner saved = sc;
    sc.mode = SubMode::none;
    sc.jump(c.do_line, c.cond_offset);
    c.cond_code = evaluate_to_end(inv, v, true);
    trace_result(inv, v);
    bool r = logical_value(v);
    sc = saved;
    return r;
}

// The control variable's step and bound, and the FOR count.
bool Interpreter::loop_counts(ControlEntry& c, bool at_end) {
    if (!c.var.empty()) {
        VariablePool* pool = cur_->vars;
        // The remembered place holds for one pool in one generation. After a change of either, the
        // variable is looked up by name again.
        VariablePool::Value* place =
            c.var_pool == pool && c.var_generation == pool->generation() ? c.var_value : nullptr;
        if (place == nullptr && (place = pool->find_simple(c.var, c.var_hash))) {
            c.var_pool = pool;
            c.var_generation = pool->generation();
            c.var_value = place;
        }
        MacroValue v;
        if (place) VariablePool::get(*place, v);
        else v.assign(c.var);
        int32_t cached;
        int64_t n = v.cached_number(cached) ? cached : parse_whole(v.view());
        if (at_end) {
            // Added in 64 bits, so the sum of two 32-bit numbers cannot wrap before the range
            // check sees it.
            n += c.by;
            if (n > kWholeMax || n < -int64_t(kWholeMax)) vexx_raise(kErrArithmeticOverflow);
            v.assign_int(n);
            pool->set(place ? *place : pool->place_simple(c.var, c.var_hash), v);
            check_memory(*pool);
        }
        // The sign of the step decides which side of the bound ends the loop; a step of 0 counts
        // as upwards.
        if (c.to != kNotGiven && ((c.by >= 0 && n > c.to) || (c.by < 0 && n < c.to))) return false;
    }
    // With FOR 2 the test at the DO takes the count to 1 and the first END to 0; the second END
    // finds 0 and stops, after two rounds. The variable has been stepped by then.
    if (c.for_count != kNotGiven) {
        if (c.for_count == 0) return false;
        --c.for_count;
    }
    return true;
}

bool Interpreter::loop_test(Invocation& inv, ControlEntry& c, bool at_end) {
    if (c.cond_kind == 0) return loop_counts(c, at_end);
    bool go = !(at_end && c.cond_kind == 2 && eval_condition_at(inv, c));
    if (go) go = loop_counts(c, at_end);
    if (go && c.cond_kind == 1 && !eval_condition_at(inv, c)) go = false;
    return go;
}

void Interpreter::ins_do(Invocation& inv) {
    Scanner& sc = inv.sc;
    // Asked before the push, so that the enclosing level answers for the DO.
    inv.exec = clause_executes(inv);
    push_control(inv, kCtlDo);
    if (inv.trace && inv.exec) [[unlikely]]
        trace_clause(inv, TraceClause::do_);
    ControlEntry& c = control_[top_];
    c.do_line = sc.line_number;
    c.do_offset = sc.clause_start;
    c.by = c.to = c.for_count = kNotGiven;
    // The level is pushed even for a group that does not run, so that its END finds a partner. The
    // operands are not evaluated.
    if (!inv.exec) {
        sc.next_token();
        sc.skip_clause();
        c.flags |= kCtlSkip;
        c.pos_line = sc.line_number;
        c.pos_offset = sc.pos;
        return;
    }
    sc.mode = SubMode::do_kw;
    sc.next_token_nonblank();
    bool cond_allowed = true;
    bool conditional = sc.is_word_end("while") || sc.is_word_end("until");
    if (sc.at_clause_end()) {
        // A plain group runs once. END never tests it, and LEAVE and ITERATE look past it for a
        // real loop.
        c.flags |= kCtlPlain;
        cond_allowed = false;
    } else if (conditional) {
        // DO WHILE / DO UNTIL: no count, no control variable.
    } else if (sc.kind == TokenKind::symbol && sc.token() == "forever" && sc.peek_char() != '=') {
        sc.next_token_nonblank();
    } else if (sc.kind == TokenKind::symbol && sc.peek_char() == '=' && sc.peek_char2() != '=') {
        std::string_view raw = sc.raw_token();
        // The control variable must be a simple name; a stem element, a number or a skip marker is
        // refused.
        if (raw.find('.') != std::string_view::npos || is_digit(raw[0]) || raw[0] == kSkipThen ||
            raw[0] == kSkipElse)
            vexx_raise(kErrInvalidVariableName);
        MacroValue name;
        derive_name(raw, name);
        sc.next_token_nonblank();   // "="
        sc.prev_first = 0;
        sc.next_token();
        MacroValue v;
        evaluate(inv, v, true);
        trace_result(inv, v);
        int32_t start = int32_t(parse_whole(v.view()));
        // TO, BY and FOR may come in any order, but each of them once at most.
        bool seen_to = false, seen_by = false, seen_for = false;
        int32_t to = kNotGiven, by = 1, count = kNotGiven;
        while (sc.is_word_end("to") || sc.is_word_end("by") || sc.is_word_end("for")) {
            // The first letter is enough to tell the three words apart, and it must be read before
            // the scanner moves on.
            char w = sc.tok_text[0];
            bool& seen = w == 't' ? seen_to : w == 'b' ? seen_by : seen_for;
            if (seen) vexx_raise(kErrInvalidDo);
            seen = true;
            sc.prev_first = 0;
            sc.next_token();
            evaluate(inv, v, true);
            trace_result(inv, v);
            int32_t n = int32_t(parse_whole(v.view()));
            if (w == 't') to = n;
            else if (w == 'b') by = n;
            else count = n;
        }
        c.var.assign(name.view());
        c.var_hash = VariablePool::hash(c.var);
        c.to = to;
        c.by = by;
        c.for_count = count;
        MacroValue sv;
        sv.assign_int(start);
        assign_variable(c.var, sv);
    } else {
        MacroValue v;
        evaluate(inv, v, true);
        trace_result(inv, v);
        // A bare number of rounds is treated as a FOR count without a variable.
        c.for_count = int32_t(parse_whole(v.view()));
    }
    if (sc.is_word_end("to") || sc.is_word_end("by") || sc.is_word_end("for")) vexx_raise(kErrInvalidDo);
    if (cond_allowed && (sc.is_word_end("while") || sc.is_word_end("until"))) {
        c.cond_kind = sc.tok_text[0] == 'w' ? 1 : 2;
        // The position right behind WHILE or UNTIL. The condition is skipped here;
        // eval_condition_at jumps back to this place when a test is due.
        c.cond_offset = sc.pos;
        sc.mode = SubMode::none;
        sc.skip_clause();
    }
    sc.mode = SubMode::none;
    if (!sc.at_clause_end()) vexx_raise(c.var.empty() && c.for_count == kNotGiven ? kErrInvalidDo
                                                                                   : kErrInvalidDo);
    if (c.for_count != kNotGiven && c.for_count < 0) vexx_raise(kErrInvalidWholeNumber);
    // Where the body starts, for the jumps back from END and ITERATE.
    c.pos_line = sc.line_number;
    c.pos_offset = sc.pos;
    c.resume_next_line = sc.text_length == 0;
    // A loop that fails its first test is not jumped over: its clauses are scanned without being
    // run until the END takes the level away.
    if (!(c.flags & kCtlPlain) && !loop_test(inv, control_[top_], false)) control_[top_].flags |= kCtlSkip;
}

// Back to the clause after the DO; when the DO ended its line, straight to the
// next line, as the clause loop would go from the end of the DO's.
void Interpreter::resume_loop(Invocation& inv, ControlEntry& c) {
    if (c.resume_next_line) return void(inv.sc.jump_next_line(c.pos_line));
    resume_within_line(inv.sc, c);
}

// A loop whose body starts on the DO's own line: the first jump back is kept,
// and later ones stand there again without a scan.
[[gnu::noinline]] void Interpreter::resume_within_line(Scanner& sc, ControlEntry& c) {
    if (sc.take_snapshot(c.resume)) return;
    sc.jump(c.pos_line, c.pos_offset);
    sc.keep_snapshot(c.resume);
}

void Interpreter::ins_end(Invocation& inv) {
    // IFs whose last branch ended inside the group are still on the stack, since no later clause
    // has closed them; this END does.
    while (top_ > inv.control_base && (control_[top_].flags & kCtlIf) &&
           (control_[top_].flags & (kCtlThenBegun | kCtlElseBegun)))
        pop_control(inv, true);
    if (top_ <= inv.control_base || !(control_[top_].flags & kCtlDo)) vexx_raise(kErrUnmatchedEnd);
    if (inv.trace && !(control_[top_].flags & kCtlSkip)) [[unlikely]]
        trace_clause(inv, TraceClause::end_);
    // An END seen to end its clause at once stands on that end without a scan.
    Scanner& sc = inv.sc;
    const Lexeme* x = sc.lexeme && sc.lexeme->start == sc.tok_start && sc.owns(sc.lexeme) ? sc.lexeme : nullptr;
    // Kept from before the END is passed, as the check after standing on the known end needs the
    // place it came from.
    int from = sc.pos;
    char from_prev_first = sc.prev_first;
    // Its end is stood on only when the loop ends: going round, the scanner
    // jumps back to the loop's start anyway.
    const bool known_end = x && x->clause_end;
    if (!known_end) {
        expect_clause_end(inv);
        // Stored plus 1, so that 0 can mean that the end is not known yet.
        if (x && sc.kind == TokenKind::end && sc.end_lexeme_at(sc.tok_start))
            x->clause_end = uint8_t(sc.tok_start + 1);
    }
    ControlEntry& c = control_[top_];
    // Going round leaves the level on the stack. A skipped loop is not tested, so neither LEAVE
    // nor a DO that never ran has its variable stepped here.
    if (!(c.flags & (kCtlPlain | kCtlSkip)) && loop_test(inv, c, true)) {
        resume_loop(inv, c);
        return;
    }
    if (known_end) {
        if (sc.stand_on_end(x->clause_end - 1)) sc.check_stood_on_end(from, from_prev_first, true);
        else expect_clause_end(inv);
    }
    pop_control(inv, false);
}

void Interpreter::ins_leave_iterate(Invocation& inv, bool leave) {
    Scanner& sc = inv.sc;
    inv.exec = begin_clause(inv);
    if (!inv.exec) {
        sc.next_token();
        return sc.skip_clause();
    }
    // No name is accepted, so `leave i` raises an error.
    expect_clause_end(inv);
    int level = top_;
    // Every level from the top down to the nearest loop is marked, so nothing of the rest of the
    // body runs, including an ELSE still to come. Plain groups are marked and passed over.
    for (; level > inv.control_base; --level) {
        control_[level].flags |= kCtlSkip;
        if ((control_[level].flags & kCtlDo) && !(control_[level].flags & kCtlPlain)) break;
    }
    if (level <= inv.control_base) vexx_raise(kErrInvalidLeaveOrIterate);
    // The scanner is not moved: the clauses up to the END go by unexecuted, and the END closes the
    // skipped loop.
    if (leave) return;
    ControlEntry& c = control_[level];
    c.flags &= uint8_t(~kCtlSkip);
    // The same test END would make, so the variable is stepped and UNTIL is checked here too. If
    // it succeeds, the levels inside the loop are dropped together.
    if (loop_test(inv, c, true)) {
        top_ = level;
        resume_loop(inv, c);
    } else {
        c.flags |= kCtlSkip;
    }
}

// --- CALL, PROCEDURE, RETURN, EXIT, INTERPRET ---

std::optional<std::string> Interpreter::call_internal_routine(Invocation& inv, int label_line,
                                                              const CallArgs& args) {
    check_stack();
    if (depth_ >= max_depth_) vexx_raise(kErrStackFull);
    MacroValue sigl;
    sigl.assign_int(inv.sc.line_number);
    // Set in the caller's variables before the routine starts, so the routine can read there which
    // line called it.
    assign_variable("SIGL", sigl.view());
    Invocation callee;
    callee.caller = &inv;
    callee.sc.text = inv.sc.text;
    callee.sc.cache_lines = cache_lines_;
    callee.control_base = top_;
    // The routine shares its caller's variables until a PROCEDURE gives it a pool of its own.
    callee.vars = inv.vars;
    callee.name = inv.name;
    callee.args.reserve(size_t(args.count));
    for (int i = 0; i < args.count; ++i) {
        // An argument left out stays distinct from one given as an empty string.
        if (args.given[i]) callee.args.emplace_back(std::string(args.value(i).view()));
        else callee.args.emplace_back(std::nullopt);
    }
    callee.labels = inv.labels;
    callee.clock = inv.clock;
    callee.trace = inv.trace;
    callee.trace_state = uint16_t(inv.trace_state & ~(kTracePauseAfter | kTraceClauseWritten));
    callee.trace_count = inv.trace_count;
    callee.macro = inv.macro;
    callee.internal_call = true;
    NestedInvocation nested_call{*this, inv, callee};
    // Starts at the label's own line, so the label is passed as a clause and internal_call is
    // still set behind it.
    callee.sc.jump(label_line, 0);
    run_clauses(callee);
    inv.trace = callee.trace;
    inv.trace_count = callee.trace_count;
    // A TRACE inside the routine stays in force for the caller; the bits in kTraceCallerBits are
    // kept from the caller.
    inv.trace_state = uint16_t((inv.trace_state & kTraceCallerBits) | (callee.trace_state & ~kTraceCallerBits));
    // EXIT must end the macro and not just this routine, so it leaves by an exception. Running off
    // the end of the text counts as a return without a value.
    if (callee.end == EndState::exit_) throw ExitUnwind{std::move(callee.result)};
    if (callee.end == EndState::return_) return std::move(callee.result);
    return std::nullopt;
}

void Interpreter::ins_call(Invocation& inv) {
    Scanner& sc = inv.sc;
    inv.exec = begin_clause(inv);
    if (!inv.exec) {
        sc.next_token();
        return sc.skip_clause();
    }
    sc.next_token_nonblank();
    if (sc.kind != TokenKind::symbol) vexx_raise(kErrSymbolExpected);
    std::string name(sc.token());
    if (name.size() > 80) vexx_raise(kErrFunctionNotFound);
    if (name == "on" || name == "off") vexx_raise(kErrUnsupportedRexxFeature);
    CallArgs args;
    sc.mode = SubMode::comma;
    sc.next_token_nonblank();
    if (!sc.at_clause_end()) {
        for (;;) {
            // A comma here means nothing stood before it. `call f 1,,3` gives three arguments with
            // the second omitted, and `call f 1,` gives two, as the end of the clause after a
            // comma adds an omitted one.
            if (sc.is_word_end(",")) {
                args.add_omitted();
            } else if (sc.at_clause_end()) {
                args.add_omitted();
                break;
            } else {
                if (args.count >= kMaxArguments) vexx_raise(kErrInvalidFunctionCall);
                evaluate(inv, args.add(), true);
                if (sc.at_clause_end()) break;
                if (!sc.is_word_end(",")) vexx_raise(kErrInvalidExpression);
            }
            sc.prev_first = 0;
            sc.next_token();
        }
    }
    sc.mode = SubMode::none;
    std::optional<std::string> r = call_function(inv, name, args);
    if (r) assign_variable("RESULT", *r);
    else drop_variable("RESULT");
}

void Interpreter::ins_procedure(Invocation& inv) {
    Scanner& sc = inv.sc;
    bool first = inv.internal_call;
    inv.exec = begin_clause(inv);
    if (!inv.exec) {
        sc.next_token();
        return sc.skip_clause();
    }
    // Accepted once, as the first clause of a routine entered by a call; elsewhere it would swap
    // the variables in the middle of a run.
    if (!first || inv.procedure) vexx_raise(kErrUnexpectedProcedure);
    sc.next_token_nonblank();
    if (sc.kind == TokenKind::symbol && sc.token() == "expose") vexx_raise(kErrUnsupportedRexxFeature);
    if (!sc.at_clause_end()) vexx_raise(kErrInvalidClauseEnd);
    // The caller's variables are out of reach from here on. The invocation owns the new pool, so
    // the routine's variables go when it returns.
    inv.own_vars = std::make_unique<VariablePool>();
    inv.own_vars->set_limit(max_variable_bytes_);
    inv.vars = inv.own_vars.get();
    inv.procedure = true;
}

void Interpreter::ins_return_exit(Invocation& inv, bool exit) {
    Scanner& sc = inv.sc;
    inv.exec = begin_clause(inv);
    sc.next_token_nonblank();
    if (!inv.exec) return sc.skip_clause();
    if (!sc.at_clause_end()) {
        MacroValue v;
        evaluate_to_end(inv, v, true);
        trace_result(inv, v);
        // Copied into a string, as the value itself ends with this block.
        inv.result = std::string(v.view());
    } else {
        inv.result.reset();
    }
    // Groups and IFs still open are dropped without any END. run_clauses sees the end state after
    // this clause and returns.
    top_ = inv.control_base;
    inv.end = exit ? EndState::exit_ : EndState::return_;
}

// Clauses of `text` run as a part of `inv`: in its variables, with its
// arguments, clock and trace, without labels of their own.
void Interpreter::start_interpreted(Invocation& nested, Invocation& inv, MacroText& text, const char* name,
                                    uint16_t trace_state) {
    static const std::vector<LabelEntry> kNoLabels;
    nested.caller = &inv;
    nested.sc.text = &text;
    nested.sc.cache_lines = cache_lines_;
    // The text gets a base of its own, so it cannot end a DO or continue an IF of the clause that
    // runs it.
    nested.control_base = top_;
    nested.vars = inv.vars;
    nested.name = name;
    nested.args = inv.args;
    nested.clock = inv.clock;
    nested.trace = inv.trace;
    nested.trace_state = trace_state;
    nested.trace_count = inv.trace_count;
    nested.interpreted = true;
    nested.macro = inv.macro;
    // An empty list, so a call in such text goes past the macro's labels to the built-in and host
    // functions.
    nested.labels = &kNoLabels;
}

void Interpreter::ins_interpret(Invocation& inv) {
    Scanner& sc = inv.sc;
    inv.exec = begin_clause(inv);
    sc.next_token_nonblank();
    MacroValue v;
    evaluate_to_end(inv, v, inv.exec);
    if (!inv.exec) return;
    trace_result(inv, v);
    check_stack();
    if (depth_ >= max_depth_) vexx_raise(kErrStackFull);
    if (v.size() > kMacroLineMax) vexx_raise(kErrMacroLineTooLong);
    // Must be declared before `nested`, whose scanner points into it, so that it is destroyed
    // after it.
    MacroText text;
    if (int rc = text.load_single(v.view())) vexx_raise(rc);
    Invocation nested;
    start_interpreted(nested, inv, text, "Interpret",
                      uint16_t(inv.trace_state & ~(kTracePauseAfter | kTraceClauseWritten)));
    NestedInvocation nested_call{*this, inv, nested};
    nested.sc.restart();
    run_clauses(nested);
    inv.trace = nested.trace;
    inv.trace_count = nested.trace_count;
    inv.trace_state = uint16_t((inv.trace_state & kTraceCallerBits) | (nested.trace_state & ~kTraceCallerBits));
    // RETURN or EXIT in the interpreted text acts on the invocation that ran the INTERPRET: result
    // and end state are handed over, and the control stack goes back to that invocation's base.
    if (nested.end == EndState::exit_ || nested.end == EndState::return_) {
        inv.result = std::move(nested.result);
        inv.end = nested.end;
        top_ = inv.control_base;
        nested_call.top = inv.control_base;
    }
}

// A line typed at the trace prompt: clauses run in the macro's variables
// under the name "Interactive Trace". Its errors are written into the window
// and the prompt comes back; a TRACE in it ends the pause.
bool Interpreter::run_typed_line(Invocation& inv, std::string_view line) {
    MacroText text;
    if (int rc = text.load_single(line)) {
        // A line that cannot be loaded is reported in the window; false keeps the pause going.
        trace_message(format_error(rc, ""), kTraceAttrError);
        return false;
    }
    constexpr uint16_t kClauseBits = kTracePauseAfter | kTraceClauseWritten;
    constexpr uint16_t kMacroBits = kTraceStarted | kTraceBannerShown;
    Invocation typed;
    start_interpreted(typed, inv, text, "Interactive Trace",
                      uint16_t((inv.trace_state & ~(kClauseBits | kMacroBits)) | kTraceTypedLine));
    // Errors stop here, so a mistyped line does not end the macro. An EXIT inside a called routine
    // is not caught and still does.
    try {
        check_stack();
        NestedInvocation nested_call{*this, inv, typed};
        typed.sc.restart();
        run_clauses(typed);
        if (typed.end == EndState::exit_ || typed.end == EndState::return_) {
            inv.result = std::move(typed.result);
            inv.end = typed.end;
            nested_call.top = inv.control_base;
        }
    } catch (LocatedError& e) {
        trace_message(e.message(), kTraceAttrError);
    } catch (VexxError& e) {
        trace_message(format_error(e.number, e.operand), kTraceAttrError);
    }
    inv.trace = typed.trace;
    inv.trace_count = typed.trace_count;
    // Bits that describe the paused clause or the macro stay as they were in `inv`; the others
    // come from the typed line. kTraceTyped is left out, as it serves as the answer below.
    inv.trace_state = uint16_t((inv.trace_state & (kClauseBits | kMacroBits | kTraceTypedLine)) |
                               (typed.trace_state & ~(kClauseBits | kMacroBits | kTraceTypedLine | kTraceTyped)));
    return typed.trace_state & kTraceTyped;
}

// --- SAY, DROP ---

void Interpreter::ins_say(Invocation& inv) {
    Scanner& sc = inv.sc;
    inv.exec = begin_clause(inv);
    sc.next_token_nonblank();
    MacroValue v;
    // SAY without an expression goes on with an empty value and writes an empty line.
    if (!sc.at_clause_end()) evaluate_to_end(inv, v, inv.exec);
    if (!inv.exec) return;
    trace_result(inv, v);
    // Zero characters are turned into blanks in this local value, just for the output.
    for (int32_t i = 0; i < v.size(); ++i)
        if (v.data()[i] == '\0') v.data()[i] = ' ';
    if (inv.trace_state & kTraceTypedLine) [[unlikely]]
        host_.debug_write(v.view(), kTraceAttrClause);
    else
        host_.say(v.view());
}

void Interpreter::ins_drop(Invocation& inv) {
    Scanner& sc = inv.sc;
    inv.exec = begin_clause(inv);
    sc.next_token_nonblank();
    if (!inv.exec) return sc.skip_clause();
    while (!sc.at_clause_end()) {
        if (sc.kind != TokenKind::symbol) vexx_raise(kErrSymbolExpected);
        MacroValue name;
        derive_name(sc.raw_token(), name);
        drop_variable(name.view());
        sc.next_token_nonblank();
    }
}

// --- functions ---

std::optional<std::string> Interpreter::call_function(Invocation& inv, std::string_view name,
                                                      const CallArgs& args) {
    int line;
    // A label comes before a built-in function of the same name, and the host is asked last. A
    // macro can thus replace a built-in with a routine of its own.
    if (find_label(inv, name, line)) return call_internal_routine(inv, line, args);
    bool found = false;
    // A function may be found and still return no value, so `found` is what decides whether to go
    // on to the host.
    std::optional<std::string> r = call_builtin_function(*this, name, args, found);
    if (found) return r;
    // The views refer to the values in `args`, which stays alive for the whole call.
    MacroArgument views[kMaxArguments];
    for (int i = 0; i < args.count; ++i) views[i] = args.at(i);
    std::string result;
    switch (host_.call_function(name, std::span<const MacroArgument>(views, size_t(args.count)), result, *this)) {
    case HostFunction::done: return result;
    case HostFunction::invalid: vexx_raise(kErrInvalidFunctionCall);
    case HostFunction::not_found: break;
    }
    vexx_raise(kErrFunctionNotFound);
}

// Lists every word in the table, unsupported ones included, in name order. The views point into
// the static table and stay valid.
std::vector<std::string_view> instruction_keywords() {
    std::vector<std::string_view> out;
    for (const KeywordEntry& k : kKeywords) out.push_back(k.name);
    return out;
}

}  // namespace virno
