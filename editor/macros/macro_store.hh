// The macro store: in-storage macros by name (ordered by use), the compiled
// texts of the key definitions, and the table of the texts that are running.
// A stored text is compiled once and kept with its scanner caches, so that a
// key whose definition runs on every keystroke is not parsed again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/vexx/macro_text.hh"

namespace virno {

// Flags of a stored macro and of a key definition's text.
enum MacroFlag : uint8_t {
    kMacroDefined = 128,     // defined by DEFINE (not built in)
    kMacroBuiltinText = 64,  // a key's built-in definition
    kMacroRexx = 32,         // the first line begins with "/*"
    kMacroDebug = 8,         // marked by DEBUG START
};

inline constexpr size_t kMacroNameMax = 40;
inline constexpr size_t kRunningMacrosMax = 40;

// One stored text. Shared: a run holds its own reference, so a text PURGEd or
// redefined while it runs is freed when that run ends.
struct StoredMacro {
    StoredMacro() = default;
    StoredMacro(const StoredMacro&) = delete;
    StoredMacro& operator=(const StoredMacro&) = delete;
    ~StoredMacro();   // tells the external interpreter its cached image goes

    std::string source;   // as defined: lines separated by line feeds
    MacroText text;
    uint8_t flags = 0;

    size_t line_count() const { return text.lines.size(); }
};
using MacroHandle = std::shared_ptr<StoredMacro>;

// Whether a first line makes a REXX macro: it begins, after blanks, with "/*".
bool is_rexx_text(std::string_view source);

// Compiles `source` (lines separated by line feeds; `single_line` for a one-line
// definition). 0, or error 69 or 86 with `bad_line` the refused line.
int compile_macro(std::string_view source, bool single_line, MacroHandle& out, int* bad_line = nullptr);

// Folds a macro name to lower case (names compare without regard to case).
std::string macro_name_key(std::string_view name);

struct NamedMacro {
    std::string name;   // lower case
    MacroHandle macro;
};

struct MacroStore {
    std::vector<NamedMacro> macros;           // most recently used first
    std::vector<MacroHandle> key_texts;       // by key entry: the compiled definition
    std::vector<uint8_t> key_debug;           // by key entry: marked by DEBUG START
    std::vector<MacroHandle> running;         // the texts running now, innermost last
};

// The in-storage macro of a name (moved to the front of the list), or null.
MacroHandle find_stored_macro(std::string_view name);
// Without moving it (MACROS, HIT's test).
bool stored_macro_exists(std::string_view name);
// Adds or replaces the in-storage macro `name`.
void put_stored_macro(std::string_view name, MacroHandle macro);
// Removes it; false when there was none.
bool remove_stored_macro(std::string_view name);

// The compiled text of key `entry`'s definition `source`, made when the
// definition changed since the last run: 0, or the error that refused it.
int key_macro(int entry, const std::string& source, MacroHandle& out);
bool key_debug_mark(int entry);
void set_key_debug_mark(int entry, bool on);
// The key's definition was replaced or removed: its compiled text goes.
void forget_key_macro(int entry);

}  // namespace virno
