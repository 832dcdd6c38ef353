// The SOS operation table.
#include "editor/input/sos_table.hh"

#include "editor/core/keyword_lookup.hh"

namespace virno {
namespace {

using S = SosOp;
constexpr SosRow rows[] = {
    {"abort", 5, S::abort, "ends the editor at once with exit code 4"},
    {"addline", 3, S::addline, "same as lineadd"},
    {"alarm", 1, S::alarm, "beeps"},
    {"beep", 4, S::beep, "beeps"},
    {"blankdown", 6, S::blankdown, "current line down to the next blank line"},
    {"blankup", 6, S::blankup, "current line up to the previous blank line"},
    {"blockend", 6, S::blockend, "current line and cursor to the end of the block"},
    {"blockstart", 6, S::blockstart, "current line and cursor to the start of the block"},
    {"bottomedge", 7, S::bottomedge, "cursor to the lowest row showing a line"},
    {"cdn", 2, S::cdn, "cursor down"},
    {"check", 5, S::check, "checksum of the field and balance warnings"},
    {"cleft", 2, S::cleft, "cursor one column left"},
    {"cright", 2, S::cright, "cursor one column right"},
    {"cup", 2, S::cup, "cursor one row up"},
    {"current", 4, S::current, "cursor to the current-line row"},
    {"cursoradjust", 7, S::cursoradjust, "field text shifted to the cursor column"},
    {"delback", 5, S::delback, "deletes the character left of the cursor"},
    {"delbegin", 6, S::delbegin, "deletes from the field start to the cursor"},
    {"delchar", 4, S::delchar, "deletes the character at the cursor"},
    {"delend", 4, S::delend, "deletes from the cursor to the field end"},
    {"delline", 4, S::delline, "deletes the cursor line"},
    {"delword", 4, S::delword, "deletes the word at the cursor"},
    {"doprefix", 5, S::doprefix, "runs the pending prefix commands"},
    {"endchar", 4, S::endchar, "cursor after the last non-blank"},
    {"endword", 4, S::endword, "cursor to the end of the word"},
    {"errorbeep", 9, S::errorbeep, "beeps when BEEP is ON"},
    {"execute", 2, S::execute, "runs the command line"},
    {"firstchar", 7, S::firstchar, "cursor to the first non-blank"},
    {"firstcol", 7, S::firstcol, "cursor to column 1 of the field"},
    {"instab", 6, S::instab, "inserts blanks up to the next tab stop"},
    {"leftedge", 5, S::leftedge, "cursor to the first column of the field"},
    {"lineadd", 5, S::lineadd, "adds a blank line after the cursor line"},
    {"linedel", 5, S::linedel, "same as delline"},
    {"makecurr", 8, S::makecurr, "cursor line becomes the current line"},
    {"marginl", 7, S::marginl, "cursor to the left margin"},
    {"marginr", 7, S::marginr, "cursor to the right margin"},
    {"mousebeep", 9, S::mousebeep, "beeps with the mouse beep settings"},
    {"parindent", 6, S::parindent, "cursor to the paragraph indent"},
    {"prefix", 3, S::prefix, "cursor to the prefix area"},
    {"qcmnd", 2, S::qcmnd, "clears the command line and goes there"},
    {"restore", 7, S::restore, "cursor back to the saved line and column"},
    {"restorecol", 8, S::restorecol, "cursor back to the saved column"},
    {"restoreline", 8, S::restoreline, "cursor back to the saved line"},
    {"retrieveb", 8, S::retrieveb, "previous remembered command"},
    {"retrievef", 9, S::retrievef, "next remembered command"},
    {"rightedge", 6, S::rightedge, "cursor to the last column of the field"},
    {"save", 4, S::save, "saves cursor line and column"},
    {"savecol", 5, S::savecol, "saves the cursor column"},
    {"saveline", 5, S::saveline, "saves the cursor line"},
    {"setcolptr", 7, S::setcolptr, "column pointer to the cursor column"},
    {"setleftm", 4, S::setleftm, "left margin to the cursor column"},
    {"settab", 6, S::settab, "adds a tab stop at the cursor column"},
    {"startword", 6, S::startword, "cursor to the start of the word"},
    {"tabb", 4, S::tabb, "cursor to the previous tab stop"},
    {"tabcmd", 4, S::tabcmd, "cursor to the command line"},
    {"tabcmdb", 7, S::tabcmdb, "cursor to the previous window's command line"},
    {"tabcmdf", 7, S::tabcmdf, "cursor to the next window's command line"},
    {"tabf", 3, S::tabf, "cursor to the next tab stop"},
    {"tabfieldb", 9, S::tabfieldb, "cursor to the previous field"},
    {"tabfieldf", 8, S::tabfieldf, "cursor to the next field"},
    {"tabwordb", 8, S::tabwordb, "cursor to the previous word"},
    {"tabwordf", 7, S::tabwordf, "cursor to the next word"},
    {"topedge", 4, S::topedge, "cursor to the highest row showing a line"},
};

}  // namespace

std::span<const SosRow> sos_table() { return rows; }

int find_sos(std::string_view word) { return lookup_keyword_any_case(std::span<const SosRow>(rows), word); }

}  // namespace virno
