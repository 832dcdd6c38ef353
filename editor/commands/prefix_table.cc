// The prefix command table. A doubled name is the block form of its single one
// and must be typed whole, so that one letter never names both.
#include "editor/commands/prefix_table.hh"

#include "editor/core/keyword_lookup.hh"

namespace virno {
namespace {

using namespace prefix_props;
using C = PrefixCommand;

constexpr PrefixRow kPrefixRows[] = {
    {"\"", 1, number, C::duplicate},                                  // duplicate the line n times
    {"\"\"", 2, number | block, C::duplicate_block},                  // duplicate a block n times
    {".", 1, word, C::name_line},                                     // SET POINT .name on the line
    {"/", 1, number, C::make_current},                                // the current line (column n)
    {"<", 1, number, C::shift_left},                                  // shift n columns left
    {"<<", 2, number | block, C::shift_left_block},                   // shift a block left
    {">", 1, number, C::shift_right},                                 // shift n columns right
    {">>", 2, number | block, C::shift_right_block},                  // shift a block right
    {"a", 1, number | shadow, C::add},                                // add n blank lines after
    {"c", 1, number | star, C::copy},                                 // n lines to copy
    {"cc", 2, no_number | block, C::copy_block},                      // a block to copy
    {"d", 1, number | star, C::delete_lines},                         // delete n lines
    {"dd", 2, no_number | block, C::delete_block},                    // delete a block
    {"f", 1, no_number | shadow, C::following},                       // destination: after
    {"i", 1, number | shadow, C::insert},                             // same as a
    {"m", 1, number | star, C::move},                                 // n lines to move
    {"mm", 2, no_number | block, C::move_block},                      // a block to move
    {"p", 1, no_number | shadow, C::preceding},                       // destination: before
    {"s", 1, number | star | negative | shadow, C::show},             // show excluded lines
    {"scale", 5, no_number, C::scale},                                // the scale on this row
    {"tabl", 4, no_number, C::tabline},                               // the tab line on this row
    {"x", 1, number | star, C::exclude},                              // exclude n lines
    {"xx", 2, no_number | block, C::exclude_block},                   // exclude a block
};

}  // namespace

std::span<const PrefixRow> prefix_command_table() { return kPrefixRows; }

int lookup_prefix_command(std::string_view word) { return lookup_keyword(kPrefixRows, word); }

}  // namespace virno
