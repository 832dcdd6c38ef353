// The SOS operations the rows of the SOS table point at, one group per source
// file. Each works on the cursor, its field and the current window.
#pragma once

namespace virno {

// sos_cursor_moves.cc: the cursor along its field and between rows.
void sos_cleft();
void sos_cright();
void sos_firstcol();
void sos_firstchar();
void sos_endchar();
void sos_startword();
void sos_endword();
void sos_tabwordb();
void sos_tabwordf();
void sos_leftedge();
void sos_rightedge();
void sos_marginl();
void sos_marginr();
void sos_parindent();
void sos_prefix();
void sos_cup();
void sos_cdn();
void sos_current();
void sos_topedge();
void sos_bottomedge();

// sos_tabs.cc: the tab keys' moves to tab stops, fields and command lines.
void sos_tabb();
void sos_tabf();
void sos_tabfieldb();
void sos_tabfieldf();
void sos_tabcmd();
void sos_tabcmdb();
void sos_tabcmdf();

// sos_field_edits.cc: changes to the field's text.
void sos_cursoradjust();
void sos_delback();
void sos_delbegin();
void sos_delchar();
void sos_delend();
void sos_delword();
void sos_instab();

// sos_line_operations.cc: lines of the file and the current line.
void sos_lineadd();
void sos_linedel();
void sos_makecurr();
void sos_blankdown();
void sos_blankup();
void sos_blockstart();
void sos_blockend();
void sos_doprefix();

// sos_command_line.cc: the command line and the command history.
void sos_execute();
void sos_qcmnd();
void sos_retrieveb();
void sos_retrievef();

// sos_view_settings.cc: view settings taken from the cursor column.
void sos_setcolptr();
void sos_setleftm();
void sos_settab();

// sos_alerts.cc: beeps, the field's checksum, and the editor's end.
void sos_beep();
void sos_errorbeep();
void sos_mousebeep();
void sos_check();
void sos_abort();

// input_commands.cc, beside the saved position: saving and going back to it.
void sos_save();
void sos_savecol();
void sos_saveline();
void sos_restore();
void sos_restorecol();
void sos_restoreline();

}  // namespace virno
