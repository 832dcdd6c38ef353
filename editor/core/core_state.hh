// The core's records of editor state, and the way back to the state a new run
// starts in. The records themselves live with their concepts:
//   ring()              RingState: the files, the windows and the current references
//   editor_settings()   EditorSettings: the editor-wide settings
//   message_state()     MessageState: the global error state and message delivery
//   word_buffer()       WordBuffer: the operand of the next error message
//   recover_stack()     RecoverStack: the last deleted or replaced lines
//   max_line_length()   the maximum line length (start-up option width)
//   run_state.hh        the requests that end the run (SOS ABORT, SIGTERM)
//   undo_log.hh         UndoState: the user action in progress and its snapshot
//   debug_window()      DebugWindow: the debugging window and its lines
// and the hooks other layers install: line_store_hooks(), set_message_host(),
// undo_view_hooks().
#pragma once

namespace virno {

// Frees every file, puts every record above back to its start-up value, clears
// the break flag and takes the installed hooks away (after the ring is freed,
// so that their owners hear of the files that go).
void reset_core_state();

}  // namespace virno
