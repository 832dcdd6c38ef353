// The VEXX interpreter: one object holds all its state (control stack, the
// chain of running invocations, limits), passed explicitly; nothing is global.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/vexx/compiled_expression.hh"
#include "editor/vexx/macro_host.hh"
#include "editor/vexx/macro_text.hh"
#include "editor/vexx/macro_value.hh"
#include "editor/vexx/scanner.hh"
#include "editor/vexx/trace_setting.hh"
#include "editor/vexx/variable_pool.hh"
#include "editor/vexx/vexx_error.hh"

namespace virno {

struct ParseScratch;

// Control-level flags.
enum : uint8_t {
    kCtlTrue = 1,        // condition true
    kCtlSkip = 2,        // skipping
    kCtlPlain = 4,       // plain DO group without repetition
    kCtlDo = 8,
    kCtlIf = 16,
    kCtlThenBegun = 32,
    kCtlElseSeen = 64,
    kCtlElseBegun = 128,
};

struct ControlEntry {
    uint8_t flags = 0;
    int do_line = 0;
    int pos_line = 0;        // IF: where THEN or ELSE stands (0: not remembered); DO: loop start
    int pos_offset = 0;
    int32_t by = 0, to = 0, for_count = 0;   // kNotGiven when absent
    std::string var;         // control variable's derived name (a simple name), or empty
    uint32_t var_hash = 0;
    // Where the control variable lives, while its pool's generation is the same.
    const VariablePool* var_pool = nullptr;
    uint64_t var_generation = 0;
    VariablePool::Value* var_value = nullptr;
    int do_offset = 0;
    int cond_offset = 0;
    uint8_t cond_kind = 0;   // 0 none, 1 WHILE, 2 UNTIL
    // The WHILE or UNTIL expression once compiled (kept with its line), run
    // again at each test without moving the scanner there.
    const CompiledExpression* cond_code = nullptr;
    bool resume_next_line = false;   // DO ends its line: the loop goes on at the next
    Scanner::Snapshot resume;        // where the first jump back to the loop start stood
};

inline constexpr int kControlLevels = 120;   // the bottom level and 119 above it
inline constexpr int kMaxArguments = 10;

// The arguments of one call, evaluated in place: no copies until a routine
// needs its own. An argument is either made here or a value that lives
// elsewhere for the length of the call (a compiled expression's stack).
struct CallArgs {
    int count = 0;
    bool given[kMaxArguments] = {};

    // Values are made only for the arguments given: most calls have one or two.
    CallArgs() {}
    CallArgs(const CallArgs&) = delete;
    CallArgs& operator=(const CallArgs&) = delete;
    ~CallArgs() {
        for (int i = 0; i < count; ++i)
            if (owned_[i]) slots_[i].v.~MacroValue();
    }

    void add_omitted() {
        if (count >= kMaxArguments) vexx_raise(kErrInvalidFunctionCall);
        owned_[count] = false;
        given[count++] = false;
    }
    MacroValue& add() {
        if (count >= kMaxArguments) vexx_raise(kErrInvalidFunctionCall);
        MacroValue* v = new (&slots_[count].v) MacroValue;
        refs_[count] = v;
        owned_[count] = true;
        given[count++] = true;
        return *v;
    }
    void add_ref(const MacroValue& v) {
        if (count >= kMaxArguments) vexx_raise(kErrInvalidFunctionCall);
        refs_[count] = &v;
        owned_[count] = false;
        given[count++] = true;
    }
    // Only for a given argument.
    const MacroValue& value(int i) const { return *refs_[i]; }
    std::optional<std::string_view> at(int i) const {
        if (given[i]) return refs_[i]->view();
        return std::nullopt;
    }

private:
    union Slot {
        Slot() {}
        ~Slot() {}
        MacroValue v;
    };
    const MacroValue* refs_[kMaxArguments];
    bool owned_[kMaxArguments] = {};
    Slot slots_[kMaxArguments];
};

enum class EndState : uint8_t { running, exit_, return_, end_of_text, failed };

// Trace state bits of an invocation, beside its trace setting (TraceBits).
enum TraceStateBits : uint16_t {
    kTraceSkipCount = 1,       // the count skips pauses
    kTraceSuppressCount = 2,   // the count hides traced clauses
    kTraceTypedLine = 4,       // the invocation is a line typed at the trace prompt
    kTracePauseAfter = 8,      // pause after this clause
    kTraceTyped = 16,          // a TRACE was typed at the prompt
    kTraceClauseWritten = 32,  // this clause was written: its values follow it
    kTraceStarted = 64,        // this macro started the trace (its top invocation)
    kTraceBannerShown = 128,   // the interactive banner has been shown (its top invocation)
};

// The bits a nested invocation (routine, INTERPRET) does not hand back: its
// caller's running clause, and what only the macro's own invocation keeps.
inline constexpr uint16_t kTraceCallerBits =
    kTracePauseAfter | kTraceClauseWritten | kTraceStarted | kTraceBannerShown | kTraceTypedLine;

// What a traced clause is, for its text and indentation.
enum class TraceClause : uint8_t { ordinary, command, then_, else_, do_, end_, if_, label };

// The elapsed-time clock of TIME("E") and TIME("R"), shared by routines.
struct ElapsedClock {
    bool started = false;
    int64_t start = 0;
};

// Where simple variables live, by the place in the text (a compiled step, a
// clause's first lexeme) that names them: kept per invocation, whose pools
// (its own and its caller's) outlive it, and good while the pool's
// generation stays the same. A site either lives as long as the text or has
// its places forgotten before it is freed: its address, handed out again,
// would find another name's place.
class VariablePlaces {
public:
    VariablePool::Value* find(const void* site, const VariablePool* pool) const {
        const Line& l = lines_[slot(site)];
        return l.site == site && l.pool == pool && l.generation == pool->generation() ? l.value : nullptr;
    }
    void keep(const void* site, const VariablePool* pool, VariablePool::Value* value) {
        lines_[slot(site)] = Line{site, pool, pool->generation(), value};
    }
    // Drops what was kept for the sites in [begin, end), memory about to be freed.
    void forget(const void* begin, const void* end) {
        for (Line& l : lines_)
            if (uintptr_t(l.site) >= uintptr_t(begin) && uintptr_t(l.site) < uintptr_t(end)) l = Line{};
    }

private:
    struct Line {
        const void* site = nullptr;
        const VariablePool* pool = nullptr;
        uint64_t generation = 0;
        VariablePool::Value* value = nullptr;
    };
    static size_t slot(const void* site) { return size_t((uintptr_t(site) >> 3) % 31); }
    Line lines_[31];
};

struct Invocation {
    Invocation* caller = nullptr;
    VariablePlaces places;
    Scanner sc;
    int control_base = 0;
    VariablePool* vars = nullptr;
    std::unique_ptr<VariablePool> own_vars;
    std::string name;
    std::vector<std::optional<std::string>> args;
    bool exec = true;
    const std::vector<LabelEntry>* labels = nullptr;
    EndState end = EndState::running;
    std::optional<std::string> result;
    bool internal_call = false;
    bool procedure = false;
    ElapsedClock* clock = nullptr;
    ElapsedClock own_clock;
    uint16_t trace = 0;          // the trace setting (TraceBits)
    uint16_t trace_state = 0;    // TraceStateBits
    int32_t trace_count = 0;     // the skip or suppression count
    int trace_indent = 0;        // the indentation of the last clause written
    bool interpreted = false;    // INTERPRET or a typed line: traced with its caller's line number
    Invocation* macro = nullptr; // the macro's own invocation (started by run_macro)
};

// The outcome of one macro run.
struct MacroOutcome {
    EndState end = EndState::end_of_text;
    std::optional<std::string> result;    // the EXIT or RETURN value
    int error = 0;                         // the error number when failed
    std::string message;                   // "Macro "%s" line %d col %d - Error %d: %s"
    int return_code = 0;                   // the error's return code when failed
    bool reported = false;                 // the message was written into the debugging window
};

class Interpreter : private VariableAccess {
public:
    explicit Interpreter(MacroHost& host);
    ~Interpreter() override;

    // Runs a stored macro: label pre-scan (once for a text that keeps them),
    // then the clause loop. `argument` is the
    // text after the macro name (none when empty). The text's skip records are
    // written into `text`, which must stay alive for the run. `trace` is the
    // trace setting the macro starts with (TraceBits; 0 for none).
    MacroOutcome run_macro(MacroText& text, std::string_view name, std::string_view argument, uint16_t trace = 0);

    // The variables of the running macro, for the host's EXTRACT and queries.
    VariableAccess& variables() { return *this; }

    // Off: clauses are always scanned from their text, never from cached lexemes
    // (tests compare the two).
    void set_line_cache(bool on) { cache_lines_ = on; }

    // Limits: nested invocations, bytes of variables, C++ stack.
    void set_limits(int max_depth, size_t max_variable_bytes, size_t max_stack_bytes);

    // Free-standing evaluation pieces, exposed for the built-ins and tests.
    static bool compare_values(std::string_view a, std::string_view b, uint8_t code, bool strict);

    // --- used by the other files of the interpreter ---
    MacroHost& host() { return host_; }
    Invocation& current() { return *cur_; }

    // Variables (derived names).
    // Upper-cases a symbol and substitutes its compound tails (error 98 past 250).
    void derive_name(std::string_view symbol, MacroValue& out);
    bool fetch_variable(std::string_view derived, MacroValue& out);
    void assign_variable(std::string_view derived, std::string_view value);
    void assign_variable(std::string_view derived, const MacroValue& value);
    void drop_variable(std::string_view derived);

private:
    friend struct ExpressionEvaluator;
    // VariableAccess for the host.
    bool fetch(std::string_view name, std::string& value) override;
    bool assign(std::string_view name, std::string_view value) override;
    bool drop(std::string_view name) override;

    // Clause loop and instructions (instructions.cc).
    void run_clauses(Invocation& inv);
    void start_interpreted(Invocation& nested, Invocation& inv, MacroText& text, const char* name,
                           uint16_t trace_state);
    bool clause_executes(Invocation& inv);
    void push_control(Invocation& inv, uint8_t flags);
    void pop_control(Invocation& inv, bool write_records);
    void run_instruction(Invocation& inv, int keyword);
    void run_assignment(Invocation& inv);
    void run_command_clause(Invocation& inv);
    void run_label(Invocation& inv);
    void ins_if(Invocation& inv);
    void ins_else(Invocation& inv);
    void ins_do(Invocation& inv);
    void ins_end(Invocation& inv);
    void ins_leave_iterate(Invocation& inv, bool leave);
    void ins_call(Invocation& inv);
    void ins_procedure(Invocation& inv);
    void ins_return_exit(Invocation& inv, bool exit);
    void ins_interpret(Invocation& inv);
    void ins_say(Invocation& inv);
    void ins_drop(Invocation& inv);
    void ins_trace(Invocation& inv);
    // clause_executes, and the clause written to the trace when it runs.
    bool begin_clause(Invocation& inv, TraceClause kind = TraceClause::ordinary) {
        // In a DO group (the common case) without the call.
        const uint8_t top = top_ > inv.control_base ? control_[top_].flags : uint8_t(kCtlDo);
        bool runs = (top & kCtlDo) ? !(top & kCtlSkip) : clause_executes(inv);
        if (inv.trace && runs) [[unlikely]]
            trace_clause(inv, kind);
        return runs;
    }

    // Interactive trace (trace.cc).
    void trace_clause(Invocation& inv, TraceClause kind);
    // A tagged value of the running clause (">>>", "<<<", ...), when it was written.
    void trace_value(Invocation& inv, std::string_view tag, std::string_view value, int attribute);
    void trace_result(Invocation& inv, const MacroValue& v) {
        if (inv.trace & (kTraceResults | kTraceIntermediates)) [[unlikely]]
            trace_value(inv, ">>>", v.view(), kTraceAttrResult);
    }
    void trace_intermediate(Invocation& inv, std::string_view tag, const MacroValue& v) {
        trace_value(inv, tag, v.view(), kTraceAttrIntermediate);
    }
    void trace_value_line(std::string_view tag, std::string_view value, int level, int attribute);
    int if_text_end(Invocation& inv, int line_end);
    void trace_compound_name(Invocation& inv, std::string_view symbol, const MacroValue& derived);
    void trace_command(Invocation& inv, std::string_view command, bool before, int rc);
    void trace_message(std::string_view text, int attribute);
    void trace_message_line(std::string_view text);   // a line of its own, attribute 15
    void trace_start(Invocation& inv);
    void trace_pause(Invocation& inv);
    // A line typed at the prompt, run as clauses in the macro's variables;
    // true when it held a TRACE (which ends the pause).
    bool run_typed_line(Invocation& inv, std::string_view line);
    bool window_open() { return host_.debug_window_open(); }
    const MacroText* last_traced_text_ = nullptr;
    int last_traced_line_ = 0;

public:
    // Display attributes of the trace lines.
    static constexpr int kTraceAttrClause = 15, kTraceAttrResult = 12, kTraceAttrIntermediate = 13,
                         kTraceAttrCommand = 10, kTraceAttrError = 14, kTraceAttrTyped = 14;

private:
    bool loop_test(Invocation& inv, ControlEntry& c, bool at_end);
    bool loop_counts(ControlEntry& c, bool at_end);
    void resume_loop(Invocation& inv, ControlEntry& c);
    void resume_within_line(Scanner& sc, ControlEntry& c);
    bool eval_condition_at(Invocation& inv, ControlEntry& c);
    void expect_clause_end(Invocation& inv);
    void follow_skip_record(Invocation& inv, const SkipTarget& t);
    void pass_then_else(Invocation& inv, ControlEntry& c, char record, bool runs);

    // PARSE (parse_template.cc).
    void ins_parse(Invocation& inv, int keyword);
    // `kept`: the template is the line's own, so its targets' places may be kept.
    // `self`: where s lives when s is the text of the template's last target
    // itself, which then keeps its part of it in place.
    void parse_with(const ParseScratch& scratch, std::string_view s, bool kept,
                    VariablePool::Value* self = nullptr);
    bool parse_again(Invocation& inv, const Lexeme* keyword);

public:
    // Expressions (expression.cc). The scanner's current token is the first token
    // of the expression; on return it is the token that stopped it.
    // Returns the compiled form it ran when the line keeps it, else null.
    const CompiledExpression* evaluate(Invocation& inv, MacroValue& out, bool live);
    // The steps of a compiled expression into `out`; the scanner is moved only
    // on an error (to where it stands).
    template <bool kTraced>
    void run_ops(Invocation& inv, const CompiledExpression& code, MacroValue& out);
    template <bool kTraced>
    void ops_loop(Invocation& inv, const CompiledExpression& code, MacroValue& out);
    bool compare_step(const ExpressionOp& op, const CompiledExpression& code);
    // Runs an expression compiled from the current token (cached with the line's
    // lexemes when it has them); on return the scanner stands where evaluate leaves it.
    void run_compiled(Invocation& inv, const CompiledExpression& code, MacroValue& out);
    // Evaluates a whole expression that must end the clause (or the mode's word).
    const CompiledExpression* evaluate_to_end(Invocation& inv, MacroValue& out, bool live);
    // Resolves a function: label, built-in, editor function. Result nullopt when
    // the routine gave none.
    std::optional<std::string> call_function(Invocation& inv, std::string_view name, const CallArgs& args);
    ElapsedClock& clock() { return *cur_->clock; }
    int64_t parse_whole(std::string_view v, int err_if_not = 102);

private:
    // Internal routines (instructions.cc).
    bool find_label(const Invocation& inv, std::string_view name, int& line) const;
    std::optional<std::string> call_internal_routine(Invocation& inv, int label_line, const CallArgs& args);
    void enter(Invocation& inv);
    // Makes `callee` the running invocation until it goes out of scope, then
    // gives the caller back its invocation and control stack top.
    struct NestedInvocation {
        Interpreter& in;
        Invocation& caller;
        int top;
        NestedInvocation(Interpreter& interp, Invocation& from, Invocation& callee)
            : in(interp), caller(from), top(interp.top_) {
            ++in.depth_;
            in.cur_ = &callee;
        }
        ~NestedInvocation() {
            in.cur_ = &caller;
            in.top_ = top;
            --in.depth_;
        }
        NestedInvocation(const NestedInvocation&) = delete;
        NestedInvocation& operator=(const NestedInvocation&) = delete;
    };
    void check_stack();
    // The value of the simple variable `name` in the running invocation's
    // pool, through the place kept for `site` (null: keep none); made when
    // `make`, else null while the variable is unset.
    VariablePool::Value* simple_place(const void* site, std::string_view name, uint32_t hash, bool make) {
        VariablePool* pool = cur_->vars;
        if (site)
            if (VariablePool::Value* kept = cur_->places.find(site, pool)) return kept;
        VariablePool::Value* v = make ? &pool->place_simple(name, hash) : pool->find_simple(name, hash);
        if (v && site) cur_->places.keep(site, pool, v);
        return v;
    }
    void check_memory(const VariablePool& pool) {
        if (pool.bytes() > max_variable_bytes_) vexx_raise(kErrNoMemory);
    }

    MacroHost& host_;
    Invocation* cur_ = nullptr;
    ControlEntry control_[kControlLevels];
    int top_ = 0;
    int depth_ = 0;                 // invocations: macros, routines, INTERPRET
    int macro_depth_ = 0;           // macros run inside one another
    bool cache_lines_ = true;
    static constexpr int kMacroNesting = 40;
    int max_depth_ = 250;
    size_t max_variable_bytes_ = size_t(512) << 20;
    size_t max_stack_bytes_ = size_t(4) << 20;
    char* stack_base_ = nullptr;
    std::unique_ptr<VariablePool> spare_pool_;       // emptied, for the next macro run
    std::unique_ptr<ParseScratch> parse_scratch_;   // PARSE's compiled template
    ValueStack values_;                              // compiled expressions' operands
};

// Scans the labels of a text: a symbol followed by ":" at the start of a line.
// Reads every line, so a text of more than 1000 lines fails with error 117.
void scan_labels(MacroText& text, std::vector<LabelEntry>& out);

// The instruction keywords the scanner knows, in their table's order (sorted).
std::vector<std::string_view> instruction_keywords();

}  // namespace virno
