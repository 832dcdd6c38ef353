// An expression as it runs again: the terms and operators of one scan, in the
// order the evaluator meets them, so that a clause run a second time is not
// scanned and parsed anew. Kept with the line's lexemes, and dropped with them
// when a skip record changes the line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/vexx/macro_value.hh"
#include "editor/vexx/scanner.hh"

namespace virno {

struct BuiltinEntry;

struct ExpressionOp {
    enum Kind : uint8_t {
        constant,   // push values[index]
        simple,     // push the variable named values[index] (hash given), or its name
        compound,   // push the compound symbol values[index] (as written), derived when run
        call,       // the last `given` arguments on the stack -> the function's result
        binary,     // the two top values -> one
        prefix,     // + - \ on the top value
        paren,      // an opening parenthesis: the evaluator's stack check
        fail,       // the scan failed here: raise `index` with fail_operand
        compare,    // the variable of `simple` compared (cmp, strict) with values[other]:
                    // the variable's text is read where it is stored, not copied
    };
    Kind kind;
    uint8_t op = 0;          // binary: the operator; prefix: its character
    uint8_t cmp = 0;         // binary comparison code
    bool strict = false;
    uint8_t argc = 0;        // call: arguments written, given or omitted
    uint8_t given = 0;       // call: how many of them are on the stack
    uint16_t given_mask = 0; // call: bit i set when argument i is given
    int16_t at = 0;          // the token the evaluator stands on when this can fail
    uint32_t hash = 0;       // simple: the name's hash in the variable pool
    int32_t index = 0;
    int32_t other = 0;       // compare: the constant's value
    // call: the built-in the name was found to be, where no label of the text
    // (which never change) comes first; looked up once.
    mutable const BuiltinEntry* builtin = nullptr;
    mutable bool resolved = false;
};

struct CompiledExpression {
    std::vector<ExpressionOp> ops;
    std::vector<MacroValue> values;   // constants, names, function names
    std::string fail_operand;
    int depth = 0;                    // values on the stack at most
    // The scanner state before the token that stopped the expression: after a
    // run, that token is scanned again from here (the line may have gained a
    // skip record while a routine of the expression ran).
    SubMode mode = SubMode::none;
    int resume_pos = 0;
    char resume_prev_first = 0;
    // Without calls (nothing can change the line while it runs), an expression
    // stopped by a clause end whose lexeme is at stop_end stands there at once.
    bool has_calls = false;
    int stop_end = -1;
};

// Values for running compiled expressions, reused from one run to the next so
// their buffers are. Blocks never move once handed out: a routine called from
// an expression may run expressions of its own.
class ValueStack {
public:
    struct Block {
        MacroValue* values;
        int chunk, saved_used;
    };
    Block acquire(int n) {
        if (!chunks_.empty()) {
            Chunk& c = chunks_[size_t(current_)];
            if (c.used + n <= c.size) {
                Block b{c.values.get() + c.used, current_, c.used};
                c.used += n;
                return b;
            }
        }
        return acquire_chunk(n);
    }
    void release(const Block& b, int n) {
        // Large buffers are not kept for the next run.
        for (int i = 0; i < n; ++i)
            if (b.values[i].capacity() > 4096) b.values[i] = MacroValue();
        current_ = b.chunk;
        chunks_[size_t(current_)].used = b.saved_used;
    }

    // n values for as long as the lease lives.
    class Lease {
    public:
        Lease(ValueStack& stack, int n) : stack_(stack), block_(stack.acquire(n)), n_(n) {}
        ~Lease() { stack_.release(block_, n_); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        MacroValue* values() const { return block_.values; }

    private:
        ValueStack& stack_;
        Block block_;
        int n_;
    };

private:
    struct Chunk {
        std::unique_ptr<MacroValue[]> values;
        int size = 0;
        int used = 0;
    };
    Block acquire_chunk(int n);   // the current chunk has no room left
    std::vector<Chunk> chunks_;
    int current_ = 0;
};

}  // namespace virno
