// The SET, QUERY and EXTRACT parts the option rows (option_rows.cc) point at,
// one group per source file. A `set_` function taking the draft reads its
// operands into the copies of the records; one taking nothing changes the live
// records itself. A `query_` function gives the items; an `answer_` function is
// QUERY's own answer (true when it answered).
#pragma once

#include "editor/command/option_table.hh"

namespace virno {

// command_options.cc: the options of typing and running commands.
void set_equal_sign();  // =
OptionItems query_equal_sign();
bool answer_equal_sign();  // QUERY = leaves the last command as it was
void set_insertmode(SettingsDraft& d);
OptionItems query_insertmode();
void set_lastop();
OptionItems query_lastop();
bool answer_lastop();
OptionItems extract_lastop();  // EXTRACT /LASTOP family/
std::string modify_lastop();   // MODIFY LASTOP family
void set_linend(SettingsDraft& d);
OptionItems query_linend();
void set_synonym();
OptionItems query_synonym();
bool answer_synonym();  // QUERY SYNONYM *
OptionItems extract_synonyms();  // EXTRACT /SYNONYM */
void set_sysrc(SettingsDraft& d);
OptionItems query_sysrc();

// debugging_options.cc: the debugging window.
void set_debugging();
OptionItems query_debugging();
// A trace setting as a trace word ("?r", "n", "off").
std::string trace_setting_word(uint16_t setting);

// dir_options.cc: directory listings and the printer.
void set_defsort(SettingsDraft& d);
OptionItems query_defsort();
OptionItems query_dirfileid();
void set_dirformat(SettingsDraft& d);
OptionItems query_dirformat();
void set_printer(SettingsDraft& d);
OptionItems query_printer();

// file_options.cc: the file's settings and how files are read, written and named.
void set_autosave(SettingsDraft& d);
OptionItems query_autosave();
void set_backup(SettingsDraft& d);
OptionItems query_backup();
void set_eapreserve(SettingsDraft& d);
OptionItems query_eapreserve();
void set_eofin(SettingsDraft& d);
OptionItems query_eofin();
void set_eofout(SettingsDraft& d);
OptionItems query_eofout();
void set_eolin(SettingsDraft& d);
OptionItems query_eolin();
void set_eolout(SettingsDraft& d);
OptionItems query_eolout();
void set_fcase(SettingsDraft& d);
OptionItems query_fcase();
void set_fileid();
OptionItems query_fileid();
void set_fext();  // also FTYPE
OptionItems query_fext();
void set_fmode();
OptionItems query_fmode();
void set_fname();
OptionItems query_fname();
void set_fpath();
OptionItems query_fpath();
void set_lrecl(SettingsDraft& d);
OptionItems query_lrecl();
void set_recfm(SettingsDraft& d);
OptionItems query_recfm();
void set_sharing(SettingsDraft& d);
OptionItems query_sharing();
void set_tabsin(SettingsDraft& d);
OptionItems query_tabsin();
void set_tabsout(SettingsDraft& d);
OptionItems query_tabsout();
void set_trailing(SettingsDraft& d);
OptionItems query_trailing();

// lineflag_option.cc: SET LINEFLAG, the line flags of a target's lines.
void set_lineflag();

// view_options.cc: the view's settings that searching, typing and showing read.
void set_arbchar(SettingsDraft& d);
OptionItems query_arbchar();
void set_autoscroll(SettingsDraft& d);
OptionItems query_autoscroll();
void set_case(SettingsDraft& d);
OptionItems query_case();
void set_curline(SettingsDraft& d);
OptionItems query_curline();
OptionItems extract_curline();
void set_display();
OptionItems query_display();
void set_inputmode(SettingsDraft& d);
OptionItems query_inputmode();
void set_margins(SettingsDraft& d);
OptionItems query_margins();
void set_newlines(SettingsDraft& d);
OptionItems query_newlines();
void set_range();
OptionItems query_range();
void set_scope();
OptionItems query_scope();
void set_tabs(SettingsDraft& d);
OptionItems query_tabs();
void set_trunc(SettingsDraft& d);
OptionItems query_trunc();
void set_word(SettingsDraft& d);
OptionItems query_word();
void set_zone(SettingsDraft& d);
OptionItems query_zone();

// display_option_parts.cc: the display's switches, fields of EditorSettings
// that the display reads, and QUERY COLOR's one message per area. The plain
// ON/OFF ones query with query_on_off.
void set_blink();
void set_charset();
OptionItems query_charset();
void set_border();
OptionItems query_border();
void set_clock();
bool answer_color();
std::string modify_color();  // MODIFY COLOR area
void set_hexdisplay();
void set_monitor();
OptionItems query_monitor();
void set_retrace(SettingsDraft& d);
OptionItems query_retrace();
void set_pscreen();
OptionItems query_pscreen();
void set_scrollbar();
OptionItems query_scrollbar();
void set_shiftstate();
void set_topview();

// layout_options.cc: the rows of the window and the screen, and HIGHLIGHT.
void set_cmdline(SettingsDraft& d);
OptionItems query_cmdline();
void set_highlight(SettingsDraft& d);
OptionItems query_highlight();
void set_msgline(SettingsDraft& d);
OptionItems query_msgline();
void set_prefix(SettingsDraft& d);
OptionItems query_prefix();
bool answer_prefix();  // QUERY PREFIX SYNONYM (prefix_commands.cc)
void set_scale(SettingsDraft& d);
OptionItems query_scale();
void set_statusline();
OptionItems query_statusline();
void set_tabline(SettingsDraft& d);
OptionItems query_tabline();

// editor_options.cc: BEEP, CURSORSHAPE, FORMAT, KEYBOARD, MACROPATH, PATH, ALT.
void set_alt();
void set_beep(SettingsDraft& d);
OptionItems query_beep();
void set_cursorshape(SettingsDraft& d);
OptionItems query_cursorshape();
void set_format(SettingsDraft& d);
OptionItems query_format();
void set_keyboard(SettingsDraft& d);
OptionItems query_keyboard();
void set_macropath(SettingsDraft& d);
OptionItems query_macropath();
void set_path(SettingsDraft& d);
OptionItems query_path();

// point_option.cc: names of lines.
void set_point();
OptionItems query_point();
bool answer_point();  // QUERY POINT *

// select_option.cc: selection levels.
void set_select();
OptionItems query_select();

// undo_options.cc: the undo log's limits and what it holds.
void set_undoing();
OptionItems query_undoing();
OptionItems query_undo();

// query_options.cc: the options that are only queried, and ALT.
OptionItems query_alt();
OptionItems query_column();
OptionItems query_defprofile();
OptionItems query_efileid();
OptionItems query_eof();
OptionItems query_filestatus();
OptionItems query_isa();
OptionItems query_lastkey();
bool answer_lastkey();  // QUERY LASTKEY n
OptionItems extract_lastkey();  // EXTRACT /LASTKEY n/
OptionItems query_lastmsg();
OptionItems query_lastrc();
OptionItems query_length();
OptionItems query_line();
OptionItems query_nbfile();
OptionItems query_size();
OptionItems query_tof();
OptionItems query_vershift();
OptionItems query_version();
OptionItems query_width();
OptionItems query_no_items();  // CURRENT, FOCUS
OptionItems query_directory();
bool answer_directory();  // a drive operand is refused
OptionItems query_eol();
OptionItems query_flscreen();
OptionItems query_lscreen();
OptionItems query_memory();
OptionItems query_nbscope();
OptionItems query_opmode();
OptionItems query_opsys();
OptionItems query_rexxversion();
OptionItems extract_rexxversion();
OptionItems query_ring();
// The block: its type, first line and column, last line and column, fileid.
OptionItems query_block();
bool answer_ring();
OptionItems query_time();
OptionItems extract_time();
OptionItems query_tol();
OptionItems query_fieldword();
OptionItems query_focusword();
OptionItems query_lineflag();
OptionItems query_target();

// macro_options.cc: QUERY MACRO name.
OptionItems query_macro();
OptionItems extract_macro();
std::string modify_macro();
bool answer_macro();

// mouse_options.cc: the mouse's options.
void set_mouse();
OptionItems query_mouse();
void set_mousebeep(SettingsDraft& d);
OptionItems query_mousebeep();
void set_mousetext();
OptionItems query_mousetext();
OptionItems extract_mousetext();  // the bar's text itself
void set_drag();
OptionItems query_drag();
OptionItems query_click();

}  // namespace virno
