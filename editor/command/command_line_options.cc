// The start-up option table and its parser.
#include "editor/command/command_line_options.hh"

#include "editor/core/keyword_lookup.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/messages.hh"
#include "editor/core/program_values.hh"
#include "editor/core/settings.hh"

namespace virno {
namespace {

enum class Opt : uint8_t {
    Charset, DefProfile, Device, Isa, Lock, MacroPath, MacroSpace, MouseSoftReset, New, NoDefExt, NoEms,
    NoLock, NoMouse, NoMsg, NoProfile, NoRexx, NoScreen, NoXms, Path, Prexx, ProfDebug, Profile,
    RexxSaa, Umb, Width,
};

// {name, minimum abbreviation, start-up only}, in the order of Opt.
constexpr StartupOptionEntry kStartupOptions[] = {
    {"charset", 4, true},          // next word: UTF8 or CP437, how text is shown and typed
    {"defprofile", 7, true},       // next word: the default profile name
    {"device", 6, true},           // accepted, no effect
    {"isa", 3, true},              // ISA size 4 to 64
    {"lock", 4, false},            // lock the file when it is loaded
    {"macropath", 6, true},        // next word, at most 16 characters: MACROPATH
    {"macrospace", 10, true},      // macro-space flag
    {"mousesoftreset", 14, true},  // accepted, no effect
    {"new", 3, false},             // a new file: do not look on disk
    {"nodefext", 8, false},        // no default extension for this fileid
    {"noems", 5, true},            // accepted, no effect
    {"nolock", 6, false},          // do not lock the file
    {"nomouse", 7, true},          // no mouse support
    {"nomsg", 3, false},           // the new view starts with MSGMODE off
    {"noprofile", 6, false},       // run no profile
    {"norexx", 3, true},           // accepted, no effect
    {"noscreen", 4, true},         // no full screen (implies nomouse)
    {"noxms", 5, true},            // accepted, no effect
    {"path", 4, true},             // next word, at most 16 characters: PATH
    {"prexx", 5, true},            // prefer the first REXX interpreter choice
    {"profdebug", 9, false},       // run the profile under the debugger
    {"profile", 4, false},         // next word names the profile
    {"rexxsaa", 7, true},          // prefer the second REXX interpreter choice
    {"umb", 3, true},              // accepted, no effect
    {"width", 1, true},            // maximum line length 255 to 32000, "*" 32000
};
static_assert(std::size(kStartupOptions) == static_cast<size_t>(Opt::Width) + 1);

// The process's options, and whether the one-time set-up that needs them ran.
struct StartupState {
    StartupOptions options;
    bool completed = false;
    bool mouse_available = false;   // the terminal reports the mouse
} g_startup;

// A short value (MACROPATH, PATH): error 3 when missing, 1 when over 16 characters.
std::string short_value() {
    if (!next_word()) raise_error(kErrTooFewOperands);
    if (word_buffer().length > 16) raise_error(kErrInvalidOperand);
    return std::string(word_buffer().view());
}

// UTF8 or CP437 (error 3 when missing, 1 for another word).
bool charset_value() {
    if (!next_word_lower()) raise_error(kErrTooFewOperands);
    const std::string_view w = word_buffer().view();
    if (w == "utf8" || w == "utf-8") return true;
    if (w == "cp437") return false;
    raise_error(kErrInvalidOperand);
}

std::string name_value() {
    require_fileid_word();
    return std::string(word_buffer().view());
}

}  // namespace

void StartupOptions::clear_per_command() {
    fileid.clear();
    lock = LockOption::None;
    new_file = nodefext = nomsg = noprofile = profdebug = false;
    profile.reset();
}

StartupOptions& startup_options() { return g_startup.options; }
void reset_startup_options() { g_startup = StartupState{}; }

std::span<const StartupOptionEntry> startup_option_table() { return kStartupOptions; }

int lookup_startup_option(std::string_view word) { return lookup_keyword(kStartupOptions, word); }

void parse_startup_options(StartupOptions& o, bool files_in_ring) {
    while (next_word_lower()) {
        int i = lookup_startup_option(word_buffer().view());
        if (i == kNoKeyword || (files_in_ring && kStartupOptions[i].startup_only)) raise_error(kErrInvalidOperand);
        switch (static_cast<Opt>(i)) {
        case Opt::Charset: o.charset_utf8 = charset_value(); break;
        case Opt::DefProfile: o.defprofile = name_value(); break;
        case Opt::Device: o.device = true; break;
        case Opt::Isa: o.isa_size = next_number(4, 64, 0, 0, 0); break;
        case Opt::Lock: o.lock = LockOption::Lock; break;
        case Opt::MacroPath: o.macropath = short_value(); break;
        case Opt::MacroSpace: o.macrospace = true; break;
        case Opt::MouseSoftReset: o.mousesoftreset = true; break;
        case Opt::New: o.new_file = true; break;
        case Opt::NoDefExt: o.nodefext = true; break;
        case Opt::NoEms: o.noems = true; break;
        case Opt::NoLock: o.lock = LockOption::NoLock; break;
        case Opt::NoMouse: o.nomouse = true; break;
        case Opt::NoMsg: o.nomsg = true; break;
        case Opt::NoProfile:
            o.noprofile = true;
            o.profile.reset();
            break;
        case Opt::NoRexx: o.norexx = true; break;
        case Opt::NoScreen: o.noscreen = o.nomouse = true; break;
        case Opt::NoXms: o.noxms = true; break;
        case Opt::Path: o.path = short_value(); break;
        case Opt::Prexx: o.rexx = RexxChoice::Prexx; break;
        case Opt::ProfDebug: o.profdebug = true; break;
        case Opt::Profile:
            o.profile = name_value();
            o.noprofile = false;
            break;
        case Opt::RexxSaa: o.rexx = RexxChoice::RexxSaa; break;
        case Opt::Umb: o.umb = true; break;
        case Opt::Width: o.width = next_number(255, 32000, 32000, 0, kNumberStar); break;
        }
    }
}

std::string split_fileid_and_options(StartupOptions& o, std::string_view operands,
                                     bool files_in_ring) {
    if (files_in_ring) o.clear_per_command();
    size_t open = std::string_view::npos;
    bool quoted = false;
    for (size_t i = 0; i < operands.size(); ++i) {
        if (operands[i] == '"') quoted = !quoted;
        else if (operands[i] == '(' && !quoted) {
            open = i;
            break;
        }
    }
    std::string_view fileid = operands.substr(0, open);
    while (!fileid.empty() && is_blank(fileid.front())) fileid.remove_prefix(1);
    while (!fileid.empty() && is_blank(fileid.back())) fileid.remove_suffix(1);
    if (open != std::string_view::npos) {
        std::string_view rest = operands.substr(open + 1);
        // The options are parsed from a copy so that the cursor of the enclosing
        // command is left where it was.
        std::string text(rest.substr(0, rest.find(')')));
        ParseCursor saved = parse_cursor();
        set_parse_text(text);
        try {
            parse_startup_options(o, files_in_ring);
        } catch (...) {
            parse_cursor() = saved;
            throw;
        }
        parse_cursor() = saved;
    }
    o.fileid = std::string(fileid);
    return o.fileid;
}

void apply_startup_values(const StartupOptions& o) {
    EditorSettings& es = editor_settings();
    if (o.defprofile) es.default_profile = *o.defprofile;
    if (o.macropath) es.macro_path = *o.macropath;
    if (o.path) es.file_path = *o.path;
    if (o.charset_utf8) es.charset_utf8 = *o.charset_utf8;
    if (o.noscreen) set_noscreen(true);
}

void set_mouse_available(bool available) { g_startup.mouse_available = available; }
bool mouse_available() { return g_startup.mouse_available; }

namespace {
void (*g_completion_hook)() = nullptr;
}

void set_startup_completion_hook(void (*hook)()) { g_completion_hook = hook; }

void complete_startup() {
    if (g_startup.completed) return;
    g_startup.completed = true;
    StartupOptions& o = startup_options();
    if (o.width) set_max_line_length(o.width);
    if (o.isa_size == 0) o.isa_size = 10;
    apply_startup_values(o);
    editor_settings().mouse = g_startup.mouse_available && !o.nomouse;
    if (g_completion_hook) g_completion_hook();
}

}  // namespace virno
