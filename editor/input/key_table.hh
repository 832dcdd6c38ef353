// The key table: 81 keys by 4 shift states, each entry with its definition,
// the key names, the lookup of a key event and the decision what a key runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console_types.hh"
#include "platform/key_layout.hh"

namespace virno {

using platform::KeyEvent;
using platform::KeyState;

namespace key_flags {
constexpr uint8_t defined = 0x80;     // the key has a definition
constexpr uint8_t builtin = 0x40;     // the definition is the built-in text
constexpr uint8_t multiline = 0x20;   // the stored definition has more than one line
constexpr uint8_t types_char = 0x10;  // undefined, the key types its character
}  // namespace key_flags

struct KeyEntry {
    uint8_t flags = 0;
    uint8_t scan = 0;       // 0: the combination does not exist
    uint8_t character = 0;
    std::string definition; // macro text (empty while undefined)
};

constexpr int key_entry_count = platform::key_count * 4;

// What dispatching one key event comes to.
struct KeyAction {
    enum Kind : uint8_t {
        nothing,      // ignored or undefined and not typable
        run_macro,    // run `text` as a macro named `name`
        run_command,  // run `text` as a command ("macro ascii n")
        type_text,    // type `text` at the cursor, as "text c" does: an undefined
                      // typable key, or one whose definition is still the
                      // built-in "'text c'"
    };
    Kind kind = nothing;
    std::string name;
    std::string text;
    int entry = -1;    // table entry, -1 when none matched
};

class KeyTable {
public:
    // A table with every built-in definition in place.
    KeyTable();

    static int index(int key, KeyState state) { return key * 4 + static_cast<int>(state); }
    static int key_of(int entry) { return entry / 4; }
    static KeyState state_of(int entry) { return static_cast<KeyState>(entry % 4); }

    const KeyEntry& entry(int i) const { return entries_[i]; }

    // The entry for an event as dispatch finds it: scan code and character
    // both equal, else (both non-zero) the first entry with the character.
    int find_event(const KeyEvent& event) const;
    // "s-f1", "a", "c-curu"; "ASCII %d" when no entry matches.
    std::string key_name(const KeyEvent& event) const;
    static std::string entry_name(int entry);
    // The entry a key name gives ("S-F1", "shift-f1", "sh-f1", "a"), or -1
    // when the name is no key or the combination does not exist.
    static int find_key(std::string_view name);

    // Replaces a definition (DEFINE); the entry is no longer built-in.
    void define(int entry, std::string text);
    // PURGE: the entry loses its definition, a built-in one too.
    void undefine(int entry);
    // The built-in text of an entry, or nullptr.
    static const char* builtin_definition(int entry);

    bool typable(int entry) const;
    // The text an undefined key is listed with: "'text %c'" or "nop".
    std::string undefined_text(int entry) const;
    // The key definitions in the macro-library layout; user_only leaves out
    // keys that keep their built-in text.
    std::string listing(bool user_only) const;

    // What an event runs (after the Ctrl-Break test, which is the caller's).
    // Without macro_texts a definition to run is left to be found by the
    // entry: its name and text stay empty.
    KeyAction action(const KeyEvent& event, bool macro_texts = true) const;
    // The character an event does nothing but type (its action is type_text),
    // found without building the action; -1 for any other event.
    int typed_character(const KeyEvent& event) const;

private:
    int typing_character(int entry) const;
    std::array<KeyEntry, key_entry_count> entries_;
    // typing_character of each entry, kept with every change of a definition:
    // each key of a typed run is looked at.
    std::array<int16_t, key_entry_count> typed_{};
};

// The eight most recent key events, newest first.
class KeyHistory {
public:
    static constexpr int size = 8;
    void push(const KeyEvent& event);
    // Event n (0 newest); an empty event past what was pushed.
    const KeyEvent& at(int n) const;
    int count() const { return count_; }

private:
    // A ring: the newest event sits before next_.
    std::array<KeyEvent, size> events_{};
    int next_ = 0;
    int count_ = 0;
};

}  // namespace virno
