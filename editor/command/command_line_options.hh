// Start-up options: from the program arguments, the VIRNO environment variable and
// the parenthesised options of a VIRNO command.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace virno {

enum class LockOption : uint8_t { None, NoLock, Lock };
enum class RexxChoice : uint8_t { None, Prexx, RexxSaa };

struct StartupOptions {
    // Per command: cleared before each VIRNO command given while files are in the ring.
    std::string fileid;
    LockOption lock = LockOption::None;
    bool new_file = false;
    bool nodefext = false;
    bool nomsg = false;
    bool noprofile = false;
    bool profdebug = false;
    std::optional<std::string> profile;

    // Start-up: kept for the life of the process.
    bool device = false, macrospace = false, mousesoftreset = false, noems = false;
    bool nomouse = false, norexx = false, noscreen = false, noxms = false, umb = false;
    RexxChoice rexx = RexxChoice::None;
    int isa_size = 0;                        // 0: not given (10 is used)
    int width = 0;                           // 0: not given (512 is used)
    std::optional<std::string> defprofile;   // the default profile name
    std::optional<std::string> macropath;
    std::optional<std::string> path;
    std::optional<bool> charset_utf8;        // CHARSET UTF8 (true) or CP437

    void clear_per_command();
};

// The process's options.
StartupOptions& startup_options();
// Back to a process that has read no options and not completed its start-up.
void reset_startup_options();

// The options' values that live in the editor's settings (DEFPROFILE, MACROPATH,
// PATH) and NOSCREEN.
void apply_startup_values(const StartupOptions& options);

// One-time set-up that needs the parsed options; run before the first file is added.
// The mouse is on when the console can report it and NOMOUSE was not given.
void complete_startup();
// What the layers above add to complete_startup (the built-in mouse macros),
// run at its end; installed from the top and kept across resets.
void set_startup_completion_hook(void (*hook)());
// Whether the console reports mouse events (the terminal does, a byte stream not).
void set_mouse_available(bool available);
bool mouse_available();

struct StartupOptionEntry {
    const char* name;
    uint8_t min_abbrev;
    bool startup_only;
};

// The 25 rows, sorted by name.
std::span<const StartupOptionEntry> startup_option_table();
int lookup_startup_option(std::string_view word);

// Reads option words from the parse cursor until none is left. With files already in
// the ring a start-up-only option is error 1.
void parse_startup_options(StartupOptions& options, bool files_in_ring);

// The VIRNO command's first step: the fileid text is the operands up to the first
// "(" outside double quotes; what follows, up to ")", is parsed as options. Returns
// the fileid text as typed (blanks around it removed).
std::string split_fileid_and_options(StartupOptions& options, std::string_view operands,
                                     bool files_in_ring);

}  // namespace virno
