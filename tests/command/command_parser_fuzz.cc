// libFuzzer target: command texts through the keyword lookups, the operand readers,
// the start-up option parser and the synonym syntax. Errors are fine; crashes,
// overruns and hangs are not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/app/wiring.hh"
#include "editor/command/command_table.hh"
#include "editor/command/option_table.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/synonyms.hh"
#include "editor/command/command_line_options.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"

namespace {

// Turns each fuzzer input into one command text and runs it through one of five groups of parsers.
// The first byte picks the group and the rest is the text. guarded() swallows EditorError, the
// normal answer to bad text; any other exception escapes and counts as a failure.
template <class F> void guarded(F f) {
    try {
        f();
    } catch (const virno::EditorError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace virno;
    // A static initializer runs once per process, so the editor is wired on the first input only;
    // the comma expression makes its value true.
    static const bool wired = (wire_editor(), true);
    (void)wired;
    if (size == 0) return 0;
    SilentErrors quiet;
    // A first byte of 7 gives mode 2.
    unsigned mode = data[0] % 5;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    set_parse_text(text);
    switch (mode) {
    case 0: {
        StartupOptions o;
        // The parity of the length supplies the bool, so both values are tried without using up an
        // input byte: 4 characters give true, 5 give false.
        guarded([&] { parse_startup_options(o, text.size() % 2 == 0); });
        break;
    }
    case 1: {
        StartupOptions o;
        guarded([&] { split_fileid_and_options(o, text, text.size() % 2 == 0); });
        break;
    }
    case 2:
        guarded([&] {
            // Ends when the operands are used up or a reader throws out to guarded().
            while (!at_operands_end()) {
                next_fileid();
                next_word();
                parse_number(-1000, 1000, 0, 0, kNumberStar | kNumberDefault);
                std::string s(delimited_string());
                convert_hex_string(s);
            }
        });
        break;
    case 3:
        guarded([&] {
            while (next_word_lower()) {
                lookup_command(word_buffer().view());
                lookup_option(word_buffer().view());
                lookup_synonym(word_buffer().view());
            }
        });
        break;
    case 4: {
        bool given = false, on = false;
        guarded([&] { set_synonym_operands(&given, &on); });
        guarded([&] {
            // Without a space find() gives npos, and substr() then takes the whole text.
            std::string w(text.substr(0, text.find(' ')));
            lookup_synonym(w);
        });
        // Synonyms outlive one input, so a full table is emptied to let later inputs define more.
        if (synonym_table().size() >= kMaxSynonyms) clear_synonyms();
        break;
    }
    }
    return 0;
}
