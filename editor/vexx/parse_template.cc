// PARSE, ARG and PULL: the sources of the strings, templates compiled into
// items, and the walk that cuts a string into sections and words.
#include <cstring>

#include "editor/vexx/interpreter.hh"
#include "editor/vexx/name_index.hh"
#include "editor/vexx/number.hh"
#include "editor/vexx/vexx_error.hh"

namespace virno {

namespace {

enum class PatternKind : uint8_t {
    literal, variable_literal, absolute, forward, backward,
    absolute_var, forward_var, backward_var, end,
};

}  // namespace

struct ParseTarget {
    std::string_view raw;     // the symbol as written (in the stored line), or "."
    std::string_view upper;   // a simple name already in upper case, when known
    uint32_t hash = 0;        // upper's hash in the variable pool
};

namespace {

enum class ParseSource : uint8_t { arg, linein, pull, source, value, var, version };

struct ParseSourceEntry {
    std::string_view name;
    ParseSource source;
};

// Sorted by name.
constexpr ParseSourceEntry kParseSources[] = {
    {"arg", ParseSource::arg},       {"linein", ParseSource::linein}, {"pull", ParseSource::pull},
    {"source", ParseSource::source}, {"value", ParseSource::value},   {"var", ParseSource::var},
    {"version", ParseSource::version},
};

}  // namespace

struct TemplateItem {
    uint16_t first_target = 0, target_count = 0;   // in the list of targets
    PatternKind kind = PatternKind::end;
    std::string value;                  // literal text, column number, or variable symbol
};

// A compiled template: kept with its line's lexemes, or by the interpreter
// (for a line without them) so its storage is reused. Once compiled, the
// scanner is put where the template ends by scanning again from the state
// before its last token.
struct ParseScratch {
    std::vector<TemplateItem> items;
    std::vector<ParseTarget> targets;
    size_t used = 0;
    bool consumed = false;        // the template read at least one token
    int resume_pos = 0;
    char resume_prev_first = 0;
    // A copy kept for a whole PARSE [UPPER] VAR name clause with this one
    // template, once it has run: the name, and where the clause ends.
    std::string_view var;
    uint32_t var_hash = 0;
    int var_at = 0;               // where the name stands
    bool upper = false;
    bool source_apart = false;    // no target is the name itself
    bool source_last = false;     // the name is the last target, of the last item, and only there
    int clause_end = -1;
    // Where the clause loop stands after a ";" that ends the kept clause.
    mutable Scanner::Snapshot after;
};

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void string_token_value(std::string_view raw, bool hex, std::string& out) {
    out.clear();
    if (!hex) {
        char q = raw[0];
        std::string_view body = raw.substr(1, raw.size() - 2);
        for (size_t i = 0; i < body.size(); ++i) {
            out += body[i];
            if (body[i] == q) ++i;
        }
        return;
    }
    std::string_view body = raw.substr(1, raw.size() - 3);
    auto hv = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    size_t first = body.find(' ');
    if (first == std::string_view::npos) first = body.size();
    size_t i = 0;
    if (first % 2) out += char(hv(body[i++]));
    int hi = -1;
    for (; i < body.size(); ++i) {
        if (body[i] == ' ') continue;
        if (hi < 0) hi = hv(body[i]);
        else {
            out += char(hi * 16 + hv(body[i]));
            hi = -1;
        }
    }
}

// Reads one template up to "," or the end of the clause.
void compile_template(Scanner& sc, ParseScratch& scratch) {
    scratch.used = 0;
    scratch.targets.clear();
    scratch.consumed = false;
    auto advance = [&] {
        scratch.consumed = true;
        scratch.resume_pos = sc.pos;
        scratch.resume_prev_first = sc.prev_first;
        sc.next_token_nonblank();
    };
    for (;;) {
        if (scratch.used == scratch.items.size()) scratch.items.emplace_back();
        TemplateItem& item = scratch.items[scratch.used];
        item.first_target = uint16_t(scratch.targets.size());
        item.target_count = 0;
        item.value.clear();
        while (sc.kind == TokenKind::symbol && !is_digit(sc.line[sc.tok_start]) &&
               (sc.line[sc.tok_start] != '.' || sc.tok_length == 1)) {
            std::string_view raw = sc.raw_token();
            bool simple = sc.has_upper && raw.find('.') == std::string_view::npos;
            std::string_view upper = simple ? sc.upper_token() : std::string_view();
            scratch.targets.push_back({raw, upper, VariablePool::hash(upper)});
            ++item.target_count;
            advance();
        }
        if (sc.at_clause_end() || sc.is_op(',')) {
            item.kind = PatternKind::end;
            ++scratch.used;
            return;
        }
        if (sc.kind == TokenKind::string || sc.kind == TokenKind::hex) {
            item.kind = PatternKind::literal;
            string_token_value(sc.raw_token(), sc.kind == TokenKind::hex, item.value);
        } else if (sc.kind == TokenKind::symbol && is_digit(sc.line[sc.tok_start])) {
            item.kind = PatternKind::absolute;
            item.value.assign(sc.raw_token());
        } else if (sc.kind == TokenKind::op && sc.tok_length == 1) {
            char op = sc.line[sc.tok_start];
            if (op == '+' || op == '-' || op == '=') {
                advance();
                if (sc.at_clause_end() || sc.is_op(',')) vexx_raise(kErrInvalidParseTemplate);
                if (sc.is_op('(')) {
                    item.kind = op == '+' ? PatternKind::forward_var
                              : op == '-' ? PatternKind::backward_var : PatternKind::absolute_var;
                } else if (sc.kind == TokenKind::symbol && is_digit(sc.line[sc.tok_start])) {
                    item.kind = op == '+' ? PatternKind::forward
                              : op == '-' ? PatternKind::backward : PatternKind::absolute;
                    item.value.assign(sc.raw_token());
                } else {
                    vexx_raise(kErrInvalidParseTemplate);
                }
            } else if (op == '(') {
                item.kind = PatternKind::variable_literal;
            } else {
                vexx_raise(kErrInvalidParseTemplate);
            }
            if (sc.is_op('(')) {
                advance();
                if (sc.kind != TokenKind::symbol || is_digit(sc.line[sc.tok_start]) ||
                    sc.line[sc.tok_start] == '.')
                    vexx_raise(kErrInvalidParseTemplate);
                item.value.assign(sc.raw_token());
                advance();
                if (!sc.is_op(')')) vexx_raise(kErrInvalidParseTemplate);
            }
        } else {
            vexx_raise(kErrInvalidParseTemplate);
        }
        ++scratch.used;
        advance();
    }
}

// The template that starts at the current token: from the line's cache, or
// compiled now.
const ParseScratch& template_here(Scanner& sc, ParseScratch& scratch) {
    const LineLexemes* lx = sc.lexemes();
    if (lx == nullptr) {
        compile_template(sc, scratch);
        return scratch;
    }
    uint64_t key = sc.start_key();
    for (const auto& [k, t] : lx->templates) {
        if (k != key) continue;
        if (t->consumed) {
            sc.pos = t->resume_pos;
            sc.prev_first = t->resume_prev_first;
            sc.next_token_nonblank();
        }
        return *t;
    }
    auto t = std::make_shared<ParseScratch>();
    compile_template(sc, *t);
    lx->templates.emplace_back(key, t);
    return *t;
}

void upper_in_place(std::string& s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
}

}  // namespace

// Here, where the template's storage is a complete type.
Interpreter::Interpreter(MacroHost& host) : host_(host) {}
Interpreter::~Interpreter() = default;

// Cuts s by one compiled template and assigns its targets.
void Interpreter::parse_with(const ParseScratch& scratch, std::string_view s, bool kept,
                             VariablePool::Value* self) {
    if (self && scratch.used == 1 && scratch.items[0].kind == PatternKind::end && scratch.targets.size() == 2 &&
        !scratch.targets[0].upper.empty() && !(cur_->trace & (kTraceResults | kTraceIntermediates))) {
        // PARSE VAR REST WORD REST: the first word, and the rest kept in place.
        size_t b = 0, n = s.size();
        while (b < n && s[b] == ' ') ++b;
        size_t e = b;
        while (e < n && s[e] != ' ') ++e;
        const ParseTarget& word = scratch.targets[0];
        VariablePool* pool = cur_->vars;
        pool->set_text(*simple_place(kept ? &word : nullptr, word.upper, word.hash, true), s.substr(b, e - b));
        check_memory(*pool);
        size_t rest = e < n ? e + 1 : e;
        pool->keep_part(*self, rest, n - rest);
        return;
    }
    size_t L = s.size(), cursor = 0, anchor = 0;
    for (size_t item_index = 0; item_index < scratch.used; ++item_index) {
        const TemplateItem& item = scratch.items[item_index];
        size_t from = cursor, to = L;
        auto column_value = [&](int64_t& n) {
            std::string_view text = item.value;
            MacroValue v;
            if (item.kind >= PatternKind::absolute_var && item.kind <= PatternKind::backward_var) {
                MacroValue name;
                derive_name(item.value, name);
                if (!fetch_variable(name.view(), v)) v = name;
                text = v.view();
            }
            n = parse_whole(text, kErrNotNumeric);
        };
        switch (item.kind) {
        case PatternKind::literal:
        case PatternKind::variable_literal: {
            std::string pattern;
            if (item.kind == PatternKind::literal) {
                pattern = item.value;
            } else {
                MacroValue name, v;
                derive_name(item.value, name);
                if (!fetch_variable(name.view(), v)) v = name;
                pattern.assign(v.view());
            }
            size_t m = pattern.empty() ? std::string::npos : s.find(pattern, cursor);
            if (m == std::string::npos) {
                from = cursor;
                to = L;
                anchor = cursor = L;
            } else {
                from = cursor;
                to = m;
                anchor = m;
                cursor = m + pattern.size();
            }
            break;
        }
        case PatternKind::absolute:
        case PatternKind::absolute_var: {
            int64_t n;
            column_value(n);
            if (n < 0) vexx_raise(kErrInvalidWholeNumber);
            size_t p = n > 0 ? size_t(n - 1) : 0;
            if (p > L) p = L;
            from = cursor;
            to = p > anchor ? p : L;
            cursor = anchor = p;
            break;
        }
        case PatternKind::forward:
        case PatternKind::backward:
        case PatternKind::forward_var:
        case PatternKind::backward_var: {
            int64_t n;
            column_value(n);
            bool fwd = item.kind == PatternKind::forward || item.kind == PatternKind::forward_var;
            int64_t p = int64_t(anchor) + (fwd ? n : -n);
            if (p < 0) p = 0;
            if (p > int64_t(L)) p = int64_t(L);
            from = anchor;
            to = size_t(p) > anchor ? size_t(p) : L;
            cursor = anchor = size_t(p);
            break;
        }
        case PatternKind::end:
            from = cursor;
            to = L;
            break;
        }
        if (from > L) from = L;
        if (to < from) to = L;
        std::string_view section(s.data() + from, to - from);
        for (size_t t = 0; t < item.target_count; ++t) {
            std::string_view part;
            if (t + 1 == item.target_count) {
                part = section;
            } else {
                size_t b = 0;
                while (b < section.size() && section[b] == ' ') ++b;
                size_t e = b;
                while (e < section.size() && section[e] != ' ') ++e;
                part = section.substr(b, e - b);
                section = section.substr(e < section.size() ? e + 1 : e);
            }
            const ParseTarget& target = scratch.targets[item.first_target + t];
            if (cur_->trace & (kTraceResults | kTraceIntermediates)) [[unlikely]]
                trace_value(*cur_, target.raw == "." ? "<.<" : "<<<", part, kTraceAttrResult);
            if (target.raw == ".") continue;
            if (!target.upper.empty()) {
                VariablePool* pool = cur_->vars;
                VariablePool::Value& place = *simple_place(kept ? &target : nullptr, target.upper, target.hash, true);
                if (&place == self) {
                    // The last assignment: nothing reads s after it.
                    pool->keep_part(place, size_t(part.data() - s.data()), part.size());
                    continue;
                }
                pool->set_text(place, part);
                check_memory(*pool);
                continue;
            }
            MacroValue name;
            derive_name(target.raw, name);
            assign_variable(name.view(), part);
        }
    }
}

namespace {

// Past a ";" that ends the kept clause, on the next clause's first token, as
// the clause loop would go: from where that step was seen the first time.
void step_past_semicolon(Scanner& sc, const ParseScratch& clause) {
    if (sc.text_length != 1 || sc.tok_text[0] != ';') return;
    if (sc.take_snapshot(clause.after)) return;
    sc.prev_first = 0;
    sc.next_token();
    sc.keep_snapshot(clause.after);
}

}  // namespace

void Interpreter::ins_parse(Invocation& inv, int form) {
    Scanner& sc = inv.sc;
    const Lexeme* keyword = sc.lexeme && sc.lexeme->start == sc.tok_start ? sc.lexeme : nullptr;
    inv.exec = begin_clause(inv);
    if (inv.exec && keyword && keyword->parse && sc.owns(keyword) && sc.end_lexeme_at(keyword->parse->clause_end)) {
        // PARSE VAR run before: the name and template as they were read then.
        // Faults are reported where a scan would stand: on the name, or (while
        // the string is cut) on the clause's end.
        const ParseScratch& clause = *keyword->parse;
        VariablePool::Value* place = simple_place(keyword, clause.var, clause.var_hash, false);
        if (place == nullptr && host_.novalue()) {
            sc.tok_start = clause.var_at;
            vexx_raise(kErrNovalue);
        }
        if (!clause.upper && clause.source_last && place && !inv.trace && sc.take_snapshot(clause.after)) {
            // PARSE VAR REST W REST; with the next clause's first token known:
            // the scanner stands there at once, and on the clause's end only
            // to report a fault.
            try {
                parse_with(clause, place->view(), true, place);
            } catch (...) {
                sc.stand_on_end(clause.clause_end);
                throw;
            }
            return;
        }
        sc.stand_on_end(clause.clause_end);
        sc.check_stood_on_end(clause.resume_pos, clause.resume_prev_first, true);
        if (!clause.upper && clause.source_apart) {
            // No target is the source: the string is cut where it is stored
            // (assigning the targets moves no other variable's value).
            parse_with(clause, place ? place->view() : clause.var, true);
            return;
        }
        if (!clause.upper && clause.source_last && place) {
            parse_with(clause, place->view(), true, place);
            if (!inv.trace) step_past_semicolon(sc, clause);
            return;
        }
        ValueStack::Lease lease(values_, 1);
        MacroValue& one = *lease.values();
        if (place) VariablePool::get(*place, one);
        else one.assign(clause.var);
        if (clause.upper) {
            std::string upper_copy(one.view());
            upper_in_place(upper_copy);
            parse_with(clause, upper_copy, true);
        } else {
            parse_with(clause, one.view(), true);
        }
        return;
    }
    sc.next_token_nonblank();
    if (!inv.exec) return sc.skip_clause();
    bool upper = form != 0;
    ParseSource source = form == 1 ? ParseSource::arg : ParseSource::pull;
    if (form == 0) {
        // The words after PARSE keep what they are in their lexemes' keyword
        // byte (the same byte tells a clause's first word its instruction:
        // no lexeme is both): 1 UPPER, else the source + 2.
        auto word = [&sc]() -> const Lexeme* {
            return sc.lexeme && sc.lexeme->start == sc.tok_start ? sc.lexeme : nullptr;
        };
        const Lexeme* x = word();
        if (sc.kind == TokenKind::symbol && (x && x->keyword ? x->keyword == 1 : sc.token() == "upper")) {
            if (x) x->keyword = 1;
            upper = true;
            sc.next_token_nonblank();
            x = word();
        }
        if (sc.kind != TokenKind::symbol) vexx_raise(kErrInvalidSubkeyword);
        if (x && x->keyword >= 2) {
            source = ParseSource(x->keyword - 2);
        } else {
            static const NameIndex<ParseSourceEntry> index{std::span<const ParseSourceEntry>(kParseSources)};
            const ParseSourceEntry* e = index.find(sc.token());
            if (e == nullptr) vexx_raise(kErrInvalidSubkeyword);
            source = e->source;
            if (x) x->keyword = uint8_t(uint8_t(source) + 2);
        }
    }

    std::string_view simple_var;   // PARSE VAR of a simple name: the name, and where it stands
    int simple_var_at = 0;
    // The strings to parse: the arguments, or one string held in `one` (a
    // value whose buffer is kept from one PARSE to the next).
    std::vector<std::string> strings;
    ValueStack::Lease lease(values_, 1);
    MacroValue& one = *lease.values();
    one.clear();
    bool single = true;
    switch (source) {
    case ParseSource::arg:
        single = false;
        for (const auto& a : inv.args) strings.push_back(a ? *a : std::string());
        if (form == 0) sc.next_token_nonblank();
        break;
    case ParseSource::pull:
    case ParseSource::linein: {
        std::string line;
        if (!host_.pull(line)) line.clear();
        size_t max = size_t(host_.max_line_length());
        if (line.size() > max) line.resize(max);
        one.assign(line);
        if (form == 0) sc.next_token_nonblank();
        break;
    }
    case ParseSource::source:
        one.assign("OS/2 COMMAND " + inv.name);
        sc.next_token_nonblank();
        break;
    case ParseSource::version:
        one.assign("VEXX 5.00 30 Oct 1997");
        sc.next_token_nonblank();
        break;
    case ParseSource::var: {
        sc.next_token_nonblank();
        if (sc.kind != TokenKind::symbol) vexx_raise(kErrSymbolExpected);
        char c = sc.line[sc.tok_start];
        if (is_digit(c) || c == '.') vexx_raise(kErrInvalidVariableName);
        std::string_view raw = sc.raw_token();
        if (sc.has_upper && raw.find('.') == std::string_view::npos) {
            std::string_view name = sc.upper_token();   // a simple name is itself in upper case
            simple_var = name;
            simple_var_at = sc.tok_start;
            if (!cur_->vars->fetch_simple_into(name, VariablePool::hash(name), one)) {
                if (host_.novalue()) vexx_raise(kErrNovalue);
                one.assign(name);
            }
        } else {
            MacroValue name;
            derive_name(raw, name);
            if (!fetch_variable(name.view(), one)) {
                if (host_.novalue()) vexx_raise(kErrNovalue);
                one = std::move(name);
            }
        }
        sc.next_token_nonblank();
        break;
    }
    case ParseSource::value:
        sc.mode = SubMode::with_kw;
        sc.next_token_nonblank();
        if (!sc.is_word_end("with")) evaluate(inv, one, true);
        sc.mode = SubMode::none;
        if (!sc.is_word_end("with")) vexx_raise(kErrInvalidParseTemplate);
        sc.prev_first = 0;
        sc.next_token_nonblank();
        break;
    }
    size_t string_count = single ? 1 : strings.size();

    if (!parse_scratch_) parse_scratch_ = std::make_unique<ParseScratch>();
    size_t index = 0;
    std::string upper_copy;
    const ParseScratch* only = nullptr;   // the template, when it is the only one
    for (;;) {
        const ParseScratch& scratch = template_here(sc, *parse_scratch_);
        only = index == 0 ? &scratch : nullptr;
        std::string_view s;
        if (index < string_count) s = single ? one.view() : std::string_view(strings[index]);
        if (upper) {
            upper_copy.assign(s);
            upper_in_place(upper_copy);
            s = upper_copy;
        }
        parse_with(scratch, s, &scratch != parse_scratch_.get());
        if (!sc.is_op(',')) break;
        ++index;
        sc.next_token_nonblank();
    }
    if (!sc.at_clause_end()) vexx_raise(kErrInvalidParseTemplate);
    // A PARSE VAR clause of one cached template is kept whole for its next run.
    if (keyword && source == ParseSource::var && !simple_var.empty() && only && only != parse_scratch_.get() &&
        only->consumed && sc.kind == TokenKind::end && sc.end_lexeme_at(sc.tok_start) && sc.owns(keyword)) {
        auto clause = std::make_shared<ParseScratch>(*only);
        clause->var = simple_var;
        clause->var_hash = VariablePool::hash(simple_var);
        clause->var_at = simple_var_at;
        clause->source_apart = true;
        size_t as_target = 0;
        for (const ParseTarget& t : clause->targets)
            if (t.upper == simple_var) {
                clause->source_apart = false;
                ++as_target;
            }
        const TemplateItem& last = clause->items[clause->used - 1];
        clause->source_last = as_target == 1 && clause->targets.back().upper == simple_var &&
                              last.target_count > 0 &&
                              size_t(last.first_target + last.target_count) == clause->targets.size();
        clause->upper = upper;
        clause->clause_end = sc.tok_start;
        keyword->parse = clause.get();
        sc.lexemes()->templates.emplace_back(~uint64_t(0), std::move(clause));
    }
}

}  // namespace virno
