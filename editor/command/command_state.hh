// The command processor's records of editor state, and the way back to the state
// a new run starts in. The records live with their concepts:
//   executor_state()     ExecutorState: the innermost CommandContext, the history,
//                        the remembered operands, the previous rc
//   parse_cursor()       ParseCursor: the parse position over the operands
//   target.cc            the remembered string target and the found highlight
//   synonym_table()      the synonyms SET SYNONYM defined
//   startup_options()    the options the process was started with
// and the hooks other layers install: set_executor_hooks(), set_target_block_source().
#pragma once

namespace virno {

// Puts every record above back to its start-up value and takes the installed
// hooks away. The command rows the program installed stay.
void reset_command_state();

}  // namespace virno
