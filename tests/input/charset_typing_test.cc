// Typed and pasted characters become bytes by CHARSET: UTF-8 sequences under
// UTF8, code page 437 bytes under CP437 (refused with a beep when there is
// none); a file the user did not change is written back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "editor/app/console_input.hh"
#include "editor/app/startup.hh"
#include "editor/core/ring.hh"
#include "platform/key_layout.hh"
#include "platform/virtual_console.hh"
#include "tests/support/editor_test.hh"

namespace virno {
namespace {

namespace keys = platform::keys;

class CharsetTyping : public test::EditorTest {
protected:
    std::filesystem::path dir;
    std::string file;
    std::unique_ptr<platform::VirtualConsole> screen = std::make_unique<platform::VirtualConsole>(platform::ScreenSize{25, 80});
    platform::VirtualConsole& console() { return *screen; }

    void SetUp() override {
        char tmpl[] = "/tmp/virno-charset-XXXXXX";
        dir = mkdtemp(tmpl);
        file = (dir / "text.txt").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void write(const std::string& name, std::string_view bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string contents(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void key(int code) { console().push_key(platform::key_event(code, 0)); }
    void command(std::string_view text) {
        key(keys::home);   // to the command line (or back to the file and again)
        console().push_bytes(std::string(text) + "\r");
    }
    int run(std::string_view options) {
        console().close_input();
        StartupInput in;
        in.arguments = {(dir / "text.txt").string(), "("};
        for (size_t at = 0; at < options.size();) {
            const size_t blank = std::min(options.find(' ', at), options.size());
            in.arguments.emplace_back(options.substr(at, blank - at));
            at = blank + 1;
        }
        return run_on_console(in, console());
    }
};

TEST_F(CharsetTyping, Utf8TypesEachCharactersBytesOnTheCommandLineAndInTheFile) {
    write("text.txt", "abc\n");
    // On the command line: accented letters, a CJK character and an emoji.
    console().push_bytes("input caf\xc3\xa9 \xc3\xbc \xe4\xb8\x80\xf0\x9f\x98\x80\r");
    console().push_bytes("cursor file 2 1\r");
    key(keys::ins);                                        // insert mode
    console().push_bytes("\xc3\xa9");                        // typed: é
    console().push_bytes("\x1b[200~\xe2\x80\x93\x1b[201~");  // pasted: an en dash
    key(keys::ins);                                        // overtype
    command("cursor file 2 1");
    console().push_bytes("e");                               // e over é: one byte for two
    console().push_bytes("\xc3\xbc");                        // ü over the dash: two for three
    command("file");
    EXPECT_EQ(run("charset utf8"), 0);
    EXPECT_EQ(contents("text.txt"), "caf\xc3\xa9 \xc3\xbc \xe4\xb8\x80\xf0\x9f\x98\x80\ne\xc3\xbc" "abc\n");
    EXPECT_EQ(console().beeps(), 0);
}

TEST_F(CharsetTyping, Cp437TypesTheCodePageByteAndRefusesACharacterWithout) {
    write("text.txt", "abc\n");
    console().push_bytes("input caf\xc3\xa9\xe4\xb8\x80!\r");   // the CJK character has no byte
    command("file");
    EXPECT_EQ(run("charset cp437"), 0);
    EXPECT_EQ(contents("text.txt"), "caf\x82!\nabc\n");
    EXPECT_EQ(console().beeps(), 1);
}

TEST_F(CharsetTyping, Utf8CursorKeysBackspaceAndDeleteStepOverWholeCharacters) {
    write("text.txt", "a\xc3\xa9" "b\xe4\xb8\x80" "c\n\xc3\xa9\n");
    console().push_bytes("cursor file 1 1\r");
    for (int i = 0; i < 4; ++i) key(keys::curr);   // over é, b and 中 to c
    key(keys::bksp);                               // 中, all three bytes
    key(keys::curl);
    key(keys::curl);                               // back over b to é
    key(keys::del);                                // é, both bytes
    // A column command still reaches any byte: the second byte of é.
    command("cursor file 2 2");
    console().push_bytes("x");
    command("file");
    EXPECT_EQ(run("charset utf8"), 0);
    EXPECT_EQ(contents("text.txt"), "abc\n\xc3x\n");
}

TEST_F(CharsetTyping, Utf8CursorUpOrDownNeverStopsInsideACharacter) {
    write("text.txt", "abc\n\xc3\xa9x\n");
    console().push_bytes("cursor file 1 2\r");   // on b
    key(keys::curd);                              // column 2 is inside é: to its start
    console().push_bytes("z");
    command("file");
    EXPECT_EQ(run("charset utf8"), 0);
    EXPECT_EQ(contents("text.txt"), "abc\nzx\n");
}

TEST_F(CharsetTyping, Cp437CursorKeysAndBackspaceStepOneByte) {
    write("text.txt", "a\xc3\xa9" "b\n");
    console().push_bytes("cursor file 1 1\r");
    for (int i = 0; i < 3; ++i) key(keys::curr);
    key(keys::bksp);
    command("file");
    EXPECT_EQ(run("charset cp437"), 0);
    EXPECT_EQ(contents("text.txt"), "a\xc3" "b\n");
}

// Random bytes (no CR LF pair, which is a line end, and no line longer than the
// maximum) read with EOLIN LF and TRAILING ON, scrolled through and filed.
TEST_F(CharsetTyping, RandomBytesRoundTripInBothCharsets) {
    for (const char* charset : {"utf8", "cp437"}) {
        SCOPED_TRACE(charset);
        std::mt19937 random(13);
        std::string bytes;
        while (bytes.size() < 30000) {
            const char b = static_cast<char>(random() & 0xFF);
            if (b == '\n' && !bytes.empty() && bytes.back() == '\r') continue;
            bytes += b;
        }
        bytes += '\n';
        write("random.bin", bytes);
        const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        std::filesystem::last_write_time(dir / "random.bin", long_ago);
        write("text.txt", "start\n");
        screen = std::make_unique<platform::VirtualConsole>(platform::ScreenSize{25, 80});
        reset_editor_state();
        console().push_bytes("set eolin lf\rset trailing on\rvirno " + (dir / "random.bin").string() + "\r");
        for (int i = 0; i < 12; ++i) key(keys::pgdn);
        command("file");
        command("qquit");
        EXPECT_EQ(run(std::string("charset ") + charset + " width *"), 0);
        EXPECT_GT(std::filesystem::last_write_time(dir / "random.bin"), long_ago);   // it was written
        EXPECT_TRUE(contents("random.bin") == bytes);
    }
}

}  // namespace
}  // namespace virno
