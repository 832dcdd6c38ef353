// Interactive trace on a test host with a debugging window: the TRACE
// settings, the lines they write compared as whole text, the prompt and the
// lines typed at it.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "editor/vexx/interpreter.hh"

using namespace virno;

namespace {

// A host that answers from prepared lists and records what the interpreter asks of it, so a test
// can fix the typed lines and return codes beforehand and compare the output afterwards. Commands
// are not executed, just logged and given a code.
class WindowHost : public MacroHost {
public:
    bool window = true;
    std::vector<std::string> lines;      // written to the window, "attribute|text"
    std::deque<std::string> typed;       // lines answered at the prompt, in order
    int prompts = 0;
    std::vector<int> codes;              // RC for each command, the last repeating
    std::vector<std::string> commands;
    std::string said;

    int run_command(std::string_view c, VariableAccess&) override {
        commands.emplace_back(c);
        if (c == "close") window = false;
        // An empty list must return here, since codes.size() - 1 would wrap around. The command
        // was logged first, so its index cannot wrap either: with codes {0, 4, -3} the third
        // command gets -3, and so does a fourth.
        if (codes.empty()) return 0;
        return codes[std::min(commands.size() - 1, codes.size() - 1)];
    }
    void say(std::string_view t) override {
        if (!said.empty()) said += '|';
        said.append(t);
    }
    bool debug_window_open() override { return window; }
    void debug_write(std::string_view text, int attribute) override {
        // The attribute is kept with the text so that the expected strings check both. In them 15
        // goes with clauses, headings and text said at the prompt, 12 with results and parsed
        // values, 13 with intermediate steps, 10 with commands and their codes, 14 with typed
        // lines and error reports.
        lines.push_back(std::to_string(attribute) + "|" + std::string(text));
    }
    bool debug_read(std::string& line) override {
        // Counted before the queue is looked at, so a read that finds nothing typed still counts
        // as a prompt.
        ++prompts;
        if (typed.empty()) return false;
        line = typed.front();
        typed.pop_front();
        return true;
    }
    void debug_clear() override { lines.push_back("clear"); }
    void debug_prompt(bool on) override {
        // prompt holds the latest state while ever_prompted stays set, so a test can tell that the
        // prompt was on at some time and is off at the end.
        prompt = on;
        if (on) ever_prompted = true;
    }
    bool prompt = false, ever_prompted = false;

    std::string text() const {
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        return all;
    }
};

// The text and the interpreter live just for this call; what a test examines afterwards is in host
// and the returned outcome. With trace left at 0, tracing waits for a TRACE instruction in the
// program.
MacroOutcome run(WindowHost& host, const std::string& program, uint16_t trace = 0) {
    MacroText text;
    EXPECT_EQ(text.load(program), 0);
    Interpreter interp(host);
    return interp.run_macro(text, "tm", "", trace);
}

std::string trace_of(const std::string& program, std::vector<int> codes = {}) {
    WindowHost host;
    host.codes = std::move(codes);
    run(host, program);
    return host.text();
}

}  // namespace

TEST(Trace, ResultsShowClausesAndValues) {
    // The TRACE clause is not listed because tracing begins after it. The line number is left out
    // when a clause is on the same line as the one written before, as with then, or with b on the
    // loop's second pass. With a = 2 the passes give 2 + 1 = 3 and 2 + 2 = 4, and the untaken else
    // writes nothing. PARSE marks assigned values with <<< and the one dropped by the period with
    // <.<.
    EXPECT_EQ(trace_of("trace r\n"
                       "a = 2\n"
                       "if a > 1 then say 'big'\n"
                       "else nop\n"
                       "do i = 1 to 2\n"
                       "  b = a + i; end\n"
                       "parse value 'x y z' with p . q\n"),
              "clear\n"
              "15|Tracing macro \"tm\"\n"
              "15|    2 *-* a = 2\n"
              "12|      >>>   \"2\"\n"
              "15|    3 *-* if a > 1\n"
              "12|      >>>   \"1\"\n"
              "15|      *-* then\n"
              "15|      *-*   say 'big'\n"
              "12|      >>>     \"big\"\n"
              "15|    5 *-* do i = 1 to 2\n"
              "12|      >>>   \"1\"\n"
              "12|      >>>   \"2\"\n"
              "15|    6 *-*   b = a + i\n"
              "12|      >>>     \"3\"\n"
              "15|      *-* end\n"
              "15|      *-*   b = a + i\n"
              "12|      >>>     \"4\"\n"
              "15|      *-* end\n"
              "15|    7 *-* parse value 'x y z' with p . q\n"
              "12|      <<<   \"x\"\n"
              "12|      <.<   \"y\"\n"
              "12|      <<<   \"z\"\n"
              "15|Exiting macro \"tm\"\n");
}

TEST(Trace, IntermediatesTagEveryStep) {
    // Steps come in evaluation order: a.i becomes the name A.1 with value 5, length('ab') gives 2,
    // 5 + 2 is 7, the prefix minus makes -3, and 7 - -3 is 10. The >>> line then repeats the
    // result of the whole expression.
    EXPECT_EQ(trace_of("trace i\n"
                       "a.1 = 5; i = 1\n"
                       "b = a.i + length('ab') - -3\n"
                       "if b <> '' then nop\n"),
              "clear\n"
              "15|Tracing macro \"tm\"\n"
              "15|    2 *-* a.1 = 5\n"
              "13|      >L>   \"5\"\n"
              "12|      >>>   \"5\"\n"
              "15|      *-* i = 1\n"
              "13|      >L>   \"1\"\n"
              "12|      >>>   \"1\"\n"
              "15|    3 *-* b = a.i + length('ab') - -3\n"
              "13|      >C>   \"A.1\"\n"
              "13|      >V>   \"5\"\n"
              "13|      >L>   \"ab\"\n"
              "13|      >F>   \"2\"\n"
              "13|      >O>   \"7\"\n"
              "13|      >L>   \"3\"\n"
              "13|      >P>   \"-3\"\n"
              "13|      >O>   \"10\"\n"
              "12|      >>>   \"10\"\n"
              "15|    4 *-* if b <> ''\n"
              "13|      >V>   \"10\"\n"
              "13|      >L>   \"\"\n"
              "13|      >O>   \"1\"\n"
              "12|      >>>   \"1\"\n"
              "15|      *-* then\n"
              "15|      *-*   nop\n"
              "15|Exiting macro \"tm\"\n");
}

TEST(Trace, CommandSettingsAndReturnCodes) {
    const std::string program = "x = 1\n'good'\n'bad' x\n'worse'\n";
    const std::vector<int> codes = {0, 4, -3};
    EXPECT_EQ(trace_of("trace c\n" + program, codes),
              "clear\n"
              "15|Tracing macro \"tm\"\n"
              "15|    3 *-* 'good'\n"
              "10|      >>>   \"good\"\n"
              "15|    4 *-* 'bad' x\n"
              "10|      >>>   \"bad 1\"\n"
              "10|      +++ RC(4)\n"
              "15|    5 *-* 'worse'\n"
              "10|      >>>   \"worse\"\n"
              "10|      +++ RC(-3)\n"
              "15|Exiting macro \"tm\"\n");
    // E: only the commands that fail, each with its value; N (and F): those below 0.
    EXPECT_EQ(trace_of("trace e\n" + program, codes),
              "clear\n"
              "15|Tracing macro \"tm\"\n"
              "10|      >>>   \"bad 1\"\n"
              "10|      +++ RC(4)\n"
              "10|      >>>   \"worse\"\n"
              "10|      +++ RC(-3)\n"
              "15|Exiting macro \"tm\"\n");
    const std::string below_zero = "clear\n"
                                   "15|Tracing macro \"tm\"\n"
                                   "10|      >>>   \"worse\"\n"
                                   "10|      +++ RC(-3)\n"
                                   "15|Exiting macro \"tm\"\n";
    EXPECT_EQ(trace_of("trace n\n" + program, codes), below_zero);
    // N stays when OFF is chosen: the failing command still writes its lines.
    EXPECT_EQ(trace_of("trace n; trace off\n" + program, codes), below_zero);
    EXPECT_EQ(trace_of("trace off\n" + program, codes), "");
}

TEST(Trace, SuppressionHidesClausesAndTheirPauses) {
    // The TRACE -2 clause is itself listed; a = 1 and b = 2 then use up the count, and c = 3 is
    // written again.
    EXPECT_EQ(trace_of("trace r; trace -2\na = 1\nb = 2\nc = 3\n"),
              "clear\n"
              "15|Tracing macro \"tm\"\n"
              "15|    1 *-* trace -2\n"
              "15|    4 *-* c = 3\n"
              "12|      >>>   \"3\"\n"
              "15|Exiting macro \"tm\"\n");
    // Typed at the prompt: the next two clauses are neither written nor paused after.
    WindowHost host;
    host.typed = {"trace -2", ""};
    run(host, "trace ?r\na = 1\nb = 2\nc = 3\nd = 4\n");
    EXPECT_EQ(host.text(),
              "clear\n"
              "15|Tracing macro \"tm\"\n"
              "15|    2 *-* a = 1\n"
              "12|      >>>   \"1\"\n"
              "15|Interactive trace - \"TRACE OFF\" to end debug, ENTER to continue\n"
              "14|trace -2\n"
              "15|    5 *-* d = 4\n"
              "12|      >>>   \"4\"\n"
              "15|Exiting macro \"tm\"\n");
    // One read takes "trace -2", which ends the first pause at once; the other takes the empty
    // line after d = 4.
    EXPECT_EQ(host.prompts, 2);
}

TEST(Trace, PromptRunsTypedLinesInTheMacrosVariables) {
    WindowHost host;
    // An empty line runs the next clause; a TRACE typed there ends the pause too.
    host.typed = {"say 'a is' a", "", "b = 7", "trace 3", ""};
    // b = 7 is typed after b = a has run, so c, d and e carry 7 instead of 1. The typed SAY goes
    // to the window and not to say(), which is why host.said ends up as just "7".
    MacroOutcome out = run(host, "trace ?r\na = 1\nb = a\nc = b\nd = c\ne = d\nsay e\n");
    EXPECT_EQ(host.text(),
              "clear\n"
              "15|Tracing macro \"tm\"\n"
              "15|    2 *-* a = 1\n"
              "12|      >>>   \"1\"\n"
              "15|Interactive trace - \"TRACE OFF\" to end debug, ENTER to continue\n"
              "14|say 'a is' a\n"
              "15|a is 1\n"
              "15|    3 *-* b = a\n"
              "12|      >>>   \"1\"\n"
              "14|b = 7\n"
              "14|trace 3\n"
              "15|    4 *-* c = b\n"
              "12|      >>>   \"7\"\n"
              "15|    5 *-* d = c\n"
              "12|      >>>   \"7\"\n"
              "15|    6 *-* e = d\n"
              "12|      >>>   \"7\"\n"
              "15|    7 *-* say e\n"
              "12|      >>>   \"7\"\n"
              "15|Exiting macro \"tm\"\n");
    // TRACE 3 skipped the pauses after c, d and e; the SAY paused again.
    EXPECT_EQ(host.prompts, 5);
    // The prompt row shows "TRACE> " while interactive tracing is on, not after.
    EXPECT_TRUE(host.ever_prompted);
    EXPECT_FALSE(host.prompt);
    EXPECT_EQ(host.said, "7");
    EXPECT_EQ(out.end, EndState::end_of_text);
}

TEST(Trace, InteractiveIgnoresTheMacrosOwnTraceUntilOffIsTyped) {
    WindowHost host;
    host.typed = {"", "trace off"};
    // The macro's own TRACE OFF is listed and paused after but changes nothing. The typed one ends
    // the trace after x = 1, so y = 2 is not listed, though the exit heading still appears.
    run(host, "trace ?r\ntrace off\nx = 1\ny = 2\n");
    EXPECT_EQ(host.text(),
              "clear\n"
              "15|Tracing macro \"tm\"\n"
              "15|    2 *-* trace off\n"
              "15|Interactive trace - \"TRACE OFF\" to end debug, ENTER to continue\n"
              "15|    3 *-* x = 1\n"
              "12|      >>>   \"1\"\n"
              "14|trace off\n"
              "15|Exiting macro \"tm\"\n");
}

TEST(Trace, ErrorsGoIntoTheWindow) {
    WindowHost host;
    // The broken line is reported under the name "Interactive Trace" and does not end the macro:
    // the prompt goes on to take the next two entries. The columns point just past the text, so
    // "say 1 +", with 7 characters, gives col 8.
    host.typed = {"say 1 +", "x = 'ok'", ""};
    MacroOutcome out = run(host, "trace ?r\na = 1\nb = a + 'z'\n");
    EXPECT_EQ(host.text(),
              "clear\n"
              "15|Tracing macro \"tm\"\n"
              "15|    2 *-* a = 1\n"
              "12|      >>>   \"1\"\n"
              "15|Interactive trace - \"TRACE OFF\" to end debug, ENTER to continue\n"
              "14|say 1 +\n"
              "14|      +++ Macro \"Interactive Trace\" line 1 col 8 - Error 96: Invalid expression\n"
              "14|x = 'ok'\n"
              "15|    3 *-* b = a + 'z'\n"
              "14|      +++ Macro \"tm\" line 3 col 12 - Error 102: Not numeric value\n"
              "15|Exiting macro \"tm\"\n");
    EXPECT_EQ(out.error, 102);
    EXPECT_TRUE(out.reported);
    // Without a trace the report is the host's to show.
    WindowHost plain;
    MacroOutcome untraced = run(plain, "b = 1 + 'z'\n");
    EXPECT_EQ(untraced.error, 102);
    EXPECT_FALSE(untraced.reported);
    EXPECT_EQ(plain.text(), "");
}

TEST(Trace, ClosedWindowTracesNothing) {
    WindowHost host;
    host.window = false;
    run(host, "trace ?r\na = 1\n'cmd'\n");
    EXPECT_EQ(host.text(), "");
    EXPECT_EQ(host.prompts, 0);
    // Opening the window afterwards does not start tracing the macro.
    host.window = false;
    host.codes = {0};
    WindowHost later;
    later.window = false;
    MacroText text;
    ASSERT_EQ(text.load("trace r\n'open'\na = 1\n"), 0);
    // The window opens in the middle of the macro, after TRACE R has run with it closed. If that
    // closed state were not remembered, the a = 1 that follows would show up in the output.
    struct Opening : WindowHost {
        int run_command(std::string_view c, VariableAccess& v) override {
            window = true;
            return WindowHost::run_command(c, v);
        }
    } opening;
    opening.window = false;
    Interpreter interp(opening);
    interp.run_macro(text, "tm", "");
    EXPECT_EQ(opening.text(), "");
}

TEST(Trace, TracedMacroCountDropsWhenAHostExceptionPassesThrough) {
    // Foreign derives from nothing, so a handler for VexxError or std::exception cannot take it.
    // The count of traced macros must therefore also come down when an unknown exception unwinds
    // through run_macro().
    struct Foreign {};
    struct Throwing : WindowHost {
        int run_command(std::string_view, VariableAccess&) override { throw Foreign{}; }
    } host;
    MacroText text;
    ASSERT_EQ(text.load("trace r\n'boom'\n"), 0);
    Interpreter interp(host);
    EXPECT_THROW(interp.run_macro(text, "tm", ""), Foreign);
    EXPECT_EQ(host.traced_macros(), 0);
    // The next traced macro starts afresh: it clears the window again.
    host.lines.clear();
    run(host, "trace r\na = 1\n");
    ASSERT_FALSE(host.lines.empty());
    EXPECT_EQ(host.lines.front(), "clear");
}
