// The option table as data: one row per SET/QUERY option, sorted by name.
#include "editor/command/option_table.hh"

#include <array>

#include "editor/core/keyword_lookup.hh"

namespace virno {
namespace {

using enum OptionFlag;

// {name, minimum abbreviation, flags, the record that holds the value}
constexpr OptionEntry kOptions[] = {
    {"=", 1, 0, OptionRecord::View},
    {"alt", 3, 0, OptionRecord::File},
    {"arbchar", 3, kOptStatus, OptionRecord::View},
    {"arrow", 3, kOptLayout|kOptStatus, OptionRecord::View},
    {"attributes", 4, 0, OptionRecord::Editor},
    {"autosave", 2, kOptStatus, OptionRecord::File},
    {"autoscroll", 6, kOptStatus, OptionRecord::View},
    {"backup", 4, kOptStatus, OptionRecord::File},
    {"beep", 4, kOptStatus, OptionRecord::Editor},
    {"blink", 5, kOptDirect|kOptStatus, OptionRecord::Editor},
    {"block", 5, kOptQueryOnly, OptionRecord::Query},
    {"border", 4, 0, OptionRecord::Editor},
    {"case", 4, kOptStatus, OptionRecord::View},
    {"click", 5, kOptQueryOnly, OptionRecord::Query},
    {"clock", 5, kOptStatus, OptionRecord::Editor},
    {"cmdline", 3, kOptLayout|kOptStatus, OptionRecord::View},
    {"color", 5, kOptDirect, OptionRecord::Editor},
    {"column", 3, kOptQueryOnly, OptionRecord::Query},
    {"curline", 4, kOptLayout|kOptStatus, OptionRecord::View},
    {"current", 7, kOptQueryOnly, OptionRecord::Query},
    {"cursor", 4, kOptQueryOnly, OptionRecord::Query},
    {"cursorshape", 8, 0, OptionRecord::Editor},
    {"debugging", 6, kOptDirect|kOptStatus|kOptDisplay, OptionRecord::Editor},
    {"defext", 6, kOptStatus, OptionRecord::Editor},
    {"defprofile", 7, kOptQueryOnly, OptionRecord::Query},
    {"defsort", 7, kOptStatus, OptionRecord::Editor},
    {"directory", 3, kOptQueryOnly, OptionRecord::Query},
    {"dirfileid", 4, kOptQueryOnly, OptionRecord::Query},
    {"dirformat", 7, kOptStatus, OptionRecord::Editor},
    {"display", 4, kOptDirect|kOptStatus|kOptDisplay, OptionRecord::View},
    {"drag", 4, 0, OptionRecord::Editor},
    {"eapreserve", 3, kOptStatus, OptionRecord::File},
    {"efileid", 6, kOptQueryOnly, OptionRecord::Query},
    {"eof", 3, kOptQueryOnly, OptionRecord::Query},
    {"eofin", 5, kOptStatus, OptionRecord::File},
    {"eofout", 6, kOptStatus, OptionRecord::File},
    {"eol", 3, kOptQueryOnly, OptionRecord::Query},
    {"eolin", 5, kOptStatus, OptionRecord::File},
    {"eolout", 6, kOptStatus, OptionRecord::File},
    {"fcase", 5, kOptDirect|kOptStatus, OptionRecord::Editor},
    {"fext", 2, kOptDirect, OptionRecord::File},
    {"field", 5, kOptQueryOnly, OptionRecord::Query},
    {"fieldword", 9, kOptQueryOnly, OptionRecord::Query},
    {"fileid", 5, kOptDirect, OptionRecord::File},
    {"filestatus", 10, kOptQueryOnly, OptionRecord::Query},
    {"flscreen", 2, kOptQueryOnly, OptionRecord::Query},
    {"fmode", 2, kOptDirect, OptionRecord::File},
    {"fname", 2, kOptDirect, OptionRecord::File},
    {"focus", 5, kOptQueryOnly, OptionRecord::Query},
    {"focusword", 9, kOptQueryOnly, OptionRecord::Query},
    {"format", 6, kOptStatus, OptionRecord::View},
    {"fpath", 2, kOptDirect, OptionRecord::File},
    {"ftype", 2, kOptDirect, OptionRecord::File},
    {"hex", 3, kOptStatus, OptionRecord::View},
    {"hexdisplay", 7, kOptStatus, OptionRecord::Editor},
    {"highlight", 4, kOptStatus|kOptDisplay, OptionRecord::View},
    {"idline", 2, kOptLayout, OptionRecord::View},
    {"impmacro", 6, kOptStatus, OptionRecord::View},
    {"inputmode", 6, kOptStatus, OptionRecord::View},
    {"insertmode", 6, kOptStatus, OptionRecord::Editor},
    {"isa", 3, kOptQueryOnly, OptionRecord::Query},
    {"keyboard", 4, kOptStatus|kOptNoStatus, OptionRecord::Editor},
    {"lastkey", 7, kOptQueryOnly, OptionRecord::Query},
    {"lastmsg", 4, kOptQueryOnly, OptionRecord::Query},
    {"lastop", 6, 0, OptionRecord::Editor},
    {"lastrc", 6, kOptQueryOnly, OptionRecord::Query},
    {"length", 3, kOptQueryOnly, OptionRecord::Query},
    {"line", 2, kOptQueryOnly, OptionRecord::Query},
    {"lineflag", 8, kOptDirect, OptionRecord::File},
    {"linend", 5, kOptStatus, OptionRecord::View},
    {"locking", 7, kOptStatus, OptionRecord::Editor},
    {"logo", 4, 0, OptionRecord::Editor},
    {"lrecl", 2, kOptStatus, OptionRecord::File},
    {"lscreen", 2, kOptQueryOnly, OptionRecord::Query},
    {"macro", 5, kOptQueryOnly, OptionRecord::Query},
    {"macropath", 6, kOptStatus, OptionRecord::Editor},
    {"margins", 3, kOptStatus, OptionRecord::View},
    {"memory", 3, kOptQueryOnly, OptionRecord::Query},
    {"monitor", 3, kOptDirect|kOptStatus, OptionRecord::Editor},
    {"mouse", 5, kOptStatus, OptionRecord::Editor},
    {"mousebar", 8, kOptStatus|kOptDisplay, OptionRecord::Editor},
    {"mousebeep", 9, kOptStatus, OptionRecord::Editor},
    {"mousetext", 9, kOptStatus, OptionRecord::Editor},
    {"msgline", 4, kOptLayout|kOptStatus, OptionRecord::View},
    {"msgmode", 4, kOptStatus, OptionRecord::View},
    {"nbfile", 3, kOptQueryOnly, OptionRecord::Query},
    {"nbscope", 3, kOptQueryOnly, OptionRecord::Query},
    {"newlines", 4, kOptStatus, OptionRecord::View},
    {"novalue", 7, 0, OptionRecord::Editor},
    {"number", 3, kOptStatus|kOptDisplay, OptionRecord::View},
    {"opmode", 6, kOptQueryOnly, OptionRecord::Query},
    {"opsys", 5, kOptQueryOnly, OptionRecord::Query},
    {"path", 4, kOptStatus, OptionRecord::Editor},
    {"point", 1, kOptDirect, OptionRecord::File},
    {"prefix", 3, kOptLayout|kOptStatus, OptionRecord::View},
    {"printer", 7, kOptStatus, OptionRecord::Editor},
    {"pscreen", 4, kOptDirect|kOptStatus|kOptDisplay, OptionRecord::Editor},
    {"range", 3, kOptDirect|kOptDisplay, OptionRecord::View},
    {"recfm", 4, kOptStatus, OptionRecord::File},
    {"reprofile", 6, kOptStatus, OptionRecord::Editor},
    {"reserved", 5, kOptDirect|kOptLayout, OptionRecord::File},
    {"retrace", 4, kOptStatus|kOptNoStatus, OptionRecord::Editor},
    {"rexxio", 6, 0, OptionRecord::Editor},
    {"rexxversion", 4, kOptQueryOnly, OptionRecord::Query},
    {"rightctrl", 9, kOptStatus, OptionRecord::Editor},
    {"ring", 4, kOptQueryOnly, OptionRecord::Query},
    {"scale", 4, kOptLayout|kOptStatus, OptionRecord::View},
    {"scope", 5, kOptDirect|kOptStatus|kOptDisplay, OptionRecord::View},
    {"screen", 3, kOptDirect|kOptStatus|kOptDisplay, OptionRecord::Editor},
    {"scrollbar", 6, kOptDirect|kOptLayout|kOptStatus, OptionRecord::Editor},
    {"select", 3, kOptDirect|kOptDisplay, OptionRecord::File},
    {"shadow", 4, kOptDirect|kOptStatus|kOptDisplay, OptionRecord::View},
    {"sharing", 7, kOptStatus, OptionRecord::Editor},
    {"shiftstate", 6, kOptStatus, OptionRecord::Editor},
    {"size", 2, kOptQueryOnly, OptionRecord::Query},
    {"statusline", 7, kOptDirect|kOptStatus|kOptDisplay, OptionRecord::Editor},
    {"stay", 4, kOptStatus, OptionRecord::View},
    {"stream", 3, kOptStatus, OptionRecord::View},
    {"swap", 4, kOptStatus|kOptNoStatus, OptionRecord::Editor},
    {"synonym", 3, kOptDirect|kOptStatus, OptionRecord::View},
    {"sysrc", 5, 0, OptionRecord::Editor},
    {"tabline", 4, kOptLayout|kOptStatus, OptionRecord::View},
    {"tabs", 3, kOptStatus|kOptDisplay, OptionRecord::View},
    {"tabsin", 5, kOptStatus, OptionRecord::File},
    {"tabsout", 5, kOptStatus, OptionRecord::File},
    {"target", 4, kOptQueryOnly, OptionRecord::Query},
    {"thighlight", 5, kOptStatus|kOptDisplay, OptionRecord::View},
    {"time", 4, kOptQueryOnly, OptionRecord::Query},
    {"timecheck", 9, kOptStatus, OptionRecord::File},
    {"tof", 3, kOptQueryOnly, OptionRecord::Query},
    {"tofeof", 6, kOptDisplay, OptionRecord::View},
    {"tol", 3, kOptQueryOnly, OptionRecord::Query},
    {"topview", 7, kOptDirect|kOptNoStatus, OptionRecord::Editor},
    {"trailing", 8, kOptStatus, OptionRecord::File},
    {"trunc", 2, kOptStatus|kOptDisplay, OptionRecord::View},
    {"undo", 4, kOptQueryOnly, OptionRecord::Query},
    {"undoing", 7, kOptDirect|kOptStatus, OptionRecord::File},
    {"varblank", 3, kOptStatus, OptionRecord::View},
    {"verify", 1, kOptLayout|kOptStatus, OptionRecord::View},
    {"vershift", 4, kOptQueryOnly, OptionRecord::Query},
    {"version", 7, kOptQueryOnly, OptionRecord::Query},
    {"width", 1, kOptQueryOnly, OptionRecord::Query},
    {"word", 4, kOptStatus, OptionRecord::View},
    {"wordwrap", 5, kOptStatus, OptionRecord::View},
    {"wrap", 2, kOptStatus, OptionRecord::View},
    {"zone", 1, kOptStatus, OptionRecord::View},
};
static_assert(std::size(kOptions) == 146);

// The run-time "SET since start" bit, beside the constant rows.
std::array<bool, std::size(kOptions)> g_changed{};

}  // namespace

std::span<const OptionEntry> option_table() { return kOptions; }

int lookup_option(std::string_view word) { return lookup_keyword(kOptions, word); }

int option_index(std::string_view full_name) {
    int i = lookup_option(full_name);
    return i != kNoKeyword && full_name == kOptions[i].name ? i : kNoKeyword;
}

bool option_settable(int index) { return !(kOptions[index].flags & kOptQueryOnly); }

void mark_option_changed(int index) { g_changed[index] = true; }
bool option_changed(int index) { return g_changed[index]; }

}  // namespace virno
