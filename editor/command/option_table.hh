// The option table: every SET/QUERY option with its minimum abbreviation, its
// flags, the record its value lives in, and its SET, QUERY and EXTRACT parts.
// The rows name functions of the layers above, so they are installed from the
// top; this file keeps their lookup and the run-time STATUS CHANGED marks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace virno {

enum OptionFlag : uint8_t {
    kOptDirect = 0x01,     // the handler changes the live records (no copy and commit)
    kOptLayout = 0x02,     // changes the window's layout
    kOptQueryOnly = 0x04,  // SET is error 1; never an implied SET
    kOptStatus = 0x08,     // STATUS lists it
    kOptChanged = 0x10,    // SET since the editor started: run-time state, never in a row
    kOptNoStatus = 0x20,   // STATUS never lists it
    kOptDisplay = 0x80,    // changes how lines are shown
};

enum class OptionRecord : uint8_t { Editor, File, View, Query };

// The copies of the three settings records that SET parses operands into
// (editor/commands/option_values.hh).
struct SettingsDraft;

// An option's value as items, in SET syntax with keywords in lower case.
using OptionItems = std::vector<std::string>;

// SET's part. `draft` reads the operands into the copies, which SET writes back
// once every operand was accepted (unless the row is kOptDirect); `live` checks
// its own operands and then changes the live records itself. With neither,
// SET of the option is not built yet.
struct OptionSet {
    void (*draft)(SettingsDraft& draft) = nullptr;
    void (*live)() = nullptr;
    bool without_operands = false;  // SET NAME alone is valid (=: the last command becomes empty)
};

// QUERY's part, which EXTRACT, MODIFY and STATUS read too. Without `items`,
// QUERY of the option is not built yet.
struct OptionQuery {
    OptionItems (*items)() = nullptr;
    // QUERY's own answer, for an option whose QUERY takes operands or shows
    // more than one message: true when it answered, false to show the items.
    bool (*answer)() = nullptr;
    bool without_file = false;  // answered with an empty ring too (NBFILE)
};

// EXTRACT's part: the stem, and whether the items are names and texts (kept as
// they are) rather than keywords (upper case in EXTRACT).
struct OptionExtract {
    const char* stem = nullptr;  // nullptr: the option's name in upper case
    bool texts = false;
    uint32_t text_items = 0;  // bit i: item i+1 is a text among keywords (ARBCHAR's characters)
    // EXTRACT's own items when it gives more than QUERY (CURLINE), already as
    // EXTRACT shows them; nullptr: QUERY's items.
    OptionItems (*items)() = nullptr;
    // The items of EXTRACT /NAME operand/ or of a query function given an
    // argument, already as EXTRACT shows them: the operand is read from the
    // parse position (MACRO's name). nullptr: the option takes no operand.
    OptionItems (*with_operand)() = nullptr;
};

// What MODIFY makes of the items.
enum class OptionModify : uint8_t {
    Items,     // "set NAME item item ..."
    Lines,     // each item written as a line target ":n" (RANGE)
    Refused,   // error 1 (RING)
    Operand,   // MODIFY NAME operand: the row's `modify_with_operand` writes the command
};

struct OptionEntry {
    const char* name;  // lower case
    uint8_t min_abbrev;
    uint8_t flags;     // OptionFlag bits
    OptionRecord record;
    OptionSet set = {};
    OptionQuery query = {};
    OptionExtract extract = {};
    OptionModify modify = OptionModify::Items;
    // With OptionModify::Operand: reads the operand (MACRO's name, COLOR's
    // area, LASTOP's family) and gives the command that sets what it names.
    std::string (*modify_with_operand)() = nullptr;
};

// The rows the program installed: the 146 options, sorted by name in byte
// order (empty before install_option_table). Installing clears the marks.
void install_option_table(std::span<const OptionEntry> rows);
std::span<const OptionEntry> option_table();

// The row index for a lower-case option word, or kNoKeyword.
int lookup_option(std::string_view word);
int option_index(std::string_view full_name);

bool option_settable(int index);

// SET since the editor started (STATUS CHANGED).
void mark_option_changed(int index);
// A new run: no option SET since start.
void clear_option_marks();
bool option_changed(int index);
// The row's flags with kOptChanged when the option was SET since start.
uint8_t option_flags(int index);

}  // namespace virno
