// The command line: reading it, its line numbers and relative moves, LOCATE
// operands, and the commands of the command table.
#include <algorithm>
#include <span>
#include <vector>

#include "vhelp/app/command_table.hh"
#include "vhelp/app/error_table.hh"
#include "vhelp/app/number_parse.hh"
#include "vhelp/app/viewer.hh"
#include "vhelp/engine/help_format.hh"
#include "vhelp/ui/topic_window.hh"

namespace vhelp {
namespace {

// A character from this set ends the command word even without a blank, so "down5" splits into
// "down" and "5", and "l/abc/" into "l" and "/abc/".
constexpr std::string_view kWordEnds = " 0123456789-+/\\;,";
// The characters a LOCATE string may be delimited by.
constexpr std::string_view kDelimiters = "/!\"#$%&'()*+,-<=>?[\\]^_`{|}~@\x7F";
// A line count that stands for "as far as the topic goes"; its sign gives the direction.
constexpr int kToEnd = 10000;

std::string_view skip_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

// Splits at runs of blanks, so no word in the result is empty. The words are views into the
// argument, which must outlive them.
std::vector<std::string_view> split_words(std::string_view s) {
    std::vector<std::string_view> words;
    for (s = skip_blanks(s); !s.empty(); s = skip_blanks(s)) {
        size_t end = s.find(' ');
        words.push_back(s.substr(0, end));
        if (end == std::string_view::npos) break;
        s.remove_prefix(end);
    }
    return words;
}

// Puts the surplus operands back together for an error message, with one blank between words
// however many were typed.
std::string join_from(const std::vector<std::string_view>& words, size_t from) {
    std::string text;
    for (size_t i = from; i < words.size(); ++i) text.append(i > from ? " " : "").append(words[i]);
    return text;
}

}  // namespace

// The command table's handlers: each reads its operands and calls the viewer.
struct CommandRunner {
    static void backward(Viewer& v, std::string_view o) { v.scroll_pages(o, -1); }
    static void forward(Viewer& v, std::string_view o) { v.scroll_pages(o, +1); }
    static void down(Viewer& v, std::string_view o) { v.scroll_lines(o, +1); }
    static void up(Viewer& v, std::string_view o) { v.scroll_lines(o, -1); }
    // Puts "*" before its operands, so that scroll_lines moves to the end and finds anything else
    // surplus: "top 5" becomes "* 5" and is refused with "5" as the error text.
    static void top(Viewer& v, std::string_view o) { v.scroll_lines(std::string("*").append(o.empty() ? "" : " ").append(o), -1); }
    static void bottom(Viewer& v, std::string_view o) { v.scroll_lines(std::string("*").append(o.empty() ? "" : " ").append(o), +1); }
    static void help(Viewer& v, std::string_view o) { v.show_topic_by_name(o.empty() ? kViewerHelpTopic : o); }
    static void locate(Viewer& v, std::string_view o) { v.locate_command(o, false); }
    static void print(Viewer& v, std::string_view o) { v.print_command(o); }
    static void quit(Viewer& v, std::string_view o) {
        if (!split_words(o).empty()) throw Viewer::CommandError{kErrTooManyOperands, std::string(o)};
        v.exit_viewer(0);
    }
    static void repeat(Viewer& v, std::string_view o) {
        if (!split_words(o).empty()) throw Viewer::CommandError{kErrTooManyOperands, std::string(o)};
        // The command line stores a command after running it, so while "=" runs the newest entry
        // is still the command before it. With an empty ring nothing happens.
        if (const std::string* newest = v.m_ring.newest()) v.execute(*newest);
    }
};

namespace {

// The viewer's commands, sorted by name, with their minimum abbreviations.
constexpr ViewerCommand kCommands[] = {
    {"=", 1, false, CommandRunner::repeat},       // run the newest command again
    {"backward", 2, true, CommandRunner::backward},
    {"bottom", 1, false, CommandRunner::bottom},
    {"down", 1, true, CommandRunner::down},
    {"forward", 2, true, CommandRunner::forward},
    {"help", 4, true, CommandRunner::help},       // show a topic (default: the viewer's own help)
    {"locate", 1, true, CommandRunner::locate},   // find a string in the topic
    {"next", 1, true, CommandRunner::down},
    {"print", 2, true, CommandRunner::print},     // PRINT FORMFEED
    {"qquit", 2, false, CommandRunner::quit},
    {"quit", 4, false, CommandRunner::quit},
    {"top", 1, false, CommandRunner::top},
    {"up", 1, true, CommandRunner::up},
    {"vhelp", 5, true, CommandRunner::help},
};

}  // namespace

std::span<const ViewerCommand> viewer_commands() { return kCommands; }

// The first entry that fits wins, and the word must already be in lower case. "b" finds "bottom",
// because "backward" needs two letters; "ba" finds "backward". An empty word finds nothing, as the
// minimum is at least 1.
const ViewerCommand* find_viewer_command(std::string_view word) {
    for (const ViewerCommand& c : kCommands) {
        const std::string_view name = c.name;
        if (word.size() >= c.abbrev && name.starts_with(word)) return &c;
    }
    return nullptr;
}

// Lets the presence of operands settle an ambiguous abbreviation. "b" alone is "bottom", but "b 3"
// passes over it, since it takes no operands, and becomes "backward 3".
const ViewerCommand* find_viewer_command(std::string_view word, bool with_operands) {
    const ViewerCommand* c = find_viewer_command(word);
    if (!c || c->operands || !with_operands) return c;
    // The minimum abbreviation is not checked here, or "b" would be too short for "backward". For
    // "top 5" no other entry fits, so "top" itself is returned and reports the surplus operand.
    for (const ViewerCommand& other : kCommands)
        if (other.operands && std::string_view(other.name).starts_with(word)) return &other;
    return c;
}

// Runs what was typed, without the blanks at either end; a line of blanks is just cleared. A
// command that fails is still stored in the ring, because execute reports its error and returns
// normally.
void Viewer::execute_command_line() {
    std::string_view text = m_command.text();
    const size_t last = text.find_last_not_of(' ');
    text = last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
    text = skip_blanks(text);
    if (text.empty()) {
        m_command.clear();
        return;
    }
    // The view does not own its characters, so the command is copied before the field is cleared.
    const std::string command(text);
    m_command.clear();
    execute(command);
    // "=" repeats the newest command; kept in the ring it would only repeat itself.
    if (command != "=") m_ring.store(command);
}

// Turns a CommandError from a handler into an error report, so callers go on as after a successful
// command. Other exceptions pass through.
void Viewer::execute(std::string_view text) {
    try {
        execute_command(text);
    } catch (const CommandError& e) {
        report_error(e.code, e.text);
    }
}

// Tries the forms in a fixed order: ":n", an optional sign, a number or "*", a LOCATE string, and
// last a command word. The number must come before the LOCATE test, because digits are also in
// kWordEnds.
void Viewer::execute_command(std::string_view text) {
    TopicRecord* topic = displayed();
    const Layout l = layout();
    if (text.starts_with(':')) {
        std::string_view operand = skip_blanks(text.substr(1));
        const size_t end = operand.find_last_not_of(' ');
        operand = end == std::string_view::npos ? std::string_view() : operand.substr(0, end + 1);
        auto n = parse_number(operand, 32000, 0, false, 5);
        if (!n) throw CommandError{kErrInvalidNumber, std::string(operand)};
        if (topic) {
            // Line numbers are typed from 1 but stored from 0; ":0" is taken as ":1".
            const int line = std::max(*n, 1) - 1;
            scroll_topic(*topic, l, line - window_fixed(*topic, l) - topic->top);
        }
        return;
    }
    bool backward = false, direction_given = false;
    std::string_view rest = text;
    if (rest.starts_with('-')) {
        backward = direction_given = true;
        rest = skip_blanks(rest.substr(1));
    }
    // A "+" after "-" does not cancel it: "-+5" still moves backward.
    if (rest.starts_with('+')) {
        direction_given = true;
        rest = skip_blanks(rest.substr(1));
    }
    const int sign = backward ? -1 : 1;
    if (!rest.empty() && (rest.front() == '*' || (rest.front() >= '0' && rest.front() <= '9'))) {
        std::vector<std::string_view> words = split_words(rest);
        int lines = kToEnd;
        if (words[0] == "*") {
            // "*": to the bottom, or with "-" to the top.
        } else if (auto n = parse_number(words[0], 32000, 0, false, 5)) {
            lines = *n;
        } else if (words[0].starts_with('*')) {
            // For "*5" the star is complete by itself, so the error quotes just the "5".
            throw CommandError{kErrTooManyOperands, std::string(words[0].substr(1))};
        } else {
            throw CommandError{kErrInvalidNumber, std::string(words[0])};
        }
        if (words.size() > 1) throw CommandError{kErrTooManyOperands, join_from(words, 1)};
        if (topic) scroll_topic(*topic, l, sign * lines);
        return;
    }
    // A string without the LOCATE word: "/abc/" looks forward and "-/abc/" backward. A leading ";"
    // gets here too, but it is no delimiter and locate_command refuses it.
    if (!rest.empty() && kWordEnds.find(rest.front()) != std::string_view::npos) {
        locate_command(rest, backward);
        return;
    }
    // A sign goes with a number, "*" or a string, so "-" alone and "+down" are errors.
    if (direction_given) throw CommandError{kErrUnknownCommand, std::string(text)};
    const size_t end = rest.find_first_of(kWordEnds);
    // Just the command word is lowered; the operands keep their case for strings, topic names and
    // error messages.
    const std::string word = lower_ascii(std::string(rest.substr(0, end)));
    const std::string_view operands = end == std::string_view::npos ? std::string_view() : skip_blanks(rest.substr(end));
    const ViewerCommand* command = find_viewer_command(word, !operands.empty());
    if (!command) throw CommandError{kErrUnknownCommand, word};
    command->run(*this, operands);
}

// Moves by one page without operands, to the end for "*", by half a page for "half", by n pages
// for "n", and by n lines for "n lines". Operands are checked even when no topic is displayed.
void Viewer::scroll_pages(std::string_view operands, int direction) {
    TopicRecord* topic = displayed();
    const Layout l = layout();
    std::vector<std::string_view> words = split_words(operands);
    int lines = 0;
    if (words.empty()) {
        lines = topic ? page_lines(*topic, l) : 0;
    } else if (words[0] == "*") {
        if (words.size() > 1) throw CommandError{kErrTooManyOperands, join_from(words, 1)};
        lines = kToEnd;
    } else if (lower_ascii(std::string(words[0])) == "half") {
        if (words.size() > 1) throw CommandError{kErrTooManyOperands, join_from(words, 1)};
        lines = topic ? half_page_lines(*topic, l) : 0;
    } else {
        auto n = parse_number(words[0], 1000, 1, true, 4);
        if (!n) throw CommandError{kErrInvalidNumber, std::string(words[0])};
        if (words.size() > 1) {
            const std::string unit = lower_ascii(std::string(words[1]));
            // Accepts a beginning of "lines", so "forward 3 l" moves three lines.
            if (unit.size() > 5 || !std::string_view("lines").starts_with(unit))
                throw CommandError{kErrInvalidOperand, std::string(words[1])};
            if (words.size() > 2) throw CommandError{kErrTooManyOperands, join_from(words, 2)};
            lines = *n;
        } else {
            // With a page of 20 lines, "forward 3" makes 60 and "backward 3" makes -60 once the
            // direction is applied.
            lines = *n * (topic ? page_lines(*topic, l) : 0);
        }
    }
    if (topic) scroll_topic(*topic, l, direction * lines);
}

// Serves "down", "next" and "up" with one line as the default, and "top" and "bottom" through the
// "*" they put in front.
void Viewer::scroll_lines(std::string_view operands, int direction) {
    TopicRecord* topic = displayed();
    std::vector<std::string_view> words = split_words(operands);
    int lines = 1;
    if (!words.empty()) {
        if (words[0] == "*") {
            lines = kToEnd;
        } else {
            auto n = parse_number(words[0], 1000, 1, false, 4);
            if (!n) throw CommandError{kErrInvalidNumber, std::string(words[0])};
            lines = *n;
        }
        if (words.size() > 1) throw CommandError{kErrTooManyOperands, join_from(words, 1)};
    }
    if (topic) scroll_topic(*topic, layout(), direction * lines);
}

// Reads a delimited string. No operand, a lone delimiter or an empty pair such as "//" repeats the
// last LOCATE in the given direction.
void Viewer::locate_command(std::string_view operands, bool backward) {
    if (operands.empty()) {
        locate_next(backward);
        return;
    }
    const char delimiter = operands.front();
    if (kDelimiters.find(delimiter) == std::string_view::npos)
        throw CommandError{kErrInvalidOperand, std::string(operands)};
    std::string_view s = operands.substr(1);
    // The closing delimiter is optional, and just one is removed from the end: "/abc" and "/abc/"
    // both look for "abc", and "/a/b/" looks for "a/b". Closing the string keeps trailing blanks,
    // which execute_command_line would otherwise trim.
    if (!s.empty() && s.back() == delimiter) s.remove_suffix(1);
    if (s.empty()) {
        locate_next(backward);
        return;
    }
    locate(std::string(s), backward);
}

void Viewer::print_command(std::string_view operands) {
    std::vector<std::string_view> words = split_words(operands);
    if (words.empty()) throw CommandError{kErrTooFewOperands, {}};
    const std::string word = lower_ascii(std::string(words[0]));
    // "form" is the shortest form accepted; "for" is refused.
    if (word.size() < 4 || !std::string_view("formfeed").starts_with(word))
        throw CommandError{kErrInvalidOperand, std::string(words[0])};
    if (words.size() > 1) throw CommandError{kErrTooManyOperands, join_from(words, 1)};
    if (!send_to_printer(m_printers.target(m_state.settings.printer), "\f"))
        throw CommandError{kErrPrinter, m_state.settings.printer};
}

}  // namespace vhelp
