// Expressions: priorities, whole-number arithmetic, comparisons, terms,
// variables with compound names, and function calls.
#include <algorithm>
#include <cstring>

#include "editor/vexx/builtins.hh"
#include "editor/vexx/compiled_expression.hh"
#include "editor/vexx/interpreter.hh"
#include "editor/vexx/number.hh"
#include "editor/vexx/vexx_error.hh"

namespace virno {

namespace {

// Evaluates an expression in two stages: the parser turns the scanner's tokens into a list of
// stack steps in the order they must run, then those steps run over a leased block of values.
// Where a line has stored lexemes, its step lists are kept with them, so a later run goes straight
// to the second stage. A scan error becomes a step too, raised only when the run reaches it. After
// a run that raised nothing, the scanner stands on the token that ended the expression, whether or
// not the steps were new.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

// Takes the number already stored with the value when there is one, and parses the text only
// otherwise. Text that does not read as a whole number raises an error, so the result needs no
// further check.
int32_t whole_or_raise(const MacroValue& v) {
    int32_t n;
    if (v.cached_number(n)) return n;
    if (!read_number_value(v.view(), n)) vexx_raise(kErrNotNumeric);
    return n;
}

// Exactly one character, 0 or 1, counts as a logical value: "01" and " 1" raise the error even
// though they may read as numbers.
bool logical_or_raise(const MacroValue& v) {
    if (v.size() == 1 && (v.data()[0] == '0' || v.data()[0] == '1')) return v.data()[0] == '1';
    vexx_raise(kErrNotLogicalValue);
}

// Results arrive in 64 bits so that an oversized sum or product of two 32-bit operands is still
// exact here. The range is symmetric: anything beyond kWholeMax on either side of zero raises an
// overflow.
void set_whole(MacroValue& out, int64_t r) {
    if (r > kWholeMax || r < -int64_t(kWholeMax)) vexx_raise(kErrArithmeticOverflow);
    out.assign_int(r);
}

void set_bool(MacroValue& out, bool b) { out.assign(b ? "1" : "0"); }

// Removes spaces only; tabs and other white space stay part of the text. A string of nothing but
// spaces becomes empty.
std::string_view strip_blanks(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

// Undoes the doubled quotes of a string token (quotes included in `raw`).
void string_value(std::string_view raw, MacroValue& out) {
    char q = raw[0];
    std::string_view body = raw.substr(1, raw.size() - 2);
    // Without a quote inside, the body is already the value and is copied in one go.
    if (body.find(q) == std::string_view::npos) {
        out.assign(body);
        return;
    }
    out.clear();
    // The scan keeps the first quote of a pair and steps over the second: 'It''s' has the body
    // It''s and gives It's.
    for (size_t i = 0; i < body.size(); ++i) {
        out.push_back(body[i]);
        if (body[i] == q) ++i;   // the second of a doubled quote
    }
}

// Has no error result: a character that is neither a digit nor a lower-case letter is taken as an
// upper-case hex letter, so callers must pass hex digits only.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// The bytes of a checked hex string token ('...'x); an odd first group gets a leading 0.
void hex_string_value(std::string_view raw, MacroValue& out) {
    // Three characters go: both quotes and the x after them. 'F12 3A'x leaves the body F12 3A,
    // whose first group has three digits, so F becomes the byte 0F by itself and the pairs 12 and
    // 3A follow. An empty body gives an empty value.
    std::string_view body = raw.substr(1, raw.size() - 3);
    out.clear();
    size_t first_group = body.find(' ');
    if (first_group == std::string_view::npos) first_group = body.size();
    size_t i = 0;
    if (first_group % 2) {
        out.push_back(char(hex_value(body[0])));
        i = 1;
    }
    // Holds the high half of a byte until its partner arrives; -1 means none is waiting.
    int hi = -1;
    for (; i < body.size(); ++i) {
        if (body[i] == ' ') continue;
        if (hi < 0) {
            hi = hex_value(body[i]);
        } else {
            out.push_back(char(hi * 16 + hex_value(body[i])));
            hi = -1;
        }
    }
}

}  // namespace

// Compares as numbers only when the comparison is not strict and both sides read as whole numbers.
// Otherwise the bytes decide, after outer blanks are dropped unless strict, and a text that is the
// beginning of the other counts as smaller. So " abc" equals "abc" normally but not strictly. The
// outcome is reduced to -1, 0 or 1 before the operator code is applied, and an unknown code gives
// false.
bool Interpreter::compare_values(std::string_view a, std::string_view b, uint8_t code, bool strict) {
    int c;
    int32_t x, y;
    if (!strict && read_number_value(a, x) && read_number_value(b, y)) {
        c = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        if (!strict) {
            a = strip_blanks(a);
            b = strip_blanks(b);
        }
        size_t n = std::min(a.size(), b.size());
        c = n ? std::memcmp(a.data(), b.data(), n) : 0;
        if (c == 0) c = a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
        else c = c < 0 ? -1 : 1;
    }
    switch (code) {
    case kCmpEq: return c == 0;
    case kCmpNe: return c != 0;
    case kCmpGt: return c > 0;
    case kCmpLt: return c < 0;
    case kCmpGe: return c >= 0;
    case kCmpLe: return c <= 0;
    }
    return false;
}

// For callers that need a whole number from text and want their own error number raised when it is
// not one.
int64_t Interpreter::parse_whole(std::string_view v, int err) {
    int32_t n;
    if (!read_number_value(v, n)) vexx_raise(err);
    return n;
}

namespace {
// Names are short: a plain loop beats a library call for them.
inline size_t find_dot(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '.') return i;
    return std::string_view::npos;
}
}  // namespace

void Interpreter::derive_name(std::string_view symbol, MacroValue& out) {
    // This limit also bounds each part, so that part[] below can hold any of them.
    if (symbol.size() > size_t(kTokenTextMax)) vexx_raise(kErrInvalidVariableName);
    size_t dot = find_dot(symbol);
    out.resize(int64_t(dot == std::string_view::npos ? symbol.size() : dot + 1));
    char* p = out.data();
    for (int32_t i = 0; i < out.size(); ++i) p[i] = upper(symbol[size_t(i)]);
    if (dot == std::string_view::npos) return;
    size_t at = dot + 1;
    char part[kTokenTextMax + 1];
    for (;;) {
        size_t next = symbol.find('.', at);
        size_t end = next == std::string_view::npos ? symbol.size() : next;
        size_t len = end - at;
        for (size_t i = 0; i < len; ++i) part[i] = upper(symbol[at + i]);
        std::string_view tail(part, len);
        std::string_view value;
        // An empty part or one starting with a digit can not be a variable name, so it stands for
        // itself without a lookup: a.1 is A.1.
        if (len > 0 && !is_digit(part[0]) && part[0] != '.' && cur_->vars->fetch(tail, value))
            out.append(value);
        else
            out.append(tail);
        // Checked after each part, since values put in for short names can make the result far
        // longer than the symbol was.
        if (out.size() > kTokenTextMax) vexx_raise(kErrInvalidVariableName);
        if (next == std::string_view::npos) break;
        out.push_back('.');
        at = next + 1;
    }
}

// Expects a derived name. A compound that is not set itself takes the value of its stem: after A.
// is assigned, A.7 reads that value. False means neither is set, and the caller then decides
// between the name and an error.
bool Interpreter::fetch_variable(std::string_view derived, MacroValue& out) {
    if (cur_->vars->fetch_into(derived, VariablePool::hash(derived), out)) return true;
    size_t dot = find_dot(derived);
    std::string_view v;
    if (dot != std::string_view::npos && dot + 1 < derived.size() &&
        cur_->vars->fetch(derived.substr(0, dot + 1), v)) {
        out.assign(v);
        return true;
    }
    return false;
}

void Interpreter::assign_variable(std::string_view derived, std::string_view value) {
    size_t dot = find_dot(derived);
    // Assigning to a stem wipes its compounds, so that they read the new stem value from then on.
    // The wipe must come before the assignment, as it would take the new value along too.
    if (dot != std::string_view::npos && dot + 1 == derived.size()) cur_->vars->erase_prefix(derived);
    cur_->vars->assign(derived, value);
    check_memory(*cur_->vars);
}

// Passes on what is known about the value's number, so that later arithmetic need not parse the
// text. A canonical number is stored as the number alone; text that reads as a number but is
// written otherwise is stored as text with the number beside it; other text is stored plain.
void Interpreter::assign_variable(std::string_view derived, const MacroValue& value) {
    int32_t n;
    size_t dot = find_dot(derived);
    if (dot == std::string_view::npos) {
        // The hash is worked out once and handed to whichever of the two stores is used.
        uint32_t h = VariablePool::hash(derived);
        if (value.canonical_number(n)) cur_->vars->assign_simple_number(derived, h, n);
        else cur_->vars->assign_simple(derived, h, value.view(), value.cached_number(n) ? &n : nullptr);
        check_memory(*cur_->vars);
        return;
    }
    if (dot != std::string_view::npos && dot + 1 == derived.size()) cur_->vars->erase_prefix(derived);
    if (value.canonical_number(n)) cur_->vars->assign_number(derived, n);
    else if (value.cached_number(n)) cur_->vars->assign(derived, value.view(), &n);
    else cur_->vars->assign(derived, value.view());
    check_memory(*cur_->vars);
}

// A simple name is erased, a stem goes together with its compounds, and a single compound needs
// care when its stem has a value, because fetch_variable would find that value in its place.
void Interpreter::drop_variable(std::string_view derived) {
    size_t dot = find_dot(derived);
    if (dot == std::string_view::npos) {
        cur_->vars->erase(derived);
        return;
    }
    if (dot + 1 == derived.size()) {
        cur_->vars->erase_prefix(derived);
        return;
    }
    cur_->vars->erase(derived);
    std::string_view v;
    // A dropped compound must not fall back to its stem's value: it shows its name.
    if (cur_->vars->fetch(derived.substr(0, dot + 1), v)) cur_->vars->assign(derived, derived);
}

// The recursive-descent parser over the scanner of one invocation. Live, it
// writes each term and operator into a CompiledExpression at the point where
// it would be evaluated, which run_compiled then does; a scan error becomes a
// `fail` step there, so everything before it still runs first. Not live (a
// clause that does not execute), it only scans, as the expression is never
// evaluated: function arguments are not even looked into.
struct ExpressionEvaluator {
    Interpreter& in;
    Scanner& sc;
    CompiledExpression* code;   // null: not live
    int depth = 0;

    // Binary operators and their priorities, loosest first.
    enum BinOp : uint8_t { opNone, opOr, opXor, opAnd, opCmp, opCat, opBlank, opAbut, opAdd, opSub,
                           // opAdd to opRem must stay next to each other in this order, because
                           // ops_loop picks its fast arithmetic by testing that range. opPow and
                           // opSlash lie outside it on purpose of that test.
                           opMul, opDiv, opRem, opPow, opSlash };

    // Tells which binary operator the current token stands for and how tightly it binds; 0 means
    // it is none and the expression ends here. A token that can only start a new operand, such as
    // a string or an opening parenthesis, means abuttal, an operator with no token of its own.
    static int priority(const Scanner& s, BinOp& op) {
        switch (s.kind) {
        case TokenKind::blank: op = opBlank; return 4;
        case TokenKind::string:
        case TokenKind::hex:
        case TokenKind::symbol:
        case TokenKind::function: op = opAbut; return 4;
        case TokenKind::op: break;
        default: op = opNone; return 0;
        }
        if (s.cmp != kCmpNone) {
            op = opCmp;
            return 3;
        }
        const char* p = s.line + s.tok_start;
        if (s.tok_length == 1) {
            switch (p[0]) {
            case '|': op = opOr; return 1;
            case '&': op = opAnd; return 2;
            case '(': op = opAbut; return 4;
            case '+': op = opAdd; return 5;
            case '-': op = opSub; return 5;
            case '*': op = opMul; return 6;
            case '%': op = opDiv; return 6;
            case '/': op = opSlash; return 6;
            }
        } else if (s.tok_length == 2) {
            if (p[0] == '&' && p[1] == '&') { op = opXor; return 1; }
            if (p[0] == '|' && p[1] == '|') { op = opCat; return 4; }
            if (p[0] == '/' && p[1] == '/') { op = opRem; return 6; }
            if (p[0] == '*' && p[1] == '*') { op = opPow; return 7; }
        }
        op = opNone;
        return 0;
    }

    // Every token the expression reads comes through here, so the state before
    // the last one (the token that stops the expression) is known.
    void next() {
        if (code) {
            code->resume_pos = sc.pos;
            code->resume_prev_first = sc.prev_first;
        }
        sc.next_token();
    }

    // The returned reference holds only until the next step is added, as the vector may move its
    // elements. Adding to the values does not disturb it.
    ExpressionOp& emit(ExpressionOp::Kind kind, int at) {
        ExpressionOp& op = code->ops.emplace_back();
        op.kind = kind;
        op.at = int16_t(at);
        return op;
    }
    void pushed() {
        // Counts the stack as the run will use it and keeps the high-water mark, from which
        // ops_loop sizes its lease. For 2 + 3 * 4 all three numbers are pushed before the first
        // operator, so the mark is 3. A push not counted here would let the run write past its
        // block.
        if (++depth > code->depth) code->depth = depth;
    }
    // Steps refer to values by index, not by address, because the vector may move while the
    // expression is still being compiled.
    int32_t add_value(std::string_view v) {
        code->values.emplace_back(v);
        return int32_t(code->values.size() - 1);
    }

    void expr_or() { expr(1); }

    // A variable compared with a constant (WHILE REST <> ''): one step that
    // compares the stored text in place.
    void fuse_compare() {
        std::vector<ExpressionOp>& ops = code->ops;
        size_t n = ops.size();
        // The last three steps must be exactly variable, constant, comparison. Since the steps are
        // in the order they run, the first two are then surely the operands. A parenthesis around
        // the constant leaves a step between them, and the plain form stays.
        if (n < 3 || ops[n - 3].kind != ExpressionOp::simple || ops[n - 2].kind != ExpressionOp::constant)
            return;
        // Copying the variable's step keeps its name, its hash and its token, so an error over an
        // unset variable still points at the variable.
        ExpressionOp fused = ops[n - 3];
        fused.kind = ExpressionOp::compare;
        fused.other = ops[n - 2].index;
        fused.cmp = ops[n - 1].cmp;
        fused.strict = ops[n - 1].strict;
        // Against '' (not strictly): whether the text holds anything but blanks.
        if (!fused.strict && (fused.cmp == kCmpEq || fused.cmp == kCmpNe) &&
            code->values[size_t(fused.other)].size() == 0)
            fused.op = 2;
        ops.resize(n - 3);
        ops.push_back(fused);
    }

    // Precedence climbing: operators of one priority associate to the left,
    // except "**", whose right operand is itself a power.
    void expr(int min_priority) {
        expr_prefix();
        for (;;) {
            BinOp op;
            int p = priority(sc, op);
            if (p == 0 || p < min_priority) return;
            // The single slash is recognised as an operator only so that it gets this particular
            // error instead of ending the expression.
            if (op == opSlash) vexx_raise(kErrUnsupportedRexxFeature);
            // Saved now, because the scanner overwrites both while it reads the right operand.
            uint8_t cmp = sc.cmp;
            bool strict = sc.strict;
            // With abuttal the current token is already the start of the right operand; moving on
            // would lose it.
            if (op != opAbut) next();
            // The limit given to the right side decides the grouping. In 10 - 3 - 2 the right side
            // must bind tighter than the minus, so it takes 3 alone and the result is 5. In 2 ** 3
            // ** 2 the same priority is let in, so the right side is 3 ** 2 and the result is 2 **
            // 9, or 512.
            expr(op == opPow ? p : p + 1);
            if (code) {
                // Added after both operands, which puts it behind their steps. Two values become
                // one, hence the lower depth.
                ExpressionOp& e = emit(ExpressionOp::binary, sc.tok_start);
                e.op = op;
                e.cmp = cmp;
                e.strict = strict;
                --depth;
                if (op == opCmp) fuse_compare();
            }
        }
    }

    // The left operand is also where the result goes, so each case must read what it needs from it
    // before writing.
    static void apply(uint8_t op, uint8_t code, bool strict, MacroValue& out, const MacroValue& r) {
        switch (op) {
        case opOr:
        case opXor:
        case opAnd: {
            // Both sides are checked whatever the first one is: 0 & 'x' raises an error and does
            // not stop at the 0.
            bool a = logical_or_raise(out), b = logical_or_raise(r);
            set_bool(out, op == opOr ? (a || b) : op == opAnd ? (a && b) : (a != b));
            return;
        }
        case opCmp:
            set_bool(out, Interpreter::compare_values(out.view(), r.view(), code, strict));
            return;
        case opBlank:
            out.push_back(' ');
            out.append(r.view());
            return;
        case opCat:
        case opAbut:
            out.append(r.view());
            return;
        case opAdd:
        case opSub: {
            int64_t a = whole_or_raise(out), b = whole_or_raise(r);
            set_whole(out, op == opAdd ? a + b : a - b);
            return;
        }
        case opMul: {
            int64_t a = whole_or_raise(out), b = whole_or_raise(r);
            set_whole(out, a * b);
            return;
        }
        case opDiv:
        case opRem: {
            int64_t a = whole_or_raise(out), b = whole_or_raise(r);
            if (b == 0) vexx_raise(kErrArithmeticOverflow);
            // Division cuts off toward zero and the remainder takes the sign of the left side: -7
            // % 2 is -3 and -7 // 2 is -1.
            set_whole(out, op == opDiv ? a / b : a % b);
            return;
        }
        case opPow: {
            int64_t a = whole_or_raise(out), b = whole_or_raise(r);
            if (b < 0) vexx_raise(kErrInvalidExpression);
            int64_t result = 1;
            // These bases never grow, so the loop below would run as many times as the exponent
            // says. For other bases the value at least doubles in size each round, and the
            // overflow check soon ends a large exponent. Anything to the power 0 is 1, including
            // 0.
            if (a == 0 || a == 1) result = b == 0 ? 1 : a;
            else if (a == -1) result = (b % 2) ? -1 : 1;
            else
                for (int64_t i = 0; i < b; ++i) {
                    result *= a;
                    if (result > kWholeMax || result < -int64_t(kWholeMax)) vexx_raise(kErrArithmeticOverflow);
                }
            set_whole(out, result);
            return;
        }
        default:
            return;
        }
    }

    // A plus sign is not without effect: it demands a number and rewrites the operand in plain
    // form. Any character other than + and - means logical not.
    static void apply_prefix(char op, MacroValue& out) {
        if (op == '+' || op == '-') {
            int64_t a = whole_or_raise(out);
            set_whole(out, op == '-' ? -a : a);
        } else {
            set_bool(out, !logical_or_raise(out));
        }
    }

    static bool is_prefix(const Scanner& s) {
        // The length test keeps two-character operators that begin with one of these signs from
        // being taken for a prefix.
        return s.kind == TokenKind::op && s.tok_length == 1 && std::strchr("+-\\^~", s.line[s.tok_start]);
    }

    void expr_prefix() {
        if (!is_prefix(sc)) {
            term();
            return;
        }
        char op = sc.line[sc.tok_start];
        next();
        // At most one prefix is taken per term; a second one needs a parenthesis, as in -(-3).
        if (is_prefix(sc)) vexx_raise(kErrInvalidExpression);
        // The prefix covers the term alone and is applied before any binary operator, even a
        // power: -2 ** 2 is (-2) ** 2, or 4.
        term();
        if (code) emit(ExpressionOp::prefix, sc.tok_start).op = uint8_t(op);
    }

    void term() {
        switch (sc.kind) {
        case TokenKind::string:
        case TokenKind::hex:
            if (code) {
                MacroValue v;
                if (sc.kind == TokenKind::hex) hex_string_value(sc.raw_token(), v);
                else string_value(sc.raw_token(), v);
                emit(ExpressionOp::constant, sc.tok_start).index = add_value(v.view());
                pushed();
            }
            next();
            return;
        case TokenKind::symbol:
            if (code) symbol();
            next();
            return;
        case TokenKind::function:
            if (code) function();
            next();
            return;
        case TokenKind::op:
            if (sc.is_op('(')) {
                // The stack check belongs to the run, so a live expression records it as a step.
                // Without a step list there is no run, and the check is made at once.
                if (code) emit(ExpressionOp::paren, sc.tok_start);
                else in.check_stack();
                next();
                expr_or();
                if (!sc.is_op(')')) {
                    // Running out of clause means the parenthesis was never closed; any other
                    // token here is a plain syntax error.
                    if (sc.at_clause_end()) vexx_raise(kErrUnbalancedParentheses);
                    vexx_raise(kErrInvalidExpression);
                }
                next();
                return;
            }
            vexx_raise(kErrInvalidExpression);
        default:
            vexx_raise(kErrInvalidExpression);
        }
    }

    void symbol() {
        std::string_view raw = sc.raw_token();
        pushed();
        // No variable can begin with a digit or a dot, so such a symbol needs no lookup when it
        // runs.
        if (is_digit(raw[0]) || raw[0] == '.') {
            // A constant symbol is its own value in upper case.
            ExpressionOp& op = emit(ExpressionOp::constant, sc.tok_start);
            op.index = add_value(raw);
            MacroValue& v = code->values.back();
            for (int32_t i = 0; i < v.size(); ++i) v.data()[i] = upper(v.data()[i]);
            int32_t n;
            if (is_digit(raw[0]) && read_number_value(v.view(), n)) {
                // Written as its plain form, the constant is the number alone.
                char plain[12];
                // A constant such as 007 must keep its text, which shows when it is joined to
                // other text, so only its number is noted beside it. 7 is stored as the number
                // itself.
                if (std::string_view(plain, size_t(format_whole(n, plain))) == v.view()) v.assign_int(n);
                else v.set_cached_number(n);
            }
            return;
        }
        if (find_dot(raw) == std::string_view::npos) {
            // A simple name derives to itself in upper case.
            ExpressionOp& op = emit(ExpressionOp::simple, sc.tok_start);
            op.index = add_value(raw);
            MacroValue& v = code->values.back();
            for (int32_t i = 0; i < v.size(); ++i) v.data()[i] = upper(v.data()[i]);
            op.hash = VariablePool::hash(v.view());
            return;
        }
        ExpressionOp& op = emit(ExpressionOp::compound, sc.tok_start);
        // Kept as written, since derive_name does the upper-casing itself.
        op.index = add_value(raw);
        // STEM.TAIL with a simple tail: when the tail holds a plain number the
        // compound is found by stem and number, without making its name.
        size_t dot = find_dot(raw);
        std::string_view tail = raw.substr(dot + 1);
        if (find_dot(tail) == std::string_view::npos && !tail.empty() && !is_digit(tail[0]) &&
            dot + 1 <= VariablePool::kIndexedNameMax) {
            // Marks the step for the short way in ops_loop, which expects the stem one place after
            // the written symbol and the tail two places after it. The hash is that of the tail,
            // because the tail is the variable looked up. These positions must change together.
            op.op = 1;
            add_value(raw.substr(0, dot + 1));
            add_value(tail);
            for (int k = 1; k <= 2; ++k) {
                MacroValue& v = code->values[code->values.size() - size_t(k)];
                for (int32_t i = 0; i < v.size(); ++i) v.data()[i] = upper(v.data()[i]);
            }
            op.hash = VariablePool::hash(code->values.back().view());
        }
    }

    void function() {
        std::string_view raw = sc.raw_token();
        size_t paren = raw.find('(');
        // Keeps the copy within name[], which has room for 80 characters and one more.
        if (paren > 80) vexx_raise(kErrFunctionNotFound);
        char name[81];
        for (size_t i = 0; i < paren; ++i) {
            char c = raw[i];
            name[i] = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
        }
        // The scanner delivers a call as one token, from the name to its closing parenthesis. To
        // compile the arguments, it is sent back to just behind the opening one, and what it held
        // before is saved to be put back afterwards.
        int call_start = sc.tok_start;
        int call_end = sc.pos;
        char first = sc.line[call_start];
        SubMode saved_mode = sc.mode;

        int argc = 0, given = 0;
        uint16_t mask = 0;
        auto add_omitted = [&] {
            if (argc >= kMaxArguments) vexx_raise(kErrInvalidFunctionCall);
            ++argc;
        };
        // In this mode a comma ends an argument, which is why the loop below tests for it as a
        // word end.
        sc.mode = SubMode::comma;
        sc.pos = call_start + int(paren) + 1;
        sc.prev_first = 0;
        next();
        if (!sc.is_op(')')) {
            for (;;) {
                // A comma where an argument should start means that one is omitted, and a comma
                // right before the closing parenthesis leaves one omitted after it. So f(a,,b) has
                // argc 3, given 2 and mask 5 (bits 0 and 2), while f(,) has argc 2 and given 0,
                // and f() has argc 0.
                if (sc.is_word_end(",")) {
                    add_omitted();
                    next();
                    if (sc.is_op(')')) {
                        add_omitted();
                        break;
                    }
                    continue;
                }
                if (argc >= kMaxArguments) vexx_raise(kErrInvalidFunctionCall);
                // The bit is set before argc moves on, so bit i belongs to argument i counted from
                // 0.
                mask = uint16_t(mask | (1u << argc));
                ++argc;
                ++given;
                expr_or();
                if (sc.is_op(')')) break;
                if (sc.is_word_end(",")) {
                    next();
                    if (sc.is_op(')')) {
                        add_omitted();
                        break;
                    }
                    continue;
                }
                if (sc.at_clause_end()) vexx_raise(kErrUnbalancedParentheses);
                vexx_raise(kErrInvalidExpression);
            }
        }
        // The parenthesis that ended the arguments must be the very one that ended the token, or
        // the scanner would go on from the wrong place.
        if (sc.pos != call_end) vexx_raise(kErrInvalidExpression);
        sc.mode = saved_mode;
        // Put the token back as the call, so errors point at it and the next scan follows it.
        sc.tok_start = call_start;
        sc.tok_length = call_end - call_start;
        sc.kind = TokenKind::function;
        sc.prev_first = first;

        code->has_calls = true;
        ExpressionOp& op = emit(ExpressionOp::call, call_start);
        op.index = add_value(std::string_view(name, paren));
        op.argc = uint8_t(argc);
        op.given = uint8_t(given);
        op.given_mask = mask;
        // The call takes its given arguments off the stack and leaves one result. With no
        // arguments that result needs a place of its own, which pushed() counts.
        depth -= given;
        pushed();
    }
};

namespace {

std::shared_ptr<const CompiledExpression> compile(Interpreter& in, Scanner& sc) {
    auto code = std::make_shared<CompiledExpression>();
    // Recorded before parsing starts, so that these fields are set even when the first token
    // already fails.
    code->mode = sc.mode;
    code->resume_pos = sc.pos;
    code->resume_prev_first = sc.prev_first;
    ExpressionEvaluator ev{in, sc, code.get()};
    try {
        ev.expr_or();
        if (sc.kind == TokenKind::end && sc.mode == SubMode::none && sc.lexemes()) code->stop_end = sc.tok_start;
    } catch (VexxError& e) {
        // The steps made before the error stay and run first: in f(x) + ) the function is called
        // and then the error is raised. Since the list is kept like any other, later runs raise
        // the same error without parsing again.
        ExpressionOp& op = code->ops.emplace_back();
        op.kind = ExpressionOp::fail;
        op.at = int16_t(sc.tok_start);
        op.index = e.number;
        code->fail_operand = std::move(e.operand);
    }
    return code;
}

}  // namespace

ValueStack::Block ValueStack::acquire_chunk(int n) {
    if (chunks_.empty()) chunks_.emplace_back();
    // Remembers the chunk in use until now and how full it was, not the one about to be used, so
    // that release steps back to it. This works only if blocks are given back in the reverse order
    // of their taking, as nested leases do.
    Block b{nullptr, current_, chunks_[size_t(current_)].used};
    Chunk* c = &chunks_[size_t(current_)];
    if (c->used > 0 || c->size > 0) {
        // The next chunk (kept from before, or new) takes the whole block.
        ++current_;
        if (size_t(current_) == chunks_.size()) chunks_.emplace_back();
        c = &chunks_[size_t(current_)];
    }
    // Only a chunk that no block is using gets here, so its array can be replaced. Chunks hold at
    // least 64 values: a request for 10 makes one of 64, a request for 100 one of 100.
    if (c->size < n) {
        int size = n > 64 ? n : 64;
        c->values = std::make_unique<MacroValue[]>(size_t(size));
        c->size = size;
    }
    c->used = n;
    b.values = c->values.get();
    return b;
}

// A variable compared with a constant, its text read where it is stored.
bool Interpreter::compare_step(const ExpressionOp& op, const CompiledExpression& code) {
    const MacroValue& k = code.values[size_t(op.other)];
    // The step's address identifies the stored place, so the step must stay where it is in memory
    // for as long as the place is kept.
    VariablePool::Value* place = simple_place(&op, code.values[size_t(op.index)].view(), op.hash, false);
    if (place == nullptr) {
        // An unset variable stands for its own name, unless the host asks for an error instead.
        if (host_.novalue()) vexx_raise(kErrNovalue);
        return compare_values(code.values[size_t(op.index)].view(), k.view(), op.cmp, op.strict);
    }
    if (op.op == 2) {
        // A number in plain form always has a digit, so it can not be blank and its text is not
        // looked at.
        bool blank = !place->canonical;
        if (blank) {
            // A first character that is not a blank settles the matter. Reading the data directly
            // is allowed only while no text is pending; otherwise view() is used.
            if (place->length > 0 && !place->text_pending && place->data()[0] != ' ') return op.cmp == kCmpNe;
            std::string_view v = place->view();
            for (char c : v)
                if (c != ' ') {
                    blank = false;
                    break;
                }
        }
        return op.cmp == kCmpEq ? blank : !blank;
    }
    int32_t b;
    // With both numbers known the texts need not be read. A strict comparison must not come this
    // way, as it compares the characters as written.
    if (!op.strict && place->has_number && k.cached_number(b)) {
        int32_t a = place->number;
        int c = a < b ? -1 : a > b ? 1 : 0;
        return op.cmp == kCmpEq   ? c == 0
               : op.cmp == kCmpNe ? c != 0
               : op.cmp == kCmpGt ? c > 0
               : op.cmp == kCmpLt ? c < 0
               : op.cmp == kCmpGe ? c >= 0
                                  : c <= 0;
    }
    return compare_values(place->view(), k.view(), op.cmp, op.strict);
}

// The steps of a compiled expression; with kTraced every step's value is
// written to the trace as it is made (TRACE I).
template <bool kTraced>
[[gnu::always_inline]] inline void Interpreter::ops_loop(Invocation& inv, const CompiledExpression& code,
                                                         MacroValue& out) {
    Scanner& sc = inv.sc;
    // The lease gives the values back on every way out, including an error raised in the middle of
    // a step.
    ValueStack::Lease lease(values_, code.depth);
    MacroValue* st = lease.values();
    int top = 0;   // values in use
    const ExpressionOp* op = code.ops.data();
    const ExpressionOp* end = op + code.ops.size();
    try {
        for (; op != end; ++op) {
            switch (op->kind) {
            case ExpressionOp::constant:
                st[top++] = code.values[size_t(op->index)];
                if constexpr (kTraced) trace_intermediate(inv, ">L>", st[top - 1]);
                break;
            case ExpressionOp::simple: {
                MacroValue& v = st[top++];
                VariablePool::Value* place =
                    simple_place(op, code.values[size_t(op->index)].view(), op->hash, false);
                if (place) {
                    VariablePool::get(*place, v);
                } else {
                    if (host_.novalue()) vexx_raise(kErrNovalue);
                    v = code.values[size_t(op->index)];
                }
                if constexpr (kTraced) trace_intermediate(inv, place ? ">V>" : ">L>", v);
                break;
            }
            case ExpressionOp::compound: {
                MacroValue& v = st[top++];
                if (op->op == 1 && !kTraced) {
                    // The tail's place is kept as a simple variable's is.
                    VariablePool::Value* tail =
                        simple_place(op, code.values[size_t(op->index) + 2].view(), op->hash, false);
                    if (tail && tail->canonical && tail->number >= 0 &&
                        cur_->vars->fetch_index(code.values[size_t(op->index) + 1].view(), uint32_t(tail->number), v))
                        break;
                }
                MacroValue name;
                derive_name(code.values[size_t(op->index)].view(), name);
                if constexpr (kTraced) trace_compound_name(inv, code.values[size_t(op->index)].view(), name);
                bool set = fetch_variable(name.view(), v);
                if (!set) {
                    if (host_.novalue()) vexx_raise(kErrNovalue);
                    v = std::move(name);
                }
                if constexpr (kTraced) trace_intermediate(inv, set ? ">V>" : ">L>", v);
                break;
            }
            case ExpressionOp::call: {
                CallArgs args;
                // The given arguments lie on top of the stack in the order written, and the mask
                // tells where the omitted ones belong between them. They are passed by reference,
                // so their places must stay untouched until the function has returned.
                int first = top - op->given;
                for (int i = 0, k = first; i < op->argc; ++i) {
                    if (op->given_mask & (1u << i)) args.add_ref(st[k++]);
                    else args.add_omitted();
                }
                std::string_view name = code.values[size_t(op->index)].view();
                if (!op->resolved) {
                    int line;
                    // A label in the text takes precedence over a built-in of the same name. Both
                    // searches are done on the first run of this step only.
                    op->builtin = find_label(inv, name, line) ? nullptr : find_builtin(name);
                    op->resolved = true;
                }
                if (op->builtin) {
                    std::string r = run_builtin(*this, *op->builtin, args);
                    // Most results that read as numbers are written in plain form.
                    int32_t n;
                    char plain[12];
                    // A result of 12 is stored as a number, ready for arithmetic without parsing.
                    // A result of 012 differs from its plain form and stays text, so no character
                    // of it is lost.
                    if (!r.empty() && r.size() <= 10 && (is_digit(r[0]) || r[0] == '-') && read_number_value(r, n) &&
                        r == std::string_view(plain, size_t(format_whole(n, plain))))
                        st[first].assign_int(n);
                    else
                        st[first].assign(r);
                    top = first + 1;
                    if constexpr (kTraced) trace_intermediate(inv, ">F>", st[first]);
                    break;
                }
                std::optional<std::string> r = call_function(inv, name, args);
                // A routine may end without a result, but inside an expression a value is
                // required.
                if (!r) vexx_raise(kErrNoFunctionResult);
                top = first;
                st[top++].assign(*r);
                if constexpr (kTraced) trace_intermediate(inv, ">F>", st[top - 1]);
                break;
            }
            case ExpressionOp::binary: {
                // The right operand is now at st[top] and the left one at st[top - 1], where the
                // result goes.
                --top;
                if constexpr (kTraced) {
                    ExpressionEvaluator::apply(op->op, op->cmp, op->strict, st[top - 1], st[top]);
                    trace_intermediate(inv, ">O>", st[top - 1]);
                    break;
                }
                // Whole numbers on both sides: the common arithmetic at once.
                int32_t a, b;
                // Must give the same results and errors as apply, which handles operands whose
                // number is not known yet as well as the traced run.
                if (op->op >= ExpressionEvaluator::opAdd && op->op <= ExpressionEvaluator::opRem &&
                    st[top - 1].cached_number(a) && st[top].cached_number(b)) {
                    int64_t r;
                    switch (op->op) {
                    case ExpressionEvaluator::opAdd: r = int64_t(a) + b; break;
                    case ExpressionEvaluator::opSub: r = int64_t(a) - b; break;
                    case ExpressionEvaluator::opMul: r = int64_t(a) * b; break;
                    default:
                        if (b == 0) vexx_raise(kErrArithmeticOverflow);
                        r = op->op == ExpressionEvaluator::opDiv ? a / b : a % b;
                    }
                    if (r > kWholeMax || r < -int64_t(kWholeMax)) vexx_raise(kErrArithmeticOverflow);
                    st[top - 1].assign_int(r);
                    break;
                }
                if (op->op == ExpressionEvaluator::opCmp && !op->strict && st[top - 1].cached_number(a) &&
                    st[top].cached_number(b)) {
                    int c = a < b ? -1 : a > b ? 1 : 0;
                    bool r = op->cmp == kCmpEq   ? c == 0
                             : op->cmp == kCmpNe ? c != 0
                             : op->cmp == kCmpGt ? c > 0
                             : op->cmp == kCmpLt ? c < 0
                             : op->cmp == kCmpGe ? c >= 0
                                                 : c <= 0;
                    st[top - 1].assign_int(r ? 1 : 0);
                    break;
                }
                ExpressionEvaluator::apply(op->op, op->cmp, op->strict, st[top - 1], st[top]);
                break;
            }
            case ExpressionOp::prefix:
                ExpressionEvaluator::apply_prefix(char(op->op), st[top - 1]);
                if constexpr (kTraced) trace_intermediate(inv, ">P>", st[top - 1]);
                break;
            case ExpressionOp::compare:
                if constexpr (kTraced) {
                    // The fused step writes the variable, the constant and the result to the
                    // trace, the same three entries the separate steps would have made.
                    const VariablePool::Value* place =
                        simple_place(op, code.values[size_t(op->index)].view(), op->hash, false);
                    MacroValue var;
                    if (place) VariablePool::get(*place, var);
                    else var = code.values[size_t(op->index)];
                    trace_intermediate(inv, place ? ">V>" : ">L>", var);
                    trace_intermediate(inv, ">L>", code.values[size_t(op->other)]);
                }
                st[top++].assign_int(compare_step(*op, code) ? 1 : 0);
                if constexpr (kTraced) trace_intermediate(inv, ">O>", st[top - 1]);
                break;
            case ExpressionOp::paren:
                // Repeated on each run, since the depth of the stack depends on the routines that
                // led here and not on the expression.
                check_stack();
                break;
            case ExpressionOp::fail:
                vexx_raise(op->index, code.fail_operand);
            }
        }
    } catch (VexxError&) {
        // While the steps run the scanner does not follow along, so an error is given its position
        // from the step that raised it.
        sc.tok_start = op->at;
        throw;
    }
    // The steps of a finished expression always leave exactly one value, at the bottom of the
    // block.
    out = std::move(st[0]);
}

template <bool kTraced>
void Interpreter::run_ops(Invocation& inv, const CompiledExpression& code, MacroValue& out) {
    ops_loop<kTraced>(inv, code, out);
}

// The template's body is visible in this file only, so both forms are made here for callers
// elsewhere to link to.
template void Interpreter::run_ops<false>(Invocation&, const CompiledExpression&, MacroValue&);
template void Interpreter::run_ops<true>(Invocation&, const CompiledExpression&, MacroValue&);

// Runs the steps and then brings the scanner to the token that ended the expression. On a repeated
// run it has not moved past the first token until then, so the caller could not go on without
// this. If a step raises an error, the scanner is left at that step's token instead.
void Interpreter::run_compiled(Invocation& inv, const CompiledExpression& code, MacroValue& out) {
    Scanner& sc = inv.sc;
    if (inv.trace & kTraceIntermediates) [[unlikely]]
        run_ops<true>(inv, code, out);
    else
        ops_loop<false>(inv, code, out);   // the untraced steps, in line
    sc.mode = code.mode;
    // The short way needs an expression without calls that stopped at the end of a clause. If the
    // scanner declines to stand there, the token is scanned again as usual.
    if (!code.has_calls && code.stop_end >= 0 && code.mode == SubMode::none && sc.stand_on_end(code.stop_end)) {
        sc.check_stood_on_end(code.resume_pos, code.resume_prev_first, false);
        return;
    }
    sc.pos = code.resume_pos;
    sc.prev_first = code.resume_prev_first;
    sc.next_token();
}

// Leaves the value in out and the scanner on the token after the expression. The returned steps
// belong to the line's lexemes; null is returned when nothing was kept, either because the clause
// is not live or because the line has no lexemes. When not live, out stays empty.
const CompiledExpression* Interpreter::evaluate(Invocation& inv, MacroValue& out, bool live) {
    Scanner& sc = inv.sc;
    out.clear();
    if (!live) {
        ExpressionEvaluator ev{*this, sc, nullptr};
        ev.expr_or();
        return nullptr;
    }
    const LineLexemes* lx = sc.lexemes();
    if (lx == nullptr) {
        // Compiled for this run only. The places its steps keep are forgotten
        // before it is freed: the same memory may next hold another
        // expression's steps, which would find them.
        std::shared_ptr<const CompiledExpression> code = compile(*this, sc);
        // Declared after the step list, so it is destroyed before it and the addresses are still
        // valid. Being a destructor, it also acts when the run raises an error.
        struct ForgetPlaces {
            VariablePlaces& places;
            const std::vector<ExpressionOp>& ops;
            ~ForgetPlaces() { places.forget(ops.data(), ops.data() + ops.size()); }
        } forget{cur_->places, code->ops};
        run_compiled(inv, *code, out);
        return nullptr;
    }
    // One line can hold several expressions, so each list is stored under the state the scanner
    // starts from.
    uint64_t key = sc.start_key();
    const CompiledExpression* code = nullptr;
    for (const auto& [k, c] : lx->compiled)
        if (k == key) code = c.get();
    // The list itself lives on the heap, so this pointer stays good when the vector grows and
    // moves its entries.
    if (code == nullptr) code = lx->compiled.emplace_back(key, compile(*this, sc)).second.get();
    run_compiled(inv, *code, out);
    return code;
}

const CompiledExpression* Interpreter::evaluate_to_end(Invocation& inv, MacroValue& out, bool live) {
    // In the plain mode the expression reaches to the end of the clause, so a clause that is not
    // executed can be skipped whole. In other modes the expression is scanned to find where it
    // stops.
    if (!live && inv.sc.mode == SubMode::none) {
        out.clear();
        inv.sc.skip_clause();
        return nullptr;
    }
    const CompiledExpression* code = evaluate(inv, out, live);
    // Catches what is left over after a complete expression, such as a closing parenthesis without
    // an opening one.
    if (inv.sc.kind != TokenKind::end) vexx_raise(kErrInvalidExpression);
    return code;
}

}  // namespace virno
