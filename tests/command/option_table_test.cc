// Every row of the option table, walked from one table of cases: each SET
// form and the QUERY text it leaves, operands that are refused with their
// error and leave every setting as it was, the EXTRACT items and the MODIFY
// text. A row without its case fails the walk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "editor/command/executor.hh"
#include "editor/command/option_table.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/input/key_macros.hh"
#include "tests/command/ring_fixture.hh"

namespace virno {
namespace {

using test::console;

// One accepted SET: "set", the option's name and the operands must return 0, and the first line
// QUERY then writes must match. An empty query text expects no message at all, which is how the
// MSGMODE OFF form is checked.
struct SetForm {
    const char* operands;
    const char* query;  // QUERY's message afterwards; "~" starts a regular expression
};

// One refused SET, which must return nonzero. The message is compared as a prefix of what the
// console holds, so the MACROPATH row can stop after "Invalid operand: " and leave the quoted text
// open.
struct Refused {
    const char* operands;
    const char* message;  // the error message SET gives
};

// The rows fill these fields by position, so a new field in the middle shifts every row after it.
// A row that needs the last field has to write out the ones before it: FOCUSWORD ends in nullptr,
// nullptr, ":2" to reach it.
struct OptionCase {
    const char* name;
    // The forms build on each other, because settings are reset per row and not per form. In the
    // ALT row "3 4" gives "alt 3 4", and "5" then gives "alt 5 4": the second number is left from
    // the first form.
    std::vector<SetForm> sets;     // in order; the last one leaves what EXTRACT and MODIFY see
    const char* query = nullptr;   // QUERY with no SET first (query-only options), or nullptr
    std::vector<Refused> refused;  // each leaves every setting unchanged
    // The first figure is the stem's count and the rest are its items, so "2|2|512" for ZONE means
    // zone.0 = 2, zone.1 = 2 and zone.2 = 512. In a regular expression the separator has to be
    // escaped, or it would mean alternatives.
    const char* extract = nullptr; // "n|item|item..." ("~" a regular expression); nullptr: not checked
    // The command line MODIFY makes ("~" a regular expression, "=" a text that is
    // not itself run); "!" MODIFY is refused; nullptr only for a query-only
    // option, whose MODIFY is error 1.
    const char* modify = nullptr;
    // Rows whose SET and QUERY are not built: what they wait for.
    const char* later = nullptr;
    // It runs after the settings and the current line are reset, so it can move the line or widen
    // the scope for its row. Its return code must be 0.
    const char* before = nullptr;  // a command run before the SET forms
};

// The refusal that quotes an operand, without the operand: the walk appends the option's name to
// it for query-only rows.
const char* const kInvalid = "Error 1: Invalid operand: ";

// clang-format off
const std::vector<OptionCase> kCases = {
    {"=", {{"locate /b/", "= locate /b/"}}, nullptr, {}, "1|locate /b/", "set = locate /b/"},
    {"alt", {{"3 4", "alt 3 4"}, {"5", "alt 5 4"}}, nullptr,
     {{"10000", "Error 6: Numeric operand too large: 10000"}, {"1 2 3", "Error 2: Too many operands"}},
     "2|5|4", "set alt 5 4"},
    {"arbchar", {{"on", "arbchar on $ ?"}, {"off % a", "arbchar off % a"}}, nullptr,
     {{"on $$", "Error 1: Invalid operand: $$"}, {"yes", "Error 1: Invalid operand: yes"}},
     "3|OFF|%|a", "set arbchar off % a"},
    {"arrow", {{"off", "arrow off"}}, nullptr, {{"of", "Error 1: Invalid operand: of"}}, "1|OFF", "set arrow off"},
    {"attributes", {{"7 * 112", "~attributes 7 30 112 126 .*"}}, nullptr,
     {{"256", "Error 6: Numeric operand too large: 256"}}, "~26\\|7\\|30\\|112\\|.*", "~set attributes 7 30 112 126 .*"},
    {"autosave", {{"20", "autosave 20"}, {"off", "autosave off"}}, nullptr,
     {{"1", "Error 5: Numeric operand too small: 1"}}, "1|OFF", "set autosave off"},
    {"autoscroll", {{"10", "autoscroll 10"}, {"off", "autoscroll off"}, {"half", "autoscroll half"}}, nullptr,
     {{"81", "Error 6: Numeric operand too large: 81"}}, "1|HALF", "set autoscroll half"},
    {"backup", {{"keep", "backup keep"}, {"t", "backup temp"}}, nullptr,
     {{"always", "Error 1: Invalid operand: always"}}, "1|TEMP", "set backup temp"},
    {"beep", {{"on", "beep on 1900 100"}, {"on 440 250", "beep on 440 250"}}, nullptr,
     {{"on 440 250 1", "Error 2: Too many operands"}, {"maybe", "Error 1: Invalid operand: maybe"}},
     "3|ON|440|250", "set beep on 440 250"},
    {"blink", {{"off", "blink off"}}, nullptr, {{"of", "Error 1: Invalid operand: of"}}, "1|OFF", "set blink off"},
    {"block", {}, "block none", {}, "1|NONE"},
    {"border", {{"red", "border red"}, {"bright blue", "border bright blue"}}, nullptr,
     {{"nosuch", "Error 1: Invalid operand: nosuch"}, {"red on", "Error 3: Too few operands"}},
     "2|BRIGHT|BLUE", "set border bright blue"},
    {"case", {{"upper", "case upper ignore respect"}, {"m r i", "case mixed respect ignore"}}, nullptr,
     {{"upper xyz", "Error 1: Invalid operand: xyz"}, {"mixed ignore ignore ignore", "Error 2: Too many operands"}},
     "3|MIXED|RESPECT|IGNORE", "set case mixed respect ignore"},
    {"charset", {{"cp437", "charset cp437"}, {"u", "charset utf8"}}, nullptr,
     {{"c", "Error 1: Invalid operand: c"}, {"utf8 x", "Error 2: Too many operands"}, {"", "Error 3: Too few operands"}},
     "1|UTF8", "set charset utf8"},
    {"click", {}, "click 0 1 1", {}, "3|0|1|1"},
    {"clock", {{"off", "clock off"}}, nullptr, {{"on off", "Error 2: Too many operands"}}, "1|OFF", "set clock off"},
    {"cmdline", {{"top", "cmdline top"}, {"of", "cmdline off"}, {"on", "cmdline on"}}, nullptr,
     {{"o", "Error 1: Invalid operand: o"}, {"middle", "Error 1: Invalid operand: middle"}},
     "1|ON", "set cmdline on"},
    {"color", {{"filearea red on white", "~color alert .*"}}, nullptr,
     {{"nosuch red", "Error 1: Invalid operand: nosuch"}}, nullptr, "!"},
    {"column", {}, "column 1", {}, "1|1"},
    // A row beyond the window is taken: the window falls back to the default.
    {"curline", {{"3", "curline 3"}, {"m-2", "curline m-2"}, {"-4", "curline -4"}, {"M+1000", "curline m+1000"},
                 {"m+0", "curline m"}, {"m", "curline m"}}, nullptr,
     {{"0", "Error 4: Invalid number: 0"}, {"mx", "Error 4: Invalid number: mx"}, {"m+", "Error 4: Invalid number: m+"},
      {"m+2x", "Error 4: Invalid number: m+2x"}, {"m--1", "Error 4: Invalid number: m--1"},
      {"1234567890", "Error 4: Invalid number: 1234567890"}},
     "6|M|0||OFF|OLD |0", "set curline m"},
    {"current", {}, "current", {}, "0"},
    {"cursor", {}, "cursor 1 1 -1 -1 -1 -1 -1 1", {}, "8|1|1|-1|-1|-1|-1|-1|1"},
    {"cursorshape", {{"user 1 2 3 4", "cursorshape user 1 2 3 4"}, {"user 0 1 2 33 on 5 6", "cursorshape user 0 1 2 33 on 5 6"},
                     {"auto", "cursorshape auto"}}, nullptr,
     {{"user 1 2 3 34", "Error 6: Numeric operand too large: 34"}, {"user 1 2 3", "Error 3: Too few operands"},
      {"auto 1", "Error 2: Too many operands"}},
     "1|AUTO", "set cursorshape auto"},
    {"debugging", {{"on", "debugging on 15 ?r"}, {"on 8 i", "debugging on 8 ?i"}, {"on 25", "debugging on 18 ?i"},
                   {"off 6 ?n", "debugging off 6 n"}, {"off 7 +c", "debugging off 7 ?c"}}, nullptr,
     {{"maybe", "Error 1: Invalid operand: maybe"}, {"on 5", "Error 5: Numeric operand too small: 5"},
      {"on 8 x", "Error 1: Invalid operand: x"}, {"on 8 r 1", "Error 2: Too many operands"}},
     "3|OFF|7|?C", "set debugging off 7 ?c"},
    {"defext", {{"on", "defext on"}}, nullptr, {{"yes", "Error 1: Invalid operand: yes"}}, "1|ON", "set defext on"},
    {"defprofile", {}, "defprofile profile", {}, "1|profile"},
    {"defsort", {{"size", "defsort size"}, {"e", "defsort extension"}, {"off", "defsort off"}}, nullptr,
     {{"colour", "Error 1: Invalid operand: colour"}}, "1|OFF", "set defsort off"},
    {"directory", {}, "~directory /.*", {}, "~1\\|/.*"},
    // The focus line is the Top of File line: no word on it.
    {"dirfileid", {}, "dirfileid     ", {}, "5|||||"},
    {"dirformat", {{"20 5 4", "dirformat 20 5 4"}}, nullptr,
     {{"7 3 2", "Error 5: Numeric operand too small: 7"}, {"8 3 5", "Error 6: Numeric operand too large: 5"}},
     "3|20|5|4", "set dirformat 20 5 4"},
    {"display", {{"2", "display 2 2"}, {"2 *", "display 2 127"}, {"0 5", "display 0 5"}}, nullptr,
     {{"5 2", "Error 5: Numeric operand too small: 2"}, {"128", "Error 6: Numeric operand too large: 128"}},
     "2|0|5", "set display 0 5"},
    {"drag", {{"none", "drag none"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|NONE", "set drag none"},
    {"eapreserve", {{"critical", "eapreserve critical"}, {"off", "eapreserve off"}}, nullptr,
     {{"some", "Error 1: Invalid operand: some"}}, "1|OFF", "set eapreserve off"},
    {"efileid", {}, "~efileid /tmp/virno-ring-.*/x\\.txt", {}, "~1\\|/tmp/virno-ring-.*/x\\.txt"},
    {"eof", {}, "eof off", {}, "1|OFF"},
    {"eofin", {{"prevent", "eofin prevent"}}, nullptr, {{"stop", "Error 1: Invalid operand: stop"}}, "1|PREVENT",
     "set eofin prevent"},
    {"eofout", {{"eof", "eofout eof"}, {"none", "eofout none"}}, nullptr, {{"e", "Error 1: Invalid operand: e"}},
     "1|NONE", "set eofout none"},
    {"eol", {}, "eol off", {}, "1|OFF"},
    {"eolin", {{"lf", "eolin lf"}}, nullptr, {{"crlf", "Error 1: Invalid operand: crlf"}}, "1|LF", "set eolin lf"},
    {"eolout", {{"crlf", "eolout crlf"}}, nullptr, {{"crorlf", "Error 1: Invalid operand: crorlf"}}, "1|CRLF",
     "set eolout crlf"},
    {"fcase", {{"lower", "fcase lower"}}, nullptr, {{"upper", "Error 1: Invalid operand: upper"}}, "1|LOWER",
     "set fcase lower"},
    {"fext", {{"doc", "fext doc"}}, nullptr, {}, "1|doc", "set fext doc"},
    {"field", {}, "field    1", {}, "3|| |1"},
    // The cursor is on the empty command line: no word at it.
    {"fieldword", {}, "fieldword ", {}, "1|"},
    {"fileid", {{"Notes.TXT", "~fileid /tmp/virno-ring-.*/Notes\\.TXT"}}, nullptr, {},
     "~1\\|/tmp/virno-ring-.*/Notes\\.TXT", "~set fileid /tmp/virno-ring-.*/Notes\\.TXT"},
    {"filestatus", {}, "filestatus none readwrite", {}, "2|NONE|READWRITE"},
    {"flscreen", {}, "flscreen 0 0", {}, "2|0|0"},
    // No drives: the mode is empty, and MODIFY's command has nothing to set.
    {"fmode", {}, "fmode ", {}, "1|", "=set fmode "},
    {"fname", {{"y", "fname y"}}, nullptr, {}, "1|y", "set fname y"},
    {"focus", {}, "focus", {}, "0"},
    {"focusword", {}, "focusword b", {}, "1|b", nullptr, nullptr, ":2"},
    {"format", {{"justify", "format justify blank double"}, {"s e noj", "format nojustify extended single"}}, nullptr,
     {{"justify nojustify", "Error 1: Invalid operand: nojustify"}, {"no", "Error 1: Invalid operand: no"}, {"wide", "Error 1: Invalid operand: wide"}},
     "3|NOJUSTIFY|EXTENDED|SINGLE", "set format nojustify extended single"},
    {"fpath", {}, "~fpath /tmp/virno-ring-.*", {}, "~1\\|/tmp/virno-ring-.*", "~set fpath /tmp/virno-ring-.*"},
    {"ftype", {{"md", "ftype md"}}, nullptr, {}, "1|md", "set ftype md"},
    {"hex", {{"on", "hex on"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|ON", "set hex on"},
    {"hexdisplay", {{"on", "hexdisplay on"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|ON", "set hexdisplay on"},
    {"highlight", {{"altered", "highlight altered"}, {"tagged", "highlight tagged"}, {"select 3", "highlight select 3 3"},
                   {"select 2 *", "highlight select 2 127"}}, nullptr,
     {{"select", "Error 3: Too few operands"}, {"select 5 4", "Error 5: Numeric operand too small: 4"},
      {"off 1", "Error 2: Too many operands"}, {"changed", "Error 1: Invalid operand: changed"}},
     "3|SELECT|2|127", "set highlight select 2 127"},
    {"idline", {{"off", "idline off"}}, nullptr, {{"no", "Error 1: Invalid operand: no"}}, "1|OFF", "set idline off"},
    {"impmacro", {{"off", "impmacro off"}}, nullptr, {{"no", "Error 1: Invalid operand: no"}}, "1|OFF", "set impmacro off"},
    {"inputmode", {{"full", "inputmode full"}, {"line", "inputmode line"}}, nullptr,
     {{"half", "Error 1: Invalid operand: half"}}, "1|LINE", "set inputmode line"},
    {"insertmode", {{"on", "insertmode on"}, {"toggle", "insertmode off"}}, nullptr,
     {{"flip", "Error 1: Invalid operand: flip"}}, "1|OFF", "set insertmode off"},
    {"isa", {}, "isa 10", {}, "1|10"},
    {"keyboard", {{"s", "keyboard standard"}, {"enhf", "keyboard enhforce"}}, nullptr,
     {{"std", "Error 1: Invalid operand: std"}, {"en", "Error 1: Invalid operand: en"}}, "1|ENHFORCE", "set keyboard enhforce"},
    {"lastkey", {}, "lastkey   0 00000000 00000000", {}, "5|||0|00000000|00000000"},
    {"lastmsg", {}, "~lastmsg .*", {}, nullptr},
    // QUERY shows one message per family, the first of them here; EXTRACT one
    // item per family.
    {"lastop", {{"locate /x/", "lastop alter"}}, nullptr, {{"jump /x/", "Error 1: Invalid operand: jump"}},
     "8|alter|change|clocate|count|find|locate /x/|schange|tfind", "!"},
    {"lastrc", {}, "~lastrc -?[0-9]+", {}, nullptr},
    {"length", {}, "length 0", {}, "1|0"},
    {"line", {}, "line 0", {}, "1|0"},
    {"lineflag", {{"tag", "lineflag nonew nochange tag"}, {"new nochange", "lineflag new nochange tag"},
                  {"notag change", "lineflag new change notag"}, {"tag notag", "lineflag new change tag"}}, nullptr,
     {{"tag :1 x", "Error 2: Too many operands"}, {"nochange /zz/", "Error 17: Target not found"}},
     "3|NEW|CHANGE|TAG", "set lineflag new change tag", nullptr, ":2"},
    {"linend", {{"on", "linend on #"}, {"on ;", "linend on ;"}, {"off a", "linend off a"}}, nullptr,
     {{"on ;;", "Error 1: Invalid operand: ;;"}, {"on ; x", "Error 2: Too many operands"}},
     "2|OFF|a", "set linend off a"},
    {"locking", {{"on", "locking on"}}, nullptr, {{"1", "Error 1: Invalid operand: 1"}}, "1|ON", "set locking on"},
    {"logo", {{"off", "logo off"}}, nullptr, {{"on extra", "Error 2: Too many operands"}}, "1|OFF", "set logo off"},
    {"lrecl", {{"80", "lrecl 80"}, {"*", "lrecl 512"}}, nullptr, {{"0", "Error 5: Numeric operand too small: 0"}},
     "1|512", "set lrecl 512"},
    {"lscreen", {}, "lscreen 25 80 1 1 25 80", {}, "6|25|80|1|1|25|80"},
    // QUERY and MODIFY MACRO need a macro's name (tests/macros show the definitions).
    {"macro", {}, "Error 3: Too few operands", {}, nullptr, "!"},
    {"macropath", {{"off", "macropath off"}, {"ON", "macropath on"}, {"MyMacros", "macropath MyMacros"}}, nullptr,
     {{"ABCDEFGHIJKLMNOPQ", "Error 1: Invalid operand: "}}, "1|MyMacros", "set macropath MyMacros"},
    {"margins", {{"5 60", "margins 5 60 +0"}, {"5 60 -3", "margins 5 60 -3"}}, nullptr,
     {{"60 5", "Error 5: Numeric operand too small: 5"}, {"0 5", "Error 5: Numeric operand too small: 0"}},
     "3|5|60|-3", "set margins 5 60 -3"},
    {"memory", {}, "~memory 0 0 99 0 0 0 [0-9]+", {}, "~7\\|0\\|0\\|99\\|0\\|0\\|0\\|[0-9]+"},
    {"monitor", {{"mono", "monitor mono"}, {"c", "monitor color"}}, nullptr,
     {{"grey", "Error 1: Invalid operand: grey"}}, "1|COLOR", "set monitor color"},
    // No mouse here: SET MOUSE is refused, so MODIFY's command is not run.
    {"mouse", {}, "mouse off hide right 500 100", {}, "5|OFF|HIDE|RIGHT|500|100", "=set mouse off hide right 500 100"},
    {"mousebar", {{"on", "mousebar on"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|ON", "set mousebar on"},
    {"mousebeep", {{"off 300 20", "mousebeep off 300 20"}}, nullptr,
     {{"maybe", "Error 1: Invalid operand: maybe"}, {"on 100 2 3", "Error 2: Too many operands"},
      {"on 36", "Error 5: Numeric operand too small: 36"}, {"on 440 0", "Error 5: Numeric operand too small: 0"},
      {"on 32768", "Error 6: Numeric operand too large: 32768"}}, "3|OFF|300|20",
     "set mousebeep off 300 20"},
    // QUERY and MODIFY name the built-in text; EXTRACT gives the text itself.
    {"mousetext", {{"user [A]  [B]", "mousetext user [A]  [B]"}, {"user  [C]", "mousetext user  [C]"},
                   {"default", "mousetext default"}}, nullptr,
     {{"other", "Error 1: Invalid operand: other"}, {"user", "Error 3: Too few operands"},
      {"default x", "Error 2: Too many operands"}},
     "~1\\|\\[Move\\] \\[Copy\\] .*", "set mousetext default"},
    {"msgline", {{"on 3", "msgline on 3 5"}, {"on -3 2 overlay", "msgline on -3 2 overlay"}, {"on", "msgline on -3 2 overlay"},
                 {"on m+1 overlay", "msgline on m+1 2 overlay"}}, nullptr,
     {{"off", "Error 1: Invalid operand: off"}, {"on 2 121", "Error 6: Numeric operand too large: 121"},
      {"on 2 3 under", "Error 1: Invalid operand: under"}, {"on 2 3 overlay 4", "Error 2: Too many operands"}},
     "4|ON|M+1|2|OVERLAY", "set msgline on m+1 2 overlay"},
    // MSGMODE OFF hides QUERY's answer too.
    {"msgmode", {{"off", ""}, {"on", "msgmode on"}}, nullptr, {{"quiet", "Error 1: Invalid operand: quiet"}}, "1|ON",
     "set msgmode on"},
    {"nbfile", {}, "nbfile 1 100", {}, "2|1|100"},
    {"nbscope", {}, "nbscope 3 0", {}, "2|3|0"},
    {"newlines", {{"b", "newlines below"}, {"belowc", "newlines belowcurr"}}, nullptr,
     {{"sideways", "Error 1: Invalid operand: sideways"}}, "1|BELOWCURR", "set newlines belowcurr"},
    {"novalue", {{"on", "novalue on"}}, nullptr, {{"1", "Error 1: Invalid operand: 1"}}, "1|ON", "set novalue on"},
    {"number", {{"on", "number on"}}, nullptr, {{"1", "Error 1: Invalid operand: 1"}}, "1|ON", "set number on"},
    {"opmode", {}, "opmode detached", {}, "1|detached"},
    {"opsys", {}, "~opsys Linux [0-9]+\\.[0-9]{2} ", {}, "~3\\|Linux\\|[0-9]+\\.[0-9]{2}\\|"},
    {"path", {{"on", "path on"}, {"VIRNOPATH", "path VIRNOPATH"}}, nullptr,
     {{"a b", "Error 2: Too many operands"}}, "1|VIRNOPATH", "set path VIRNOPATH"},
    {"point", {{".a", "point .a"}, {".b", "point .a .b"}, {".a off", "point .b"}}, nullptr,
     {{"a", "Error 18: Invalid line name: a"}, {".a on", "Error 1: Invalid operand: on"},
      {".zz off", "Error 60: Line name not found"}, {".b off x", "Error 2: Too many operands"}},
     "1|.b", "set point .b"},
    {"prefix", {{"on", "prefix on left"}, {"nulls right", "prefix nulls right"}, {"synonym ins a", "prefix nulls right"},
                {"off", "prefix off right"}}, nullptr,
     {{"on middle", "Error 1: Invalid operand: middle"}, {"synonym abcdefghijklmno a", "Error 1: Invalid operand: abcdefghijklmno"},
      {"synonym x", "Error 3: Too few operands"}},
     "2|OFF|RIGHT", "set prefix off right"},
    {"printer", {{"com2:", "printer com2:"}, {"lpt3:", "printer lpt3:"}}, nullptr,
     {{"lpt4:", "Error 1: Invalid operand: lpt4:"}}, "1|LPT3:", "set printer lpt3:"},
    {"pscreen", {{"30", "pscreen 30 80"}, {"* 80 preset", "pscreen 30 80"}, {"13 * reset", "pscreen 13 80"}}, nullptr,
     {{"12", "Error 5: Numeric operand too small: 12"}, {"121", "Error 6: Numeric operand too large: 121"},
      {"30 100", "Error 72: VIRNO cannot reset screen width"}, {"30 39", "Error 5: Numeric operand too small: 39"},
      {"30 80 reset preset", "Error 2: Too many operands"}, {"30 wide", "Error 4: Invalid number: wide"}},
     "2|13|80", "set pscreen 13 80"},
    {"range", {{":2 :3", "range 2 3"}}, nullptr, {{":3 :2", "Error 28: Invalid range"}}, "2|2|3", "set range :2 :3"},
    {"recfm", {{"f", "recfm fixed"}}, nullptr, {{"v f", "Error 2: Too many operands"}}, "1|FIXED", "set recfm fixed"},
    {"reprofile", {{"on", "reprofile on"}}, nullptr, {{"y", "Error 1: Invalid operand: y"}}, "1|ON", "set reprofile on"},
    {"reserved", {{"2 hello", "reserved 2"}}, nullptr, {{"9 off", "Error 64: Line not reserved"}}, "1|2", "set reserved 2"},
    {"retrace", {{"bios", "retrace bios"}, {"on", "retrace on"}}, nullptr, {{"o", "Error 1: Invalid operand: o"}},
     "1|ON", "set retrace on"},
    {"rexxio", {{"off", "rexxio off"}}, nullptr, {{"n", "Error 1: Invalid operand: n"}}, "1|OFF", "set rexxio off"},
    {"rexxversion", {}, "~rexxversion REXXSAA [0-9]+\\.[0-9]{2} ", {}, "~3\\|REXXSAA\\|[0-9]+\\.[0-9]{2}\\|"},
    {"rightctrl", {{"on", "rightctrl on"}}, nullptr, {{"yes", "Error 1: Invalid operand: yes"}}, "1|ON", "set rightctrl on"},
    {"ring", {}, "1 file(s) in ring", {}, "~1\\|/tmp/virno-ring-.*  Line=[0-9] +Col=1    Size=3     Alt=[0-9]+,[0-9]+"},
    {"scale", {{"on", "scale on m+1"}, {"on 4", "scale on 4"}, {"off m-1", "scale off m-1"}}, nullptr,
     {{"on 0", "Error 4: Invalid number: 0"}, {"on 4 5", "Error 2: Too many operands"}},
     "2|OFF|M-1", "set scale off m-1"},
    {"scope", {{"all", "scope all"}, {"d", "scope display"}}, nullptr, {{"some", "Error 1: Invalid operand: some"}},
     "1|DISPLAY", "set scope display"},
    {"screen", {{"2", "screen size 12 12"}}, nullptr, {{"9", "Error 26: Too many windows defined - maximum is 8"}}, nullptr,
     "set screen size 12 12"},
    {"scrollbar", {{"on vertical", "scrollbar on vertical"}, {"off", "scrollbar off vertical"}, {"on h", "scrollbar on horizontal"}},
     nullptr, {{"on sideways", "Error 1: Invalid operand: sideways"}}, "2|ON|HORIZONTAL", "set scrollbar on horizontal"},
    // From the current line (Top of File, which is skipped) through the target,
    // every line in scope.
    {"select", {{"3 2", "select 0 3"}, {"+2 3", "select 0 5"}, {"- 1 3", "select 0 4"}, {"-9 1", "select 0 4"}},
     nullptr,
     {{"128 1", "Error 6: Numeric operand too large: 128"}, {"+ +1 1", "Error 4: Invalid number: +1"},
      {"x 1", "Error 4: Invalid number: x"}},
     "2|0|4", "!", nullptr, "set scope all"},
    {"shadow", {{"off", "shadow off"}}, nullptr, {{"none", "Error 1: Invalid operand: none"}}, "1|OFF", "set shadow off"},
    {"sharing", {{"denynone", "sharing denynone denyreadwrite"}, {"denyw denyw", "sharing denywrite denywrite"}}, nullptr,
     {{"deny", "Error 1: Invalid operand: deny"}}, "2|DENYWRITE|DENYWRITE", "set sharing denywrite denywrite"},
    {"shiftstate", {{"on", "shiftstate on"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|ON", "set shiftstate on"},
    {"size", {}, "size 3", {}, "1|3"},
    {"statusline", {{"on top", "statusline on top"}, {"off", "statusline off top"}, {"on b", "statusline on bottom"}},
     nullptr, {{"on middle", "Error 1: Invalid operand: middle"}, {"top", "Error 1: Invalid operand: top"}},
     "2|ON|BOTTOM", "set statusline on bottom"},
    {"stay", {{"off", "stay off"}}, nullptr, {{"go", "Error 1: Invalid operand: go"}}, "1|OFF", "set stay off"},
    {"stream", {{"off", "stream off"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|OFF", "set stream off"},
    {"swap", {{"off", "swap off"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|OFF", "set swap off"},
    {"synonym", {{"off", "synonym off"}}, nullptr, {}, "1|OFF", "set synonym off"},
    {"sysrc", {{"7", "sysrc 7"}}, nullptr, {{"256", "Error 6: Numeric operand too large: 256"}}, "1|7", "set sysrc 7"},
    {"tabline", {{"on", "tabline on -2"}, {"on 3", "tabline on 3"}}, nullptr,
     {{"on 0", "Error 4: Invalid number: 0"}, {"maybe", "Error 1: Invalid operand: maybe"}}, "2|ON|3", "set tabline on 3"},
    {"tabs", {{"incr 4", "tabs incr 4"}, {"10 5 20", "tabs 5 10 20"}}, nullptr,
     {{"0", "Error 5: Numeric operand too small: 0"}}, "3|5|10|20", "set tabs 5 10 20"},
    {"tabsin", {{"on 4", "tabsin on 4"}, {"tabquote", "tabsin tabquote 4"}}, nullptr,
     {{"on 1", "Error 5: Numeric operand too small: 1"}}, "2|TABQUOTE|4", "set tabsin tabquote 4"},
    {"tabsout", {{"on 3", "tabsout on 3"}}, nullptr, {{"tab", "Error 1: Invalid operand: tab"}}, "2|ON|3", "set tabsout on 3"},
    {"target", {}, "target 3 1 3 1", {}, "4|3|1|3|1", nullptr, nullptr, "locate /c/"},
    {"thighlight", {{"off", "thighlight off"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|OFF", "set thighlight off"},
    {"time", {}, "~time [0-9/.-]+ [0-9]{2}:[0-9]{2}", {},
     "~5\\|[0-9/.-]+\\|[0-9]{2}:[0-9]{2}\\|[0-9]{2}-[0-9]{2}-[0-9]{2}\\|[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{2}\\|[0-9]{4}-[0-9]{2}-[0-9]{2}"},
    {"timecheck", {{"off", "timecheck off"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|OFF", "set timecheck off"},
    {"tof", {}, "tof on", {}, "1|ON"},
    {"tofeof", {{"off", "tofeof off"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|OFF", "set tofeof off"},
    {"tol", {}, "tol off", {}, "1|OFF"},
    {"topview", {{"on", "topview on"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|ON", "set topview on"},
    {"trailing", {{"single", "trailing single"}, {"e", "trailing empty"}}, nullptr, {{"o", "Error 1: Invalid operand: o"}},
     "1|EMPTY", "set trailing empty"},
    {"trunc", {{"40", "trunc 40"}, {"*", "trunc 512"}}, nullptr, {{"513", "Error 6: Numeric operand too large: 513"}},
     "1|512", "set trunc 512"},
    // The earlier cases' changes are in the undo records.
    {"undo", {}, "~undo [0-9]+ [0-9]+ [0-9]+", {}, "~3\\|[0-9]+\\|[0-9]+\\|[0-9]+"},
    {"undoing", {{"off", "undoing off 100 256"}, {"on 50 10", "undoing on 50 10"}}, nullptr,
     {{"on 0", "Error 5: Numeric operand too small: 0"}, {"maybe", "Error 1: Invalid operand: maybe"}},
     "3|ON|50|10", "set undoing on 50 10"},
    {"varblank", {{"on", "varblank on"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|ON", "set varblank on"},
    {"verify", {{"1 30", "verify 1 30"}, {"hex 1 4 10", "verify hex 1 4 10 512"}}, nullptr,
     {{"0", "Error 5: Numeric operand too small: 0"}}, "5|HEX|1|4|10|512", "set verify hex 1 4 10 512"},
    {"vershift", {}, "vershift 0", {}, "1|0"},
    {"version", {}, "version VIRNO 5.00 P4 Oct 30 1997 ", {}, "4|VIRNO|5.00|P4|Oct 30 1997 "},
    {"width", {}, "width 512", {}, "1|512"},
    {"word", {{"a", "word alphanum"}}, nullptr, {{"words", "Error 1: Invalid operand: words"}}, "1|ALPHANUM",
     "set word alphanum"},
    {"wordwrap", {{"on", "wordwrap on"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|ON", "set wordwrap on"},
    {"wrap", {{"on", "wrap on"}}, nullptr, {{"x", "Error 1: Invalid operand: x"}}, "1|ON", "set wrap on"},
    {"zone", {{"3 40", "zone 3 40"}, {"2 *", "zone 2 512"}}, nullptr,
     {{"10 5", "Error 5: Numeric operand too small: 5"}, {"1 513", "Error 6: Numeric operand too large: 513"},
      {"1 2 3", "Error 2: Too many operands"}},
     "2|2|512", "set zone 2 512"},
};
// clang-format on

std::string upper_name(std::string name) {
    // Only a to z are changed, whatever the locale; digits, "=" and other bytes pass through.
    for (char& ch : name) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    return name;
}

// Expected must not be null, but it may be empty, which then matches only an empty text.
bool matches(const std::string& got, const char* expected) {
    // The expression has to cover the whole text, not just a part of it, which is why open-ended
    // rows finish with ".*". The "~" itself is skipped before the expression is compiled.
    if (expected[0] == '~') return std::regex_match(got, std::regex(expected + 1));
    return got == expected;
}

// The helpers share the one captured console. Those that run a command empty it first, so that
// what they return belongs to that command and not to an earlier one.
class OptionTableTest : public test::RingTest {
protected:
    void SetUp() override { open("x.txt", "a\nb\nc\n"); }

    // Every setting's QUERY text: what a refused SET must leave as it was.
    std::string all_settings() {
        std::string all;
        for (const OptionEntry& e : option_table()) {
            // Query-only rows are left out because values such as the time or the last return code
            // may move between two snapshots without any SET. Rows with no QUERY function have
            // nothing to call.
            if (e.record == OptionRecord::Query || !e.query.items) continue;
            all += e.name;
            // The items are taken straight from the table's function and not through the QUERY
            // command, so MSGMODE OFF does not hide them and the console plays no part. Each
            // option makes one line, such as "zone 2 512".
            for (const std::string& item : e.query.items()) all += " " + item;
            all += "\n";
        }
        return all;
    }
    // Reading also empties the console, so a second call returns an empty string. Callers that
    // need the text twice keep it in a variable. Several lines are joined with "|", which lets one
    // comparison show that there was exactly one message.
    std::string messages() {
        std::string all;
        for (const std::string& l : console()) all += (all.empty() ? "" : "|") + l;
        console().clear();
        return all;
    }
    std::string query(const char* name) {
        console().clear();
        execute_command(std::string("query ") + name);
        // Only the first line is returned, because LASTOP answers with one message per family and
        // its row expects the first. No output gives an empty string instead of reading the front
        // of an empty list.
        return console().empty() ? std::string() : console().front();
    }
    std::string extract(const OptionEntry& e) {
        // The table may name a stem that differs from the option. "=" needs one, since it cannot
        // be a REXX variable name.
        const std::string stem = e.extract.stem ? e.extract.stem : e.name;
        console().clear();
        // The macro reads the count from the stem and appends that many items. For ZONE after "2
        // *" it starts with s = 2, appends "|2" and "|512", and says "2|2|512". An item past the
        // count would not show up here.
        run_key_macro("t",
                      "'extract /" + std::string(e.name) + "/'; s = " + stem + ".0; do i = 1 to " + stem +
                          ".0; s = s || '|' || " + stem + ".i; end; say s",
                      "");
        return messages();
    }
    // Resets the settings at all three levels, editor, file and view, so that no row depends on
    // what an earlier row SET. What is not a setting stays: the undo records of earlier rows are
    // still there when the UNDO row is reached.
    void fresh_settings() {
        editor_settings() = editor_settings_image();
        current_file().settings = file_settings_image();
        current_view().settings = view_settings_image();
        // The whole file in range, and the current line its top, as when opened.
        execute_command("set range :0 :4");
        execute_command(":0");
    }
};

// The walk follows the option table and not the list of cases, so the rows run in the table's
// order. Within a row the order is SET, QUERY, refusals, EXTRACT, MODIFY, and the later steps see
// the values the last SET left.
TEST_F(OptionTableTest, EveryRowSetsQueriesExtractsAndModifiesAsDocumented) {
    std::map<std::string, const OptionCase*> cases;
    // The map points into kCases, so nothing is copied. Two cases with the same name would leave
    // just the later one here, and the earlier one would not be run.
    for (const OptionCase& c : kCases) cases[c.name] = &c;
    for (const OptionEntry& e : option_table()) {
        // Puts the option's name on each failure reported inside this round of the loop; most of
        // the messages below do not name it themselves.
        SCOPED_TRACE(e.name);
        auto found = cases.find(e.name);
        // A row without a case is a failure, but the walk goes on, so one run names all such rows.
        if (found == cases.end()) {
            ADD_FAILURE() << "no case for the option row " << e.name;
            continue;
        }
        const OptionCase& c = *found->second;
        // What has been used is removed, so that the map ends up holding just the cases that match
        // no row. The reference c stays valid because it refers to the element in kCases, not to
        // the map's node.
        cases.erase(found);
        const bool query_only = e.record == OptionRecord::Query;
        if (c.later) {
            // Not built: SET and QUERY say so; the row waits for its subsystem.
            EXPECT_TRUE(!e.query.items || (!query_only && !e.set.draft && !e.set.live)) << "built: give it its cases";
            console().clear();
            const std::string upper = upper_name(e.name);
            if (query_only || !e.query.items) {
                execute_command(std::string("query ") + e.name);
                EXPECT_EQ(messages(), std::string(kInvalid) + "QUERY " + upper + " is not yet available");
            } else {
                execute_command(std::string("set ") + e.name + " on");
                EXPECT_EQ(messages(), std::string(kInvalid) + "SET " + upper + " is not yet available");
            }
            continue;
        }
        // The steps below, and all_settings in the later rounds, rely on QUERY. This assertion
        // leaves the whole test, so the remaining rows are not walked after it fails.
        ASSERT_TRUE(e.query.items) << "QUERY is not built";
        // This has to come before the row's own preparing command, since it also moves the current
        // line back to 0 and would undo a ":2".
        fresh_settings();
        if (c.before) {
            ASSERT_EQ(execute_command(c.before), 0) << c.before;
        }
        for (const SetForm& f : c.sets) {
            console().clear();
            // The streamed text is evaluated only when the comparison fails, so on success
            // messages() is not called and the console is left alone.
            EXPECT_EQ(execute_command(std::string("set ") + e.name + " " + f.operands), 0)
                << f.operands << ": " << messages();
            // The value is read back through the QUERY command, which also shows the form in which
            // it was stored: "m+0" for CURLINE comes back as "m", and "*" for LRECL as 512.
            const std::string q = query(e.name);
            EXPECT_TRUE(matches(q, f.query)) << "set " << f.operands << " gave: " << q;
        }
        // Mostly for options that cannot be SET. It reads the state that the reset and the
        // preparing command left, such as "focusword b" after ":2".
        if (c.query) {
            const std::string q = query(e.name);
            EXPECT_TRUE(matches(q, c.query)) << q;
        }
        for (const Refused& r : c.refused) {
            // Taken afresh for each refusal and after the row's accepted forms, so the values to
            // be kept are the ones just SET and not the defaults.
            const std::string before = all_settings();
            console().clear();
            EXPECT_NE(execute_command(std::string("set ") + e.name + " " + r.operands), 0) << r.operands;
            // Kept in a variable because the call empties the console and the text is needed for
            // both the comparison and the failure report.
            const std::string said = messages();
            if (r.message[0] == '~') EXPECT_TRUE(matches(said, r.message)) << r.operands << ": " << said;
            else EXPECT_EQ(said.substr(0, std::string(r.message).size()), r.message) << r.operands;
            // A command can fail on its last operand after reading good ones. BEEP "on 440 250 1"
            // is refused for the fourth, and by then nothing may have been stored. All options are
            // compared, so a change to a different setting is caught too.
            EXPECT_EQ(all_settings(), before) << "set " << e.name << " " << r.operands << " changed a setting";
        }
        // SET of a query-only option is refused by name, as in "Error 1: Invalid operand: column".
        // The comparison is exact, so a second message would fail it.
        if (query_only) {
            console().clear();
            execute_command(std::string("set ") + e.name + " on");
            EXPECT_EQ(messages(), std::string(kInvalid) + e.name);
        }
        // The refusals have already run, so this also shows that the macro interface still sees
        // the values of the last accepted SET. Rows with nullptr, such as COLOR and SCREEN, skip
        // the step.
        if (c.extract) {
            const std::string x = extract(e);
            EXPECT_TRUE(matches(x, c.extract)) << "extract gave: " << x;
        }
        // MODIFY answers on the command line. Emptying it first means that the text found there
        // afterwards was put there by this command and not by the row before.
        current_view().command_line.clear();
        console().clear();
        // The return code is kept because the branches below differ on it: "!" wants a failure,
        // the text forms want 0.
        const int rc = execute_command(std::string("modify ") + e.name);
        // This test comes before the one for a missing expectation, since nullptr is the right
        // entry here. Rows whose MODIFY takes an operand do not enter this branch, even if they
        // are query-only, and must state what they expect.
        if (query_only && e.modify != OptionModify::Operand) {
            EXPECT_EQ(c.modify, nullptr);
            EXPECT_EQ(messages(), std::string(kInvalid) + e.name);
        } else if (!c.modify) {
            ADD_FAILURE() << "no MODIFY expectation";
        } else if (c.modify == std::string("!")) {
            // These options need an operand to know what to write, such as COLOR and LASTOP. Only
            // the failure is checked here; the forms with an operand have their own test further
            // down.
            EXPECT_NE(rc, 0);
        } else if (c.modify[0] == '=') {
            EXPECT_EQ(rc, 0) << messages();
            // Compared character by character from after the "=", so the blank that ends "set
            // fmode " counts. The option called "=" does not come this way, as its expected text
            // starts with "set".
            EXPECT_EQ(current_view().command_line, c.modify + 1);
        } else {
            EXPECT_EQ(rc, 0) << messages();
            // The text has to match before it is run, because the next step executes whatever
            // stands on the command line.
            EXPECT_TRUE(matches(current_view().command_line, c.modify)) << current_view().command_line;
            // The text MODIFY makes is a SET that is taken.
            EXPECT_EQ(execute_command(current_view().command_line), 0) << current_view().command_line;
        }
    }
    // What is left was never reached through the option table: a misspelt name, or the case of an
    // option that has been removed or renamed.
    for (const auto& [name, c] : cases) ADD_FAILURE() << "a case for " << name << ", which is no option row";
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// STATUS prints the settings as they stand and, with CHANGED, those marked as SET since the table
// was installed. Both depend on earlier commands, so the fixture puts the window and the marks
// back first.
class StatusTest : public test::RingTest {
protected:
    void SetUp() override {
        open("x.txt", "a\nb\nc\n");
        execute_command("set screen 1");        // the one window an earlier test may have split
        // This must follow SET SCREEN. SCREEN is among the options STATUS lists, so installing the
        // table first would leave it marked and the empty CHANGED list would not be empty.
        install_option_table(option_table());  // no option SET since start
    }
    // The operands are joined on directly and bring their own leading blank, as in " all"; the
    // empty string gives the bare command. Each line gets a newline, so the padding at its end
    // stays visible in the comparison.
    std::string status(const char* operands) {
        console().clear();
        execute_command(std::string("status") + operands);
        std::string all;
        for (const std::string& l : console()) all += l + "\n";
        return all;
    }
};

// "undoing on 100 256" has exactly 18 characters and so takes 40 columns, while "beep off 1900
// 100" has 17 and takes 20. A text that no longer fits in the 80 columns starts a new line: after
// BLINK 60 are used, and CASE needs 40. A changed default can therefore move the texts that follow
// it.
TEST_F(StatusTest, DefaultEditorAsAWhole) {
    // Columns of a quarter of the 80-column screen: a text shorter than 18
    // takes 20, one shorter than 38 takes 40, and so on; a line is shown with
    // the padding of its last text.
    const char* expected =
        "arbchar off $ ?     arrow on            autosave off        autoscroll half     \n"
        "backup off          beep off 1900 100   blink on            \n"
        "case mixed ignore respect               clock on            cmdline bottom      \n"
        "curline m           debugging off 15 ?r                     defext off          \n"
        "defsort name extension path             dirformat 32 10 2   display 0 0         \n"
        "eapreserve on       eofin allow         eofout eol          eolin crorlf        \n"
        "eolout lf           fcase asis          format nojustify blank double           \n"
        "hex off             hexdisplay off      highlight off       impmacro on         \n"
        "inputmode off       insertmode off      linend off #        locking off         \n"
        "lrecl 512           macropath on        margins 1 72 +0     monitor color       \n"
        "mouse off hide right 500 100            mousebar off        \n"
        "mousebeep on 1900 50                    mousetext default   \n"
        "msgline on 2 5 overlay                  msgmode on          newlines sameline   \n"
        "number off          path off            prefix off left     printer lpt1:       \n"
        "pscreen 25 80       recfm varying       reprofile off       rightctrl off       \n"
        "scale off m+1       scope display       screen size 24      \n"
        "scrollbar off both                      shadow on           \n"
        "sharing denywrite denyreadwrite         shiftstate off      \n"
        "statusline on bottom                    stay on             stream on           \n"
        "synonym on          tabline off -2      tabs incr 8         tabsin off 8        \n"
        "tabsout off 8       thighlight on       timecheck on        trailing off        \n"
        "trunc 512           undoing on 100 256                      varblank off        \n"
        "verify 1 512        word nonblank       wordwrap off        wrap off            \n"
        "zone 1 512          \n";
    EXPECT_EQ(status(""), expected);
    // ALL is the same list as no operand, so both are held to one expected text.
    EXPECT_EQ(status(" all"), expected);
}

TEST_F(StatusTest, ChangedListsOnlyWhatWasSetSinceStart) {
    // With nothing SET the command writes no line at all, not even an empty one, since that would
    // show up as a newline.
    EXPECT_EQ(status(" changed"), "");
    execute_command("set zone 2 40");
    execute_command("wrap on");             // an implied SET counts
    execute_command("set stay on extra");   // a refused one does not
    execute_command("set idline off");      // IDLINE is not listed by STATUS
    // The list keeps the order of the full display and not the order of the commands: ZONE was SET
    // first but stands after WRAP. Each text has the same 20-column padding as there.
    EXPECT_EQ(status(" changed"), "wrap on             zone 2 40           \n");
    // "c" is enough to name CHANGED. Each call empties the console before it runs, so it does not
    // matter which of the two is evaluated first.
    EXPECT_EQ(status(" c"), status(" changed"));
    console().clear();
    EXPECT_NE(execute_command("status some"), 0);
    // The last line must not be read from an empty console, so the test stops here if there is
    // none.
    ASSERT_FALSE(console().empty());
    EXPECT_EQ(console().back(), "Error 1: Invalid operand: some");
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// These tests look at what a setting does to other commands, not at how it reads back. Each starts
// with the same three-line file.
class OptionEffectTest : public test::RingTest {
protected:
    void SetUp() override { open("x.txt", "a\nb\nc\n"); }
    // Runs the text as a macro called "t", a name that error messages quote, and returns all it
    // said with the lines joined by "|".
    std::string run(const std::string& macro) {
        console().clear();
        run_key_macro("t", macro, "");
        std::string all;
        for (const std::string& l : console()) all += (all.empty() ? "" : "|") + l;
        return all;
    }
};

TEST_F(OptionEffectTest, FcaseLowerLowersTypedFileids) {
    // The whole fileid is lowered, so the folder's name is lower case already.
    const std::string folder = "/tmp/virnofcase" + std::to_string(::getpid());
    // The process number keeps two test runs at the same time out of each other's folder.
    std::filesystem::create_directory(folder);
    ASSERT_EQ(execute_command("set fcase lower"), 0);
    EXPECT_EQ(execute_command("save " + folder + "/NEW.TXT"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder + "/new.txt"));
    // The two checks tell the names apart only on a file system that distinguishes case. On one
    // that does not, NEW.TXT would be found as well.
    EXPECT_FALSE(std::filesystem::exists(folder + "/NEW.TXT"));
    ASSERT_EQ(execute_command("set fcase asis"), 0);
    // With ASIS the same command keeps the typed case, so the lowering above came from the setting
    // and not from SAVE.
    EXPECT_EQ(execute_command("save " + folder + "/Kept.TXT"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder + "/Kept.TXT"));
    std::filesystem::remove_all(folder);
}

TEST_F(OptionEffectTest, NovalueMakesAnUnsetVariableAnError) {
    // In REXX a variable that was never assigned has its own name in upper case as its value, so
    // without the option this is no error.
    EXPECT_EQ(run("say unset"), "UNSET");
    ASSERT_EQ(execute_command("set novalue on"), 0);
    // Column 5 is where the variable starts: "say" and the blank take columns 1 to 4. The message
    // carries the macro's name, so it changes if run() uses another one.
    EXPECT_EQ(run("say unset"), "Macro \"t\" line 1 col 5 - Error 125: Uninitialized variable; NOVALUE ON");
}

TEST_F(OptionEffectTest, SelectedLevelsDecideWhatDisplayShows) {
    // Takes the last line, unlike the query helper of the table walk, which takes the first. It
    // returns an empty string if the command wrote nothing.
    auto said = [](const std::string& command) {
        console().clear();
        execute_command(command);
        return console().empty() ? std::string() : console().back();
    };
    // SELECT counts its lines from the current one, so this decides which lines get the level.
    ASSERT_EQ(execute_command(":1"), 0);
    ASSERT_EQ(execute_command("set select 1 2"), 0);   // lines 1 and 2
    // Line 1 left the scope of DISPLAY 0 0: the current line moved on to line 3,
    // the only one in scope.
    EXPECT_EQ(said("query line"), "line 3");
    EXPECT_EQ(said("query select"), "select 0 1");
    // One line is in scope, and the current line is the first of those.
    EXPECT_EQ(said("query nbscope"), "nbscope 1 1");
    ASSERT_EQ(execute_command("set display 1"), 0);
    // Nine characters cover the name and the count. The second figure is not compared, as it
    // depends on where the current line went.
    EXPECT_EQ(said("query nbscope").substr(0, 9), "nbscope 2");
    // Levels 0 to 1 take in all three lines again.
    ASSERT_EQ(execute_command("set display 0 1"), 0);
    EXPECT_EQ(said("query nbscope").substr(0, 9), "nbscope 3");
}

TEST_F(OptionEffectTest, ExtractPassesTheTextAfterTheNameToTheOption) {
    // The 1 is the shortest length that is accepted, so "l" would do for "ll". The next synonym
    // has its own line-end character, which lets one definition hold two commands, "top" and "down
    // 1".
    ASSERT_EQ(execute_command("set synonym ll 1 locate"), 0);
    ASSERT_EQ(execute_command("set synonym linend # tt 2 top#down 1"), 0);
    ASSERT_EQ(execute_command("define mq say 'one line'"), 0);
    execute_command("set lastop locate /b/");
    struct Case {
        const char* name;
        const char* stem;
        // An entry that was not set says its own name, as unset REXX variables do.
        // "0|2|...|...|SYNONYM.3" therefore reads as return code 0, a count of 2, two items and no
        // third.
        const char* said;  // rc, then stem.0 to stem.3
    } cases[] = {
        {"synonym *", "SYNONYM", "0|2|ll 1 locate|tt 2 linend # top#down 1|SYNONYM.3"},
        {"SYN", "SYNONYM", "0|1|ON|SYNONYM.2|SYNONYM.3"},
        {"macro mq", "MACRO", "0|3|define|mq|say 'one line'"},
        {"lastop  locate", "LASTOP", "0|1|/b/|LASTOP.2|LASTOP.3"},
        {"lastkey 1", "LASTKEY", "0|5|||0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stem = c.stem;
        // The loop runs to 3 whatever the count is, so entries past the count are shown as well.
        // The return code is saved first, straight after EXTRACT. "lastkey 1" has five items, of
        // which three are seen: two empty ones and a 0.
        const std::string macro = "'extract /" + std::string(c.name) + "/'; s = rc; do i = 0 to 3; s = s || '|' || " +
                                  stem + ".i; end; say s";
        // "SYN" comes after "synonym *" and still shows SYNONYM.2 as unset, so one run's variables
        // must not be carried into the next.
        EXPECT_EQ(run(macro), c.said);
    }
    // An operand the option does not take, or does not use up, stops the list
    // there: the names after it are not extracted.
    for (const char* bad : {"zone 1", "synonym * x", "synonym x", "lastkey 9", "macro"}) {
        SCOPED_TRACE(bad);
        // size.0 gets a known value first. For "zone 1" the macro says "5 1 zone 1 no": return
        // code 5, one entry in the extract stem, the text that was refused, and size.0 as it was,
        // because SIZE was not reached.
        EXPECT_EQ(run("size.0 = 'no'; 'extract /" + std::string(bad) + "/size/'; say rc extract.0 extract.1 size.0"),
                  std::string("5 1 ") + bad + " no");
    }
}

// MACRO, COLOR and LASTOP name what MODIFY writes in an operand: the command
// that sets it again as it is.
TEST_F(OptionEffectTest, ModifyWithAnOperandWritesTheCommandForWhatItNames) {
    ASSERT_EQ(execute_command("define mq say 'one line'"), 0);
    ASSERT_EQ(execute_command("set color cmdline red on white"), 0);
    ASSERT_EQ(execute_command("set lastop change /a/b/"), 0);
    // The operand can be in another case or cut short: "MQ" finds mq and "cm" finds CMDLINE. "c"
    // means CHANGE, although CLOCATE and COUNT begin with it too. TFIND was given no operand in
    // this test, so its command ends after the name.
    const std::pair<const char*, const char*> cases[] = {
        {"macro MQ", "define mq say 'one line'"},
        {"color cm", "set color cmdline red on white"},
        {"lastop c", "set lastop change /a/b/"},
        {"lastop tfind", "set lastop tfind"},
    };
    for (const auto& [operands, command] : cases) {
        SCOPED_TRACE(operands);
        ASSERT_EQ(execute_command(std::string("modify ") + operands), 0);
        EXPECT_EQ(current_view().command_line, command);
        // What MODIFY wrote sets it again as it was.
        ASSERT_EQ(execute_command(current_view().command_line), 0);
        // Asking again after the command was run shows that running it did not alter what it
        // describes. If anything were lost on the way, the second text would differ from the
        // first.
        ASSERT_EQ(execute_command(std::string("modify ") + operands), 0);
        EXPECT_EQ(current_view().command_line, command);
    }
    // A known text, so that a refusal which empties or overwrites the command line is noticed. The
    // line has to survive each of the refused forms in turn.
    current_view().command_line = "kept";
    for (const char* refused : {"macro nosuch", "macro mq x", "macro", "color", "color nosuch", "color cmdline x",
                                "lastop", "lastop jump"}) {
        SCOPED_TRACE(refused);
        EXPECT_NE(execute_command(std::string("modify ") + refused), 0);
        EXPECT_EQ(current_view().command_line, "kept");
    }
}

// These commands go through execute_command_text, which keeps the last command for "=" to repeat.
// SET and QUERY of "=" must not be kept themselves, or they would replace the very value they set
// or show.
TEST_F(OptionEffectTest, SetAndQueryOfTheLastCommandLeaveIt) {
    ASSERT_EQ(execute_command_text("set = locate /c/", true), 0);
    // The operand is stored, not the SET command that carried it.
    EXPECT_EQ(current_view().last_command, "locate /c/");
    console().clear();
    ASSERT_EQ(execute_command_text("query =", true), 0);
    ASSERT_FALSE(console().empty());
    // The answer is read from the last line, and the check before it keeps that from touching an
    // empty console.
    EXPECT_EQ(console().back(), "= locate /c/");
    EXPECT_EQ(current_view().last_command, "locate /c/");
    ASSERT_EQ(execute_command_text("=", true), 0);
    // "=" ran the stored LOCATE /c/, and "c" is the third line of the file. Setting the value
    // alone does not run it.
    EXPECT_EQ(current_view().current, 3);
    // Any other command typed is the last command as before.
    ASSERT_EQ(execute_command_text("query zone", true), 0);
    EXPECT_EQ(current_view().last_command, "query zone");
}

TEST_F(OptionEffectTest, SysrcIsTheExitCode) {
    ASSERT_EQ(execute_command("set sysrc 17"), 0);
    // The number goes straight into the editor's settings. 255 is the largest that is taken, as
    // the table's row has 256 refused.
    EXPECT_EQ(editor_settings().exit_code, 17);
}

}  // namespace
}  // namespace virno
