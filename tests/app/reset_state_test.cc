// reset_editor_state: every layer's records back to a new run's state, so that
// tests do not depend on one another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/app/app_state.hh"
#include "editor/app/startup.hh"
#include "editor/app/wiring.hh"
#include "editor/command/command_line_options.hh"
#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/synonyms.hh"
#include "editor/command/target.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/recover_stack.hh"
#include "editor/core/ring.hh"
#include "editor/core/run_state.hh"
#include "editor/core/settings.hh"
#include "editor/display/display.hh"
#include "editor/display/display_options.hh"
#include "editor/input/input_commands.hh"
#include "editor/input/input_state.hh"
#include "editor/macros/macro_state.hh"
#include "editor/system/services.hh"
#include "editor/vexx/macro_host.hh"
#include "platform/virtual_console.hh"
#include "tests/support/editor_test.hh"

namespace virno {
namespace {

// Checks that reset_editor_state() undoes what a run leaves behind, using a table of cases that
// each read a record, change it and read it again after the reset. The fixture supplies a scratch
// folder with a three-line file and sends console messages to g_console. The tests reset first and
// then call capture_messages(), so that an action's messages are caught here. A last test loads a
// file in two successive runs to see that the start-up work is done in both.
std::vector<std::string> g_console;

// A scratch folder with one file, messages captured instead of printed.
class ResetState : public test::EditorTest {
protected:
    void SetUp() override {
        // mkdtemp() writes the final name into this array, so it must be writable and not a string
        // literal; dir_ takes a copy before the array goes out of scope.
        char tmpl[] = "/tmp/virno-reset-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        file_ = dir_ + "/notes.txt";
        // The temporary stream closes at the end of the statement, so the whole file is on disk
        // before a test loads it.
        std::ofstream(file_) << "alpha\nbeta\ngamma\n";
        capture_messages();
    }
    void TearDown() override {
        // The reset empties the ring before the folder that holds its file is removed.
        reset_editor_state();
        std::filesystem::remove_all(dir_);
    }
    static void capture_messages() {
        // Old lines go first, so that g_console.back() in edit() belongs to the present action.
        g_console.clear();
        MessageHost host;
        host.target = ring_message_target;
        host.write_console = [](std::string_view line) { g_console.emplace_back(line); };
        set_message_host(host);
    }
    // The file in the ring, loaded, with the first line current.
    void edit() {
        execute_command("v " + file_, kContextEmptyRing);
        // A failed ASSERT leaves only edit(), not the test that called it. The last captured
        // message is shown as the likely cause.
        ASSERT_FALSE(ring_empty()) << (g_console.empty() ? "" : g_console.back());
        goto_line(1);
    }
    std::string dir_, file_;
};

// Every call reports failure. The table needs only an object whose address can be given to
// set_command_clause_variables().
struct NoVariables : VariableAccess {
    bool fetch(std::string_view, std::string&) override { return false; }
    bool assign(std::string_view, std::string_view) override { return false; }
    bool drop(std::string_view) override { return false; }
};

// One digit per value in the order given, so flags({true, false, true}) is "101" and one
// comparison covers several records.
std::string flags(std::initializer_list<bool> bits) {
    std::string s;
    for (bool b : bits) s += b ? '1' : '0';
    return s;
}

// For each record: what it holds when a run starts, something a run does to
// it, and how it is read. The action must change what is read, and the reset
// must bring back the start.
TEST_F(ResetState, EveryRecordGoesBackToTheStartOfARun) {
    // The cases hand the addresses of these three objects to global records. They are declared
    // before the table so that they outlive the loop, and the reset that closes each case drops
    // the pointers before the objects are destroyed.
    platform::VirtualConsole console({25, 80});
    NoVariables variables;
    Services services(console);
    const int ctrl_q = KeyTable::find_key("c-q");
    // read is separate from change because it runs three times: at the start, after the change and
    // after the reset. start is the text it must give the first and last time.
    struct Case {
        const char* record;
        std::string start;
        std::function<void()> change;
        std::function<std::string()> read;
    };
    // The start texts are fixed while the table is built, before the loop's first reset. The key
    // definition therefore comes from a fresh KeyTable, not from the global one, which might
    // already be changed.
    const Case cases[] = {
        {"ring: files and current references", "0 0",
         [&] { edit(); },
         [] { return std::to_string(ring().file_count) + " " + std::to_string(ring().window_count); }},
        {"ring: a window's input mode", "0",
         [] { ring().windows[0].input_mode = InputMode::Full; },
         [] { return std::to_string(static_cast<int>(window_input_mode(0))); }},
        {"editor settings", "0 enhanced",
         [] {
             execute_command("set sysrc 7", kContextEmptyRing);
             execute_command("set keyboard standard", kContextEmptyRing);
         },
         [] {
             return std::to_string(editor_settings().exit_code) + " " +
                    (editor_settings().keyboard == KeyboardKind::Enhanced ? "enhanced" : "other");
         }},
        {"maximum line length", "512",
         [] { set_max_line_length(1000); },
         [] { return std::to_string(max_line_length()); }},
        {"error state: last error, rc, an error before the first file", "0 0 0",
         [] { execute_command("nosuchcommand", kContextEmptyRing); },
         [] {
             return std::to_string(last_error_number()) + " " + std::to_string(command_return_code()) + " " +
                    flags({fatal_error_before_up()});
         }},
        {"error state: delivery", "00000",
         [] {
             // The switches are set before the message is shown, so that its delivery meets them.
             // The five digits read back follow the order of the flags() list, the last telling
             // whether lines_while_down holds anything.
             set_noscreen(true);
             message_state().silent = true;
             message_state().immediate = true;
             show_message("to the console");
         },
         [] {
             const MessageState& m = message_state();
             return flags({m.noscreen, m.silent, m.immediate, m.console_written, !m.lines_while_down.empty()});
         }},
        {"word buffer", "",
         [] { word_buffer().assign("operand"); },
         [] { return std::string(word_buffer().view()); }},
        {"recover stack", "0",
         [&] {
             // The recover stack can grow only from a deleted line, so a file must be loaded
             // first.
             edit();
             delete_line();
         },
         [] { return std::to_string(recover_stack().size()); }},
        {"run requests and the break flag", "00",
         [] {
             abort_editor();
             break_flag().store(true);
         },
         [] { return flags({editor_aborted(), break_requested()}); }},
        {"line store hooks", "0",
         [] { install_display_hooks(); },
         [] { return flags({line_store_hooks().file_removed != nullptr}); }},
        {"executor: history and recall", "0 1",
         [] {
             add_to_history("top");
             // Position 0 is a real recall position, distinct from kNotRecalled; the 1 in the
             // start text "0 1" means that nothing is recalled.
             recall_position() = 0;
         },
         [] { return std::to_string(history_size()) + " " + flags({recall_position() == kNotRecalled}); }},
        {"executor: remembered operands and previous rc", " 0",
         [&] {
             // The search needs a loaded file. The start text " 0" is an empty operand, the
             // separating space and return code 0; the unknown command comes last so that a
             // failing code is the one left behind.
             edit();
             execute_command("locate /beta/", kContextRemember);
             execute_command("nosuchcommand");
         },
         [] {
             return std::string(remembered_operand(OperandFamily::Locate)) + " " +
                    std::to_string(previous_return_code());
         }},
        {"executor hooks", "0",
         [] {
             ExecutorHooks hooks;
             // The comma expression stores 7 in *line and then yields true, the hook's result;
             // focus_line() shows whether the hook is still installed.
             hooks.cursor_file_line = [](int32_t* line) { return *line = 7, true; };
             set_executor_hooks(hooks);
         },
         [] { return std::to_string(focus_line()); }},
        {"parse cursor", "0",
         [] { set_parse_text("some operands"); },
         [] { return flags({parse_cursor().pos != nullptr}); }},
        {"target: remembered string and highlight", "00",
         [&] {
             edit();
             // A named string keeps the text alive until resolve_target() has read it. The word is
             // on the third line while the first is current, so there is a match ahead to
             // highlight.
             std::string text = "/gamma/";
             set_parse_text(text);
             TargetRequest req;
             req.flags = kTargetHighlight;
             resolve_target(req);
         },
         [] { return flags({have_compiled_target(), found_highlight().active}); }},
        {"synonyms", "0",
         [] { define_synonym({"ll", 2, 0, "locate"}); },
         [] { return std::to_string(synonym_table().size()); }},
        {"start-up options", "0",
         [] { startup_options().noscreen = true; },
         [] { return flags({startup_options().noscreen}); }},
        {"display: console, scroll bars, monitor", "001",
         [&] {
             // All three values are flipped, from "001" to "110".
             display().attach(&console);
             editor_settings().scrollbar = true;
             editor_settings().monitor_color = false;
         },
         [] { return flags({display().attached(), editor_settings().scrollbar, editor_settings().monitor_color}); }},
        {"input: key definitions", KeyTable().entry(ctrl_q).definition,
         [&] { key_table().define(ctrl_q, "'bottom'"); },
         [&] { return key_table().entry(ctrl_q).definition; }},
        {"input: last keys, hit queue, SOS saved line, clause variables", "0 0 -1 0",
         [&] {
             key_history().push({'a', 0x1E, 0, false});
             hit_queue().push("f1");
             // The start value is -1, so any real line number shows as a change.
             input_state().sos_saved.line = 3;
             set_command_clause_variables(&variables);
         },
         [] {
             return std::to_string(key_history().count()) + " " + std::to_string(hit_queue().size()) + " " +
                    std::to_string(input_state().sos_saved.line) + " " + flags({in_macro_command()});
         }},
        {"macros: in-storage macros, EDITV, failed macro unwinding", "00 0",
         [] {
             // The read joins the two sizes without a space, so "00 0" means no stored macro, no
             // EDITV variable and no unwinding.
             execute_command("define kept say 'kept'", kContextEmptyRing);
             execute_command("editv set kept 1", kContextEmptyRing);
             macro_state().unwinding = true;
         },
         [] {
             const MacroState& m = macro_state();
             return std::to_string(m.store.macros.size()) + std::to_string(m.editv.size()) + " " + flags({m.unwinding});
         }},
        {"running services", "0",
         [&] { set_running_services(&services); },
         [] { return flags({running_services() != nullptr}); }},
        {"the program's run", "000",
         [] {
             app_state().typed_last = true;
             app_state().exit_cleanup_done = true;
             app_state().deferred_console.emplace_back("later");
         },
         [] {
             const AppState& a = app_state();
             return flags({a.typed_last, a.exit_cleanup_done, !a.deferred_console.empty()});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Each case starts from its own reset, so the order of the table does not matter and a
        // failed case does not spoil the next.
        reset_editor_state();
        EXPECT_EQ(c.read(), c.start) << "at the start";
        capture_messages();
        c.change();
        // Without this check, a change that did nothing would let the last comparison pass
        // whatever the reset does. Where read joins several values, one that differs is enough to
        // satisfy it.
        EXPECT_NE(c.read(), c.start) << "the change must show";
        reset_editor_state();
        EXPECT_EQ(c.read(), c.start) << "after the reset";
    }
}

// The one-time start-up set-up (the width option, the ISA size) runs again when
// a new run adds its first file.
TEST_F(ResetState, ASecondRunCompletesItsStartUpAgain) {
    // Two different widths are needed: if the set-up ran only in the first run, the second pass
    // could not read 2000.
    for (int width : {1000, 2000}) {
        SCOPED_TRACE(width);
        reset_editor_state();
        capture_messages();
        // The width must be set after the reset, which clears the start-up options, and before
        // edit(), whose first file triggers the set-up.
        startup_options().width = width;
        edit();
        EXPECT_EQ(max_line_length(), width);
        EXPECT_EQ(startup_options().isa_size, 10);
    }
}

}  // namespace
}  // namespace virno
