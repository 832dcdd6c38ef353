// The built-in button and mouse-bar macros (VEXX), stored as in-storage
// macros at start-up, and running them by name, where a user macro of the
// same name wins.
#include "editor/input/mouse_macros.hh"

#include <string>

#include "editor/command/executor.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/messages.hh"
#include "editor/core/settings.hh"
#include "editor/macros/macro_commands.hh"

namespace virno {
namespace {

// Holds each macro's source as one string in a table and offers it in two forms: joined into a
// single library text, or looked up by name. At start-up define_builtin_mouse_macros hands the
// joined text to the macro store. Running goes the other way round: run_mouse_macro never reads
// the table but builds a MACRO command, so the store decides which text runs. Several macros also
// reach each other by name through MACRO, so renaming buttonxdown or mousebar_block means changing
// their callers' texts too.
struct BuiltinMacro {
    // Kept in lower case: builtin_mouse_macro lowers only the name it is asked for, so a capital
    // here would never match.
    const char* name;
    // Lines are parted by line feeds with none at the end; builtin_mouse_library adds the last
    // one.
    const char* text;
};

// Sorted by name.
constexpr BuiltinMacro kMouseMacros[] = {
    {"button1dblclk",
     "if \\mouseposmodifiable() then do; 'sos mousebeep'; exit; end\n"
     "if shift() then do; 'mark stream word'; 'set drag stream word'; exit; end\n"
     "if dir() then do\n"
     "  if command() | focustof() | focuseof() then do; 'sos mousebeep'; exit; end\n"
     "  'sos makecurr'\n"
     "  if pos('<dir>', curline.3()) > 0 then 'dir' dirfileid.1()\n"
     "  else 'v' dirfileid.1() '(nodefext'\n"
     "  exit\n"
     "end\n"
     "'mark stream word reset'\n"
     "'set drag stream word reset'"},
    {"button1down", "'macro buttonxdown stream'"},
    {"button2dblclk",
     "if \\mouseposmodifiable() then do; 'sos mousebeep'; exit; end\n"
     "'mark line anchor'\n"
     "'set drag line anchor'"},
    {"button2down",
     "'macro buttonxdown line'\n"
     "if \\shift() then 'reset block'"},
    {"buttonxdown",
     "parse arg type .\n"
     "'extract /click'\n"
     "if \\mouseposvalid() then do; 'sos mousebeep'; exit; end\n"
     "if \\shift() then do\n"
     "  'cursor screen'\n"
     "  if mouseposmodifiable() then do\n"
     "    if button1() & button2() then 'set drag box anchor reset'\n"
     "    else 'set drag' type 'anchor reset'\n"
     "  end\n"
     "  exit\n"
     "end\n"
     "if block() then do\n"
     "  'cursor screen'\n"
     "  'mark' type 'anchor'\n"
     "  'set drag' type 'anchor'\n"
     "  exit\n"
     "end\n"
     "if command() | inprefix() | \\fileline() then do; 'sos mousebeep'; exit; end\n"
     "'mark' type 'anchor reset'\n"
     "'set drag' type 'anchor'\n"
     "'cursor screen'\n"
     "'mark' type 'anchor'"},
    {"mousebar_..",
     "if \\dir() then exit\n"
     "if focustof() & focuseof() then exit\n"
     "if dirfileid.3() == '/' then 'emsg Already in root directory'\n"
     "else 'dir' dirfileid.3()'/..'"},
    {"mousebar_block",
     "parse arg what\n"
     "if command() | inprefix() then 'emsg Cursor not in file area'\n"
     "else what"},
    {"mousebar_copy", "'macro mousebar_block copy block'"},
    {"mousebar_delete", "if block() then do; 'sos current blockstart'; 'delete block'; end"},
    {"mousebar_help", "'vhelp'"},
    {"mousebar_move", "'macro mousebar_block move block'"},
    {"mousebar_quit", "'quit'"},
    {"mousebar_redo", "'redo'"},
    {"mousebar_save", "'save'\nif rc = 0 then 'msg Saved'"},
    {"mousebar_srtdate", "'dirsort date'\n'set defsort date'"},
    {"mousebar_srtext", "'dirsort ext'\n'set defsort ext'"},
    {"mousebar_srtname", "'dirsort name'\n'set defsort name'"},
    {"mousebar_srtsize", "'dirsort size'\n'set defsort size'"},
    {"mousebar_undo", "'undo'"},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char comes first because std::tolower is undefined for negative values
    // other than EOF, which a signed char above 127 would give.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string_view builtin_mouse_library() {
    // Joined once, on the first call. Being static, the string outlives the call, so the returned
    // view stays valid.
    static const std::string library = [] {
        std::string text;
        for (const BuiltinMacro& m : kMouseMacros) {
            // The last entry, for example, becomes ":mousebar_undo", a line feed, "'undo'" and a
            // line feed.
            text += ':';
            text += m.name;
            text += '\n';
            text += m.text;
            text += '\n';
        }
        return text;
    }();
    return library;
}

const char* builtin_mouse_macro(std::string_view name) {
    const std::string key = lower(name);
    for (const BuiltinMacro& m : kMouseMacros)
        if (key == m.name) return m.text;
    return nullptr;
}

int run_mouse_macro(std::string_view name, std::string_view argument) {
    std::string command("macro ");
    command += name;
    // An empty argument adds no trailing blank; "buttonxdown" with "line" gives "macro buttonxdown
    // line".
    if (!argument.empty()) {
        command += ' ';
        command += argument;
    }
    return execute_command(command);
}

void define_builtin_mouse_macros() {
    // The setting is read at the moment of the call, so it must already hold its start-up value.
    if (editor_settings().mouse) define_builtin_macros(builtin_mouse_library());
}

}  // namespace virno
