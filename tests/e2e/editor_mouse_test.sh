#!/usr/bin/env bash
# The mouse in a real terminal: tmux hands the SGR reports typed with
# send-keys to the editor as the terminal would. A click on a file row moves
# the cursor there; a drag marks a stream block; a click in the
# scroll bar's trough pages; the wheel scrolls three lines; a click on the
# mouse bar runs its item; an ALERT from a key's macro is answered with the
# keyboard and with the mouse; SET MOUSE OFF hands the mouse to the terminal.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_mouse
seq -f 'line %g' 1 60 > "$E2E_DIR/notes.txt"
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"

# mouse BUTTON-CODE ROW COL [m]: one SGR report, rows and columns from 0.
mouse() { e2e_text $'\e[<'"$1;$(($3 + 1));$(($2 + 1))${4:-M}"; }
click() { mouse 0 "$1" "$2"; mouse 0 "$1" "$2" m; }
row() { e2e_screen | sed -n "$(($1 + 1))p"; }
cursor_at() { e2e_wait_until "the cursor at $1" '[ "$(e2e_cursor)" = "'"$1"'" ]'; }
id_has() { _E2E_ID=$1; e2e_wait_until "id line with $1" 'row 0 | grep -qE "$_E2E_ID"'; }
command() { e2e_keys Home; e2e_text "$1"; e2e_keys Enter; }

# Row 11 is the current line (Top of File), row 13 shows line 2.
click 13 9
cursor_at 9,13
id_has 'Line=2 +Col=10 '
# Beyond the end of a line the cursor still goes to the column clicked.
click 15 30
cursor_at 30,15

# A drag from line 1 to line 3 marks a stream block: the status line shows
# its letter in the last column, and the cursor is where the drag ended.
mouse 0 12 2
mouse 32 14 4
mouse 0 14 4 m
e2e_wait_until "a stream block" 'row 24 | grep -q "S$"'
cursor_at 4,14
command "reset block"
e2e_wait_until "no block" '! row 24 | grep -q "S$"'

# The wheel: three lines a notch (buttons 64 up and 65 down); row 11 shows
# the current line.
current_is() { e2e_wait_until "line $1 current" '[ "$(row 11)" = "line '"$1"'" ]'; }
mouse 65 12 10
current_is 3
mouse 65 12 10
current_is 6
mouse 64 12 10
current_is 3

# The scroll bar: a click in the trough below the slider pages forward, one
# on the up arrow scrolls back one line.
command "set scrollbar on"
e2e_wait_until "the scroll bar" 'row 0 | grep -q "↑$"'
click 20 79
id_has 'Line=[1-9][0-9] '
before=$(row 0 | grep -oE 'Line=[0-9]+')
click 0 79
id_has "Line=$((${before#Line=} - 1)) "
command "set scrollbar off"

# The mouse bar: [Save] writes the file and says so.
command "set mousebar on"
e2e_wait_for "[Move] [Copy] [Delete] [Undo] [Redo]"
col=$(row 24 | grep -ob '\[Save\]' | cut -d: -f1)
rm -f "$E2E_DIR/notes.txt"
click 24 $((col + 2))
e2e_wait_for "Saved"
e2e_wait_file "$E2E_DIR/notes.txt"
[ "$(wc -l < "$E2E_DIR/notes.txt")" = 60 ] || e2e_fail "the saved file has $(wc -l < "$E2E_DIR/notes.txt") lines"
command "set mousebar off"

# ALERT from a key's macro: the box, then the answer by keys and by the mouse.
command "define f5 'alert /Keep going?/ yesnocancel title /Ask/'; 'msg answer' alert.2"
e2e_keys F5
e2e_wait_for "Keep going?"
e2e_wait_for "[ Yes  ]  [  No  ]  [Cancel]"
e2e_keys Tab Enter
e2e_wait_for "answer No"
e2e_keys F5
e2e_wait_for "Keep going?"
line=$(e2e_screen | grep -n 'Cancel\]' | cut -d: -f1)
# The column in characters (the frame's characters are several bytes each).
text=$(e2e_screen | sed -n "${line}p")
prefix=$(LC_ALL=C.UTF-8 bash -c 'p=${1%%"[Cancel]"*}; echo ${#p}' _ "$text")
col=$((prefix + 3))
mouse 0 $((line - 1)) "$col"
mouse 0 $((line - 1)) "$col" m
e2e_wait_for "answer Cancel"

# SET MOUSE OFF gives the mouse back to the terminal (its own selection);
# ON takes it again.
sgr() { _tmux display -t e2e -p '#{mouse_sgr_flag}'; }
command "set mouse off"
e2e_wait_until "mouse reports off" '[ "$(sgr)" = 0 ]'
click 13 9
command "set mouse on"
e2e_wait_until "mouse reports on" '[ "$(sgr)" = 1 ]'

# On a 300x100 terminal a click beyond column 223 (which only SGR reports can
# carry) reaches its cell.
e2e_resize 300 100
e2e_wait_until "the tall screen" 'row 99 | grep -q "^VIRNO"'
click 60 250
cursor_at 250,60
e2e_resize 80 25

command "qquit"
e2e_wait_for "EXIT=0"
e2e_pass
