// Start-up options, the fileid/options split of a VIRNO command and the initial
// command built from the program arguments.
#include <gtest/gtest.h>

#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/command/command_line_options.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/app/startup.hh"

namespace virno {
namespace {

// Turns the outcome into one number for the tables: the thrown EditorError's number, or 0 when
// parsing completes. It does not reset `o`, so a second call on the same object starts from what
// the first left there.
int parse(const std::string& text, StartupOptions& o, bool in_ring = false) {
    // The parser takes its input from this shared text rather than from an argument, so it must be
    // set before the call below.
    set_parse_text(text);
    SilentErrors quiet;
    try {
        parse_startup_options(o, in_ring);
    } catch (const EditorError& e) {
        return e.number();
    }
    return 0;
}

TEST(StartupOptions, ValuesAndTheirErrors) {
    struct Case {
        const char* text;
        bool in_ring;
        int error;
    };
    // Error 0 means accepted. The pairs sit on the limits: a 16-letter macropath passes and 17
    // letters give 1; "noscr" is long enough an abbreviation, "nos" is not. With in_ring true,
    // width and norexx are refused with 1, whatever their value.
    const Case cases[] = {
        {"width 100", false, 5},      {"width 40000", false, 6},   {"width 255", false, 0},
        {"w *", false, 0},            {"width", false, 3},         {"isa 3", false, 5},
        {"isa 65", false, 6},         {"isa", false, 3},           {"isa 10", false, 0},
        {"macropath abcdefghijklmnopq", false, 1}, {"macropath abcdefghijklmnop", false, 0},
        {"path", false, 3},           {"bogus", false, 1},         {"no", false, 1},
        {"norexx", true, 1},          {"width 300", true, 1},      {"noprofile nolock nomsg", true, 0},
        {"noscr", false, 0},          {"nos", false, 1},           {"lock new nodefext", false, 0},
    };
    for (const Case& c : cases) {
        StartupOptions o;
        EXPECT_EQ(parse(c.text, o, c.in_ring), c.error) << c.text;
    }
}

TEST(StartupOptions, Effects) {
    StartupOptions o;
    ASSERT_EQ(parse("w * noscreen isa 12 defprofile \"my prof\" prexx", o), 0);
    EXPECT_EQ(o.width, 32000);
    EXPECT_TRUE(o.noscreen);
    EXPECT_TRUE(o.nomouse);  // implied by noscreen
    EXPECT_EQ(o.isa_size, 12);
    EXPECT_EQ(o.defprofile, "my prof");
    EXPECT_EQ(o.rexx, RexxChoice::Prexx);

    StartupOptions p;
    // The later of two opposing options wins and undoes the earlier: here the name "first" is
    // dropped again, and the reverse order below clears noprofile.
    ASSERT_EQ(parse("profile first noprofile", p), 0);
    EXPECT_TRUE(p.noprofile);
    EXPECT_FALSE(p.profile);
    ASSERT_EQ(parse("noprofile profile second", p), 0);
    EXPECT_FALSE(p.noprofile);
    EXPECT_EQ(p.profile, "second");
}

TEST(SplitFileidAndOptions, ParenthesesOutsideQuotes) {
    StartupOptions o;
    // The closing parenthesis ends the options, so the word after it lands in neither part.
    EXPECT_EQ(split_fileid_and_options(o, "  notes.txt (new nomsg) ignored", false), "notes.txt");
    EXPECT_TRUE(o.new_file);
    EXPECT_TRUE(o.nomsg);

    StartupOptions q;
    // The quoted parenthesis belongs to the name; the split happens at the second one, which needs
    // no closing partner.
    EXPECT_EQ(split_fileid_and_options(q, "\"odd (name\".txt (lock", false), "\"odd (name\".txt");
    EXPECT_EQ(q.lock, LockOption::Lock);

    // Per-command fields are cleared for a later VIRNO command; start-up ones stay.
    StartupOptions r;
    r.noscreen = true;
    r.new_file = true;
    // Without any options in the text, the clearing still has to happen.
    EXPECT_EQ(split_fileid_and_options(r, "other.txt", true), "other.txt");
    EXPECT_FALSE(r.new_file);
    EXPECT_TRUE(r.noscreen);
}

TEST(InitialCommand, FromTheArguments) {
    EXPECT_EQ(initial_command("notes.txt (noprofile"), "v notes.txt (noprofile");
    EXPECT_EQ(initial_command("DIR *.c"), "DIR *.c");
    EXPECT_EQ(initial_command("(noprofile"), std::nullopt);
    EXPECT_EQ(initial_command("   "), std::nullopt);
    // Only the argument holding a blank gets quotes; "(new" stays bare so that its parenthesis can
    // still start the options.
    EXPECT_EQ(join_arguments({"my file.txt", "(new"}), "\"my file.txt\" (new");
}

}  // namespace
}  // namespace virno
