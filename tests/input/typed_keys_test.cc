// Typed keys go into the field under the cursor without a command being read:
// the effect is the TEXT command's, on the command line and in the file, for
// the undefined character keys and for the keys whose built-in definition only
// types (space, star, minus, slash); a user's definition still runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/core/messages.hh"
#include "editor/input/key_dispatch.hh"
#include "editor/input/key_macros.hh"
#include "platform/key_layout.hh"
#include "tests/support/screen_fixture.hh"

namespace virno {
namespace {

std::vector<std::string>& said = test::ScreenTest::console_lines();

class TypedKeys : public test::ScreenTest {
protected:
    void SetUp() override {
        set_noscreen(false);
        ASSERT_NO_FATAL_FAILURE(open_file("/tmp/typed-keys-test.txt", {"one", "two"}));
        goto_line(1);
        start_console();
        capture_console();
    }
    void TearDown() override {
        key_table() = KeyTable();
        test::ScreenTest::TearDown();
    }
    // Each character as the key a terminal sends for it.
    void type(std::string_view text) {
        for (char ch : text) {
            platform::KeyState state{};
            const int key = platform::key_for_character(static_cast<uint8_t>(ch), state);
            ASSERT_GE(key, 0) << ch;
            const uint16_t shift = state == platform::KeyState::shift ? platform::shift_bits::left_shift : 0;
            dispatch_key(platform::key_event(key, shift));
        }
    }
};

TEST_F(TypedKeys, CharactersAndTheKeysThatOnlyTypeGoIntoTheField) {
    type("ab c*-/+.");
    EXPECT_EQ(cursor().buffer, "ab c*-/+.");
    EXPECT_EQ(cursor().col, layout().cmd_start + 9);
    EXPECT_EQ(command_return_code(), 0);
    EXPECT_TRUE(said.empty());

    // On a file row the line changes as TEXT changes it, once written back.
    const int row = row_of(2);
    ASSERT_GE(row, 0);
    display().set_cursor(row, layout().text_start + 3);
    type(" 2*");
    EXPECT_EQ(cursor().buffer, "two 2*");
    display().write_back_cursor_field();
    EXPECT_EQ(line(2), "two 2*");
}

TEST_F(TypedKeys, ARefusedKeystrokeEndsAsTheTextCommandEnds) {
    // The Top of File row takes no typing: a letter and the space key fail
    // alike, as "text a" itself does.
    const int row = row_of(0);
    ASSERT_GE(row, 0);
    display().set_cursor(row, layout().text_start);
    const int expected_rc = execute_command("text a");
    const std::vector<std::string> expected = said;
    ASSERT_NE(expected_rc, 0);
    // The space key's built-in definition run as a macro ends the same way.
    said.clear();
    display().set_cursor(row, layout().text_start);
    run_key_macro("space", "'text  '", "");
    EXPECT_EQ(said, expected);
    for (const char* keys : {"a", " "}) {
        said.clear();
        display().set_cursor(row, layout().text_start);
        type(keys);
        EXPECT_EQ(command_return_code(), expected_rc) << "[" << keys << "]";
        EXPECT_EQ(said, expected) << "[" << keys << "]";
    }
}

TEST_F(TypedKeys, AUserDefinitionOfAKeyThatTypesStillRuns) {
    key_table().define(KeyTable::find_key("space"), "'text _'");
    key_table().define(KeyTable::find_key("q"), "'text Q'");
    type("q q");
    EXPECT_EQ(cursor().buffer, "Q_Q");
}

}  // namespace
}  // namespace virno
