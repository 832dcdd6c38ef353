// The SOS operation table: a row for each name, pointing at its operation.
#include "editor/input/sos_table.hh"

#include "editor/core/keyword_lookup.hh"
#include "editor/input/sos_operations.hh"

namespace virno {
namespace {

// Maps each operation word to a plain function without arguments or result. A word is turned into
// a row index by find_sos, and the same index into sos_table gives the function to run and its
// help line. Both work on this one array, so an index fits either. Some operations have two rows,
// such as addline and lineadd, which share a function. The number in a row is the fewest letters
// accepted, and it settles which of several similar names a short word means: "tab" is tabf, since
// tabb needs four letters, and "tabfield" is tabfieldf, since tabfieldb needs nine.
constexpr SosRow rows[] = {
    {"abort", 5, sos_abort, "ends the editor at once with exit code 4"},
    {"addline", 3, sos_lineadd, "same as lineadd"},
    {"alarm", 1, sos_beep, "beeps"},
    {"beep", 4, sos_beep, "beeps"},
    {"blankdown", 6, sos_blankdown, "current line down to the next blank line"},
    {"blankup", 6, sos_blankup, "current line up to the previous blank line"},
    {"blockend", 6, sos_blockend, "current line and cursor to the end of the block"},
    {"blockstart", 6, sos_blockstart, "current line and cursor to the start of the block"},
    {"bottomedge", 7, sos_bottomedge, "cursor to the lowest row showing a line"},
    {"cdn", 2, sos_cdn, "cursor down"},
    {"check", 5, sos_check, "checksum of the field and balance warnings"},
    {"cleft", 2, sos_cleft, "cursor one column left"},
    {"cright", 2, sos_cright, "cursor one column right"},
    {"cup", 2, sos_cup, "cursor one row up"},
    {"current", 4, sos_current, "cursor to the current-line row"},
    {"cursoradjust", 7, sos_cursoradjust, "field text shifted to the cursor column"},
    {"delback", 5, sos_delback, "deletes the character left of the cursor"},
    {"delbegin", 6, sos_delbegin, "deletes from the field start to the cursor"},
    {"delchar", 4, sos_delchar, "deletes the character at the cursor"},
    {"delend", 4, sos_delend, "deletes from the cursor to the field end"},
    {"delline", 4, sos_linedel, "deletes the cursor line"},
    {"delword", 4, sos_delword, "deletes the word at the cursor"},
    {"doprefix", 5, sos_doprefix, "runs the pending prefix commands"},
    {"endchar", 4, sos_endchar, "cursor after the last non-blank"},
    {"endword", 4, sos_endword, "cursor to the end of the word"},
    {"errorbeep", 9, sos_errorbeep, "beeps when BEEP is ON"},
    {"execute", 2, sos_execute, "runs the command line"},
    {"firstchar", 7, sos_firstchar, "cursor to the first non-blank"},
    {"firstcol", 7, sos_firstcol, "cursor to column 1 of the field"},
    {"instab", 6, sos_instab, "inserts blanks up to the next tab stop"},
    {"leftedge", 5, sos_leftedge, "cursor to the first column of the field"},
    {"lineadd", 5, sos_lineadd, "adds a blank line after the cursor line"},
    {"linedel", 5, sos_linedel, "same as delline"},
    {"makecurr", 8, sos_makecurr, "cursor line becomes the current line"},
    {"marginl", 7, sos_marginl, "cursor to the left margin"},
    {"marginr", 7, sos_marginr, "cursor to the right margin"},
    {"mousebeep", 9, sos_mousebeep, "beeps with the mouse beep settings"},
    {"parindent", 6, sos_parindent, "cursor to the paragraph indent"},
    {"prefix", 3, sos_prefix, "cursor to the prefix area"},
    {"qcmnd", 2, sos_qcmnd, "clears the command line and goes there"},
    {"restore", 7, sos_restore, "cursor back to the saved line and column"},
    {"restorecol", 8, sos_restorecol, "cursor back to the saved column"},
    {"restoreline", 8, sos_restoreline, "cursor back to the saved line"},
    {"retrieveb", 8, sos_retrieveb, "previous remembered command"},
    {"retrievef", 9, sos_retrievef, "next remembered command"},
    {"rightedge", 6, sos_rightedge, "cursor to the last column of the field"},
    {"save", 4, sos_save, "saves cursor line and column"},
    {"savecol", 5, sos_savecol, "saves the cursor column"},
    {"saveline", 5, sos_saveline, "saves the cursor line"},
    {"setcolptr", 7, sos_setcolptr, "column pointer to the cursor column"},
    {"setleftm", 4, sos_setleftm, "left margin to the cursor column"},
    {"settab", 6, sos_settab, "adds a tab stop at the cursor column"},
    {"startword", 6, sos_startword, "cursor to the start of the word"},
    {"tabb", 4, sos_tabb, "cursor to the previous tab stop"},
    {"tabcmd", 4, sos_tabcmd, "cursor to the command line"},
    {"tabcmdb", 7, sos_tabcmdb, "cursor to the previous window's command line"},
    {"tabcmdf", 7, sos_tabcmdf, "cursor to the next window's command line"},
    {"tabf", 3, sos_tabf, "cursor to the next tab stop"},
    {"tabfieldb", 9, sos_tabfieldb, "cursor to the previous field"},
    {"tabfieldf", 8, sos_tabfieldf, "cursor to the next field"},
    {"tabwordb", 8, sos_tabwordb, "cursor to the previous word"},
    {"tabwordf", 7, sos_tabwordf, "cursor to the next word"},
    {"topedge", 4, sos_topedge, "cursor to the highest row showing a line"},
};

}  // namespace

// The span refers to the array itself, which lasts as long as the program, so callers may keep it.
// Row order is part of what they see: adding a row shifts the index of each row after it, so an
// index should not be stored as a lasting identity for an operation.
std::span<const SosRow> sos_table() { return rows; }

// The result must be tested for -1 before it indexes sos_table. "Retrieve" gives the row of
// retrieveb, whose minimum is eight letters, while "cursor" gives -1: cursoradjust needs seven
// letters, and neither cup nor current begins that way. A new row needs its place in the name
// order and a minimum long enough that no short form also fits another row.
int find_sos(std::string_view word) { return lookup_keyword_any_case(std::span<const SosRow>(rows), word); }

}  // namespace virno
