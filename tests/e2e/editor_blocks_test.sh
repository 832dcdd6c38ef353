#!/usr/bin/env bash
# Blocks with the default keys in a real terminal: Alt-L marks a line block,
# shown in the block colour with "L" at the end of the status line, Alt-K
# copies it; Alt-B marks a box and Alt-C copies it and removes the block;
# Alt-G deletes a block; ADD puts the cursor on its first line. The saved
# file is compared byte for byte.
source "$(dirname "$0")/lib.sh"
EDITOR=${VIRNO_BUILD:?}/virno

e2e_start editor_blocks
printf 'alpha one\nbeta two\ngamma three\ndelta four\nepsilon five\n' > "$E2E_DIR/notes.txt"
e2e_run "$EDITOR notes.txt; echo EXIT=\$?"
e2e_wait_for "* * * Top of File * * *"

# The 80x25 window: the current-line row 11 shows the Top of File, row 12
# line 1; the command line is row 23, the status line row 24.
row() { e2e_screen | sed -n "$(($1 + 1))p"; }
# The SGR sequences of a row without its text (tmux writes one where the
# colour changes from the cell before).
attrs() { e2e_screen_attrs | sed -n "$(($1 + 1))p" | grep -o $'\e\\[[0-9;]*m' | tr -d '\n'; }
cursor_at() { e2e_wait_until "the cursor at $1" '[ "$(e2e_cursor)" = "'"$1"'" ]'; }
row_is() { e2e_wait_until "row $1 to show '$2'" '[ "$(row '"$1"')" = "'"$2"'" ]'; }
status_ends() { _E2E_END=$1; e2e_wait_until "status ending in '$1'" 'row 24 | grep -q "$_E2E_END\$"'; }
run_command() { e2e_keys Home; cursor_at 6,23; e2e_text "$1"; e2e_keys Enter; }

# Lines 2 and 3 marked with Alt-L; the block rows take the block colour.
e2e_keys Down Down Down
cursor_at 6,13
e2e_keys M-l Down M-l
status_ends L
# The block colour is white on the file area's blue: line 2 turns to it, line
# 4 turns back.
e2e_wait_until "the block colour on row 13" '[[ "$(attrs 13)" == *47m* ]]'
[[ "$(attrs 15)" == *44m* ]] || e2e_fail "row 15 is drawn as part of the block: $(attrs 15 | cat -v)"
# Alt-K copies them after the cursor's line (line 5); the block follows.
e2e_keys Down Down
cursor_at 6,16
e2e_keys M-k
row_is 17 'beta two'
row_is 18 'gamma three'
run_command 'query block'
e2e_wait_for "block line 6 1 7 512"

# A box from line 1 column 1 to line 2 column 4 ("alph", "beta"), copied with
# Alt-C to line 4 column 7, which removes the block afterwards.
# From the command line Down goes to the current-line row (Top of File),
# once more to line 1; F7 to its first column.
e2e_keys Down Down F7
cursor_at 0,12
# Alt-U first: a MARK on a block of the same file would extend it.
e2e_keys M-u
e2e_wait_until "no block" '! row 24 | grep -qE "[BLS]$"'
e2e_keys M-b Down Right Right Right M-b
status_ends B
e2e_keys Down Down Right Right Right
cursor_at 6,15
e2e_keys M-c
row_is 15 'delta alphfour'
row_is 16 'epsilobetan five'
e2e_wait_until "no block" '! row 24 | grep -qE "[BLS]$"'

# Alt-L on the last line, then Alt-G deletes it.
e2e_keys Down Down Down
cursor_at 6,18
e2e_keys M-l M-g
row_is 18 '* * * End of File * * *'

# ADD from the command line: the cursor goes to the first new line, at the
# left margin, and typing goes there.
run_command 'top'
run_command 'add 2'
cursor_at 0,11
e2e_text 'added'
row_is 11 'added'
row_is 12 ''

run_command 'file'
e2e_wait_for "EXIT=0"
printf 'added\n\nalpha one\nbeta two\ngamma three\ndelta alphfour\nepsilobetan five\nbeta two\n' > "$E2E_DIR/expected.txt"
cmp "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt" ||
    e2e_fail "saved file differs: $(diff "$E2E_DIR/expected.txt" "$E2E_DIR/notes.txt")"
e2e_pass
