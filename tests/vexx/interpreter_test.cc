// The interpreter run in-process on a test host: results, numbered errors and
// where they are reported, skip records, limits and the host hooks.
#include <gtest/gtest.h>

#include <stdexcept>

#include <cstdlib>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "editor/core/error_numbers.hh"
#include "editor/vexx/builtins.hh"
#include "editor/vexx/interpreter.hh"
#include "editor/vexx/name_index.hh"

using namespace virno;

namespace {

class TestHost : public MacroHost {
public:
    std::string out;                 // SAY lines joined by '|'
    std::vector<std::string> commands;
    std::vector<int> codes;          // RC for each command, the last repeating
    int clause_budget = -1;          // break after this many clauses (-1: never)
    // No program here needs anywhere near this many clauses: one that runs
    // past it has lost its way, and breaking it fails the test instead of
    // letting it run for ever.
    static constexpr long kRunawayClauses = 2'000'000;
    long clauses = 0;                // clauses polled, over all runs on this host
    std::tm date{};
    int64_t hundredths = 0;

    int run_command(std::string_view c, VariableAccess& vars) override {
        commands.emplace_back(c);
        if (c == "extract") {        // the way EXTRACT fills a stem
            EXPECT_TRUE(vars.assign("ext.0", "2"));
            EXPECT_FALSE(vars.assign(std::string(300, 'x'), "too long a name"));
            vars.assign("ext.1", "first");
            vars.assign("ext.2", "second");
        }
        if (codes.empty()) return 0;
        size_t i = std::min(commands.size() - 1, codes.size() - 1);
        return codes[i];
    }
    void say(std::string_view t) override {
        if (!out.empty()) out += '|';
        out.append(t);
    }
    bool break_requested() override {
        if (++clauses > kRunawayClauses) {
            ADD_FAILURE() << "the macro ran more than " << kRunawayClauses << " clauses and was broken off";
            return true;
        }
        return clause_budget >= 0 && clause_budget-- == 0;
    }
    HostFunction call_function(std::string_view name, std::span<const MacroArgument> args, std::string& r,
                               VariableAccess&) override {
        if (name != "eof") return HostFunction::not_found;
        if (!args.empty()) return HostFunction::invalid;
        r = "1";
        return HostFunction::done;
    }
    HostClock clock() override {
        HostClock c;
        c.local = date;
        return c;
    }
    int64_t elapsed_hundredths() override { return hundredths; }
};

struct Outcome {
    std::string out;
    int error = 0;
    std::string message;
    std::optional<std::string> result;
};

Outcome run(const std::string& program, TestHost& host, const std::string& name = "m") {
    MacroText text;
    EXPECT_EQ(text.load(program), 0);
    Interpreter in(host);
    MacroOutcome o = in.run_macro(text, name, "");
    return {host.out, o.error, o.message, o.result};
}

Outcome run(const std::string& program) {
    TestHost host;
    return run(program, host);
}

}  // namespace

// Programs whose output (SAY lines joined by '|') or error number is fixed.
TEST(VexxInterpreter, ResultsAndErrors) {
    struct Case {
        const char* program;
        const char* out;
        int error;
    } cases[] = {
        // whole-number arithmetic and its bounds
        {"say (2**3**2) (-2**2) (7%2) (7//2) (-7%2) (-7//2)", "512 4 3 1 -3 -1", 0},
        {"say 999999999 + 1", "", 94},
        {"say 1000000000 + 0", "", 102},
        {"say 5 % 0", "", 94},
        {"say 46341 * 46341", "", 94},
        {"say 7 / 2", "", 118},
        {"say --5", "", 96},
        {"say 2 ** -1", "", 96},
        {"say 1 +", "", 96},
        {"say (1 + 2", "", 106},
        {"say 'a' + 1", "", 102},
        {"say 2 & 1", "", 101},
        {"say +' 007 '", "7", 0},
        // comparisons
        {"say (' 5 ' = 5) (' 5 ' == 5) ('abc' = 'abc  ') ('abc' < 'abcd')", "1 0 1 1", 0},
        {"x = 5; say (x == 5) (x = 5) (x == ' 5')", "1 1 0", 0},
        // clause kinds
        {"say = 3; say say", "3", 0},
        {"'abc' = 3", "", 98},
        {"1x = 3", "", 98},
        {"a == 1", "", 0},              // a command clause whose value is 0
        // stems and compound names
        {"x. = 0; x.7 = 1; drop x.7; say x.7 x.8", "X.7 0", 0},
        {"i = 3; say a.i.j", "A.3.J", 0},
        {"x.1 = 'a'; x. = 'b'; say x.1 x.2", "b b", 0},
        // functions and arguments
        {"say max(1,2,3,4,5,6,7,8,9,10)", "10", 0},
        {"say max(1,2,3,4,5,6,7,8,9,10,11)", "", 111},
        {"say nosuch(1)", "", 112},
        {"say eof() eof(1)", "", 111},   // an editor Boolean takes no argument
        {"say EOF()", "1", 0},
        {"do 2; say length('ab'); end\nexit\nlength: return 'mine'", "mine|mine", 0},   // a label first
        {"call f; say f()\nexit\nf: return", "", 122},
        // control
        {"if 1 then say 'a'\nelse say 'b'\nelse say 'c'", "a", 108},
        {"else say 'x'", "", 108},
        {"say 1\nif 1", "1", 104},
        {"if 2 then say 'x'", "", 101},
        {"leave", "", 115},
        {"do i = 1 to 3; do; if i = 2 then leave; end; say i; end; say 'out'", "1|out", 0},
        {"do -1; end", "", 99},
        {"do 0; say 'x'; end; say 'y'", "y", 0},
        {"do i = 5 to 3 by -1; say i; end", "5|4|3", 0},
        {"do i = 1 to 0 by 0; say i; end; say 'none'", "none", 0},
        {"do i = 1 to 3; i = i + 1; say i; end", "2|4", 0},
        {"do i = 1 to 3; say i; if i = 2 then drop i; end", "1|2", 102},   // the loop's variable gone
        // a DO that ends its line goes on at the next one, comment lines and all
        {"do i = 1 to 2\n* a comment line\nsay i\nend", "1|2", 0},
        {"do i = 1 to 3\nif i = 2 then iterate\nsay i\nend\nsay 'after' i", "1|3|after 4", 0},
        {"do 2 /* note */\n  x = 1; say x\nend", "1|1", 0},
        {"say 1; do i = 1 to 2", "1", 107},
        {"do i = 1 to 3 to 4; end", "", 116},
        {"do x.1 = 1 to 2; end", "", 98},
        {"do; say 1", "1", 107},
        {"end", "", 107},
        {"say 1; end", "1", 107},
        {"nop x", "", 95},
        {"then", "", 108},
        {"select", "", 118},
        {"signal x", "", 118},
        {"if 0 then select; say 'skipped over'", "skipped over", 0},
        {"procedure", "", 124},
        {"call f\nexit\nf: say 1; procedure", "1", 124},
        {"call f\nexit\nf: procedure expose x", "", 118},
        {"call on error", "", 118},
        {"call 'f'", "", 103},
        {"x: say 'a'; y: say 'b'", "a", 123},
        {"drop a 'b'", "", 103},
        {"trace q", "", 119},
        // PARSE
        {"parse value 'a   b c' with x y; say '['y']'", "[  b c]", 0},
        {"parse source a b c; say a '/' b '/' c", "OS/2 / COMMAND / m", 0},
        {"parse version v; say v", "VEXX 5.00 30 Oct 1997", 0},
        {"parse value 'abc' x", "", 121},
        {"parse nothing x", "", 120},
        {"parse var 'x' y", "", 103},
        {"parse var 1x y", "", 98},
        {"parse value 'ab' with x -1 y +", "", 121},
        {"parse value 'abcd' with 'b' x +2 y; say x y", "bc d", 0},
        // a PARSE VAR run again
        {"do i = 1 to 2; v = 'a b' i; parse upper var v x y; say x '/' y; end", "A / B 1|A / B 2", 0},
        {"do 2; parse var nosuch a .; say a; nosuch = 'set now'; end", "NOSUCH|set", 0},
        {"do i = 1 to 3; w = 'p' i 'q'; parse var w . (i) z; say z; end", " q| q| q", 0},
        {"line = 'a b c'; do 3; parse var line w line; say w; end; say '['line']'", "a|b|c|[]", 0},
        {"s = 'x y'; do 2; parse var s p q; say q p; s = 'u v'; end", "y x|v u", 0},
        {"parse value 'ab' with 0 x 1 y; say x y", "ab ab", 0},
        {"parse value 'abc' with x 'c' 1 y; say x y", "ab abc", 0},
        // INTERPRET
        {"interpret 'x = 1; say x + 1'", "2", 0},
        {"interpret 'say (1'", "", 106},
        {"call f; say result\nexit\nf: interpret 'return 7'", "7", 0},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.program);
        EXPECT_EQ(r.out, c.out) << c.program;
        EXPECT_EQ(r.error, c.error) << c.program << "\n" << r.message;
    }
}

TEST(VexxInterpreter, ErrorReportNamesMacroLineAndColumn) {
    TestHost host;
    Outcome r = run("say 1\n   x = 2 +\n", host, "mymac");
    EXPECT_EQ(r.message, "Macro \"mymac\" line 2 col 11 - Error 96: Invalid expression");
    Outcome i = run("interpret 'say 1 +'");
    EXPECT_EQ(i.message, "Macro \"Interpret\" line 1 col 8 - Error 96: Invalid expression");
}

// An expression that fails on its second run (from its compiled form) is
// reported with the same error and column as one that fails on its first,
// and what the expression did before the fault is done in both.
TEST(VexxInterpreter, ExpressionsFailAlikeOnFirstAndLaterRuns) {
    struct Case {
        const char* expression;   // v is 'ok' on one run and 'bad' on the other
        const char* ok;
        const char* bad;
        int error;
        int column;
    } cases[] = {
        {"say 1 + v", "2", "x", 102, 10},
        {"say (v * 3) + 1", "2", "x", 102, 11},
        {"say -v", "2", "x", 102, 7},
        {"say \\v 'tail'", "1", "2", 101, 7},
        {"say 10 % (2 - v)", "1", "2", 94, 17},
        {"say 2 ** v", "2", "-1", 96, 11},
        {"say substr('abc', v)", "1", "0", 111, 5},
        {"say length(v) f(v) g(v) 1 +", "1", "2", 96, 28},      // a scan fault after calls
        {"say f(v) (1 'x'", "1", "2", 106, 16},
        {"say a.v.b", "1", "$", 0, 0},
        {"x = left('', v, 'a'); say length(x.x.x.x.x.x.x.x.x.x.x.x.x)", "10", "30", 98, 34},
        {"parse var v a +(v) b", "1", "x", 102, 21},                  // a PARSE VAR kept whole
    };
    for (const Case& c : cases) {
        std::string messages[2];
        for (int bad_first = 0; bad_first < 2; ++bad_first) {
            std::string values = bad_first ? std::string(c.bad) + "|" + c.ok : std::string(c.ok) + "|" + c.bad;
            std::string program = "vals = '" + values + "'\ndo k = 1 to 2\nparse var vals v '|' vals\n" +
                                  c.expression + "\nend\nexit\nf: say 'f' arg(1); return arg(1)\n" +
                                  "g: return 'g'";
            TestHost host;
            Outcome r = run(program, host);
            EXPECT_EQ(r.error, c.error) << c.expression << (bad_first ? " (bad first)" : "") << "\n" << r.message;
            messages[bad_first] = r.message;
            if (c.error) {
                EXPECT_EQ(r.message.find("line 4 col " + std::to_string(c.column) + " - "), 10u) << r.message;
            }
        }
        EXPECT_EQ(messages[0], messages[1]) << c.expression;
    }
    // With NOVALUE on, an unset name is reported where it stands, whether the
    // clause is read afresh or kept from its first run.
    struct NovalueHost : TestHost {
        bool novalue() override { return true; }
    };
    struct NovalueCase {
        const char* program;
        int column;
    } novalue_cases[] = {
        {"v = 1\ndo k = 1 to 2\n  parse var v a\n  drop v\nend", 13},   // on its second run
        {"v = 1\ndrop v\n  parse var v a", 13},                            // on its first
        {"v = 1; w = 2\ndo k = 1 to 2\n  x = w + v\n  drop v\nend", 11},
    };
    for (const NovalueCase& c : novalue_cases) {
        NovalueHost host;
        Outcome r = run(c.program, host);
        EXPECT_EQ(r.error, 125) << c.program;
        EXPECT_EQ(r.message.find("line 3 col " + std::to_string(c.column) + " - "), 10u) << r.message;
    }
    // The calls before a scan fault are made, on every run.
    Outcome r = run("do 2; say f(1) 1 +; end\nexit\nf: say 'f' arg(1); return arg(1)");
    EXPECT_EQ(r.out, "f 1");
    EXPECT_EQ(r.error, 96);
}

TEST(VexxInterpreter, CommandClausesSetRcAndGoOn) {
    TestHost host;
    host.codes = {0, -1, 5};
    Outcome r = run("'first'; say rc\n'sec' || 'ond'; say rc\n'extract'\nsay rc ext.0 ext.2", host);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.out, "0|-1|5 2 second");
    EXPECT_EQ(host.commands, (std::vector<std::string>{"first", "second", "extract"}));
}

TEST(VexxInterpreter, ExitValueComesBackAsResult) {
    EXPECT_EQ(run("exit 5").result, "5");
    EXPECT_EQ(run("exit").result, std::nullopt);
    // EXIT inside a routine ends the whole macro with its value.
    Outcome r = run("call f\nsay 'not reached'\nf: exit 'bye'");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.result, "bye");
}

TEST(VexxInterpreter, SkipRecordsSpareTheRescanAndShowAsKeywords) {
    MacroText text;
    ASSERT_EQ(text.load("do i = 1 to 3\n  if i = 2 then say 'two'\n  else do; say 'not' i; end\nend"), 0);
    TestHost host;
    Interpreter in(host);
    MacroOutcome o = in.run_macro(text, "m", "");
    EXPECT_EQ(o.error, 0) << o.message;
    EXPECT_EQ(host.out, "not 1|two|not 3");
    // Both keywords now hold records, and the text shows them as written.
    EXPECT_EQ(text.lines[1].text.find("then"), std::string::npos);
    EXPECT_EQ(text.lines[2].text.find("else"), std::string::npos);
    EXPECT_EQ(text.line_as_written(1), "  if i = 2 then say 'two'");
    EXPECT_EQ(text.line_as_written(2), "  else do; say 'not' i; end");
    // A second run over the patched text behaves the same.
    host.out.clear();
    o = in.run_macro(text, "m", "");
    EXPECT_EQ(o.error, 0) << o.message;
    EXPECT_EQ(host.out, "not 1|two|not 3");
}

TEST(VexxInterpreter, FalseIfSkipsWholeGroupFirstByScanThenByJump) {
    MacroText text;
    ASSERT_EQ(text.load("do k = 1 to 2\nif 0 then do\n  if 1 then say 'in'\n  do j = 1 to 2; end\nend\n"
                        "else say 'else' k\nend"),
              0);
    TestHost host;
    Interpreter in(host);
    MacroOutcome o = in.run_macro(text, "m", "");
    EXPECT_EQ(o.error, 0) << o.message;
    EXPECT_EQ(host.out, "else 1|else 2");
}

// A branch that runs on to the end of the text gets a record pointing
// behind the last line: later runs that take another branch behave alike,
// and an open DO there fails each run where it failed the first.
TEST(VexxInterpreter, BranchesThatEndTheTextAreJumpedOnLaterRuns) {
    MacroText text;
    ASSERT_EQ(text.load_single("if arg(1) = 1 then say 'one';else if arg(1) = 2 then say 'two';"
                               "else do;say 'other';if arg(1) = 3 then say 'three';end"),
              0);
    TestHost host;
    Interpreter in(host);
    for (const char* a : {"1", "2", "3", "1", "4", "2", "3"}) {
        MacroOutcome o = in.run_macro(text, "m", a);
        EXPECT_EQ(o.error, 0) << o.message;
    }
    EXPECT_EQ(host.out, "one|two|other|three|one|other|two|other|three");
    EXPECT_EQ(text.lines[0].text.find("else"), std::string::npos);
    EXPECT_EQ(text.line_as_written(0), "if arg(1) = 1 then say 'one';else if arg(1) = 2 then say 'two';"
                                       "else do;say 'other';if arg(1) = 3 then say 'three';end");

    MacroText open;
    ASSERT_EQ(open.load("if arg(1) then say 'yes'\nelse do\n  say 'no'"), 0);
    const MacroOutcome first = in.run_macro(open, "m", "1");
    EXPECT_EQ(first.error, kErrUnmatchedEnd);
    EXPECT_EQ(first.message.rfind("Macro \"m\" line 3 col ", 0), 0u) << first.message;
    for (const char* a : {"0", "1"}) {
        MacroOutcome o = in.run_macro(open, "m", a);
        EXPECT_EQ(o.error, kErrUnmatchedEnd);
        EXPECT_EQ(o.message, first.message);
    }
}

// Each run starts with no variables, whatever the run before it left (the
// pool is emptied and used again, a big table dropped).
TEST(VexxInterpreter, RunsShareNoVariables) {
    MacroText text;
    ASSERT_EQ(text.load("say x s.3 v40 rc\n"
                        "x = 1; s.3 = 2; 'cmd'; do i = 1 to arg(1); interpret 'v'i '= i'; end"),
              0);
    TestHost host;
    host.codes = {7};
    Interpreter in(host);
    for (const char* a : {"2", "40", "0"}) EXPECT_EQ(in.run_macro(text, "m", a).error, 0);
    EXPECT_EQ(host.out, "X S.3 V40 RC|X S.3 V40 RC|X S.3 V40 RC");
}

// Labels are scanned once for a text, and again when it is loaded anew.
TEST(VexxInterpreter, LabelsFollowTheTextLoaded) {
    MacroText text;
    ASSERT_EQ(text.load("call f\nexit\nf: say 'f first'; return"), 0);
    TestHost host;
    Interpreter in(host);
    EXPECT_EQ(in.run_macro(text, "m", "").error, 0);
    EXPECT_EQ(in.run_macro(text, "m", "").error, 0);
    ASSERT_EQ(text.load("call f\nexit\nsay 'not here'\nf: say 'f moved'; return"), 0);
    EXPECT_EQ(in.run_macro(text, "m", "").error, 0);
    ASSERT_EQ(text.load("call f\nexit\ng: say 'g'; return"), 0);
    EXPECT_EQ(in.run_macro(text, "m", "").error, kErrFunctionNotFound);
    EXPECT_EQ(host.out, "f first|f first|f moved");
}

TEST(VexxInterpreter, LimitsEndTheMacroWithTheirErrors) {
    std::string lines;
    for (int i = 0; i < 1001; ++i) lines += "say 'x'\n";
    Outcome big = run(lines);
    EXPECT_EQ(big.error, 117);
    EXPECT_EQ(big.out, "");   // the label pre-scan fails before any clause
    EXPECT_EQ(run("call f\nf: call f").error, 90);
    EXPECT_EQ(run("say g(1)\ng: return g(arg(1) + 1)").error, 90);
    EXPECT_EQ(run("s = 'x'; do forever; s = s || s; end").error, 91);
    std::string deep;
    for (int i = 0; i < 119; ++i) deep += "do\n";
    EXPECT_EQ(run(deep + "say 1\ndo").error, 100);
    TestHost host;
    host.clause_budget = 50;
    EXPECT_EQ(run("do forever; nop; end", host).error, 113);
    // Runaway variables stop at the limit, in a stem's array, its table or
    // plain names alike, and the pool's blocks never grow far past it.
    for (const char* program : {"do i = 0 to 999999; a.i = i; end", "do i = 0 to 999999; a.x.i = i; end",
                                "do i = 0 to 999999; interpret 'v'i '= i'; end"}) {
        MacroText text;
        ASSERT_EQ(text.load(program), 0);
        TestHost limited;
        Interpreter in(limited);
        in.set_limits(250, size_t(1) << 20, size_t(4) << 20);
        MacroOutcome o = in.run_macro(text, "m", "");
        EXPECT_EQ(o.error, 91) << program;
    }
}

TEST(VexxInterpreter, VariablesAreIsolatedByProcedureOnly) {
    Outcome r = run("g = 1; call a; say g; call b; say g\nexit\na: procedure; g = 2; return\nb: g = 3; return");
    EXPECT_EQ(r.out, "1|3");
}

TEST(VexxBuiltins, TableIsSortedAndComplete) {
    const auto& t = builtin_table();
    EXPECT_EQ(t.size(), 49u);
    for (size_t i = 1; i < t.size(); ++i) EXPECT_LT(std::string(t[i - 1].name), std::string(t[i].name));
}

TEST(VexxBuiltins, NameIndexFindsEveryRowAndNoNearMiss) {
    std::span<const BuiltinEntry> rows(builtin_table());
    NameIndex<BuiltinEntry> index(rows);
    for (const BuiltinEntry& e : rows) {
        const BuiltinEntry* found = index.find(e.name);
        ASSERT_NE(found, nullptr) << e.name;
        EXPECT_EQ(found->name, e.name);
    }
    // Prefixes, extensions, other case, names outside a-z, the first and last buckets.
    for (std::string_view miss : {"", "a", "ab", "substrx", "subst", "Length", "_x", "{", "zz", "abbreviate"})
        EXPECT_EQ(index.find(miss), nullptr) << miss;
}

// Each row's counts are sane and its kinds name every position; and they are
// what a call is held to: the fewest arguments run, one fewer or a required one
// left out fails, as many as the row allows run (the optional ones omitted),
// one more fails.
TEST(VexxBuiltins, ArgumentCountsComeFromEachRow) {
    std::span<const BuiltinEntry> rows = builtin_table();
    for (size_t i = 0; i < rows.size(); ++i) {
        const BuiltinEntry& e = rows[i];
        if (i > 0) {
            EXPECT_NE(rows[i - 1].name, e.name);
        }
        EXPECT_LE(e.min_args, e.max_args) << e.name;
        EXPECT_LE(e.max_args, kMaxArguments) << e.name;
        EXPECT_EQ(e.kinds.size(), size_t(e.max_args)) << e.name;
        EXPECT_EQ(e.kinds.find_first_not_of("scoznp"), std::string_view::npos) << e.name;
        EXPECT_NE(e.function, nullptr) << e.name;
        auto call = [&](int given, int omitted_after, bool omit_first) {
            std::string c = std::string("say ") + std::string(e.name) + "(";
            for (int k = 0; k < given + omitted_after; ++k) {
                if (k) c += ", ";
                if (k < given && !(omit_first && k == 0)) c += e.kinds[size_t(k)] == 's' ? "'a'" : "1";
            }
            return run(c + ")").error;
        };
        EXPECT_EQ(call(e.min_args, 0, false), 0) << e.name;
        EXPECT_EQ(call(e.min_args, e.max_args - e.min_args, false), 0) << e.name << " with optional ones omitted";
        EXPECT_EQ(call(e.min_args, e.max_args - e.min_args + 1, false), 111) << e.name << " with one too many";
        if (e.min_args > 0) {
            EXPECT_EQ(call(e.min_args - 1, 0, false), 111) << e.name << " with one too few";
            EXPECT_EQ(call(e.min_args, 0, true), 111) << e.name << " with the first left out";
        }
    }
}

TEST(VexxBuiltins, EdgeResults) {
    struct Case {
        const char* expr;
        const char* out;
        int error;
    } cases[] = {
        {"c2x('ab')", "", 111},       {"'['c2d('')']'", "[]", 0},   {"d2x(15) d2x(16)", "F 10", 0},
        {"d2x(256)", "", 111},        {"datatype('', 'N')", "0", 0}, {"datatype('')", "CHAR", 0},
        {"'['center('ab', 5)']'", "[ ab  ]", 0},                      {"left(delimit('a/b'), 1)", "!", 0},
        {"delimit('a', 'b')", "/a/b/", 0},                            {"copies('x', 613)", "", 111},
        {"length(copies('x', 612))", "612", 0},                       {"substr('abc', 0)", "", 111},
        {"left('abc', -1)", "", 111}, {"left('abc', 2, 'xy')", "", 111}, {"strip('a', 'Q')", "", 111},
        {"strip(' a ', '')", "", 111}, {"x2c('414')", "", 111},       {"x2c('4 1')", "A", 0},
        {"x2d('zz')", "", 111},       {"abs('x')", "", 111},          {"length()", "", 111},
        {"length('a', 'b')", "", 111}, {"translate('abc', 'xyz')", "", 0},
        {"UPPER('x') Upper('y')", "X Y", 0}, {"xrange('fe'x, '01'x) == 'fe ff 00 01'x", "1", 0},
    };
    for (const Case& c : cases) {
        Outcome r = run(std::string("say ") + c.expr);
        if (c.error == 0 && std::string(c.out).empty()) {
            EXPECT_EQ(r.error, 0) << c.expr;
            continue;
        }
        EXPECT_EQ(r.out, c.out) << c.expr;
        EXPECT_EQ(r.error, c.error) << c.expr << " " << r.message;
    }
}

TEST(VexxBuiltins, DateAndTime) {
    TestHost host;
    host.date.tm_year = 100;   // 1 January 2000, a Saturday
    host.date.tm_mon = 0;
    host.date.tm_mday = 1;
    host.date.tm_wday = 6;
    host.date.tm_hour = 13;
    host.date.tm_min = 5;
    host.date.tm_sec = 9;
    EXPECT_EQ(run("say date('B') date() date('S') date('W') date('J') date('U') time() time('C') time('S')", host).out,
              "730119 1 Jan 2000 20000101 Saturday 00001 01/01/00 13:05:09 1:05pm 47109");
    host.out.clear();
    host.date.tm_year = 99;
    host.date.tm_mon = 11;
    host.date.tm_mday = 31;
    EXPECT_EQ(run("say date('B') date('D')", host).out, "730118 365");
    EXPECT_EQ(base_date(2000, day_of_year(2000, 3, 1)), 730119 + 60);   // leap day counted
    host.out.clear();
    EXPECT_EQ(run("say date('X')", host).error, 111);
    host.hundredths = 1000;
    MacroText text;
    ASSERT_EQ(text.load("say time('E')\ncall later\nsay time('E')\nsay time('R') time('E')\nexit\nlater: 'tick'"), 0);
    struct Ticking : TestHost {
        int run_command(std::string_view, VariableAccess&) override {
            hundredths += 1234;
            return 0;
        }
    } ticking;
    ticking.hundredths = 500;
    Interpreter in(ticking);
    in.run_macro(text, "m", "");
    EXPECT_EQ(ticking.out, "0|12.340000|12.340000 0.000000");
}

TEST(VexxInterpreter, MacrosStartedFromCommandsNestAtMost40Deep) {
    struct Nesting : TestHost {
        Interpreter* in = nullptr;
        MacroText* text = nullptr;
        int depth = 0, deepest = 0, error = 0;
        int run_command(std::string_view, VariableAccess&) override {
            deepest = std::max(deepest, ++depth);
            MacroOutcome o = in->run_macro(*text, "n", "");
            --depth;
            if (o.end == EndState::failed && error == 0) error = o.error;
            return o.end == EndState::failed ? o.return_code : 0;
        }
    } host;
    MacroText text;
    ASSERT_EQ(text.load("'again'\nsay rc"), 0);
    Interpreter in(host);
    host.in = &in;
    host.text = &text;
    MacroOutcome o = in.run_macro(text, "n", "");
    EXPECT_EQ(o.error, 0);
    EXPECT_EQ(host.deepest, 40);
    EXPECT_EQ(host.error, 100);
    EXPECT_EQ(host.out.substr(0, 6), "98|0|0");   // the 40th saw the failure's rc
}

// An exception of the host's (a break, say) passes through a running macro;
// the same interpreter then runs the next macro as if nothing had happened.
TEST(VexxInterpreter, HostExceptionLeavesTheInterpreterReadyForTheNextMacro) {
    struct Throwing : TestHost {
        bool throw_next = false;
        int run_command(std::string_view, VariableAccess&) override {
            if (throw_next) {
                throw_next = false;
                throw std::runtime_error("host");
            }
            return 3;
        }
    } host;
    MacroText inner;
    ASSERT_EQ(inner.load("do i = 1 to 2\n  do j = 1 to 2\n    'cmd'\n  end\nend"), 0);
    Interpreter in(host);
    // Each time, two loops are open when the exception leaves.
    for (int i = 0; i < 500; ++i) {
        host.throw_next = true;
        EXPECT_THROW(in.run_macro(inner, "first", ""), std::runtime_error);
    }
    host.throw_next = false;
    MacroText next;
    ASSERT_EQ(next.load("do k = 1 to 3\n  x = k\nend\n'cmd'\nsay x rc\ncall sub\nexit\nsub: say 'sub'\nreturn"), 0);
    MacroOutcome o = in.run_macro(next, "second", "");
    EXPECT_EQ(o.error, 0);
    EXPECT_EQ(host.out, "3 3|sub");
}

// Scanned afresh each time, an expression is compiled for one run and freed,
// and the memory of its steps soon holds another expression's. Each name read
// here must find its own variable, in loops that run long enough for freed
// memory to be handed out again.
TEST(VexxInterpreter, ExpressionsScannedAfreshReadTheirOwnVariables) {
    struct Case {
        const char* program;
        const char* out;
    } cases[] = {
        {"a = 1; b = 2\ndo i = 1 to 3000\n  x = a\n  y = b\n  if x \\= 1 | y \\= 2 then leave\nend\nsay i x y",
         "3001 1 2"},
        {"a = 1; b = 2\ndo i = 1 to 3000\n  if a \\= 1 then leave\n  if b \\= 2 then leave\nend\nsay i a b",
         "3001 1 2"},
        {"t = 1; u = 2; s.1 = 'one'; s.2 = 'two'\ndo i = 1 to 3000\n  p = s.t\n  q = s.u\n"
         "  if p \\= 'one' | q \\= 'two' then leave\nend\nsay i p q",
         "3001 one two"},
    };
    for (const Case& c : cases) {
        for (bool cached : {false, true}) {
            MacroText text;
            ASSERT_EQ(text.load(c.program), 0);
            TestHost host;
            Interpreter interp(host);
            interp.set_line_cache(cached);
            MacroOutcome o = interp.run_macro(text, "m", "");
            EXPECT_EQ(o.error, 0) << c.program << "\n" << o.message;
            EXPECT_EQ(host.out, c.out) << c.program << (cached ? " (cached)" : " (scanned)");
        }
    }
}

// Every shared program gives the same output whether clauses come from the
// cached lexemes of their lines or are scanned from the text each time.
TEST(VexxInterpreter, CachedAndPlainScansRunProgramsAlike) {
    const char* source = std::getenv("VIRNO_SOURCE");
    if (source == nullptr) source = VEXX_SOURCE_DIR;
    std::string dir = std::string(source) + "/tests/vexx/shared/";
    for (const char* name : {"expressions", "control", "routines", "parse", "strings", "words", "variables",
                             "interpret", "branches", "text_and_numbers", "reentered_lines",
                             "stems_by_number", "convert", "more_builtins", "more_parse", "more_routines",
                             "dropped_again"}) {
        std::ifstream in(dir + name + ".rex", std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::stringstream buf;
        buf << in.rdbuf();
        std::string outputs[2];
        for (int cached = 0; cached < 2; ++cached) {
            MacroText text;
            ASSERT_EQ(text.load(buf.str()), 0);
            TestHost host;
            Interpreter interp(host);
            interp.set_line_cache(cached == 1);
            MacroOutcome o = interp.run_macro(text, name, "");
            outputs[cached] = host.out + "|error " + std::to_string(o.error);
            // A second run over the text, now holding skip records, gives the same again.
            host.out.clear();
            o = interp.run_macro(text, name, "");
            EXPECT_EQ(host.out + "|error " + std::to_string(o.error), outputs[cached]) << name;
        }
        EXPECT_EQ(outputs[0], outputs[1]) << name;
        EXPECT_GT(outputs[0].size(), 20u) << name;
    }
}

// DOSENV finds a variable by its exact name first (Linux names are
// case-sensitive) and only then by its upper-case name; an unset name and a
// name longer than 16 characters give the empty string.
TEST(VexxInterpreter, DosenvTriesTheExactNameBeforeTheUpperCaseOne) {
    struct EnvHost : TestHost {
        std::optional<std::string> environment(std::string_view name) override {
            if (name == "home") return std::string("lower");
            if (name == "HOME") return std::string("upper");
            if (name == "EMPTY") return std::string();
            if (name == "ONLYUP") return std::string("up");
            return std::nullopt;
        }
    };
    EnvHost host;
    Outcome o = run("say dosenv('home') dosenv('HOME') dosenv('onlyup') '['dosenv('empty')']' "
                    "'['dosenv('unset')']' '['dosenv('aaaaaaaaaaaaaaaaa')']'",
                    host);
    EXPECT_EQ(o.error, 0) << o.message;
    EXPECT_EQ(o.out, "lower upper up [] [] []");
}
