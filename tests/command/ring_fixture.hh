// A test with one file in the ring and no screen: a scratch folder holding the
// file, messages captured in console(), everything undone at the end.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/app/startup.hh"
#include "tests/support/editor_test.hh"

namespace virno::test {

inline std::vector<std::string>& console() {
    static std::vector<std::string> lines;
    return lines;
}

class RingTest : public EditorTest {
protected:
    // Puts `text` in a new file `name` and edits it.
    void open(const std::string& name, const std::string& text) {
        char tmpl[] = "/tmp/virno-ring-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        std::ofstream(dir_ + "/" + name) << text;
        console().clear();
        MessageHost host;
        host.target = ring_message_target;
        host.write_console = [](std::string_view line) { console().emplace_back(line); };
        set_message_host(host);
        set_noscreen(true);
        execute_command("v " + dir_ + "/" + name, kContextEmptyRing);
        ASSERT_FALSE(ring_empty());
        console().clear();
    }
    void TearDown() override {
        clear_ring();
        set_noscreen(false);
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::string dir_;
};

}  // namespace virno::test
