// Declarations of the command handlers the command table points at, one group per
// source file. A command without a handler here is not available yet.
#pragma once

#include <string_view>

#include "editor/core/line_node.hh"

namespace virno {

// command_commands.cc: commands about commands.
void cmd_repeat_last();  // =
void cmd_recall();       // ?
void cmd_command();
void cmd_synex();
void cmd_nomsg();

// file_commands.cc: saving, quitting, locking, GET and PUT.
void cmd_file();
void cmd_ffile();
void cmd_save();
void cmd_ssave();
void cmd_quit();
void cmd_qquit();
void cmd_cancel();
void cmd_lock();
void cmd_unlock();
// Not a command: the autosave step the executor runs after a command.
void autosave_after_command();
void cmd_get();
void cmd_put();
void cmd_putd();

// move_commands.cc: moving the current line.
void cmd_locate();  // also text that begins with no command word
void cmd_top();
void cmd_bottom();
void cmd_up();
void cmd_down();  // also NEXT

// change_commands.cc, schange.cc: changing and counting strings.
void cmd_change();
void cmd_count();
void cmd_alter();
void cmd_schange();

// search_commands.cc: TFIND, CLOCATE, CFIRST, CLAST and the FIND family.
void cmd_tfind();
void cmd_clocate();
void cmd_cfirst();
void cmd_clast();
void cmd_find();
void cmd_findup();
void cmd_nfind();
void cmd_nfindup();

// select_commands.cc: ALL, MORE, LESS and TAG.
void cmd_all();
void cmd_more();
void cmd_less();
void cmd_tag();

// line_tools.cc: EXPAND, COMPRESS, HEXTYPE and CMATCH.
void cmd_expand();
void cmd_compress();
void cmd_hextype();
void cmd_cmatch();

// scroll_commands.cc: paging and shifting the window.
void cmd_forward();
void cmd_backward();
void cmd_left();
void cmd_right();
void cmd_rgtleft();

// cursor_commands.cc: placing the cursor.
void cmd_cursor();

// column_commands.cc: text at a column of the current line.
void cmd_cappend();
void cmd_cdelete();
void cmd_cinsert();
void cmd_coverlay();
void cmd_creplace();
void cmd_overlay();

// input_mode.cc: adding and replacing lines, input mode.
void cmd_input();
void cmd_replace();

// ring_commands.cc: VIRNO (and XEDIT), editing a file of the ring.
void cmd_virno();

// dir_commands.cc: directory listings.
void cmd_dir();
void cmd_dirappend();
void cmd_dirsort();

// dos_commands.cc: commands of the user's shell.
void cmd_dos();
void cmd_dosnowait();
void cmd_dosquiet();

// file_system_commands.cc: folders and files on disk.
void cmd_chdir();
void cmd_chdrive();
void cmd_rename();
void cmd_erase();

// preserve_restore.cc: settings put aside and brought back.
void cmd_preserve();
void cmd_restore();

// print_commands.cc: printing.
void cmd_print();

// set_query_commands.cc: SET, QUERY and MODIFY.
void cmd_set();
void cmd_query();
void cmd_status();
void cmd_extract();
void cmd_modify();

// HELP and VHELP (help_command.cc).
void cmd_help();
// Whether SET or QUERY of an option is built yet.
bool option_has_set_handler(std::string_view name);
bool option_has_query_handler(std::string_view name);

// undo_commands.cc: UNDO, REDO and RESET.
void cmd_undo();
void cmd_redo();
void cmd_reset();
// What RESET and SORT ask of the marked block and the pending prefix commands,
// installed by their owners (without them nothing is marked or pending).
struct BlockPrefixHooks {
    void (*remove_block)() = nullptr;
    void (*clear_prefix)() = nullptr;
    bool (*prefix_pending)() = nullptr;
    // SORT moved lines first..last of the current file: a block with its first or
    // last line among them is removed, or, for the target BLOCK, set to them.
    void (*lines_sorted)(LineNumber first, LineNumber last, bool target_was_block) = nullptr;
};
BlockPrefixHooks& block_prefix_hooks();

// mark_command.cc: marking the block.
void cmd_mark();

// block_commands.cc: copying and moving blocks and lines, boxes filled.
void cmd_copy();
void cmd_move();
void cmd_overlaybox();
void cmd_fillbox();
void cmd_duplicate();

// case_shift_commands.cc: SHIFT, UPPERCASE and LOWERCASE over a target.
void cmd_shift();
void cmd_uppercase();
void cmd_lowercase();

// line_commands.cc: lines added, deleted, recovered, repeated over and merged.
void cmd_add();
void cmd_delete();
void cmd_recover();
void cmd_repeat();
void cmd_merge();

// paragraph_commands.cc: FLOW, LEFTADJUST, RIGHTADJUST, CENTER.
void cmd_flow();
void cmd_leftadjust();
void cmd_rightadjust();
void cmd_center();

// join_split.cc: JOIN, SPLIT, SPLTJOIN.
void cmd_join();
void cmd_split();
void cmd_spltjoin();

// prefix_commands.cc: LPREFIX.
void cmd_lprefix();

// sort_command.cc: SORT.
void cmd_sort();

// message_commands.cc: text for the message and command lines and the debugging window, REFRESH.
void cmd_msg();
void cmd_emsg();
void cmd_dmsg();
void cmd_cmsg();
void cmd_refresh();

// dialog_commands.cc: boxes that ask the user from a macro.
void cmd_alert();
void cmd_dialog();

}  // namespace virno
