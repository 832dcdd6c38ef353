// The commands of the input subsystem: SOS (cursor and field operations),
// TEXT (typing into the cursor field), DEFINE of keys and READV. Handlers
// take no arguments: they read the operands from the parse cursor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/input/key_table.hh"

namespace virno {

class VariableAccess;

void cmd_sos();
void cmd_readv();

// The line input of READV CMDLINE and PULL: `initial` waits on the command
// line for editing, keys run as typed until Enter there, and `line` is the
// line as entered. Raises "Command line unavailable" without a command line.
bool read_command_line_input(std::string initial, std::string& line);

// The five items READV KEY sets (READV.1 to READV.5) for a key event.
std::vector<std::string> key_event_items(const KeyEvent& event);
// QUERY LASTKEY [n]: the items of the n-th most recent key (1 to 8).
std::vector<std::string> query_lastkey_items(int n);
// QUERY FIELD: the cursor field's text (up to the truncation column), the
// character under the cursor (a blank past its end), the cursor column.
std::vector<std::string> query_field_items();
// QUERY FIELDWORD: the word at the cursor in the cursor field (empty off a word).
std::vector<std::string> query_fieldword_items();

// Runs one SOS operation by name (as SOS does for each operand).
void run_sos_operation(std::string_view word);

// Types text into the cursor field at the cursor, in insert or overtype
// mode, moving the cursor on; false when the field takes no typing.
bool type_into_field(std::string_view text);

// The variables of the macro whose command clause is running, for READV;
// the macro host sets them around each command clause.
void set_command_clause_variables(VariableAccess* variables);
VariableAccess* clause_variables();
bool in_macro_command();

}  // namespace virno
