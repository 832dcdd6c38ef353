// What the VEXX interpreter needs from whoever runs it: the editor, the
// stand-alone runner, or a test. Everything has a harmless default but commands.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace virno {

// The running macro's variables, as EXTRACT and the query functions reach them.
class VariableAccess {
public:
    virtual ~VariableAccess() = default;
    // Names are taken as written and derived (upper case, compound tails
    // substituted). Nothing throws: false means the name was not set, or could
    // not be set or dropped (an invalid name, memory exhausted).
    virtual bool fetch(std::string_view name, std::string& value) = 0;
    virtual bool assign(std::string_view name, std::string_view value) = 0;
    virtual bool drop(std::string_view name) = 0;
};

// One function argument: nullopt when omitted (nothing between the commas).
using MacroArgument = std::optional<std::string_view>;

enum class HostFunction { not_found, invalid, done };

// Wall-clock reading for DATE and TIME.
struct HostClock {
    std::tm local{};          // tm_year since 1900, tm_mon 0-11, tm_wday 0 = Sunday
    int hundredths = 0;       // 0-99 within the second
};

class MacroHost {
public:
    virtual ~MacroHost() = default;

    // A command clause: the text goes to the editor's executor; the answer is RC.
    virtual int run_command(std::string_view command, VariableAccess& variables) = 0;

    // SAY: one line of output.
    virtual void say(std::string_view text) = 0;

    // PULL / PARSE PULL / PARSE LINEIN: one line of input; false when refused.
    virtual bool pull(std::string& line) { (void)line; return false; }

    // Polled before every clause; true ends the macro with error 113.
    virtual bool break_requested() { return false; }

    // The editor's Boolean and query functions, tried after the built-ins.
    virtual HostFunction call_function(std::string_view name, std::span<const MacroArgument> args,
                                       std::string& result, VariableAccess& variables) {
        (void)name; (void)args; (void)result; (void)variables;
        return HostFunction::not_found;
    }

    // SET NOVALUE ON: an unset variable is then an error.
    virtual bool novalue() { return false; }

    // The maximum line length; built-in results may be 100 longer.
    virtual int max_line_length() { return 512; }

    virtual void beep(int frequency, int duration) { (void)frequency; (void)duration; }

    // The debugging window, where TRACE writes and interactive trace reads:
    // whether it is open, one line written into it with its display attribute,
    // and one line read at its "TRACE> " prompt (false at end of input or when
    // nothing can be read). Without a window nothing is traced.
    virtual bool debug_window_open() { return false; }
    virtual void debug_write(std::string_view text, int attribute) { (void)text; (void)attribute; }
    virtual bool debug_read(std::string& line) { (void)line; return false; }
    // Empties the window's lines (the first traced macro of a run starts afresh).
    virtual void debug_clear() {}
    // Whether the window's last row shows the "TRACE> " prompt: while
    // interactive tracing is on.
    virtual void debug_prompt(bool on) { (void)on; }
    // The traced macros running inside one another. The editor keeps the count
    // with its window, so that a macro started by a macro (through a command,
    // with an interpreter of its own) counts in it too.
    virtual int& traced_macros() { return traced_macros_; }

    // DOSENV: an environment variable, nothing when unset.
    virtual std::optional<std::string> environment(std::string_view name);

    // DATE and TIME read this; tests give a fixed clock.
    virtual HostClock clock();

    // A monotonic reading in hundredths of a second, for TIME("E") and TIME("R").
    virtual int64_t elapsed_hundredths();

private:
    int traced_macros_ = 0;
};

}  // namespace virno
