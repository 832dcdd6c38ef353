// The SOS operations: names with minimum abbreviations, one lookup.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace virno {

enum class SosOp : uint8_t {
    abort, addline, alarm, beep, blankdown, blankup, blockend, blockstart, bottomedge, cdn,
    check, cleft, cright, cup, current, cursoradjust, delback, delbegin, delchar, delend,
    delline, delword, doprefix, endchar, endword, errorbeep, execute, firstchar, firstcol,
    instab, leftedge, lineadd, linedel, makecurr, marginl, marginr, mousebeep, parindent,
    prefix, qcmnd, restore, restorecol, restoreline, retrieveb, retrievef, rightedge, save,
    savecol, saveline, setcolptr, setleftm, settab, startword, tabb, tabcmd, tabcmdb, tabcmdf,
    tabf, tabfieldb, tabfieldf, tabwordb, tabwordf, topedge,
};

struct SosRow {
    const char* name;
    int min_abbrev;
    SosOp op;
    const char* what;  // one line for the help index
};

// Rows sorted by name.
std::span<const SosRow> sos_table();
// The operation a word names, or -1.
int find_sos(std::string_view word);

}  // namespace virno
