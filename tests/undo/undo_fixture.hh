// A ring with one loaded file on the virtual console, and user actions as the
// main loop runs them: each begins a new UNDO action.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/undo_log.hh"
#include "tests/support/screen_fixture.hh"

namespace virno::test {

class UndoTest : public ScreenTest {
protected:
    // `lines` in a file with no history, limits wide enough for every test.
    void open(const std::vector<std::string>& lines) {
        clear_ring();   // a test may open several files, one after the other
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/virno-undo-test.txt", lines));
        start_console();
        current_file().settings.undo_levels = 9999;
        current_file().settings.undo_storage = 1 << 20;
        undo_discard_all(current_file());
        // The lines put in are the file as loaded: no alteration.
        current_file().changed = false;
        ring().file_changed = false;
        undo_begin_action();
    }
    // One command line typed and entered.
    int act(std::string_view command) {
        undo_begin_action();
        execute_command_line(std::string(command));
        return command_return_code();
    }
    // One action of line-store calls.
    template <class Fn> void act_with(Fn fn) {
        undo_begin_action();
        fn();
    }
    std::string message() { return current_view().last_message; }
    // Every line, each followed by a line feed: the bytes FILE would write.
    std::string text() {
        std::string s;
        LineNode* n = current_file().tof->next();
        for (; n != current_file().eof; n = n->next()) {
            s.append(n->text());
            s.push_back('\n');
        }
        return s;
    }
    // UNDO (REDO) until it answers nothing left; the number of levels gone through.
    int undo_all(const char* command = "undo") {
        int n = 0;
        while (act(command) == 0) ++n;
        return n;
    }
};

}  // namespace virno::test
