// SET DEBUGGING ON|OFF [rows [trace]]: the debugging window, its height and
// the trace setting DEBUG starts macros with.
#include "editor/command/parse_cursor.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/core/debug_window.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/settings.hh"
#include "editor/core/word_buffer.hh"
#include "editor/display/display.hh"
#include "editor/vexx/trace_setting.hh"

namespace virno {

static_assert(DebugWindow::kBuiltinTrace == kDefaultDebugTrace, "the window's default is DEBUG's built-in one");

namespace {

// The most rows the window may take: six are left for a window of the file,
// and the status line and the mouse bar keep theirs.
int most_rows() {
    const EditorSettings& e = editor_settings();
    return std::max(e.screen_rows - 6 - (e.statusline ? 1 : 0) - (e.mousebar ? 1 : 0), 2);
}

}  // namespace

void set_debugging() {
    DebugWindow& w = debug_window();
    const bool on = read_on_off();
    int rows = w.rows;
    uint16_t trace = w.default_trace;
    if (more_operands()) rows = read_number(DebugWindow::kMinRows, DebugWindow::kMaxRows);
    if (more_operands()) {
        require_word();
        std::string word(word_buffer().view());
        uint16_t t = trace;
        if (!parse_trace_setting(word, t)) raise_error(kErrInvalidOperand, word);
        trace = t;
    }
    expect_operands_end();
    rows = std::min(rows, most_rows());
    const bool was_open = w.open;
    const int was_rows = w.rows;
    w.default_trace = trace;
    w.rows = rows;
    if (on) {
        if (int error = open_debug_window(rows, editor_settings().screen_columns)) {
            w.rows = was_rows;
            raise_error(error);
        }
    } else {
        close_debug_window();
    }
    if (w.open != was_open || w.rows != was_rows) {
        // The windows of the files give the window its rows, or take them back.
        display().resize(editor_settings().screen_rows, editor_settings().screen_columns);
        display().mark_all();
    }
}

std::string trace_setting_word(uint16_t t) {
    static constexpr struct {
        uint16_t bit;
        char letter;
    } kLetters[] = {{kTraceAll, 'a'},           {kTraceCommands, 'c'}, {kTraceErrors, 'e'},
                    {kTraceFailures, 'f'},      {kTraceIntermediates, 'i'}, {kTraceLabels, 'l'},
                    {kTraceResults, 'r'},       {kTraceNormal, 'n'}};
    std::string word = (t & kTraceInteractive) ? "?" : "";
    for (const auto& l : kLetters)
        if (t & l.bit) {
            word += l.letter;
            break;
        }
    return word.empty() ? "off" : word;
}

OptionItems query_debugging() {
    const DebugWindow& w = debug_window();
    return {on_off(w.open), std::to_string(w.rows), trace_setting_word(w.default_trace)};
}

}  // namespace virno
