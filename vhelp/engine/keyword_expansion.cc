// The editor's keyword tables with their minimum abbreviations, which the viewer
// uses to expand an abbreviated topic ("c" is CHANGE, "arb" is SET ARBCHAR). These are
// copies of the editor's own tables (the viewer shares no code with the editor); the
// help text's coverage check holds the same names, so a change there belongs here too.
#include "vhelp/engine/keyword_expansion.hh"

#include "vhelp/engine/help_format.hh"

namespace vhelp {
namespace {

// Turns an abbreviated editor keyword into the full names it may stand for. Four constant tables
// pair a lower-case name with one abbreviation length, and kTables fixes the order in which
// expand_keyword walks them. A row answers only when the word has exactly that length, so "c"
// gives change but "ch" gives nothing. TopicNavigator::find_topic looks up the typed text first
// and tries these names only when that fails. New rows must be lower case and keep the byte order
// by name, because the search stops early and compares against folded input.
constexpr KeywordRow kCommands[] = {
    {"=", 1}, {"?", 1}, {"add", 1}, {"alert", 5}, {"all", 3}, {"alter", 2}, {"backward", 2},
    {"bottom", 1}, {"cancel", 6}, {"cappend", 2}, {"cdelete", 2}, {"center", 2}, {"cfirst", 2},
    {"change", 1}, {"chdir", 3}, {"chdrive", 4}, {"cinsert", 2}, {"clast", 3}, {"clocate", 2},
    {"cmatch", 6}, {"cmsg", 4}, {"command", 7}, {"compress", 4}, {"copy", 2}, {"count", 3},
    {"coverlay", 3}, {"creplace", 2}, {"cursor", 3}, {"debug", 5}, {"define", 3}, {"delete", 3},
    {"dialog", 6}, {"dir", 3}, {"dirappend", 4}, {"dirsort", 7}, {"dmsg", 4}, {"dos", 3},
    {"dosnowait", 4}, {"dosquiet", 4}, {"down", 1}, {"duplicate", 3}, {"editv", 5}, {"emsg", 4},
    {"erase", 5}, {"expand", 3}, {"extract", 3}, {"ffile", 2}, {"file", 4}, {"fillbox", 4},
    {"find", 1}, {"findup", 5}, {"flow", 4}, {"forward", 2}, {"fup", 2}, {"get", 3}, {"help", 4},
    {"hextype", 4}, {"hit", 3}, {"immediate", 3}, {"input", 1}, {"join", 1}, {"left", 2},
    {"leftadjust", 5}, {"less", 4}, {"locate", 1}, {"lock", 4}, {"lowercase", 3}, {"lprefix", 2},
    {"macro", 5}, {"macros", 6}, {"mark", 4}, {"merge", 2}, {"modify", 3}, {"more", 4}, {"move", 2},
    {"msg", 3}, {"next", 1}, {"nfind", 2}, {"nfindup", 6}, {"nfup", 3}, {"nomsg", 5},
    {"overlay", 1}, {"overlaybox", 8}, {"preserve", 4}, {"print", 2}, {"purge", 3}, {"put", 3},
    {"putd", 4}, {"qquit", 2}, {"query", 1}, {"quit", 4}, {"readv", 5}, {"recover", 3}, {"redo", 4},
    {"refresh", 7}, {"rename", 3}, {"repeat", 4}, {"replace", 1}, {"reset", 3}, {"restore", 4},
    {"rgtleft", 7}, {"right", 2}, {"rightadjust", 6}, {"save", 4}, {"schange", 3}, {"set", 1},
    {"shift", 2}, {"sort", 4}, {"sos", 3}, {"split", 2}, {"spltjoin", 8}, {"ssave", 2},
    {"status", 4}, {"synex", 5}, {"tag", 3}, {"text", 4}, {"tfind", 2}, {"top", 3}, {"undo", 4},
    {"unlock", 6}, {"up", 1}, {"uppercase", 3}, {"vhelp", 5}, {"virno", 1}, {"xedit", 1},
};

// A name here may repeat one in kCommands with another length: cursor is 3 there and 4 here, so
// "cur" finds the command and "curs" the option. Where the lengths agree both rows answer, as with
// "=", which comes back twice.
constexpr KeywordRow kSetOptions[] = {
    {"=", 1}, {"alt", 3}, {"arbchar", 3}, {"arrow", 3}, {"attributes", 4}, {"autosave", 2},
    {"autoscroll", 6}, {"backup", 4}, {"beep", 4}, {"blink", 5}, {"block", 5}, {"border", 4},
    {"case", 4}, {"click", 5}, {"clock", 5}, {"cmdline", 3}, {"color", 5}, {"column", 3},
    {"curline", 4}, {"current", 7}, {"cursor", 4}, {"cursorshape", 8}, {"debugging", 6},
    {"defext", 6}, {"defprofile", 7}, {"defsort", 7}, {"directory", 3}, {"dirfileid", 4},
    {"dirformat", 7}, {"display", 4}, {"drag", 4}, {"eapreserve", 3}, {"efileid", 6}, {"eof", 3},
    {"eofin", 5}, {"eofout", 6}, {"eol", 3}, {"eolin", 5}, {"eolout", 6}, {"fcase", 5}, {"fext", 2},
    {"field", 5}, {"fieldword", 9}, {"fileid", 5}, {"filestatus", 10}, {"flscreen", 2},
    {"fmode", 2}, {"fname", 2}, {"focus", 5}, {"focusword", 9}, {"format", 6}, {"fpath", 2},
    {"ftype", 2}, {"hex", 3}, {"hexdisplay", 7}, {"highlight", 4}, {"idline", 2}, {"impmacro", 6},
    {"inputmode", 6}, {"insertmode", 6}, {"isa", 3}, {"keyboard", 4}, {"lastkey", 7},
    {"lastmsg", 4}, {"lastop", 6}, {"lastrc", 6}, {"length", 3}, {"line", 2}, {"lineflag", 8},
    {"linend", 5}, {"locking", 7}, {"logo", 4}, {"lrecl", 2}, {"lscreen", 2}, {"macro", 5},
    {"macropath", 6}, {"margins", 3}, {"memory", 3}, {"monitor", 3}, {"mouse", 5}, {"mousebar", 8},
    {"mousebeep", 9}, {"mousetext", 9}, {"msgline", 4}, {"msgmode", 4}, {"nbfile", 3},
    {"nbscope", 3}, {"newlines", 4}, {"novalue", 7}, {"number", 3}, {"opmode", 6}, {"opsys", 5},
    {"path", 4}, {"point", 1}, {"prefix", 3}, {"printer", 7}, {"pscreen", 4}, {"range", 3},
    {"recfm", 4}, {"reprofile", 6}, {"reserved", 5}, {"retrace", 4}, {"rexxio", 6},
    {"rexxversion", 4}, {"rightctrl", 9}, {"ring", 4}, {"scale", 4}, {"scope", 5}, {"screen", 3},
    {"scrollbar", 6}, {"select", 3}, {"shadow", 4}, {"sharing", 7}, {"shiftstate", 6}, {"size", 2},
    {"statusline", 7}, {"stay", 4}, {"stream", 3}, {"swap", 4}, {"synonym", 3}, {"sysrc", 5},
    {"tabline", 4}, {"tabs", 3}, {"tabsin", 5}, {"tabsout", 5}, {"target", 4}, {"thighlight", 5},
    {"time", 4}, {"timecheck", 9}, {"tof", 3}, {"tofeof", 6}, {"tol", 3}, {"topview", 7},
    {"trailing", 8}, {"trunc", 2}, {"undo", 4}, {"undoing", 7}, {"varblank", 3}, {"verify", 1},
    {"vershift", 4}, {"version", 7}, {"width", 1}, {"word", 4}, {"wordwrap", 5}, {"wrap", 2},
    {"zone", 1},
};

// An abbreviation can match here and in an earlier table: "tab" is tabs among the SET options and
// tabf here, so the result is tabs, then tabf. "tabb" has length 4 and reaches only tabb.
constexpr KeywordRow kSosOperations[] = {
    {"abort", 5}, {"addline", 3}, {"alarm", 1}, {"beep", 4}, {"blankdown", 6}, {"blankup", 6},
    {"blockend", 6}, {"blockstart", 6}, {"bottomedge", 7}, {"cdn", 2}, {"check", 5}, {"cleft", 2},
    {"cright", 2}, {"cup", 2}, {"current", 4}, {"cursoradjust", 7}, {"delback", 5}, {"delbegin", 6},
    {"delchar", 4}, {"delend", 4}, {"delline", 4}, {"delword", 4}, {"doprefix", 5}, {"endchar", 4},
    {"endword", 4}, {"errorbeep", 9}, {"execute", 2}, {"firstchar", 7}, {"firstcol", 7},
    {"instab", 6}, {"leftedge", 5}, {"lineadd", 5}, {"linedel", 5}, {"makecurr", 8}, {"marginl", 7},
    {"marginr", 7}, {"mousebeep", 9}, {"parindent", 6}, {"prefix", 3}, {"qcmnd", 2}, {"restore", 7},
    {"restorecol", 8}, {"restoreline", 8}, {"retrieveb", 8}, {"retrievef", 9}, {"rightedge", 6},
    {"save", 4}, {"savecol", 5}, {"saveline", 5}, {"setcolptr", 7}, {"setleftm", 4}, {"settab", 6},
    {"startword", 6}, {"tabb", 4}, {"tabcmd", 4}, {"tabcmdb", 7}, {"tabcmdf", 7}, {"tabf", 3},
    {"tabfieldb", 9}, {"tabfieldf", 8}, {"tabwordb", 8}, {"tabwordf", 7}, {"topedge", 4},
};

// A length equal to the whole name, as for umb, means that only the full spelling matches. nomsg
// is 3 here but 5 in kCommands, so "nom" matches in this table and "nomsg" in the other.
constexpr KeywordRow kStartupOptions[] = {
    {"defprofile", 7}, {"device", 6}, {"isa", 3}, {"lock", 4}, {"macropath", 6}, {"macrospace", 10},
    {"mousesoftreset", 14}, {"new", 3}, {"nodefext", 8}, {"noems", 5}, {"nolock", 6},
    {"nomouse", 7}, {"nomsg", 3}, {"noprofile", 6}, {"norexx", 3}, {"noscreen", 4}, {"noxms", 5},
    {"path", 4}, {"prexx", 5}, {"profdebug", 9}, {"profile", 4}, {"rexxsaa", 7}, {"umb", 3},
    {"width", 1},
};

// The order here is the order of the names returned and so of find_topic's lookups: "cl" gives
// clocate before cleft, and the command is tried first.
constexpr KeywordTable kTables[] = {
    {"commands", kCommands},
    {"SET options", kSetOptions},
    {"SOS operations", kSosOperations},
    {"start-up options", kStartupOptions},
};

}  // namespace

// The span views static data, so callers may keep it for the life of the program.
std::span<const KeywordTable> keyword_expansion_tables() { return kTables; }

// Collects matches from the four tables instead of stopping at the first, since one abbreviation
// can belong to several families: "a" yields add from the commands and alarm from the SOS
// operations.
std::vector<std::string> expand_keyword(std::string_view word) {
    std::vector<std::string> names;
    // w[0] is read below, so an empty word has to leave here.
    if (word.empty()) return names;
    // Folding one copy of the word lets "ARB" match arbchar with a plain comparison.
    const std::string w = lower_ascii(std::string(word));
    for (const KeywordTable& table : kTables) {
        // The break leaves this table only; the next one is searched from its start.
        for (const KeywordRow& row : table.rows) {
            const std::string_view name = row.name;
            // Rows are sorted by name: past w's first letter nothing can match.
            if (static_cast<uint8_t>(name[0]) > static_cast<uint8_t>(w[0])) break;
            // For "arb" the arbchar row has length 3 and the same first three characters, so it is
            // taken; arrow also has length 3 but begins "arr". The full word "arbchar" matches
            // nothing, having 7 characters against 3.
            if (w.size() == row.abbrev && name.substr(0, w.size()) == w) names.emplace_back(name);
        }
    }
    return names;
}

}  // namespace vhelp
