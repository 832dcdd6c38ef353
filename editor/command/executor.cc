// The executor: command word, implied SET and implied macros, preparing the file,
// the recovery point around the handler, and the end-of-command processing.
#include "editor/command/executor.hh"

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <new>

#include "editor/command/command_table.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/command/option_table.hh"
#include "editor/command/synonyms.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/file_load.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

// Runs command text through layers that end at a table row's handler. A command line enters the
// history and is split at the LINEND character, each piece may be expanded as a synonym, and
// run_command then links a CommandContext into g_state while run_handler finds the row and
// prepares the file. Handlers read their operands from the shared parse cursor, which is saved and
// restored around nested executions. Breaks, editor errors and memory failures stop in
// run_command, so its callers get a return code. Display and cursor work goes through g_hooks,
// where a null pointer means the step is skipped.
ExecutorHooks g_hooks;
ExecutorState g_state;

// Measures stack use as the distance between a local's address and the outermost execution's,
// which relies on a stack that grows downwards. With an 8 MiB limit, 256 KiB is set aside, leaving
// 8126464 bytes, so a nested command fails once it has used more than 8120320.
bool stack_exhausted() {
    char probe;
    auto here = reinterpret_cast<uintptr_t>(&probe);
    if (g_state.stack_size == 0) {
        rlimit rl{};
        g_state.stack_size = 8u << 20;
        // 8 MiB is also the ceiling: an unlimited or larger limit leaves it, and a smaller one
        // replaces it.
        if (getrlimit(RLIMIT_STACK, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY && rl.rlim_cur < g_state.stack_size)
            g_state.stack_size = rl.rlim_cur;
        // Room for the frames above the outermost execution (main, start-up).
        g_state.stack_size -= std::min<size_t>(g_state.stack_size / 8, 256u << 10);
    }
    // An outermost execution is not refused. It can only raise the base, so one started from a
    // deeper frame does not make later measurements too small.
    if (!g_state.context || !g_state.context->enclosing || g_state.stack_base == 0) {
        if (here > g_state.stack_base) g_state.stack_base = here;
        return false;
    }
    size_t used = g_state.stack_base > here ? g_state.stack_base - here : 0;
    return used + kStackReserve > g_state.stack_size;
}

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Names that share a family share one remembered operand, so nfind can repeat the text of find.
// The match is on full table names, not on abbreviations as typed.
OperandFamily family_of(std::string_view name) {
    struct Row { const char* name; OperandFamily family; };
    static constexpr Row kRows[] = {
        {"alter", OperandFamily::Alter},     {"change", OperandFamily::Change},
        {"clocate", OperandFamily::Clocate}, {"count", OperandFamily::Count},
        {"find", OperandFamily::Find},       {"findup", OperandFamily::Find},
        {"fup", OperandFamily::Find},        {"locate", OperandFamily::Locate},
        {"nfind", OperandFamily::Find},      {"nfindup", OperandFamily::Find},
        {"nfup", OperandFamily::Find},       {"schange", OperandFamily::Schange},
        {"tfind", OperandFamily::Tfind},
    };
    for (const Row& r : kRows)
        if (name == r.name) return r.family;
    return OperandFamily::None;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Reads the command word and finds the command; leaves the parse cursor on the
// operands. Returns the table row.
int find_command(CommandContext& ctx) {
    ParseCursor& pc = parse_cursor();
    skip_blanks();
    const char* start = pc.pos;
    const char* e = start;
    while (e < pc.end && is_letter(*e) && e - start < static_cast<ptrdiff_t>(WordBuffer::kCapacity)) ++e;
    // The whole run of letters is the word even when it is cut for the buffer.
    const char* run_end = e;
    while (run_end < pc.end && is_letter(*run_end)) ++run_end;
    // No letters: the parse position stays on the first non-blank, so "/abc/" reaches locate with
    // its delimiter. An empty text gives kNoKeyword, which run_handler treats as nothing to do.
    if (e == start) {
        if (start == pc.end) return kNoKeyword;
        if (*start == '=') return command_index("=");
        if (*start == '?') return command_index("?");
        return command_index("locate");  // a target typed as a command
    }
    std::string word(start, e);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    pc.word_start = start;
    pc.word_end = run_end;
    word_buffer().assign(word);
    // The operands start right after the word: every reader skips the blanks first,
    // and a handler that takes the text after exactly one blank (TEXT) finds it.
    set_parse_position(run_end);
    // The order decides clashes: a word the command table accepts, even as an abbreviation, hides
    // an option or macro of that name.
    int index = lookup_command(word);
    if (index != kNoKeyword) return index;
    int option = lookup_option(word);
    if (option != kNoKeyword && option_settable(option)) {
        set_parse_position(start);  // implied SET: the operands start at the option word
        return command_index("set");
    }
    // IMPMACRO is a setting of the view, so it needs a file in the ring. The position goes back to
    // the word because the macro's name is the operand here.
    if (!ring_empty() && current_view().settings.impmacro && word.size() >= 2) {
        ctx.flags |= kContextImpliedMacro;
        set_parse_position(start);
        int macro = command_index("macro");
        // Without macro support an implied macro is never found.
        if (command_table()[macro].handler) return macro;
    }
    raise_error(kErrInvalidCommand, word);
}

// The focus-line step: with the cursor in the file area the command works on the
// line under the cursor.
struct FocusStep {
    bool moved = false;
    LineAnchor anchor;

    // The anchor is registered before goto_line because end() needs the line that was current
    // until then. moved is set last, so end() acts only after a completed move.
    void begin() {
        int32_t line = 0;
        if (!g_hooks.cursor_file_line || !g_hooks.cursor_file_line(&line)) return;
        if (line == current_view().current) return;
        register_anchor(anchor);
        goto_line(line);
        moved = true;
    }
    void end(bool keep_row) {
        if (!moved) return;
        moved = false;
        // If the command emptied the ring or switched files, the anchor's line number means
        // nothing here; the destructor releases the anchor.
        if (ring_empty() || anchor.file != &current_file()) return;
        int32_t left_on = current_view().current;
        if (keep_row && g_hooks.show_line_on_cursor_row) {
            unregister_anchor(anchor);
            current_window().contents_changed = true;
            g_hooks.show_line_on_cursor_row(left_on);
            return;
        }
        if (anchor.number != left_on) {
            goto_line(anchor.number);
            // The command may have put the old line out of scope, so the position then moves
            // forward from it.
            if (!current_line_visible()) move_forward(1);
            current_window().contents_changed = true;
        }
        unregister_anchor(anchor);
        if (g_hooks.place_cursor_on_line) g_hooks.place_cursor_on_line(left_on);
    }
    // Covers the early returns of end() and an exception that keeps end() from running.
    ~FocusStep() {
        if (anchor.file) unregister_anchor(anchor);
    }
};

// Prepares and runs one command; an error raised at any step unwinds to run_command. The parse
// cursor points into ctx.text, so that string must not change while the handler runs.
void run_handler(CommandContext& ctx, FocusStep& focus) {
    set_parse_text(ctx.text);
    if (static_cast<int64_t>(ctx.text.size()) > max_line_length()) raise_error(kErrCommandTooLong);
    int index = ctx.command_index;
    if (index < 0) {
        index = find_command(ctx);
    } else {
        // The row is known: the command word ends where the caller said.
        ParseCursor& pc = parse_cursor();
        pc.word_start = ctx.text.data();
        pc.word_end = ctx.text.data() + ctx.operands_offset;
        set_parse_position(pc.word_end);
    }
    if (index == kNoKeyword) return;  // an empty text
    ctx.command_index = index;
    // Offsets are kept because the handler moves the parse cursor, and run_command cuts the
    // operands out of the text afterwards. For "find  ab" the word ends at 4 and the operands
    // start at 6.
    ctx.operands_offset = static_cast<size_t>(parse_cursor().pos - ctx.text.data());
    ctx.word_end_offset = ctx.operands_offset;
    while (ctx.operands_offset < ctx.text.size() && is_blank(ctx.text[ctx.operands_offset])) ++ctx.operands_offset;
    const CommandEntry& entry = command_table()[index];
    if (stack_exhausted()) raise_error(kErrStackFull);
    if (!ring_empty()) {
        if (!(entry.flags & kNoFileNeeded) && current_file().load_state == LoadState::NotLoaded)
            raise_if_error(load_current_file_reporting());
        // kNoFileNeeded only avoids the load; a file whose load has failed stops those commands
        // too.
        if (current_file().load_state == LoadState::Failed) raise_error(kErrFileLoadFailed);
        if (!(entry.flags & kKeepsCursorField)) {
            if (g_hooks.write_back_cursor_field) g_hooks.write_back_cursor_field();
        } else if (g_hooks.load_cursor_field) {
            g_hooks.load_cursor_field();
        }
        if (entry.flags & kFocusLine) focus.begin();
        // Tested after focus.begin(), so it judges the line under the cursor and not the former
        // current line.
        if ((entry.flags & kFocusInScope) && !current_line_visible()) raise_error(kErrNotInScope);
    }
    // Without a file the command ends with return code 6 and no message, unless the caller passed
    // kContextEmptyRing.
    if (ring_empty() && !(ctx.flags & kContextEmptyRing)) {
        set_command_return_code(6);
        return;
    }
    if (!entry.handler) raise_error(kErrInvalidOperand, upper(entry.name) + " is not yet available");
    entry.handler();
}

// The windows are rebuilt before the cursor is restored into them. count_alterations() must stay
// on the left of the &&, or it would not run when no autosave hook is set.
void end_of_command() {
    if (g_hooks.rebuild_windows) g_hooks.rebuild_windows();
    if (g_hooks.restore_cursor) g_hooks.restore_cursor();
    if (count_alterations() && g_hooks.autosave) g_hooks.autosave();
}

}  // namespace

ExecutorState& executor_state() { return g_state; }
void reset_executor_state() { g_state = ExecutorState{}; }

CommandContext* current_context() { return g_state.context; }

void report_break() {
    // The word buffer is filled first because report_error is given no operand.
    word_buffer().assign(running_command_name());
    report_error(kErrBreak);
}

std::string running_command_name() {
    // An execution whose word is not looked up yet has index -1, so the nearest enclosing command
    // with a row gives the name.
    for (CommandContext* c = g_state.context; c; c = c->enclosing)
        if (c->command_index >= 0) return upper(command_table()[c->command_index].name);
    return {};
}

// Each run_command clears this flag, nested ones included, so a handler that executes other
// commands must call this after them.
void set_dont_remember() { g_state.dont_remember = true; }
void keep_cursor_row() {
    if (g_state.context) g_state.context->keep_cursor_row = true;
}
int previous_return_code() { return g_state.previous_rc; }

namespace {

// ctx lives in this frame and g_state.context points to it, so the unlinking at the end must be
// reached. That is why the handler and the end processing each have their own try block.
int run_command(std::string_view text, unsigned flags, int row, size_t word_end) {
    // The command may remove its own file or view, so these pointers are checked with
    // file_view_exists before view0 is used.
    FileRecord* file0 = ring_empty() ? nullptr : &current_file();
    ViewRecord* view0 = ring_empty() ? nullptr : &current_view();
    CommandContext ctx;
    ctx.enclosing = g_state.context;
    ctx.text.assign(text);
    ctx.command_index = row;
    ctx.operands_offset = std::min(word_end, ctx.text.size());
    ctx.saved_cursor = parse_cursor();
    ctx.flags = flags;
    g_state.context = &ctx;
    // Nested executions share this return code, so a handler that runs other commands must set its
    // own result after them.
    set_command_return_code(0);
    set_last_error_number(0);
    g_state.dont_remember = false;

    FocusStep focus;
    try {
        run_handler(ctx, focus);
    } catch (const BreakInterrupt&) {
        report_break();
    } catch (const EditorError&) {
        // The error was reported; the command is abandoned here.
    } catch (const std::bad_alloc&) {
        show_error(kErrNoMemory);
    }
    // This part also runs after a failed handler: the text still becomes the last command, and the
    // focus line and windows are still put in order.
    try {
        if (!ring_empty()) {
            if ((flags & kContextRemember) && !g_state.dont_remember && file_view_exists(file0, view0))
                view0->last_command = ctx.text;
            if (ctx.command_index >= 0) {
                const CommandEntry& entry = command_table()[ctx.command_index];
                // Only a command that is remembered keeps its family's operands.
                const OperandFamily family = (flags & kContextRemember) && command_return_code() <= 2
                                                 ? family_of(entry.name)
                                                 : OperandFamily::None;
                if (family != OperandFamily::None) {
                    std::string_view ops = std::string_view(ctx.text).substr(ctx.operands_offset);
                    // For "find  ab" the text after the word is "  ab"; one blank is dropped and "
                    // ab" is remembered.
                    if (family == OperandFamily::Find) {
                        // The FIND text is what follows one blank, its own blanks kept.
                        ops = std::string_view(ctx.text).substr(std::min(ctx.word_end_offset, ctx.text.size()));
                        if (!ops.empty() && ops.front() == ' ') ops.remove_prefix(1);
                    }
                    // A command without operands ran with the remembered ones: they stay.
                    const size_t first = ops.find_first_not_of(' ');
                    // A lone "=", with or without blanks around it, asks for the remembered
                    // operands and must not replace them; "=x" is stored as an ordinary operand.
                    const bool repeat = first != std::string_view::npos && ops.substr(first, 1) == "=" &&
                                        ops.find_first_not_of(' ', first + 1) == std::string_view::npos;
                    if (first != std::string_view::npos && !repeat)
                        set_remembered_operand(family, ops);
                }
                if (!(entry.flags & kKeepsCursorField)) current_window().contents_changed = true;
            }
            // The final current line and cursor must be settled before the windows are rebuilt.
            focus.end(ctx.keep_cursor_row);
            end_of_command();
        }
    } catch (const BreakInterrupt&) {
        report_break();
    } catch (const EditorError&) {
    } catch (const std::bad_alloc&) {
        show_error(kErrNoMemory);
    }
    // Lets the enclosing handler go on reading its own operands where it stopped.
    parse_cursor() = ctx.saved_cursor;
    g_state.context = ctx.enclosing;
    // Typing (TEXT, which the character keys run) is not what LASTRC reports.
    if (ctx.command_index < 0 || std::string_view(command_table()[ctx.command_index].name) != "text")
        g_state.previous_rc = command_return_code();
    return command_return_code();
}

}  // namespace

int execute_command(std::string_view text, unsigned flags) { return run_command(text, flags, -1, 0); }

// The row is used as a table index without a range check. A negative one makes run_handler look
// the word up as usual.
int execute_command_row(int row, std::string_view text, size_t word_end, unsigned flags) {
    return run_command(text, flags, row, word_end);
}

int execute_command_text(std::string_view text, bool remember) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    if (text.empty()) return 0;
    unsigned flags = remember ? unsigned{kContextRemember} : 0u;
    int synonym = kNoKeyword;
    size_t word_length = 0;
    // The SYNONYM setting belongs to the view, so with an empty ring synonyms apply regardless.
    if (ring_empty() || current_view().settings.synonym) {
        while (word_length < text.size() && is_letter(text[word_length])) ++word_length;
        // A non-letter counts as a word of one character, so "/abc" looks up "/".
        if (word_length == 0) word_length = 1;
        std::string word(text.substr(0, word_length));
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!synonym_table().empty()) synonym = lookup_synonym(word);
    }
    if (synonym == kNoKeyword) return execute_command(text, flags);

    FileRecord* file0 = ring_empty() ? nullptr : &current_file();
    ViewRecord* view0 = ring_empty() ? nullptr : &current_view();
    // Copied because the commands of the expansion may change the synonym table.
    SynonymEntry entry = synonym_table()[synonym];
    std::string expanded = entry.definition;
    // With the definition "locate", both "go 12" and "go12" become "locate 12". With "locate /",
    // "go abc" becomes "locate /abc", as no blank is added after a non-letter.
    if (!expanded.empty() && is_letter(expanded.back())) expanded += ' ';
    std::string_view rest = text.substr(word_length);
    if (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    expanded.append(rest);
    // No run_command surrounds this test, so the error is caught here.
    try {
        if (static_cast<int64_t>(expanded.size()) > max_line_length()) raise_error(kErrCommandTooLong);
    } catch (const EditorError&) {
        return command_return_code();
    }
    std::string_view all = expanded;
    while (true) {
        size_t cut = entry.linend ? all.find(entry.linend) : std::string_view::npos;
        // Pieces go to execute_command, not back through this function, so a synonym inside an
        // expansion is not expanded again.
        execute_command(all.substr(0, cut), flags);
        // An error ends the rest of the expansion.
        if (last_error_number() != 0 || cut == std::string_view::npos) break;
        all.remove_prefix(cut + 1);
    }
    // The pieces each became the last command in turn; this puts the typed text there, so "="
    // repeats the whole synonym.
    if (remember && !g_state.dont_remember && !ring_empty() && file_view_exists(file0, view0))
        view0->last_command.assign(text);
    return command_return_code();
}

void execute_command_line(std::string text) {
    if (text.find_first_not_of(' ') == std::string::npos) return;
    // A "?" line stays out of the history, which also keeps the recall position that
    // add_to_history would reset.
    if (text[0] != '?') add_to_history(text);
    std::string_view run = text;
    if (text[0] == '&') {
        // The text goes back with its "&", so the same line can be entered again.
        if (!ring_empty()) current_view().command_line = text;
        run.remove_prefix(1);
    }
    if (!ring_empty() && current_view().settings.linend) {
        // Read once, so a command that changes LINEND or the current file does not alter how the
        // rest is split. Unlike in a synonym's expansion, an error does not stop the later pieces.
        char linend = current_view().settings.linend_char;
        while (true) {
            size_t cut = run.find(linend);
            execute_command_text(run.substr(0, cut), true);
            if (cut == std::string_view::npos) break;
            run.remove_prefix(cut + 1);
        }
    } else {
        execute_command_text(run, true);
    }
}

// Replaces the whole set; a member left null turns that service off.
void set_executor_hooks(const ExecutorHooks& hooks) { g_hooks = hooks; }

// Only a repeat of the newest entry is dropped: a, b, a keeps three entries. The recall position
// is reset even then, and a 41st entry pushes out the oldest.
void add_to_history(std::string_view text) {
    g_state.recall = kNotRecalled;
    if (!g_state.history.empty() && g_state.history.front() == text) return;
    g_state.history.emplace_front(text);
    if (g_state.history.size() > kHistorySize) g_state.history.pop_back();
}

// The view refers to the stored string, so it must not be kept across a change of the history.
std::string_view history_entry(size_t index) {
    return index < g_state.history.size() ? std::string_view(g_state.history[index]) : std::string_view{};
}

size_t history_size() { return g_state.history.size(); }
void write_back_cursor_field() {
    if (g_hooks.write_back_cursor_field) g_hooks.write_back_cursor_field();
}

int32_t focus_line() {
    int32_t line = 0;
    if (g_hooks.cursor_file_line && g_hooks.cursor_file_line(&line)) return line;
    return ring_empty() ? 0 : current_view().current;
}

void clear_history() {
    g_state.history.clear();
    g_state.recall = kNotRecalled;
}
size_t& recall_position() { return g_state.recall; }

std::string_view remembered_operand(OperandFamily family) {
    // None equals the array's size, so it must be turned away before indexing.
    return family == OperandFamily::None ? std::string_view{} : g_state.operands[static_cast<size_t>(family)];
}

void set_remembered_operand(OperandFamily family, std::string_view text) {
    if (family != OperandFamily::None) g_state.operands[static_cast<size_t>(family)].assign(text);
}

}  // namespace virno
