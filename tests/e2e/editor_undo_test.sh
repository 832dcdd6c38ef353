#!/usr/bin/env bash
# UNDO and REDO with their keys in a real terminal: typing over a line and a
# SORT from the command line are two levels; Ctrl-F1 takes back the sort, then
# the typing, Ctrl-F2 brings the typing back, and the id line counts the levels.
# ("X" sorts before the lower-case letters: bytes are compared.)
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_undo
printf 'delta\nbeta\ngamma\nalpha\n' > "$E2E_DIR/notes.txt"
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"

row() { e2e_screen | sed -n "$(($1 + 1))p"; }
row_is() { e2e_wait_until "row $1 to show '$2'" '[ "$(row '"$1"')" = "'"$2"'" ]'; }
run_command() { e2e_keys Home; e2e_text "$1"; e2e_keys Enter; }

e2e_keys Down Down F7            # the first column of the file's first line
e2e_text 'X'
row_is 12 'Xelta'
run_command 'sort *'
row_is 13 'alpha'
e2e_wait_for "Alt=2,2;2"
e2e_keys C-F1
row_is 13 'beta'
e2e_wait_for "UNDO affected 1 sort(s)"
e2e_wait_for ";1*"
e2e_keys C-F1
row_is 12 'delta'
e2e_wait_for "UNDO affected 1 line(s)"
e2e_keys C-F2
row_is 12 'Xelta'
e2e_wait_for "REDO affected 1 line(s)"
run_command 'file'
e2e_wait_for "EXIT=0"

printf 'Xelta\nbeta\ngamma\nalpha\n' > "$E2E_DIR/expected.txt"
cmp "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt" ||
    e2e_fail "saved file differs: $(diff "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt")"
e2e_pass
